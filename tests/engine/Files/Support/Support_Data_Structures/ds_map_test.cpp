#include <string>
#include <vector>

#include "engine/Files/Support/Checksum.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "ds_test_support.h"

namespace {

class DsMapTest : public DsTest {
protected:
    // Keys in iteration order, as text.
    static std::vector<std::string> Walk(CDS_Map& map)
    {
        std::vector<std::string> keys;
        for (RValue* key = map.FindFirst(); key != nullptr; key = map.FindNext(*key)) keys.push_back(Key(*key));
        return keys;
    }
    static std::string Key(const RValue& key)
    {
        return key.Kind() == KIND_STRING ? TextOf(key) : std::to_string(static_cast<int>(RValue_ToReal(&key)));
    }
};

// Which keys are the same key: equal hashes and equal values.
TEST_F(DsMapTest, KeyIdentity)
{
    struct Case {
        const char* what;
        RValue second;
        bool sameKeyAsNumberOne;
    };
    const Case cases[] = {
        {"int32 1", I32(1), true},
        {"true", Bool(true), true},
        {"int64 1", I64(1), true},
        {"string \"1\"", Str("1"), false},
        {"1.000000001 (equal value, other hash)", Num(1.000000001), false},
        {"2", Num(2), false},
    };
    for (const Case& c : cases) {
        CDS_Map map;
        EXPECT_TRUE(map.Add(Num(1), Str("one")));
        EXPECT_EQ(map.Add(c.second, Str("other")), !c.sameKeyAsNumberOne) << c.what;
        EXPECT_EQ(map.Size(), c.sameKeyAsNumberOne ? 1 : 2) << c.what;
        EXPECT_EQ(TextOf(map.Find(c.second)->value), c.sameKeyAsNumberOne ? "one" : "other") << c.what;
    }
}

// Integers beyond 2^53 that a double cannot hold are keys of their own:
// packed keys of four 16-bit codes differ in their low bits only, and as
// numbers they would collapse into one key.
TEST_F(DsMapTest, WideIntegerKeysStayExact)
{
    const int64_t packed = int64_t{0x094D} << 48 | int64_t{0x092E} << 32 | int64_t{0x094D} << 16;
    const int64_t sma = packed | 0x0938, mma = packed | 0x092E;
    ASSERT_EQ(static_cast<double>(sma), static_cast<double>(mma));

    CDS_Map map;
    map.Set(I64(mma), Str("mma"), nullptr);
    EXPECT_EQ(map.Find(I64(sma)), nullptr);
    map.Set(I64(sma), Str("sma"), nullptr);
    EXPECT_EQ(map.Size(), 2);
    EXPECT_EQ(TextOf(map.Find(I64(mma))->value), "mma");
    EXPECT_EQ(TextOf(map.Find(I64(sma))->value), "sma");
    // The nearest number is another key; so is a wide key one apart.
    EXPECT_EQ(map.Find(Num(static_cast<double>(sma))), nullptr);
    EXPECT_EQ(map.Find(I64(sma + 1)), nullptr);
    EXPECT_EQ(map.Find(I64(INT64_MAX)), nullptr);

    // An integer a double holds exactly is still the same key as that number.
    const int64_t exact = int64_t{1} << 60;
    map.Set(I64(exact), Str("exact"), nullptr);
    EXPECT_EQ(TextOf(map.Find(Num(static_cast<double>(exact)))->value), "exact");
    EXPECT_EQ(CDS_Map::KeyHash(I64(exact)), CDS_Map::KeyHash(Num(static_cast<double>(exact))));
    map.Delete(I64(sma));
    EXPECT_EQ(map.Find(I64(sma)), nullptr);
    EXPECT_EQ(TextOf(map.Find(I64(mma))->value), "mma");
}

TEST_F(DsMapTest, KeyHashes)
{
    const double one = 1.0;
    EXPECT_EQ(CDS_Map::KeyHash(Num(1)), CRC32_Bytes(&one, 8));
    EXPECT_EQ(CDS_Map::KeyHash(I32(1)), CRC32_Bytes(&one, 8));
    EXPECT_EQ(CDS_Map::KeyHash(Str("ab")), CRC32_String("ab"));
    EXPECT_EQ(CDS_Map::KeyHash(NullStr()), 0xFFFFFFFFu);
    EXPECT_EQ(CDS_Map::KeyHash(Undef()), 0u);
    EXPECT_EQ(CDS_Map::KeyHash(Unset()), 0u);
    RValue pointer = Ptr(reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(CDS_Map::KeyHash(pointer), CRC32_Bytes(&pointer.v64, 8));
}

TEST_F(DsMapTest, AddReplaceAndSet)
{
    CDS_Map map;
    EXPECT_TRUE(map.Add(Num(1), Str("a")));
    EXPECT_FALSE(map.Add(Num(1), Str("b")));
    EXPECT_EQ(TextOf(map.Find(Num(1))->value), "a");

    EXPECT_TRUE(map.Replace(Num(1), Str("c")));
    EXPECT_FALSE(map.Replace(Num(2), Str("d")));
    EXPECT_EQ(TextOf(map.Find(Num(2))->value), "d");

    // Set replaces the value and the stored key by the one given.
    RValue previous = Undef();
    map.Set(I32(1), Str("e"), &previous);
    EXPECT_EQ(TextOf(previous), "c");
    EXPECT_EQ(map.Find(Num(1))->key.Kind(), KIND_INT32);
    EXPECT_EQ(TextOf(map.Find(Num(1))->value), "e");
    // A new key hands back the new value.
    map.Set(Str("k"), Num(7), &previous);
    EXPECT_EQ(previous.Kind(), KIND_NUMBER);
    EXPECT_EQ(previous.val, 7.0);
    EXPECT_EQ(map.Size(), 3);

    EXPECT_TRUE(map.AddKeyValue("t", 0, "text"));
    EXPECT_TRUE(map.AddKeyValue("n", 4.5, nullptr));
    EXPECT_FALSE(map.AddKeyValue("n", 9, nullptr));
    EXPECT_EQ(map.Find(Str("n"))->value.val, 4.5);
    EXPECT_EQ(TextOf(map.Find(Str("t"))->value), "text");
}

TEST_F(DsMapTest, IllegalSetKeys)
{
    CDS_Map map;
    for (uint32_t kind : {uint32_t{KIND_VEC3}, uint32_t{KIND_VEC4}, uint32_t{KIND_VEC44}, uint32_t{KIND_ACCESSOR},
                          uint32_t{KIND_NULL}, uint32_t{KIND_ITERATOR}, 16u}) {
        EXPECT_EQ(ErrorOf([&] { map.Set(OfKind(kind), Num(1), nullptr); }), "Illegal key type for ds_map") << kind;
    }
    EXPECT_EQ(map.Size(), 0);
    map.Set(Undef(), Num(1), nullptr); // any other kind is a key
    map.Set(Ref(0x2000001, 3), Num(2), nullptr);
    EXPECT_EQ(map.Size(), 2);
}

// With 4 buckets keys come out by (hash & 3), each bucket in insertion order.
TEST_F(DsMapTest, FourBucketIterationOrder)
{
    CDS_Map map(4);
    std::vector<std::vector<std::string>> buckets(4);
    for (int i = 0; i < 12; ++i) {
        const std::string key = "k" + std::to_string(i);
        map.Add(Str(key.c_str()), Num(i));
        buckets[CRC32_String(key.c_str()) & 3].push_back(key);
    }
    std::vector<std::string> expected;
    for (const auto& bucket : buckets) expected.insert(expected.end(), bucket.begin(), bucket.end());
    EXPECT_EQ(Walk(map), expected);
    EXPECT_EQ(Key(*map.FindFirst()), expected.front());
    EXPECT_EQ(Key(*map.FindLast()), expected.back());

    // Backwards too, ending at the first key.
    std::vector<std::string> backwards;
    for (RValue* key = map.FindLast(); key != nullptr; key = map.FindPrevious(*key)) backwards.push_back(Key(*key));
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, expected);
}

TEST_F(DsMapTest, WalkEnds)
{
    CDS_Map map;
    EXPECT_EQ(map.FindFirst(), nullptr);
    EXPECT_EQ(map.FindLast(), nullptr);
    map.Add(Num(1), Num(1));
    map.Add(Num(2), Num(2));
    EXPECT_EQ(map.FindNext(*map.FindLast()), nullptr);
    EXPECT_EQ(map.FindPrevious(*map.FindFirst()), nullptr);
    EXPECT_EQ(map.FindNext(Num(3)), nullptr);
    EXPECT_EQ(map.FindPrevious(Num(3)), nullptr);
    // FindNext asks for the same hash: a near value names no entry.
    EXPECT_EQ(map.FindNext(Num(1.000000001)), nullptr);
}

// Deleting from the front, middle and back of one chain mends the links.
TEST_F(DsMapTest, DeleteFromAChain)
{
    CDS_Map map(1);
    for (int i = 0; i < 5; ++i) map.Add(Num(i), Num(i));
    map.Delete(Num(2));
    map.Delete(Num(0));
    map.Delete(Num(4));
    map.Delete(Num(9));
    EXPECT_EQ(Walk(map), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(map.Size(), 2);
    map.Add(Num(5), Num(5));
    EXPECT_EQ(Walk(map), (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_FALSE(map.Exists(Num(0)));
    EXPECT_TRUE(map.Exists(Num(3)));
}

TEST_F(DsMapTest, BucketCountsAreClamped)
{
    struct Case {
        int32_t asked;
        int32_t mask;
    };
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{256, 255},
                          Case{1 << 21, (1 << 20) - 1}}) {
        CDS_Map map(c.asked);
        EXPECT_EQ(map.m_Table.mask, c.mask) << c.asked;
        map.Add(Str("a"), Num(1));
        map.Add(Str("b"), Num(2));
        EXPECT_EQ(map.Size(), 2) << c.asked;
        EXPECT_TRUE(map.Exists(Str("b"))) << c.asked;
    }
}

TEST_F(DsMapTest, CopyRehashesInSourceOrder)
{
    CDS_Map source(2);
    for (int i = 0; i < 6; ++i) source.Add(Num(i), Str("v"));
    CDS_Map copy(8);
    copy.Add(Str("old"), Num(0));
    copy.Copy(&source);
    EXPECT_EQ(copy.Size(), 6);
    EXPECT_FALSE(copy.Exists(Str("old")));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(copy.Exists(Num(i))) << i;
    EXPECT_EQ(copy.m_Table.mask, 7);
    copy.Copy(&copy);
    EXPECT_EQ(copy.Size(), 6);
    copy.Copy(nullptr);
    EXPECT_EQ(copy.Size(), 0);
}

} // namespace
