#pragma once
// What the main loop and the dialogs ask of the debugger link. The link to
// the development environment is not built yet: the game is never paused by
// it, there is nothing to poll and no message goes anywhere. Main thread only.

#include <cstdint>

// True while the debugger holds the game paused (no frame runs then).
bool Debug_IsGamePaused();
// Polls the debugger link: once per main-loop iteration.
void Debug_NetworkUpdate();
// A room switch: text is the "Room switch from ... to ..." line, which goes
// to the debugger's message queue unless the game's debugger output is quiet.
void Debug_OnRoomSwitch(const char* text);

// Whether the development environment is connected. Never, until the link
// is built.
bool Debug_IsConnected();
// Serve the link from a thread of its own while a modal dialog blocks the
// main thread, and stop again.
void Debug_StartThread();
void Debug_StopThread();
// Queues a message of a kind (1: a dialog) for the development environment.
void Debug_QueueMessage(int32_t kind, const char* text);
