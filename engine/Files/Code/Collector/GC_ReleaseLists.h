#pragma once
// What the collector thread leaves for the main thread while it frees
// objects: value cells to give back to the pool, values whose strings and
// arrays (and owned objects) must be released on the main thread, and array
// holders to destroy one batch later, once the values that point into their
// storage have been released.
//
// The collector thread fills the lists only while it runs a batch; the main
// thread reads them only after it has seen that batch done.

#include <cstdint>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Platform/MemoryManager.h"

class GCArrayThing;
struct RValue;

struct GCReleaseLists {
    RValueCellList cells;
    RValue** values = nullptr;
    uint8_t* valueReturnsCell = nullptr; // 1: give the cell back to the pool afterwards
    int32_t valueCount = 0;
    int32_t valueCapacity = 0;
    GCArrayThing** arrays = nullptr;
    int32_t arrayCount = 0;
    int32_t arrayCapacity = 0;
    // Member tables of freed objects, their cells let go, for the main thread
    // to keep as spares for new structs: only as many of each size as it
    // keeps, counted by size class. The others are deleted on the thread, so
    // that a sweep of many structs does not leave the main thread their
    // tables to free in one go.
    SlotMap** memberTables = nullptr;
    int32_t memberTableCount = 0;
    int32_t memberTableCapacity = 0;
    int32_t memberTablesOfClass[ZQObjectBase_SpareTableClasses] = {};

    GCReleaseLists() = default;
    ~GCReleaseLists();
    GCReleaseLists(const GCReleaseLists&) = delete;
    GCReleaseLists& operator=(const GCReleaseLists&) = delete;

    void AddValue(RValue* value, bool returnCell);
    void AddArray(GCArrayThing* holder);
    // A table the main thread would not keep, or the list cannot take, is
    // deleted here instead.
    void AddMemberTable(SlotMap* table);
};

// Main thread: GC_ReleaseLists_ReleaseValues.
void GCReleaseLists_ProcessValues(GCReleaseLists* lists);

// Main thread: releases every listed value from last to first (an array
// loses one copy-on-write reference, a string is released, a ptr value that
// owns its object destroys it here rather than on the collector thread;
// anything else prints "Invalid rval found in decref list\n"), makes it
// unset, puts the flagged cells on the cell list, gives the cell list back to
// the value-cell pool, hands the member tables to ZQObjectBase_SpareMemberTable
// and empties those lists. The array list is left for the
// collector thread's next batch.
void GC_ReleaseLists_ReleaseValues(GCReleaseLists* lists);
// The same for at most `limit` values and member tables, values first from
// the end of their list; true (and the cells given back) once both lists are
// empty.
bool GC_ReleaseLists_ReleaseSome(GCReleaseLists* lists, int32_t limit);
