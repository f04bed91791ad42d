#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/Platform/RobinHoodMap.h"

namespace {

using IntMap = RobinHoodMap<int32_t, int32_t, IntegerKeyPolicy<true>>;

// A hash chosen by the test: the key itself, so tests can place keys in the
// cells they want (key & mask is the home cell).
struct IdentityPolicy {
    static uint32_t Hash(int32_t key) { return static_cast<uint32_t>(key); }
    static bool Equal(int32_t a, int32_t b) { return a == b; }
    static constexpr bool TrackLongestProbe = true;
};
using IdentityMap = RobinHoodMap<int32_t, int32_t, IdentityPolicy>;

// Every key collides: the worst input a hash can give.
struct ConstantPolicy {
    static uint32_t Hash(int32_t) { return 5; }
    static bool Equal(int32_t a, int32_t b) { return a == b; }
    static constexpr bool TrackLongestProbe = true;
};
struct NoTracking : ConstantPolicy {
    static constexpr bool TrackLongestProbe = false;
};

template <typename Map>
void ExpectRobinHoodOrder(const Map& map)
{
    // Every used cell is reachable from its home without crossing an empty
    // cell, and (robin-hood order) a cell's distance is at most the previous
    // cell's distance + 1.
    const int32_t capacity = map.Capacity();
    int32_t used = 0;
    for (int32_t i = 0; i < capacity; ++i) {
        const auto* cell = map.CellAt(i);
        if (!Map::IsUsed(*cell)) continue;
        ++used;
        const int32_t home = cell->hash & map.Mask();
        const int32_t distance = (capacity + i - home) & map.Mask();
        for (int32_t d = 1; d <= distance; ++d) {
            const auto* before = map.CellAt((i - d + capacity) & map.Mask());
            ASSERT_TRUE(Map::IsUsed(*before)) << "gap in the run of cell " << i;
        }
        if (distance > 0) {
            const auto* previous = map.CellAt((i - 1 + capacity) & map.Mask());
            const int32_t previousDistance = (capacity + (i - 1) - (previous->hash & map.Mask())) & map.Mask();
            EXPECT_LE(distance, previousDistance + 1) << "cell " << i;
        }
    }
    EXPECT_EQ(used, map.Count());
}

TEST(RobinHoodMap, StartsWithEightCellsAndItsMarks)
{
    IntMap map;
    EXPECT_EQ(map.Capacity(), 8);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Mask(), 7);
    EXPECT_EQ(map.GrowMark(), 4);
    EXPECT_EQ(map.LowMark(), 3);
    EXPECT_EQ(map.Find(42), nullptr);
}

TEST(RobinHoodMap, GrowsOnTheInsertionMadeAboveTheGrowMark)
{
    // 8 cells hold up to 5 (growth is checked before inserting, when the count
    // is above 4); 16 cells up to 10 (mark 9); 32 cells up to 20 (mark 19).
    IntMap map;
    struct Step {
        int insertions;
        int32_t capacity;
    };
    const Step steps[] = {{5, 8}, {6, 16}, {10, 16}, {11, 32}, {20, 32}, {21, 64}};
    int inserted = 0;
    for (const Step& step : steps) {
        while (inserted < step.insertions) {
            map.Insert(inserted, inserted * 10);
            ++inserted;
        }
        EXPECT_EQ(map.Capacity(), step.capacity) << "after " << inserted << " insertions";
    }
    EXPECT_EQ(map.GrowMark(), 38);
    EXPECT_EQ(map.LowMark(), 25);
    for (int32_t k = 0; k < inserted; ++k) {
        const auto* cell = map.Find(k);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->value, k * 10);
    }
}

TEST(RobinHoodMap, EqualKeyOverwritesWithoutCountingTwice)
{
    IntMap map;
    map.Insert(7, 1);
    auto* cell = map.Insert(7, 2);
    EXPECT_EQ(map.Count(), 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->key, 7);
    EXPECT_EQ(cell->value, 2);
    EXPECT_EQ(map.Find(7)->value, 2);
}

struct HookLog {
    static std::vector<std::pair<int32_t, int32_t>> seen;
    static void Hook(int32_t key, RobinHoodMap<int32_t, int32_t, IdentityPolicy>::Cell* cell)
    {
        seen.emplace_back(key, cell->value);
    }
};
std::vector<std::pair<int32_t, int32_t>> HookLog::seen;

