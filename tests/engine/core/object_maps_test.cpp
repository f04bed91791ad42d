// The keyed tables of script objects against std::unordered_map.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectMaps.h"

namespace {

// Fake addresses: pointer keys are never dereferenced by the set.
ZQObjectBase* FakeObject(uint64_t n)
{
    // Different n give different non-null addresses, 64 bytes apart: n of 1 is 0x10040.
    return reinterpret_cast<ZQObjectBase*>(uintptr_t{0x10000} + n * 64);
}
RValue* FakeCell(uint64_t n)
{
    return reinterpret_cast<RValue*>(uintptr_t{0x20000} + n * 16);
}

TEST(ObjectMapsTest, SlotMapMatchesAReferenceMap)
{
    // A fixed seed repeats the same sequence of draws, so a failure can be reproduced.
    std::mt19937 rng(1234);
    SlotMap map;
    std::unordered_map<int32_t, RValue*> reference;
    // Built-in slots, script slots and the "no variable" slot -1.
    std::uniform_int_distribution<int32_t> pick(0, 3000);
    // 20000 draws from 3001 values repeat many keys, so Insert is tested on present keys as well
    // as new ones.
    for (int i = 0; i < 20000; ++i) {
        int32_t key = pick(rng);
        // Draw 0 becomes -1 and 99 becomes 98; draws 100 to 1999 stay as they are; 2000 becomes
        // 100000 and 3000 becomes 101000.
        if (key < 100) key -= 1;           // -1 .. 98
        else if (key >= 2000) key += 98000; // script slots from 100000
        // The address differs for each step, so a value left over from an earlier insert of the
        // same key would be noticed.
        RValue* cell = FakeCell(static_cast<uint64_t>(i));
        map.Insert(key, cell);
        reference[key] = cell;
    }
    EXPECT_EQ(map.Count(), static_cast<int32_t>(reference.size()));
    // The count may stand one above the grow mark; the next new key enlarges the table.
    EXPECT_LE(map.Count(), map.GrowMark() + 1);
    for (const auto& [key, cell] : reference) {
        const SlotMap::Cell* found = map.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->value, cell);
    }
    for (int32_t absent : {-2, 99, 1999, 99999, INT32_MAX, INT32_MIN}) {
        // 1999 can be drawn unchanged and may really be in the map, so the reference decides
        // whether to expect a miss.
        if (reference.count(absent) == 0) {
            EXPECT_EQ(map.Find(absent), nullptr) << absent;
        }
    }
}

// Roughly one step in three removes and the others insert, so probing has to stay correct while
// entries leave the tables and the set changes size.
TEST(ObjectMapsTest, PointerSetAndIntObjectMapMatchAReferenceUnderRemovals)
{
    std::mt19937 rng(99);
    PointerSet set;
    std::unordered_map<ZQObjectBase*, ZQObjectBase*> pointerReference;
    IntObjectMap ints;
    std::unordered_map<int32_t, ZQObjectBase*> intReference;
    std::uniform_int_distribution<uint64_t> pick(0, 4000);
    std::uniform_int_distribution<int> action(0, 2);
    for (int i = 0; i < 40000; ++i) {
        const uint64_t n = pick(rng);
        ZQObjectBase* key = FakeObject(n);
        // The product is cut to its low 32 bits. The multiplier is odd, so different n keep
        // different keys; n of 1 gives -1640531535.
        const int32_t intKey = static_cast<int32_t>(n * 2654435761u); // negatives included
        if (action(rng) == 0) {
            // The key is often absent, so the return value of Remove is checked for both outcomes.
            EXPECT_EQ(set.Remove(key), pointerReference.erase(key) == 1);
            EXPECT_EQ(ints.Remove(intKey), intReference.erase(intKey) == 1);
            PointerSet_ShrinkIfSparse(set);
        } else {
            // The value is the neighbour's address, so mixing up key and value would show.
            set.Insert(key, FakeObject(n + 1));
            pointerReference[key] = FakeObject(n + 1);
            ints.Insert(intKey, key);
            intReference[intKey] = key;
        }
    }
    // Equal counts, together with finding each reference key below, rule out leftover entries.
    ASSERT_EQ(set.Count(), static_cast<int32_t>(pointerReference.size()));
    ASSERT_EQ(ints.Count(), static_cast<int32_t>(intReference.size()));
    for (const auto& [key, value] : pointerReference) {
        const PointerSet::Cell* found = set.Find(key);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->value, value);
    }
    for (const auto& [key, value] : intReference) {
        const IntObjectMap::Cell* found = ints.Find(key);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->value, value);
    }
}

TEST(ObjectMapsTest, PointerSetShrinksOnlyWhenMostlyEmpty)
{
    PointerSet set;
    for (uint64_t i = 0; i < 100; ++i) set.Insert(FakeObject(i), FakeObject(i));
    ASSERT_EQ(set.Capacity(), 256);

    struct Case {
        int32_t keep;
        int32_t capacity;
    };
    // count x 4 < buckets shrinks to the smallest power of two not below
    // max(8, count x 1.6666666).
    for (const Case c : {Case{64, 256}, Case{63, 128}, Case{20, 64}, Case{3, 8}, Case{0, 8}}) {
        // Keys already removed by an earlier case are removed again, which has no effect.
        for (uint64_t i = static_cast<uint64_t>(c.keep); i < 100; ++i) set.Remove(FakeObject(i));
        PointerSet_ShrinkIfSparse(set);
        EXPECT_EQ(set.Capacity(), c.capacity) << c.keep << " kept";
        // Shrinking places the entries anew, so the kept keys must still be found.
        for (uint64_t i = 0; i < static_cast<uint64_t>(c.keep); ++i) ASSERT_NE(set.Find(FakeObject(i)), nullptr);
    }
}

} // namespace
