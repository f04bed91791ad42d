#pragma once
// The one table of all registered script objects. An object's index is its
// position here; the collector marks by index (one bit per slot) and compacts
// the table so that young generations keep short index ranges.
//
// Free indices are kept as runs {first, last}; the most recently freed index
// is handed out first. When the runs are used up the table is scanned from
// the last index handed out, wrapping around. The table starts with 128
// entries (made on first use) and grows to (capacity + 1) x 3 / 2 when full.
// Main thread only: registration off the main thread is reported and goes on.

#include <cstdint>

class ZQObjectBase;

struct ObjectTable {
    ZQObjectBase** entries = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;     // live entries
    int64_t added = 0;     // entries ever added: how many objects the game has made
    int32_t hint = 0;      // last index handed out, lowered by removals
    int32_t* runs = nullptr; // pairs {first, last}
    int32_t runInts = 0;   // ints of runs in use (2 per run)
    int32_t runCapacity = 0; // ints allocated for runs
    uint32_t* bitmap = nullptr; // bit set = index in use
    int32_t bitmapWords = 0;
    // Slots no new object may take (empty when last < first): those the
    // collector's compaction walk has still to pass.
    int32_t reservedFirst = 0;
    int32_t reservedLast = -1;
};

extern ObjectTable g_ObjectTable;

constexpr int32_t ObjectTable_InitialCapacity = 128;

// Registers the object, stores its index in it and returns the index.
int32_t ObjectTable_Add(ZQObjectBase* object);
// Takes a registered object out (its index becomes -1); others are ignored.
void ObjectTable_Remove(ZQObjectBase* object);
// The object at an index, null for a free or out-of-range index.
ZQObjectBase* ObjectTable_Get(int32_t index);

// For the collector's compaction: moves a registered object to a free index.
// False (nothing changed) when the index is out of range or in use.
bool ObjectTable_Move(ZQObjectBase* object, int32_t newIndex);
// Replaces the free runs by one run from firstFree (at least 0) to the end.
void ObjectTable_ResetFreeRuns(int32_t firstFree);
// Keeps new objects out of the slots first .. last (last < first: none), so
// that a compaction spread over several steps meets only the objects it
// started with; the table grows rather than hand one out.
void ObjectTable_Reserve(int32_t first, int32_t last);

// Frees the table; every object still registered keeps a stale index, so
// this is only for the very end of the program and for tests that start
// from an empty table.
void ObjectTable_Free();
