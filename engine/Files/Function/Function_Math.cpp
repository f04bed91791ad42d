// The "Math.." group: maths and random numbers.

#include "engine/Files/Function/Function_Groups.h"

void Function_Math_Register()
{
    Function_RegisterGroup(
        // This subsystem's families, in registration order.
        {},
        // Registrars other subsystems add to the group, each in its owner's folder.
        {});
}
