#pragma once
// The rollback multiplayer state that script variable writes consult:
// whether a rollback session runs, the read-only depth (above 0 while the
// managed objects must not be written) and the status text that explains it.
// The rollback system sets them; until it exists no session ever runs.
// Main thread only.

#include <cstdint>

bool Rollback_IsRunning();
int32_t Rollback_GetReadOnlyDepth();
// Never null.
const char* Rollback_GetStatusText();
