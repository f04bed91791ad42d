#pragma once
// The per-event object lists and the collision pairs. When the first room
// starts (at the start of the game and after each restart), the engine lists,
// for each event kind and subkind, the indices of the objects whose event map
// holds that event (own or inherited), in ascending order, so an event stage
// walks only those objects. The same pass marks the objects that take part
// in a collision event and, in the full mode (usage-mask bit 57, or any
// object using physics), records each pair of objects with a collision event
// between them. Main thread only.

#include <cstdint>
#include <unordered_set>

constexpr int32_t ObjectLists_KindCount = 15;
constexpr int32_t ObjectLists_SubkindCount = 256;

// Builds the lists (reusing their storage), then CreateColPairs.
void ObjectLists_Create();
// Marks the collision objects and fills the pair set.
void CreateColPairs();
// Frees every list and empties the pair set (shutdown).
void ObjectLists_Free();

// The object indices listed for (kind, subkind), and their count; null and
// 0 outside the table.
const int32_t* ObjectLists_Get(int32_t kind, int32_t subkind, int32_t* count);

// Pairs of objects with a collision event between them: larger index << 32
// | smaller index.
const std::unordered_set<uint64_t>& ObjectLists_CollisionPairs();
constexpr uint64_t CollisionPair_Key(int32_t a, int32_t b)
{
    const auto low = static_cast<uint32_t>(a < b ? a : b);
    const auto high = static_cast<uint32_t>(a < b ? b : a);
    return uint64_t{high} << 32 | low;
}
