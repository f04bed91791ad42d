#include "engine/Files/Object/Object_Functions.h"

void Function_Game_Register()
{
    // The group's built-ins join here as they are written.
}
