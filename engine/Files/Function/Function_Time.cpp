// The "Time.." group: time sources.

#include "engine/Files/Function/Function_Groups.h"
#include "engine/Files/Function/TimeSource_Functions.h"

void Function_Time_Register()
{
    Function_RegisterGroup(
        // This subsystem's families, in registration order.
        {
            {"time sources", TimeSourceFunctions_Register},
        },
        // Registrars other subsystems add to the group, each in its owner's folder.
        {});
}