TEST(RobinHoodMap, ReplaceHookSeesTheOldCellOnOverwriteRemoveAndClear)
{
    IdentityMap map;
    map.SetReplaceHook(HookLog::Hook);
    HookLog::seen.clear();
    map.Insert(3, 30);
    map.Insert(4, 40);
    EXPECT_TRUE(HookLog::seen.empty());
    map.Insert(3, 31);
    map.Remove(4);
    map.Clear();
    const std::vector<std::pair<int32_t, int32_t>> expected = {{3, 30}, {4, 40}, {3, 31}};
    EXPECT_EQ(HookLog::seen, expected);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Find(3), nullptr);
}

TEST(RobinHoodMap, RicherEntryTakesTheCellOfAPoorerOne)
{
    IdentityMap map; // 8 cells, home = key & 7
    map.Insert(1, 0);  // cell 1 (distance 0)
    map.Insert(9, 0);  // home 1, goes to cell 2 (distance 1)
    map.Insert(2, 0);  // home 2: cell 2 holds 9 at distance 1 > 0, so 2 goes to cell 3
    map.Insert(17, 0); // home 1: cell 2 (9, d 1) not poorer, cell 3 (2, d 1) < 2: 17 takes cell 3
    EXPECT_EQ(map.CellAt(1)->key, 1);
    EXPECT_EQ(map.CellAt(2)->key, 9);
    EXPECT_EQ(map.CellAt(3)->key, 17);
    EXPECT_EQ(map.CellAt(4)->key, 2);
    EXPECT_EQ(map.LongestProbe(), 3); // 17 stepped 1 -> 2 -> 3, then 2 stepped 3 -> 4
    ExpectRobinHoodOrder(map);
    for (int32_t key : {1, 9, 2, 17}) EXPECT_NE(map.Find(key), nullptr) << key;
    EXPECT_EQ(map.Find(25), nullptr); // home 1, stops where its distance exceeds a cell's
}

TEST(RobinHoodMap, RemoveShiftsTheRunBack)
{
    IdentityMap map;
    for (int32_t key : {1, 9, 17, 2}) map.Insert(key, key);
    ASSERT_TRUE(map.Remove(9));
    EXPECT_FALSE(map.Remove(9));
    EXPECT_EQ(map.Count(), 3);
    ExpectRobinHoodOrder(map);
    for (int32_t key : {1, 17, 2}) {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(map.Find(key)->value, key);
    }
    // Removing the head of the run brings 17 and 2 one cell nearer home.
    ASSERT_TRUE(map.Remove(1));
    EXPECT_EQ(map.CellAt(1)->key, 17);
    EXPECT_EQ(map.CellAt(2)->key, 2);
    EXPECT_FALSE(IdentityMap::IsUsed(*map.CellAt(3)));
    ExpectRobinHoodOrder(map);
    EXPECT_NE(map.Find(17), nullptr);
    EXPECT_NE(map.Find(2), nullptr);
}

TEST(RobinHoodMap, HashWithZeroLowBitsIsNotAnEmptyCell)
{
    // Slot keys hash as key + 1: key -1 hashes to 0 and key 0x7FFFFFFF to
    // 0x80000000; both would read as empty cells if stored as they are.
    RobinHoodMap<int32_t, int32_t, SlotKeyPolicy> map;
    map.Insert(-1, 11);
    map.Insert(0x7FFFFFFF, 22);
    map.Insert(0x3FFFFFFF, 33); // the real hash that the substitute equals
    EXPECT_EQ(map.Count(), 3);
    ASSERT_NE(map.Find(-1), nullptr);
    EXPECT_EQ(map.Find(-1)->value, 11);
    ASSERT_NE(map.Find(0x7FFFFFFF), nullptr);
    EXPECT_EQ(map.Find(0x7FFFFFFF)->value, 22);
    ASSERT_NE(map.Find(0x3FFFFFFF), nullptr);
    EXPECT_EQ(map.Find(0x3FFFFFFF)->value, 33);
    EXPECT_TRUE(map.Remove(-1));
    EXPECT_EQ(map.Find(-1), nullptr);
    EXPECT_NE(map.Find(0x7FFFFFFF), nullptr);
}

TEST(RobinHoodMap, LongProbeRunsGrowTheMapEarly)
{
    // All keys collide. Past 16 steps the map grows at 0.4 of its cells
    // instead of 0.6; a map that does not track runs waits for 0.6.
    RobinHoodMap<int32_t, int32_t, ConstantPolicy> tracking;
    RobinHoodMap<int32_t, int32_t, NoTracking> plain;
    for (int32_t k = 0; k < 60; ++k) {
        tracking.Insert(k, k);
        plain.Insert(k, k);
    }
    EXPECT_EQ(plain.Capacity(), 128);    // 60 entries stay below 0.6 x 128
    EXPECT_EQ(tracking.Capacity(), 256); // the 53rd insertion finds 52 > 0.4 x 128
    for (int32_t k = 0; k < 60; ++k) {
        ASSERT_NE(tracking.Find(k), nullptr);
        ASSERT_NE(plain.Find(k), nullptr);
    }
    ExpectRobinHoodOrder(tracking);
}

