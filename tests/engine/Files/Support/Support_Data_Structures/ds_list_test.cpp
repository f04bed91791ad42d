/*
 * These tests drive CDS_List through its public calls and also read m_Items and m_Capacity
 * directly, because growth and the state of unused slots don't show through Get. Fixture helpers
 * build the values, and Contents turns a list into text so that a whole sequence can be compared
 * at once. Several tests count string references to prove that storing, deleting, copying and
 * destroying a list stay balanced. The precision is global state that one test changes, and the
 * fixture puts the default back around each test.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "ds_test_support.h"

namespace {

class DsListTest : public DsTest {
protected:
    // The values of a list, numbers as numbers and strings as text.
    static std::vector<std::string> Contents(CDS_List& list)
    {
        // Numbers are cut to int, so 1.4 would read as "1". Compare only whole numbers this way.
        std::vector<std::string> out;
        for (int32_t i = 0; i < list.Size(); ++i) {
            const RValue& v = *list.Get(i);
            out.push_back(v.Kind() == KIND_NUMBER ? std::to_string(static_cast<int>(v.val)) : TextOf(v));
        }
        return out;
    }
};

// Appends grow by 16 slots up to 128, then by an eighth of the capacity.
TEST_F(DsListTest, AppendGrowth)
{
    CDS_List list;
    EXPECT_EQ(list.m_Capacity, 0);
    // Past 128 the step is an eighth: 128 + 128 / 8 = 144, then 144 + 144 / 8 = 162. Each pair of
    // neighbouring counts checks both the last fit and the first growth.
    const std::map<int, int32_t> capacityAfter = {{1, 16}, {16, 16}, {17, 32}, {128, 128}, {129, 144}, {144, 144},
                                                  {145, 162}};
    for (int added = 1; added <= 145; ++added) {
        list.Add(Num(added));
        auto expected = capacityAfter.find(added);
        if (expected != capacityAfter.end()) {
            EXPECT_EQ(list.m_Capacity, expected->second) << added << " values";
        }
    }
    EXPECT_EQ(list.Size(), 145);
    // Slots past the count must already be numbers. They are read through m_Items since Get
    // returns null there.
    for (int32_t i = list.Size(); i < list.m_Capacity; ++i) EXPECT_EQ(list.m_Items[i].Kind(), KIND_NUMBER);
}

TEST_F(DsListTest, SetExtendsWithZeros)
{
    CDS_List list;
    // Starts as undefined, so the number checked below can only have been written by Set.
    RValue previous = Undef();
    list.Set(5, Str("five"), &previous);
    EXPECT_EQ(list.Size(), 6);
    EXPECT_EQ(previous.Kind(), KIND_NUMBER); // a new position reports 0
    EXPECT_EQ(previous.val, 0.0);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list.Get(i)->kind, KIND_NUMBER) << i;
        EXPECT_EQ(list.Get(i)->val, 0.0) << i;
    }
    list.Set(5, Num(6), &previous);
    EXPECT_EQ(TextOf(previous), "five");
    // The replaced string came out with a reference that the test now owns and has to release.
    previous.Free();
    EXPECT_EQ(list.Get(5)->val, 6.0);
}

TEST_F(DsListTest, InsertAndDeleteShiftValues)
{
    CDS_List list;
    for (int i = 1; i <= 3; ++i) list.Add(Num(i));
    list.Insert(3, Num(4)); // at count: appends
    list.Insert(5, Num(9)); // past count: nothing
    list.Insert(-1, Num(9));
    // The list is 1, 2, 3, 4 here, so "x" at index 1 pushes 2, 3 and 4 up by one.
    list.Insert(1, Str("x"));
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"1", "x", "2", "3", "4"}));
    list.Delete(0);
    list.Delete(7);
    list.Delete(-1);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"x", "2", "3", "4"}));
    list.Delete(0);
    // The vacated last slot is the number 0 again.
    EXPECT_EQ(list.m_Items[3].Kind(), KIND_NUMBER);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
}

TEST_F(DsListTest, FindIndexUsesThePrecision)
{
    CDS_List list;
    list.Add(Str("a"));
    list.Add(Num(1));
    // The difference of 1e-9 lies within the default precision, so this matches the number at
    // index 1.
    EXPECT_EQ(list.FindIndex(Num(1.000000001)), 1);
    EXPECT_EQ(list.FindIndex(I32(1)), 1);
    EXPECT_EQ(list.FindIndex(Str("a")), 0);
    EXPECT_EQ(list.FindIndex(Undef()), -1); // undefined equals no number or string
    DS_SetPrecision(0);
    EXPECT_EQ(list.FindIndex(Num(1.000000001)), -1);
    // The sign is dropped: the precision becomes 0.5, and 1.4 differs from 1 by only 0.4.
    DS_SetPrecision(-0.5);
    EXPECT_EQ(g_DsPrecision, 0.5);
    EXPECT_EQ(list.FindIndex(Num(1.4)), 1);
}

TEST_F(DsListTest, IndexErrors)
{
    CDS_List list;
    list.Add(Num(1));
    EXPECT_EQ(ErrorOf([&] { list.Set(-1, Num(2), nullptr); }), "DS_LIST index is negative (-1)\n");
    EXPECT_EQ(ErrorOf([&] { list.Replace(1, Num(2)); }),
              "ds_list_replace :: Trying to access an out-of-bounds index [| 1]");
    // An index near the top of the range neither wraps the count nor asks
    // for every slot up to it.
    EXPECT_NE(ErrorOf([&] { list.Set(0x7FFFFFFF, Num(2), nullptr); }), "<no error>");
    EXPECT_NE(ErrorOf([&] { list.Set(DS_MAX_VALUES, Num(2), nullptr); }), "<no error>");
    // The refused calls must leave the list as it was, with one value in its first 16 slots.
    EXPECT_EQ(list.Size(), 1);
    EXPECT_EQ(list.m_Capacity, 16);
    list.Replace(0, Str("r"));
    EXPECT_EQ(TextOf(*list.Get(0)), "r");
}

// A value handed in from the list's own storage survives the storage moving.
TEST_F(DsListTest, StoresFromItsOwnSlots)
{
    CDS_List list;
    RValue& same = Str("same");
    // Sixteen values fill the first block exactly, so the next Add has to grow while its argument
    // still points into the old block.
    for (int i = 0; i < 16; ++i) list.Add(same);
    list.Add(*list.Get(0));
    // Here the source slot itself shifts from 16 to 17 during the insert.
    list.Insert(0, *list.Get(16));
    // Index 40 is beyond the 32 slots, so this call moves the storage as well.
    list.Set(40, *list.Get(1), nullptr);
    EXPECT_EQ(TextOf(*list.Get(17)), "same");
    EXPECT_EQ(TextOf(*list.Get(0)), "same");
    EXPECT_EQ(TextOf(*list.Get(40)), "same");
    EXPECT_EQ(list.Get(0)->pStr->refCount, 20); // the test's value and 19 slots
}

TEST_F(DsListTest, ReferencesAreCountedAndReleased)
{
    RValue& text = Str("held");
    {
        CDS_List list;
        list.Add(text);
        list.Add(text);
        EXPECT_EQ(text.pStr->refCount, 3);
        list.Delete(0);
        EXPECT_EQ(text.pStr->refCount, 2);
        CDS_List copy;
        copy.Copy(&list);
        EXPECT_EQ(text.pStr->refCount, 3);
        // Releasing the old values before reading the source would destroy the only value here.
        copy.Copy(&copy); // onto itself: unchanged
        EXPECT_EQ(copy.Size(), 1);
        list.Clear();
        EXPECT_EQ(text.pStr->refCount, 2);
        EXPECT_EQ(list.m_Capacity, 16); // the storage stays
    }
    EXPECT_EQ(text.pStr->refCount, 1);
}

TEST_F(DsListTest, SortsStablyAscendingAndDescending)
{
    CDS_List numbers;
    for (double d : {3.0, 1.0, 2.0, 1.0000000001, 5.0}) numbers.Add(Num(d));
    numbers.Sort(true);
    std::vector<double> ascending;
    for (int32_t i = 0; i < numbers.Size(); ++i) ascending.push_back(numbers.Get(i)->val);
    // 1 and 1.0000000001 are equal within the precision: they keep their order.
    EXPECT_EQ(ascending, (std::vector<double>{1.0, 1.0000000001, 2.0, 3.0, 5.0}));
    // Descending order is stable too: after 5, 3 and 2 comes 1.0 and then 1.0000000001. Simply
    // reversing the ascending result would put 1.0000000001 at index 3.
    numbers.Sort(false);
    EXPECT_EQ(numbers.Get(0)->val, 5.0);
    EXPECT_EQ(numbers.Get(3)->val, 1.0);

    // No consistent order exists for strings, numbers and undefined
    // together, but every value stays, once.
    CDS_List list;
    for (double d : {3.0, 1.0, 2.0, 1.0000000001, 5.0}) list.Add(Num(d));
    list.Add(Str("b"));
    list.Add(Str("a"));
    list.Add(Undef());
    list.Sort(true);
    std::multiset<std::string> seen;
    for (int32_t i = 0; i < list.Size(); ++i) {
        const RValue& v = *list.Get(i);
        // to_string keeps six decimals, so 1.0 and 1.0000000001 both become "1.000000". A multiset
        // counts them twice, which the total of 8 relies on.
        seen.insert(v.Kind() == KIND_NUMBER ? std::to_string(v.val) : TextOf(v));
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.count("b"), 1u);
    EXPECT_EQ(seen.count("<undefined>"), 1u);
}

TEST_F(DsListTest, ShuffleRepeatsUnderAFixedSeed)
{
    auto shuffled = [&](uint32_t seed) {
        CDS_List list;
        for (int i = 0; i < 40; ++i) list.Add(Num(i));
        // Seeding directly before the shuffle makes the order depend on the seed alone.
        Random_Seed(seed);
        list.Shuffle();
        std::vector<std::string> contents = Contents(list);
        return contents;
    };
    const std::vector<std::string> first = shuffled(1234);
    EXPECT_EQ(first, shuffled(1234));
    EXPECT_NE(first, shuffled(99));
    std::vector<std::string> sorted = first;
    // Compared as numbers, since as text "10" would come before "2". The sorted result must be 0
    // to 39, which shows that shuffling neither loses nor repeats a value.
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    });
    for (int i = 0; i < 40; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], std::to_string(i));

    CDS_List empty;
    empty.Shuffle();
    EXPECT_EQ(empty.Size(), 0);
}

} // namespace
