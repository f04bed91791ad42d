#include "engine/Files/Debug/Debug_Link.h"

bool Debug_IsGamePaused() { return false; }
void Debug_NetworkUpdate() {}
void Debug_OnRoomSwitch(const char*) {}
bool Debug_IsConnected() { return false; }
void Debug_StartThread() {}
void Debug_StopThread() {}
void Debug_QueueMessage(int32_t, const char*) {}
