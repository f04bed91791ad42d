#include "engine/Files/Variable/Variable_Access.h"

bool InstanceNotFound = false;

bool GetVariableOnTarget(int32_t, int32_t, int32_t, RValue*, bool, bool)
{
    // No instance exists yet for any target to name.
    InstanceNotFound = true;
    return false;
}
