#pragma once
// The collector's five generations.
//
// Every collected object carries a generation 0 .. 4. New objects start in
// generation 0, except those made while the game data loads, which start in
// 4 and live for the whole game. Survivors move up one generation in the
// larger collections, never above 3 by promotion.
//
// Each generation keeps a remembered set (its map): the older objects that
// must be treated as roots when that generation is collected, because they
// refer to objects of that generation or of a younger one. The holder of an
// old-to-young reference is entered in the maps of the stored object's
// generation up to its own, never the stored object: marked through its
// holder, an object lives only while something still holds it, so one that
// an older object (the root container, a list, the global object) let go of
// is freed by the next collection of its generation. The write barrier fills
// the maps; collections rotate them as generations move up, and drop the
// entries that promotion has left no older than the map's generation. The
// one map entry that is a root for its own sake is the global object, in
// generation 4's map.
//
// Each generation also keeps the index range of the object table that its
// objects may occupy, so a collection of the young generations only scans a
// short stretch of the table. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Object/ObjectMaps.h"

class ZQObjectBase;

// Generations 0 .. 4; 5 stands for "any" once a collection sweeps.
constexpr int32_t GC_GenerationCount = 5;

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
// and 0x40) and clears those flags; a queued object also leaves the mark list.
void GC_UntrackObject(ZQObjectBase* object);

// The highest generation promotion reaches; generation 4 holds only what the
// game-data load made.
constexpr int32_t GC_HighestPromotedGeneration = 3;

// Initial bucket count of a generation map.
constexpr int32_t GCGeneration_MapBuckets = 16;

struct GCGeneration {
    int32_t index = 0;                  // 0 .. 4
    PointerSet* map = nullptr;          // remembered set
    ZQObjectBase** roots = nullptr;     // extra roots gathered for one collection
    int32_t rootCount = 0;
    int32_t rootCapacity = 0;
    int32_t lastCollectionStep = -1;    // step counter when a collection of it last finished
    int32_t baselineMarked = 0;
    int32_t baselineFreed = 0;
    int32_t marked = 0;                 // marked by its last collection
    int32_t freed = 0;                  // freed by its last (or running) collection
    float baselineRatio = 4096.0f;      // freed / marked taken as the comparison base
    int32_t previousRootAge = 0;
    int32_t rootAge = 0;                // largest number of collections since a root was last marked
    int32_t baselineSource = 0;         // generation whose collection set the baseline
    int64_t time = -1;                  // microseconds of the running or last collection
    int64_t previousTime = -1;          // the same for the collection before

    // The generation's index range in the object table.
    IndexRange& Range();
    // Map of 16 buckets, empty roots and range, baseline ratio 4096, both
    // times -1.
    void Init(int32_t generation);
    // Forgets every map entry (their flags 0x20 and 0x40 are cleared), empties
    // roots and range, zeroes counts and baselines; the map keeps its size.
    void Clear();
    // Frees the map and the roots (process exit).
    void Destroy();
    // Takes an object out of this generation's map.
    void Remove(ZQObjectBase* object);
    // Appends an extra root for the running collection.
    void AddExtraRoot(ZQObjectBase* object);
};

// The record of a generation (0 .. 4); null outside.
GCGeneration* GC_GetGeneration(int32_t generation);

// Makes an object a root of a generation: flags 0x20 and 0x40, entered in the
// generation's map. The game-data load makes the global object a root of
// generation 4 this way.
void GC_AddRoot(GCGeneration* record, ZQObjectBase* object);

// Takes an object out of every generation map and clears flags 0x20 and 0x40.
void GC_RemoveFromGenerationMaps(ZQObjectBase* object);

// Rebuilds the maps of generations 0 .. below - 1 that have become mostly
// empty (more than 16 buckets and count x 16 < buckets) at the smallest
// power of two not below max(16, count x 1.6666666).
void GC_ShrinkGenerationMaps(int32_t below);

// After a collection of generation n >= 2: the entries of map n - 2 join map
// n - 1, maps n - 3 .. 0 move up one generation, and the emptied former map
// n - 2 becomes generation 0's, so remembered objects follow their promotion.
void GC_RotateGenerationMaps(int32_t n);

// Live objects of each generation (walks the object table).
void GC_CountObjectsPerGeneration(int32_t counts[5]);
