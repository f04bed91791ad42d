#include "engine/Files/Debug/Debug_Link.h"

DebugStepState g_DebugStepState;

namespace {

bool Connected = false;

} // namespace

bool Debug_IsGamePaused() { return false; }
void Debug_NetworkUpdate() {}
void Debug_OnRoomSwitch(const char*) {}

bool Debug_IsConnected() { return Connected; }
void Debug_SetConnected(bool connected) { Connected = connected; }

int Debug_PauseOnError(const char*) { return 0; }
void Debug_StartThread() {}
void Debug_StopThread() {}
void Debug_QueueMessage(int32_t, const char*) {}
