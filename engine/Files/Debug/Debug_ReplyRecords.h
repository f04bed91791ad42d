#pragma once
// The records the debugger link puts in its replies: values, members, the
// interpreter's call stack, instances, data-structure windows, and the state
// reply that gathers them. Main thread only.

#include <cstdint>

class IBuffer;
struct RValue;
class ZQObjectBase;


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
