#include "engine/Files/Sound/Sound_Functions.h"

void Function_Sound_Register()
{
    // The group's built-ins join here as they are written.
}
