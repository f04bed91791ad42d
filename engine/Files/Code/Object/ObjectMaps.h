#pragma once
// The keyed tables of script objects, all made from the engine's one
// robin-hood map (engine/Platform/RobinHoodMap.h):
//
//   SlotMap      slot id -> member cell. Hash key + 1; grows only on the
//                0.6 load mark. Cells come from the value-cell pool and the
//                map only points at them, so a cell keeps its address when
//                the map grows.
//   PointerSet   object -> object. Hash (p >> 6) x 7 + 1; also grows early
//                on long probe runs. The root container and the collector's
//                generation maps.
//   IntObjectMap i32 -> object. Hash 1 + key x 0x9E3779B1; also grows early
//                on long probe runs. The struct statics of compiled code.

#include <cstdint>

#include "engine/Platform/RobinHoodMap.h"

struct RValue;
class ZQObjectBase;

using SlotMap = RobinHoodMap<int32_t, RValue*, SlotKeyPolicy>;
using PointerSet = RobinHoodMap<ZQObjectBase*, ZQObjectBase*, PointerKeyPolicy<ZQObjectBase*, true>>;
using IntObjectMap = RobinHoodMap<int32_t, ZQObjectBase*, IntegerKeyPolicy<true>>;

// The equality test of IntObjectMap's keys, for other integer-keyed maps.
inline bool Hash_IntegerEquals(int32_t a, int32_t b)
{
    return a == b;
}

// Rebuilds a pointer set smaller once removals have left it mostly empty
// (count x 4 < buckets): the new size is the smallest power of two not below
// max(8, count x 1.6666666). Owners call it after their removals; the map
// never shrinks by itself.
inline void PointerSet_ShrinkIfSparse(PointerSet& set)
{
    const int32_t count = set.Count();
    const int32_t buckets = set.Capacity();
    if (static_cast<int64_t>(count) * 4 >= buckets) return;
    int32_t wanted = static_cast<int32_t>(static_cast<double>(count) * 1.6666666);
    if (wanted < 8) wanted = 8;
    int32_t size = 8;
    while (size < wanted) size *= 2;
    if (size < buckets) set.Resize(size);
}
