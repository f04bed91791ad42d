#pragma once
// What the interpreter and the error path share with the debugger link
// (Debug/Debug_Link.h), which sits above the core: the stepping state the
// link sets, the poll counter, and the link's calls the core makes, in one
// table. The link puts its own functions into the table as the program
// starts; until then, and in a program without it, there is no link: nothing
// is connected, no server exists, and nothing is captured. Main thread only.

#include <cstdint>

// The stepping state the link's packets set and the interpreter's debugger
// loop reads and clears.
struct DebugStepState {
    int32_t mode = -1;             // 0 step into, 1 step over, 2 step out, -1 none
    const char* text = nullptr;    // source text of the unit where the step began
    const void* code = nullptr;    // and its code object
    int32_t line = -1;             // and its line
    void* self = nullptr;          // and its self
    int32_t depth = 0;             // interpreter depth where the step began
    bool pauseRequested = false;   // the environment asked the game to stop
};
extern DebugStepState g_DebugStepState;

// Instructions the interpreter's debugger loop has counted since it last
// looked at the link.
extern int32_t g_DebugPollCount;

struct DebuggerLinkTable {
    bool (*isConnected)();                                     // Debug_IsConnected
    bool (*hasServer)();                                       // Debug_HasServer
    void (*networkUpdate)();                                   // Debug_NetworkUpdate
    bool (*pauseLoop)();                                       // Debug_PauseLoop
    int (*pauseOnError)(const char* errorText);                // Debug_PauseOnError
    bool (*conditionTaken)(const uint8_t* packet, int32_t length); // Debug_ConditionTaken (Debug/Debug_Watch.h)
    bool (*captureOutputOn)();                                 // Debug_CaptureOutputOn
    void (*captureOutput)(const char* line);                   // Debug_CaptureOutput
};

extern DebuggerLinkTable g_DebuggerLink;
