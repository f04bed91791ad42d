#pragma once
// The rollback multiplayer state that the rest of the engine consults:
// whether a rollback session runs, the read-only depth (above 0 while the
// managed objects must not be written) and the status text that explains it,
// the session's current frame, and whether destroying a managed instance
// only marks it until the frame is confirmed. The session sets them; until
// it runs none is ever on. Main thread only.

#include <cstdint>

bool Rollback_IsRunning();
int32_t Rollback_GetReadOnlyDepth();
// Never null.
const char* Rollback_GetStatusText();

// The session's current frame (rollback_current_frame); deferred
// destructions are stamped with it.
int64_t Rollback_GetFrame();
void Rollback_SetFrame(int64_t frame);

// While on, destroying a managed instance sets its deferred-destroy flag and
// stamps the current frame instead of removing it.
bool Rollback_DeferDestroy();
void Rollback_SetDeferDestroy(bool on);
