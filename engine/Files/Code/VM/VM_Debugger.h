#pragma once
// What the interpreter keeps for the IDE's debugger: the breakpoint table
// with the break words written into the code, the hit of a breakpoint, the
// texts of a debugger request that push.ds reads, and the reply records that
// describe the running state (VM_DebugReply.cpp). The debugger link fills the
// table and asks for the records. Main thread only.

#include <cstdint>

class IBuffer;
struct RValue;
struct VMContext;
class ZQObjectBase;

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
// True while break words stand in the code: code then runs through the
// debugger loop, which knows them.
bool Debug_BreakpointsInserted();

// The breakpoint at the instruction before the context's pc: evaluates its
// condition, stops in the debugger when it is taken, then runs the
// instruction that stood there (stepping back to it when stepBack is set).
uint8_t* VM_HitBreakpoint(uint8_t* sp, VMContext* context, bool stepBack);

// ---- debugger request texts ------------------------------------------------------------------

// The texts push.ds reads while the debugger evaluates a request (entries may
// be null: an empty text). None outside an evaluation.
extern const char* const* VM_DebugStrings;
extern int32_t VM_DebugStringCount;

// ---- reply records ----------------------------------------------------------------------------

// One value: u32 kind word, then by kind f64 (real, bool), the text (string),
// u64 (array, ptr, int64, ref), u64 address and s32 object kind (struct),
// s32 (int32); nothing for the others.
void Debug_WriteRValue(IBuffer* buffer, const RValue* value);
// The members of a locals object: u32 count, then s32 slot and value.
void Debug_WriteObjectMembers(IBuffer* buffer, ZQObjectBase* object);
// The set members of a struct and its prototypes (not the root object nor
// "[[Method]]" objects): u32 count, then name and value.
void Debug_WriteStructMembers(IBuffer* buffer, ZQObjectBase* object);
// The set members of an instance: u32 count, then s32 slot (or -1 and the
// name for slots past the game data's names) and value.
void Debug_WriteInstanceMembers(IBuffer* buffer, ZQObjectBase* instance);
// The script globals: u32 count, then (when asked) slot - 100000 (or -1 and
// the name) and value for every set member that is no method.
void Debug_WriteGlobals(IBuffer* buffer, bool members);
// The arguments of the current unit and every frame of every context.
void Debug_WriteCallStack(IBuffer* buffer);
// The built-in variables of one instance, then its members.
void Debug_WriteInstance(IBuffer* buffer, ZQObjectBase* instance);
// u32 count, then (when asked) id and object index of every active instance.
void Debug_WriteInstanceList(IBuffer* buffer, bool entries);
// u32 each: lists, stacks, maps, queues, priority queues, grids.
void Debug_WriteDsCounts(IBuffer* buffer);
// The header of a window of n elements from start: u32 n, u32 how many follow.
int32_t Debug_WriteDsHeader(IBuffer* buffer, int32_t count, int32_t start);
// The window of a grid from column start: u32 width, height, columns, then
// the columns' cells. Returns the number of columns written.
int32_t Debug_GridColumns(int32_t width, int32_t height, int32_t start);
// The state reply and its short form (flags from the IDE's request).
void Debug_WriteState(IBuffer* buffer, uint32_t flags);
void Debug_WriteStateShort(IBuffer* buffer, uint32_t flags);
