#include "engine/Files/Extension/Extension_Main.h"

// The extension chunk is not read yet, so there are no packages.

int32_t Extension_FindFunctionId(const char*)
{
    return -1;
}

const char* Extension_GetFunctionName(int32_t)
{
    return nullptr;
}

bool Extension_CallById(CInstance*, CInstance*, int32_t, int, RValue*, RValue*)
{
    return false;
}
