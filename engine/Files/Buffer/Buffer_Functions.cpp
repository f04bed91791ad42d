#include "engine/Files/Buffer/Buffer_Functions.h"

void Function_Buffer_Register()
{
    // The group's built-ins join here as they are written.
}
