#include "engine/Files/IO/Input_Functions.h"

void Gamepad_RegisterFunctions()
{
    // The group's built-ins join here as they are written.
}
