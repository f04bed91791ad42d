// Nested lists and maps: containers destroyed through the marks of the
// container being cleared or destroyed, each exactly once (AddressSanitizer
// sees a second destruction), without recursion.

#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "ds_test_support.h"

namespace {

class DsCascadeTest : public DsTest {
protected:
    static int32_t NewList() { return DsTable_Add(DS_KIND_LIST, new CDS_List()); }
    static int32_t NewMap() { return DsTable_Add(DS_KIND_MAP, new CDS_Map()); }
    static CDS_List* List(int32_t index) { return static_cast<CDS_List*>(DsTable_At(DS_KIND_LIST, index)); }
    static CDS_Map* Map(int32_t index) { return static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, index)); }

    // The number index carrying a nested-container mark.
    static RValue Marked(int32_t index, uint32_t mark)
    {
        RValue v = Num(index);
        v.kind |= mark;
        return v;
    }
    static int32_t Live(DsKind kind)
    {
        return kind == DS_KIND_LIST ? DsList_ResourceCount(nullptr, nullptr) : DsMap_ResourceCount(nullptr, nullptr);
    }
};

TEST_F(DsCascadeTest, ClearDestroysWhatItMarks)
{
    const int32_t first = NewList();
    const int32_t second = NewList();
    const int32_t map = NewMap();
    const int32_t nested = NewList();
    Map(map)->Add(Str("inner"), Marked(nested, RVALUE_MARK_NESTED_LIST));
    List(first)->Add(Marked(map, RVALUE_MARK_NESTED_MAP));
    List(second)->Add(Marked(map, RVALUE_MARK_NESTED_MAP));

    List(first)->Clear();
    EXPECT_EQ(Map(map), nullptr);
    EXPECT_EQ(List(nested), nullptr);
    EXPECT_NE(List(first), nullptr); // cleared, not destroyed
    // The second list's mark names an empty slot now: skipped.
    List(second)->Clear();
    EXPECT_EQ(Live(DS_KIND_LIST), 2);
}

// Both marks set: the map mark wins.
TEST_F(DsCascadeTest, MapMarkWins)
{
    const int32_t holder = NewList();
    const int32_t list = NewList();
    NewMap();
    const int32_t map = NewMap();
    ASSERT_EQ(list, map); // the same index in both tables
    List(holder)->Add(Marked(map, RVALUE_MARK_NESTED_LIST | RVALUE_MARK_NESTED_MAP));
    DsTable_Destroy(DS_KIND_LIST, holder);
    EXPECT_EQ(Map(map), nullptr);
    EXPECT_NE(List(list), nullptr);
}

TEST_F(DsCascadeTest, CyclesAndRepeatsAreDestroyedOnce)
{
    // A list that marks itself.
    const int32_t self = NewList();
    List(self)->Add(Marked(self, RVALUE_MARK_NESTED_LIST));
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_LIST, self));
    EXPECT_EQ(List(self), nullptr);

    // Map A marks list B, and B marks A.
    const int32_t a = NewMap();
    const int32_t b = NewList();
    Map(a)->Add(Num(0), Marked(b, RVALUE_MARK_NESTED_LIST));
    List(b)->Add(Marked(a, RVALUE_MARK_NESTED_MAP));
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_MAP, a));
    EXPECT_EQ(Map(a), nullptr);
    EXPECT_EQ(List(b), nullptr);

    // One handle marked twice, and a chain that comes back to the top.
    const int32_t top = NewList();
    const int32_t twice = NewList();
    const int32_t back = NewMap();
    List(top)->Add(Marked(twice, RVALUE_MARK_NESTED_LIST));
    List(top)->Add(Marked(twice, RVALUE_MARK_NESTED_LIST));
    List(twice)->Add(Marked(back, RVALUE_MARK_NESTED_MAP));
    Map(back)->Add(Num(1), Marked(top, RVALUE_MARK_NESTED_LIST));
    Map(back)->Add(Num(2), Marked(twice, RVALUE_MARK_NESTED_LIST));
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_LIST, top));
    EXPECT_EQ(Live(DS_KIND_LIST), 0);
    EXPECT_EQ(Live(DS_KIND_MAP), 0);
}

