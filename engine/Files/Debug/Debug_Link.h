#pragma once
// What the main loop asks of the debugger link. The link to the development
// environment is not built yet: the game is never paused by it and there is
// nothing to poll. Main thread only.

// True while the debugger holds the game paused (no frame runs then).
bool Debug_IsGamePaused();
// Polls the debugger link: once per main-loop iteration.
void Debug_NetworkUpdate();
// A room switch: text is the "Room switch from ... to ..." line, which goes
// to the debugger's message queue unless the game's debugger output is quiet.
void Debug_OnRoomSwitch(const char* text);
