#include "engine/multiplayer/Rollback_State.h"

namespace {

int64_t CurrentFrame = 0;
bool DeferDestroy = false;

} // namespace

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

int64_t Rollback_GetFrame()
{
    return CurrentFrame;
}

void Rollback_SetFrame(int64_t frame)
{
    CurrentFrame = frame;
}

bool Rollback_DeferDestroy()
{
    return DeferDestroy;
}

void Rollback_SetDeferDestroy(bool on)
{
    DeferDestroy = on;
}
