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
// How many of count elements a request from start gets (at most 50; a
// negative start asks for all of at most 50, and becomes 0).
int32_t Debug_DsWindow(int32_t count, int32_t* start);
// The header of such a window: u32 count, u32 how many follow; returns that.
int32_t Debug_WriteDsHeader(IBuffer* buffer, int32_t count, int32_t start);
// How many columns of a grid a request from column start gets: all when
// start is negative and the grid has at most 400 cells (else none), one
// otherwise.
int32_t Debug_GridColumns(int32_t width, int32_t height, int32_t start);
// One structure's window from start: the header, then the elements (a list
// in order, a stack from the top, a queue from the head, a priority queue's
// values each with its f64 priority, a map's keys and values in iteration
// order; a grid writes u32 width, height and columns, then the columns).
// An index naming no structure writes u32 0xFFFFFFFF and gives false.
bool Debug_WriteDsList(IBuffer* buffer, int32_t index, int32_t start);
bool Debug_WriteDsStack(IBuffer* buffer, int32_t index, int32_t start);
bool Debug_WriteDsQueue(IBuffer* buffer, int32_t index, int32_t start);
bool Debug_WriteDsPriority(IBuffer* buffer, int32_t index, int32_t start);
bool Debug_WriteDsMap(IBuffer* buffer, int32_t index, int32_t start);
bool Debug_WriteDsGrid(IBuffer* buffer, int32_t index, int32_t start);
// The environment changes one element: false for an index naming no
// structure or a position outside it; else the old element is released and
// a counted copy of value stored.
bool Debug_SetListElement(int32_t index, int32_t position, const RValue* value);
bool Debug_SetStackElement(int32_t index, int32_t fromTop, const RValue* value);
bool Debug_SetQueueElement(int32_t index, int32_t fromHead, const RValue* value);
bool Debug_SetPriorityValue(int32_t index, int32_t position, const RValue* value);
bool Debug_SetMapValue(int32_t index, int32_t entry, const RValue* value);
bool Debug_SetGridCell(int32_t index, int32_t column, int32_t row, const RValue* value);
// The state reply and its short form (flags from the IDE's request).
void Debug_WriteState(IBuffer* buffer, uint32_t flags);
void Debug_WriteStateShort(IBuffer* buffer, uint32_t flags);
