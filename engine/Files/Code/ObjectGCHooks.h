#pragma once
// The collector state that script objects read and write while they are
// created, marked and freed: the collection counter and collected generation,
// the generations' index ranges, the mark list and the release lists that the
// collector thread fills. The collector proper (steps, sweeping, generation
// maps, the collector thread) drives them; until it exists nothing starts a
// collection, so the counter stays 0 and no object is ever queued.

#include <cstdint>

#include "engine/Platform/MemoryManager.h"

class ZQObjectBase;
class GCArrayThing;
struct RValue;

// Generations 0 .. 4; 5 stands for "any" once a collection sweeps.
constexpr int32_t GC_GenerationCount = 5;

// Collection counter: the mark stamp, + 1 for every collection started.
extern uint32_t GC_CollectionCounter;
// Generation of the running collection (objects above it are only marked
// through forced entries).
extern int32_t GC_CollectedGeneration;
// Objects marked by the running collection.
extern int32_t GC_MarkedCount;
// Set by the mark loop for a forced entry; read and cleared by the next Mark.
extern bool GC_MarkEntryForced;

// {lowest, highest} object-table index that objects of a generation may hold.
struct IndexRange {
    int32_t lowest = INT32_MAX;
    int32_t highest = -1;

    void Include(int32_t index)
    {
        if (index < lowest) lowest = index;
        if (index > highest) highest = index;
    }
    void Clear()
    {
        lowest = INT32_MAX;
        highest = -1;
    }
    bool IsEmpty() const { return highest < lowest; }
};

// The index range of a generation; null outside 0 .. 4.
IndexRange* GC_GenerationRange(int32_t generation);

// Takes an object out of the generation maps it was entered in (flags 0x20
// and 0x40) and clears those flags.
void GC_UntrackObject(ZQObjectBase* object);

// ---- mark list -----------------------------------------------------------------

constexpr uint8_t GCMARK_ENTRY_OBJECT = 0;
constexpr uint8_t GCMARK_ENTRY_VALUE = 1;

struct GCMarkEntry {
    void* target; // ZQObjectBase* or RValue*; null once forgotten
    uint8_t kind;
    uint8_t forced;
};

void GC_MarkList_Append(void* target, uint8_t kind, bool forced);
int32_t GC_MarkList_Count();
GCMarkEntry* GC_MarkList_At(int32_t index);
// Empties the list; queued objects still on it lose their queued flag.
void GC_MarkList_Clear();

// Queues the object a value refers to: a struct's or accessor's object, an
// array's holder; other kinds nothing.
void RValue_QueueMark(const RValue* value);

// ---- release lists ---------------------------------------------------------------

// What the collector thread leaves for the main thread while it frees
// objects: value cells to give back to the pool, values whose strings and
// arrays must be released on the main thread, and array holders to destroy
// one batch later.
struct GCReleaseLists {
    RValueCellList cells;
    RValue** values = nullptr;
    uint8_t* valueReturnsCell = nullptr; // 1: give the cell back to the pool afterwards
    int32_t valueCount = 0;
    int32_t valueCapacity = 0;
    GCArrayThing** arrays = nullptr;
    int32_t arrayCount = 0;
    int32_t arrayCapacity = 0;

    GCReleaseLists() = default;
    ~GCReleaseLists();
    GCReleaseLists(const GCReleaseLists&) = delete;
    GCReleaseLists& operator=(const GCReleaseLists&) = delete;

    void AddValue(RValue* value, bool returnCell);
    void AddArray(GCArrayThing* holder);
};

// Main thread: releases every listed value (an array loses one reference, a
// string is released, anything else is reported), makes it unset, gives the
// flagged cells and the cell list back to the pool, and empties both lists.
// The array list is left for the collector thread's next batch.
void GCReleaseLists_ProcessValues(GCReleaseLists* lists);
