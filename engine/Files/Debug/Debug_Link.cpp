#include "engine/Files/Debug/Debug_Link.h"

bool Debug_IsGamePaused() { return false; }
void Debug_NetworkUpdate() {}
void Debug_OnRoomSwitch(const char*) {}
