#include "engine/Files/Physics/Physics_Functions.h"

void Function_Physics_Register()
{
    // The group's built-ins join here as they are written.
}
