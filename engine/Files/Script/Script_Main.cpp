#include "engine/Files/Script/Script_Main.h"

// The script chunk is not read yet, so the table has no slots.

CScript* Script_Get(int32_t)
{
    return nullptr;
}

bool Script_Exists(int32_t)
{
    return false;
}

int32_t Script_Count()
{
    return 0;
}

int32_t Script_FindIndexByName(const char*)
{
    return -1;
}

CScript* Script_FindByFunction(CompiledScriptFunction)
{
    return nullptr;
}
