#include "engine/wallpaper/Wallpaper_Functions.h"

void Function_Wallpaper_Register()
{
    // The group's built-ins join here as they are written.
}
