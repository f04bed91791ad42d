#include "engine/Files/Support/DS_Functions.h"

void Function_DS_Register()
{
    // The group's built-ins join here as they are written.
}
