#pragma once
// What the interpreter keeps for the IDE's debugger: the breakpoint table
// with the break words written into the code, the hit of a breakpoint, the
// texts of a debugger request that push.ds reads. The debugger link fills the
// table; the records of its replies are its own (Debug/Debug_ReplyRecords.h).
// Main thread only.

#include <cstdint>

struct VMContext;

// ---- breakpoints -------------------------------------------------------------------------

constexpr int32_t Debug_BreakpointCount = 256;

struct DebugBreakpoint {
    uint32_t savedWord;      // the instruction word the break word replaced
    uint32_t* address;       // the instruction in the code; null when free
    int32_t conditionLength; // bytes of condition bytecode, 0 for none
    const uint8_t* condition;
};

// The table (for the link's replies and tests).
const DebugBreakpoint* Debug_GetBreakpoint(int32_t i);

// Writes the break word at every used entry's address, unless breakpoints
// are suspended.
void Debug_InsertBreakpoints();
// Writes every used entry's saved word back.
void Debug_RemoveBreakpoints();
// Game start: every entry free, the debugger loop's poll count 0.
void Debug_ResetBreakpoints();
// Every entry free (the link's command).
void Debug_ClearBreakpoints();
// Nothing when an entry holds the address already; else the first free entry
// takes it and saves the word there. A full table ignores the request.
void Debug_AddBreakpoint(uint32_t* address, int32_t conditionLength, const uint8_t* condition);
// Frees the entry of that address; the code is not touched.
void Debug_ClearBreakpoint(const uint32_t* address);
// The link suspends breakpoints (they stay out of the code).
void Debug_SetBreakpointsSuspended(bool suspended);
bool Debug_BreakpointsSuspended();
// True while break words stand in the code: code then runs through the
// debugger loop, which knows them.
extern bool Debug_BreakWordsInserted;
inline bool Debug_BreakpointsInserted()
{
    return Debug_BreakWordsInserted;
}

// The breakpoint at the instruction before the context's pc: evaluates its
// condition, stops in the debugger when it is taken, then runs the
// instruction that stood there (stepping back to it when stepBack is set).
uint8_t* VM_HitBreakpoint(uint8_t* sp, VMContext* context, bool stepBack);

// ---- debugger request texts ------------------------------------------------------------------

// The texts push.ds reads while the debugger evaluates a request (entries may
// be null: an empty text). None outside an evaluation.
extern const char* const* VM_DebugStrings;
extern int32_t VM_DebugStringCount;
