/*
 * Keeps the engine-wide rollback switches and frame numbers in file-local variables, reached
 * through plain getters and setters. The read-only depth alone has no setter: guard objects raise
 * and lower it.
 */
#include "engine/multiplayer/Rollback_State.h"

namespace {

bool MultiplayerMode = false;
int32_t ReadOnlyDepth = 0;
const char* ReadOnlyReason = "No error";
int64_t CurrentFrame = 0;
int64_t ConfirmedFrame = 0;
bool DeferDestroy = false;

} // namespace

bool Rollback_IsRunning()
{
    return MultiplayerMode;
}

void Rollback_SetMultiplayerMode(bool on)
{
    MultiplayerMode = on;
}

int32_t Rollback_GetReadOnlyDepth()
{
    return ReadOnlyDepth;
}

const char* Rollback_GetStatusText()
{
    return ReadOnlyReason;
}

void Rollback_SetReadOnlyReason(const char* reason)
{
    // Only the pointer is kept. Null becomes an empty text so readers can print it unchecked.
    ReadOnlyReason = reason != nullptr ? reason : "";
}

ManagedObjectsReadOnly::ManagedObjectsReadOnly(const char* reason)
{
    Rollback_SetReadOnlyReason(reason);
    // A counter, not a flag: with two nested guards the depth goes 1, 2, 1, 0, and objects stay
    // read-only until the outer one ends.
    ++ReadOnlyDepth;
}

ManagedObjectsReadOnly::~ManagedObjectsReadOnly()
{
    --ReadOnlyDepth;
}

int64_t Rollback_GetFrame()
{
    return CurrentFrame;
}

void Rollback_SetFrame(int64_t frame)
{
    CurrentFrame = frame;
}

int64_t Rollback_GetConfirmedFrame()
{
    return ConfirmedFrame;
}

void Rollback_SetConfirmedFrame(int64_t frame)
{
    ConfirmedFrame = frame;
}

bool Rollback_DeferDestroy()
{
    return DeferDestroy;
}

void Rollback_SetDeferDestroy(bool on)
{
    DeferDestroy = on;
}
