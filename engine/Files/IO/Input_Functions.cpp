#include "engine/Files/IO/Input_Functions.h"

void Function_Interaction_Register()
{
    // The group's built-ins join here as they are written.
}

void Gamepad_RegisterFunctions()
{
    // The group's built-ins join here as they are written.
}
