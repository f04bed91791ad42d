#include "engine/multiplayer/Rollback_Functions.h"

void Function_Rollback_Register()
{
    // The group's built-ins join here as they are written.
}
