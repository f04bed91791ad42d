#include "engine/Files/Networking/Network_Functions.h"

void Function_Network_Register()
{
    // The group's built-ins join here as they are written.
}
