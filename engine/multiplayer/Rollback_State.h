#pragma once
// The rollback multiplayer state that the rest of the engine consults:
// whether the engine is in multiplayer mode (managed objects then follow the
// rollback rules), the read-only depth (above 0 while the managed objects
// must not be written) and the reason text that explains it, the session's
// current and confirmed frames, and whether destroying a managed instance
// only marks it until the frame is confirmed. The session sets them; until
// one is created none is ever on. Main thread only.

#include <cstdint>

// Rollback_MultiplayerMode: managed objects follow the rollback rules.
bool Rollback_IsRunning();
void Rollback_SetMultiplayerMode(bool on);

// ManagedObjects_ReadOnlyDepth and the reason its refusals print.
int32_t Rollback_GetReadOnlyDepth();
// Never null; "No error" until a reason is set.
const char* Rollback_GetStatusText();
// The text must outlive its use (a literal).
void Rollback_SetReadOnlyReason(const char* reason);

// Managed objects are read-only while one lives; the depth comes back down
// also when a script error leaves the scope.
class ManagedObjectsReadOnly {
public:
    explicit ManagedObjectsReadOnly(const char* reason);
    ~ManagedObjectsReadOnly();
    ManagedObjectsReadOnly(const ManagedObjectsReadOnly&) = delete;
    ManagedObjectsReadOnly& operator=(const ManagedObjectsReadOnly&) = delete;
};

// The session's current frame (rollback_current_frame); deferred
// destructions are stamped with it.
int64_t Rollback_GetFrame();
void Rollback_SetFrame(int64_t frame);

// Deferred destructions stamped before the confirmed frame become final.
int64_t Rollback_GetConfirmedFrame();
void Rollback_SetConfirmedFrame(int64_t frame);

// While on, destroying a managed instance sets its deferred-destroy flag and
// stamps the current frame instead of removing it.
bool Rollback_DeferDestroy();
void Rollback_SetDeferDestroy(bool on);
