#pragma once
// The six data-structure handle tables, "DsMutex" and the handle rule.
//
// Scripts hold a container through a handle: a ref value whose payload is
// (type tag << 32) | index into its kind's table. A table's slots hold the
// containers by pointer; an emptied slot is reused by the next container of
// that kind (lowest index first), and indexes of live containers never move.
// Lengths never shrink.
//
// The map and list tables are reached from other threads (HTTP replies,
// extension libraries) under "DsMutex"; the other four tables belong to the
// main thread.

#include <cstdint>

#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"

class CDS_List;
class CDS_Map;
class CDS_Grid;
class CDS_Queue;
class CDS_Stack;
class CDS_Priority;
struct Mutex;

// ---- handles -------------------------------------------------------------------------

// Reference type tags (the names the reference-type table gives them are
// "ds_list", "ds_map", "ds_grid", "ds_queue", "ds_stack", "ds_priority").
constexpr int32_t DS_TAG_LIST = 0x2000001;
constexpr int32_t DS_TAG_MAP = 0x2000002;
constexpr int32_t DS_TAG_GRID = 0x2000004;
constexpr int32_t DS_TAG_QUEUE = 0x2000008;
constexpr int32_t DS_TAG_STACK = 0x2000010;
constexpr int32_t DS_TAG_PRIORITY = 0x2000020;

// The tag of a kind; 0 for a number that is no kind.
int32_t DsKind_Tag(int32_t kind);

// A handle of the kind: ref kind, payload (tag << 32) | index (index -1 gives
// the all-ones low word that a failed create hands back).
RValue DsHandle_Make(DsKind kind, int32_t index);

// The handle rule of every built-in that takes a container argument: args[i]
// is a handle of the kind or a number. Undefined, a struct or another kind's
// handle raise "%s argument %d incorrect type (%s) expecting a %s"; an index
// outside the table (or, with testSlot, an empty slot) raises "%s argument %d
// invalid reference to (%s) - requested %d max is %d". The built-in named is
// the one running. Returns the index, or -1 when an error was raised and
// returned (errors suppressed), so callers never index with a bad one.
int32_t DsHandle_Resolve(const RValue* args, int i, DsKind kind, bool testSlot);

// ---- "DsMutex" -----------------------------------------------------------------------

// The process-wide re-entrant lock; made on first use, safely even when two
// threads reach it together, and never destroyed.
Mutex* DsMutex_Get();
// Enter and leave "DsMutex"; Lock hands back its argument, so engine code
// that walks maps can use it as a scope token.
void* DsMutex_Lock(void* token);
void DsMutex_Unlock(void* token);

class DsMutexGuard {
public:
    DsMutexGuard();
    ~DsMutexGuard();
    DsMutexGuard(const DsMutexGuard&) = delete;
    DsMutexGuard& operator=(const DsMutexGuard&) = delete;
};

// ---- the tables ----------------------------------------------------------------------

struct DsHandleTable {
    void** slots = nullptr; // null until the first reservation
    int32_t length = 0;     // slots in use so far, emptied ones included
    int32_t capacity = 0;   // slots the table counts as allocated; grows 16 at a time
    int32_t lowestFree = 0; // no slot below it is empty: where a reservation's scan starts
    // Slots the block really holds (at least capacity, all beyond length
    // empty): it grows by half, so a game with thousands of containers does
    // not copy the table again every 16.
    int32_t allocated = 0;
};

// The table of a kind (null for a number that is no kind). Read only;
// changes go through the functions below.
const DsHandleTable* DsTable_Of(int32_t kind);

// Slot reservation: the lowest empty slot below the length, or a new one at
// the end (the array grows to length + 16 when full). The slot stays empty
// until the caller stores its container, so reserve and store under one
// hold of "DsMutex" when another thread could reserve in between; DsTable_Add
// does both. -1 when the table cannot grow.
int32_t DsList_ReserveSlot();
int32_t DsMap_ReserveSlot(); // takes "DsMutex"

// Reserves a slot and stores the container in it (the map and list tables
// under "DsMutex"); returns the index, or -1 (the container is then not
// stored, and the caller still owns it).
int32_t DsTable_Add(DsKind kind, void* container);

// The container at index, or null outside 0..length - 1 or for an empty slot.
void* DsTable_At(int32_t kind, int32_t index);

// Destroys the container at index (a list or map first clears, which destroys
// what it marks) and empties the slot once that has finished. False when
// there is none. Lists and maps under "DsMutex".
bool DsTable_Destroy(DsKind kind, int32_t index);

// Empties a slot without destroying what it held.
void DsTable_Forget(DsKind kind, int32_t index);

// The slots and length of a table.
CDS_Grid** DsGrid_GetTable(int32_t* length);
CDS_Priority** DsPriority_GetTable(int32_t* length);
CDS_Queue** DsQueue_GetTable(int32_t* length);
CDS_Stack** DsStack_GetTable(int32_t* length);

// Non-empty slots of a table; highest := the last non-empty index (-1 when
// none), length := the table length (either may be null).
int32_t DsList_ResourceCount(int32_t* highest, int32_t* length);
int32_t DsMap_ResourceCount(int32_t* highest, int32_t* length);
int32_t DsGrid_ResourceCount(int32_t* highest, int32_t* length);
int32_t DsQueue_ResourceCount(int32_t* highest, int32_t* length);
int32_t DsStack_ResourceCount(int32_t* highest, int32_t* length);
int32_t DsPriority_ResourceCount(int32_t* highest, int32_t* length);

// The list at index; outside the table or an empty slot raises "Data
// structure with index does not exist." and gives null. Used by built-ins
// that fill a list they are handed.
CDS_List* DsList_Get(int32_t index);

// The map at index, read under "DsMutex"; null outside 0..capacity - 1 or
// for an empty slot.
CDS_Map* DsMap_Get(int32_t index);

// A new grid of width x height cells in the lowest free grid slot; its
// index. A negative size reports "ds_grid_create :: invalid ds_grid size
// (%d, %d)" and gives -1.
int DsGrid_Create(int32_t width, int32_t height);

// Destroys every container of every kind (maps, lists, stacks, queues, then
// grids and priority queues) and resets async_load to -1; the tables keep
// their lengths, so the next container of a kind takes index 0 again.
// Shutdown and game switches.
void DsFreeAll();

// DsFreeAll, then the slot arrays themselves are freed: every table is as at
// process start (length and capacity 0). For tests that count slots.
void DsTables_Reset();
