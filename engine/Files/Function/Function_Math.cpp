// The "Math.." group: maths and random numbers.

#include "engine/Files/Function/Function_Groups.h"
#include "engine/Files/Function/Math_Functions.h"
#include "engine/Files/Function/Random_Functions.h"

void Function_Math_Register()
{
    Function_RegisterGroup(
        // This subsystem's families, in registration order.
        {
            {"maths", MathFunctions_Register},
            {"random numbers", RandomFunctions_Register},
        },
        // Registrars other subsystems add to the group, each in its owner's folder.
        {});
}