TEST(RobinHoodMap, ResizeRebuildsSmallerAndRefusesWhatDoesNotFit)
{
    IntMap map;
    for (int32_t k = 0; k < 100; ++k) map.Insert(k, k);
    for (int32_t k = 0; k < 95; ++k) map.Remove(k);
    const int32_t big = map.Capacity();
    map.Resize(2); // rounds up to 8: 5 entries are above its grow mark of 4
    EXPECT_EQ(map.Capacity(), big);
    map.Resize(16);
    EXPECT_EQ(map.Capacity(), 16);
    for (int32_t k = 95; k < 100; ++k) EXPECT_NE(map.Find(k), nullptr);
}

// The size a map grown one insertion at a time ends with is the size a map
// made for that many starts at, which then takes them all without growing.
TEST(RobinHoodMap, CapacityForIsTheSizeGrowthEndsAt)
{
    using SlotMap = RobinHoodMap<int32_t, int32_t, SlotKeyPolicy>;
    SlotMap grown;
    EXPECT_EQ(SlotMap::CapacityFor(0), 8);
    for (int32_t count = 1; count <= 700; ++count) {
        grown.Insert(count * 3, count);
        ASSERT_EQ(SlotMap::CapacityFor(count), grown.Capacity()) << count;
        SlotMap made(SlotMap::CapacityFor(count));
        for (int32_t k = 1; k <= count; ++k) made.Insert(k * 3, k);
        ASSERT_EQ(made.Capacity(), grown.Capacity()) << count;
    }
}

TEST(RobinHoodMap, MovedFromMapStaysUsable)
{
    IntMap a;
    a.Insert(1, 2);
    IntMap b(std::move(a));
    EXPECT_EQ(b.Find(1)->value, 2);
    EXPECT_EQ(a.Find(1), nullptr); // NOLINT(bugprone-use-after-move): the moved-from map is specified empty
    a.Insert(3, 4);
    EXPECT_EQ(a.Find(3)->value, 4);
    EXPECT_EQ(a.Capacity(), 8);
}

TEST(RobinHoodMap, PointerAndIntegerHashes)
{
    EXPECT_EQ(Hash_Integer(0), 1u);
    EXPECT_EQ(Hash_Integer(1), 0x9E3779B2u);
    EXPECT_EQ(Hash_Integer(-1), 1u - 0x9E3779B1u);
    EXPECT_EQ(Hash_Pointer(reinterpret_cast<const void*>(0x1000)), (0x1000u >> 6) * 7u + 1u);

    int objects[3];
    RobinHoodMap<const void*, void*, PointerKeyPolicy<const void*>> set;
    for (int& o : objects) set.Insert(&o, &o);
    for (int& o : objects) EXPECT_EQ(set.Find(&o)->value, &o);
}

TEST(RobinHoodMap, StressAgainstUnorderedMap)
{
    std::mt19937 random(12345);
    IntMap map;
    std::unordered_map<int32_t, int32_t> reference;
    // A small key range makes overwrites and removals of present keys common.
    std::uniform_int_distribution<int32_t> keyOf(-2000, 2000);
    std::uniform_int_distribution<int> action(0, 9);
    for (int step = 0; step < 60000; ++step) {
        const int32_t key = keyOf(random);
        const int a = action(random);
        if (a < 6) {
            const int32_t value = static_cast<int32_t>(random());
            map.Insert(key, value);
            reference[key] = value;
        } else if (a < 9) {
            EXPECT_EQ(map.Remove(key), reference.erase(key) == 1);
        } else {
            const auto* cell = map.Find(key);
            const auto it = reference.find(key);
            ASSERT_EQ(cell != nullptr, it != reference.end()) << "key " << key << " step " << step;
            if (cell != nullptr) {
                ASSERT_EQ(cell->value, it->second);
            }
        }
        ASSERT_EQ(map.Count(), static_cast<int32_t>(reference.size()));
        if (step % 5000 == 0) ExpectRobinHoodOrder(map);
    }
    for (const auto& [key, value] : reference) {
        const auto* cell = map.Find(key);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->value, value);
    }
    ExpectRobinHoodOrder(map);
    EXPECT_LE(map.Count(), map.GrowMark() + 1);
}

} // namespace