// The clear that is running does not destroy its own container, even when a
// nested container marks it.
TEST_F(DsCascadeTest, ClearSkipsItsOwnContainer)
{
    const int32_t a = NewList();
    const int32_t b = NewList();
    List(a)->Add(Marked(a, RVALUE_MARK_NESTED_LIST));
    List(a)->Add(Marked(b, RVALUE_MARK_NESTED_LIST));
    List(b)->Add(Marked(a, RVALUE_MARK_NESTED_LIST));
    List(a)->Clear();
    ASSERT_NE(List(a), nullptr);
    EXPECT_TRUE(List(a)->Empty());
    EXPECT_EQ(List(b), nullptr);
    // A later clear is a cascade of its own.
    const int32_t c = NewList();
    List(a)->Add(Marked(c, RVALUE_MARK_NESTED_LIST));
    List(a)->Clear();
    EXPECT_EQ(List(c), nullptr);
}

// A chain of nested lists far longer than the native stack could recurse.
TEST_F(DsCascadeTest, LongChainsNeedNoRecursion)
{
    constexpr int32_t kChain = 100000;
    const int32_t head = NewList();
    int32_t previous = head;
    for (int32_t i = 1; i < kChain; ++i) {
        const int32_t next = NewList();
        List(previous)->Add(Marked(next, RVALUE_MARK_NESTED_LIST));
        previous = next;
    }
    EXPECT_EQ(Live(DS_KIND_LIST), kChain);
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_LIST, head));
    EXPECT_EQ(Live(DS_KIND_LIST), 0);
}

TEST_F(DsCascadeTest, MapClearDestroysButCopyDoesNot)
{
    const int32_t nested = NewMap();
    const int32_t holder = NewMap();
    Map(holder)->Add(Str("m"), Marked(nested, RVALUE_MARK_NESTED_MAP));
    CDS_Map other;
    other.Add(Str("x"), Num(1));
    Map(holder)->Copy(&other); // the old entries are released, not destroyed
    EXPECT_NE(Map(nested), nullptr);

    Map(holder)->Add(Str("m"), Marked(nested, RVALUE_MARK_NESTED_MAP));
    CDS_Map copy;
    copy.Copy(Map(holder)); // marks copied: both name the same map
    EXPECT_EQ(copy.Find(Str("m"))->value.kind & RVALUE_MARK_NESTED_MAP, RVALUE_MARK_NESTED_MAP);
    Map(holder)->Clear();
    EXPECT_EQ(Map(nested), nullptr);
    // Keys are never followed, only values.
    const int32_t keyed = NewMap();
    Map(holder)->Add(Marked(keyed, RVALUE_MARK_NESTED_MAP), Num(0));
    Map(holder)->Clear();
    EXPECT_NE(Map(keyed), nullptr);
}

// A marked value that is no number raises the conversion error; what was
// already done stays consistent and nothing leaks or is freed twice.
TEST_F(DsCascadeTest, MarkThatIsNoNumber)
{
    const int32_t list = NewList();
    const int32_t nested = NewList();
    List(list)->Add(Marked(nested, RVALUE_MARK_NESTED_LIST));
    RValue bad = Str("not a number");
    bad.kind |= RVALUE_MARK_NESTED_MAP;
    List(list)->Add(bad);
    EXPECT_NE(ErrorOf([&] { DsTable_Destroy(DS_KIND_LIST, list); }), "<no error>");
    EXPECT_NE(List(list), nullptr); // still in its slot
    EXPECT_NE(List(nested), nullptr);
    // A later cascade works normally; the shutdown frees the rest.
    const int32_t fresh = NewList();
    const int32_t inner = NewList();
    List(fresh)->Add(Marked(inner, RVALUE_MARK_NESTED_LIST));
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_LIST, fresh));
    EXPECT_EQ(List(inner), nullptr);
    DsFreeAll();
    EXPECT_EQ(Live(DS_KIND_LIST), 0);
}

} // namespace
