#pragma once
// What the main loop, the dialogs and the interpreter ask of the debugger
// link. The link to the development environment is not built yet: it is never
// connected, the game is never paused by it, there is nothing to poll and no
// message goes anywhere. Tests turn the connection on to run the
// interpreter's debugger loop. Main thread only.

#include <cstdint>

// True while the debugger holds the game paused (no frame runs then).
bool Debug_IsGamePaused();
// Polls the debugger link: once per main-loop iteration, and from the
// interpreter's debugger loop.
void Debug_NetworkUpdate();
// A room switch: text is the "Room switch from ... to ..." line, which goes
// to the debugger's message queue unless the game's debugger output is quiet.
void Debug_OnRoomSwitch(const char* text);

// True while the development environment's debugger is connected; the
// interpreter then runs its debugger loop.
bool Debug_IsConnected();
// Test hook: the link reports itself connected (or not).
void Debug_SetConnected(bool connected);

// The debugger's paused loop. With a connected link it would hold the game
// stopped until the environment resumes; with none it returns at once. 1 when
// a step target was set, 0 otherwise.
int Debug_PauseOnError(const char* errorText);

// The stepping state the link's packets set and the interpreter's debugger
// loop reads and clears.
struct DebugStepState {
    int32_t mode = -1;             // 0 step into, 1 step over, 2 step out, -1 none
    const char* text = nullptr;    // source text of the unit where the step began
    int32_t line = 0;              // and its line
    void* self = nullptr;          // and its self
    int32_t depth = 0;             // interpreter depth where the step began
    bool pauseRequested = false;   // the environment asked the game to stop
};
extern DebugStepState g_DebugStepState;

// Serve the link from a thread of its own while a modal dialog blocks the
// main thread, and stop again.
void Debug_StartThread();
void Debug_StopThread();
// Queues a message of a kind (1: a dialog) for the development environment.
void Debug_QueueMessage(int32_t kind, const char* text);
