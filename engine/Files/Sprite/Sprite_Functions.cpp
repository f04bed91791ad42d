#include "engine/Files/Sprite/Sprite_Functions.h"

void Function_Graphic_Register()
{
    // The group's built-ins join here as they are written.
}
