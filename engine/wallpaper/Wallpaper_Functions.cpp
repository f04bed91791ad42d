/*
 * Start-up entry that registers the wallpaper functions, then the wallpaper variables.
 */
#include "engine/wallpaper/Wallpaper_Functions.h"

#include "engine/wallpaper/Wallpaper_Config.h"

void Function_Wallpaper_Register()
{
    Wallpaper_RegisterFunctions();
    Wallpaper_RegisterVariables();
}
