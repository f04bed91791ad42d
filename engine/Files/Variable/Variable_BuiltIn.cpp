#include "engine/Files/Variable/Variable_BuiltIn.h"

int32_t Variable_BuiltIn_Find(const char* name)
{
    (void)name;
    return -1;
}

const char* Variable_BuiltIn_GetName(int32_t slot)
{
    (void)slot;
    return "<unknown built-in variable>";
}
