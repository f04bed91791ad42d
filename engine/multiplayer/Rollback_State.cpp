#include "engine/multiplayer/Rollback_State.h"

bool Rollback_IsRunning()
{
    return false;
}

int32_t Rollback_GetReadOnlyDepth()
{
    return 0;
}

const char* Rollback_GetStatusText()
{
    return "";
}
