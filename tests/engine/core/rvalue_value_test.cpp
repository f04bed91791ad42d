/*
 * Exercises the 16-byte RValue from its memory layout up to the counting of shared bodies. The
 * layout, initialiser and handle-name tests use plain TEST and work on values alone. The copy and
 * assignment tests run on the RValueTest fixture and follow ownership through refCount, ownerId
 * and the global GC_HighestDroppedGeneration. Values are released by hand, so a test that takes a
 * counted copy has to give it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "engine/Files/Code/Value/RefType.h"
#include "tests/engine/Files/Code/rvalue_test_support.h"

namespace {

using RValueCopy = RValueTest;

// A collected object whose generation a test chooses.
class TestObject final : public ZQObjectBase {
public:
    explicit TestObject(int32_t generation, int32_t kind = ZQOBJECT_KIND_STRUCT) : ZQObjectBase(kind)
    {
        // Assigned in the body because a base class member cannot be set in the initialiser list;
        // it replaces whatever the base constructor stored.
        m_Generation = generation;
    }
};

// Counts its destructions.
class OwnedProbe final : public RValueOwnedObject {
public:
    explicit OwnedProbe(int* destroyed) : destroyed_(destroyed) {}
    ~OwnedProbe() override { ++*destroyed_; }

private:
    // Borrowed from the test, so the counter has to outlive the probe, whose destructor writes
    // through it.
    int* destroyed_;
};

// The returned value carries the body's single reference. The caller either frees it or hands it
// on, as when it becomes an array element with the count still 1.
RValue MakeString(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

TEST(RValueLayout, SixteenBytesWithFlagsAndKindWordAfterThePayload)
{
    EXPECT_EQ(sizeof(RValue), 16u);
    EXPECT_EQ(offsetof(RValue, flags), 8u);
    EXPECT_EQ(offsetof(RValue, kind), 12u);

    // Only string, array and struct are counted; array, struct and accessor are
    // seen by the collector. The marks in the kind word change neither.
    for (uint32_t k = 0; k < 16; ++k) {
        const bool counted = k == KIND_STRING || k == KIND_ARRAY || k == KIND_STRUCT;
        const bool collected = k == KIND_ARRAY || k == KIND_STRUCT || k == KIND_ACCESSOR;
        EXPECT_EQ(RValueKind_IsCounted(k), counted) << k;
        EXPECT_EQ(RValueKind_IsCounted(k | RVALUE_MARK_NESTED_LIST), counted) << k;
        EXPECT_EQ(RValueKind_IsCollected(k | RVALUE_MARK_NESTED_MAP), collected) << k;
    }
    EXPECT_FALSE(RValueKind_IsCounted(KIND_UNSET));
    EXPECT_FALSE(RValueKind_IsCollected(KIND_UNSET));

    EXPECT_STREQ(RValueKind_GetName(KIND_UNDEFINED), "undefined");
    // The mark must be masked off before the name is looked up, otherwise a marked ref would come
    // out as "unknown".
    EXPECT_STREQ(RValueKind_GetName(KIND_REF | RVALUE_MARK_NESTED_LIST), "ref");
    EXPECT_STREQ(RValueKind_GetName(16), "unknown");
}

TEST(RValueInit, InitialisersSetKindAndPayloadAndKeepFlags)
{
    RValue v{};
    // A non-zero start value lets the last check catch an initialiser that clears the flags.
    v.flags = 7;
    v.InitBool(true);
    EXPECT_EQ(v.kind, KIND_BOOL);
    EXPECT_EQ(v.val, 1.0);
    v.InitBool(false);
    EXPECT_EQ(v.val, 0.0);

    // Sets all 64 payload bits, so a write of only the low four bytes would leave ones above. The
    // payload for -5 must be 0x00000000FFFFFFFB, neither stale nor sign-extended.
    v.v64 = -1;
    v.InitInt32(-5);
    EXPECT_EQ(v.kind, KIND_INT32);
    EXPECT_EQ(v.v32, -5);
    EXPECT_EQ(static_cast<uint64_t>(v.v64) >> 32, 0u) << "the high half of an int32 is clear";

    // Unlike InitInt32, this stores the integer as a double, under the number kind.
    v.InitInt(3);
    EXPECT_EQ(v.kind, KIND_NUMBER);
    EXPECT_EQ(v.val, 3.0);
    v.InitFloat(0.5f);
    EXPECT_EQ(v.val, 0.5);
    v.InitInt64(INT64_MIN);
    EXPECT_EQ(v.kind, KIND_INT64);
    EXPECT_EQ(v.v64, INT64_MIN);
    v.SetUnset();
    EXPECT_EQ(v.kind, KIND_UNSET);
    EXPECT_EQ(v.v64, 0);
    EXPECT_EQ(v.flags, 7u);
}

// The top byte of an asset index selects the type and the low 24 bits are the index. 0x01ABCDEF
// splits into 0x01 and 0xABCDEF, giving code 0x1000000 + 1 and the payload 0x0100000100ABCDEF.
// Type bytes 0x0E and 0x0F do not follow that sum and get codes of their own.
TEST(RValueInit, AssetIndexBecomesTypedHandle)
{
    struct Case {
        uint32_t assetIndex;
        int32_t code;
        uint32_t index;
    } cases[] = {
        {0x00000005u, 0x1000000, 5},         // object
        {0x01ABCDEFu, 0x1000001, 0xABCDEF},  // sprite
        {0x0D000002u, 0x100000d, 2},         // tileset
        {0x0E000007u, 0x4000001, 7},         // instance
        {0x0F000001u, 0x4000004, 1},         // particle system instance
        {0x10000003u, 0x1000010, 3},         // other type bytes add to the asset base
        {0xFF000000u, 0x10000FF, 0},
    };
    for (const Case& c : cases) {
        RValue v{};
        // 0xFF000000 is negative as an int32_t, so the row using it also shows that the sign does
        // not spread into the code.
        v.InitAssetRef(static_cast<int32_t>(c.assetIndex));
        EXPECT_EQ(v.kind, KIND_REF);
        EXPECT_EQ(static_cast<uint64_t>(v.v64), (static_cast<uint64_t>(c.code) << 32) | c.index) << std::hex << c.assetIndex;
    }
    RValue v{};
    v.InitAssetRef(0x0E000000);
    EXPECT_STREQ(RefType_GetName(static_cast<int32_t>(static_cast<uint64_t>(v.v64) >> 32)), "instance");
}

TEST(RefTypeTable, NamesAndCodes)
{
    struct Row {
        const char* name;
        int32_t code;
    } rows[] = {
        {"instance", 0x4000001}, {"ds_priority", 0x2000020}, {"object", 0x1000000},
        {"animcurve", 0x100000a}, {"particle_system_instance", 0x4000004}, {"buffer", 0x8000001},
        {"flexpanel", 0x8000007}, {"tilemap", 0x100000c}, {"tileset", 0x100000d},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(RefType_FromName(r.name), r.code) << r.name;
        EXPECT_STREQ(RefType_GetName(r.code), r.name);
    }
    // Names match whole and case-sensitively; a miss, an empty name and a null one all give -1.
    EXPECT_EQ(RefType_FromName("ds_lists"), -1);
    EXPECT_EQ(RefType_FromName("Instance"), -1);
    EXPECT_EQ(RefType_FromName(""), -1);
    EXPECT_EQ(RefType_FromName(nullptr), -1);
    // InitAssetRef can build this code, from type byte 0x10, yet it has no name in the table.
    EXPECT_STREQ(RefType_GetName(0x1000010), "unknown");
    EXPECT_STREQ(RefType_GetName(0), "unknown");
}

TEST_F(RValueCopy, AssignValueOntoItselfChangesNothing)
{
    RValue s = MakeString("kept");
    RValueString* body = s.pStr;
    s.flags = 2;
    // Releasing the old value before taking the new reference would bring the count from 1 to 0
    // and free the body about to be copied.
    s.AssignValue(s);
    EXPECT_EQ(s.pStr, body);
    EXPECT_EQ(body->refCount, 1);
    EXPECT_STREQ(body->text, "kept");
    EXPECT_EQ(s.flags, 2u);

    RValue_AssignFrom(&s, &s);
    EXPECT_EQ(body->refCount, 1);
    EXPECT_STREQ(body->text, "kept");
    s.Free();
}

TEST_F(RValueCopy, AssignValueFromInsideTheReplacedValue)
{
    // The string lives only inside the array that the assignment replaces.
    RValue array = MakeArray({MakeString("inner")});
    // Kept apart because holder stops pointing at the array once it is assigned.
    RValueArray* body = array.pArray;
    ASSERT_EQ(body->elements[0].pStr->refCount, 1);

    RValue holder{};
    holder.CopyConstruct(array);
    holder.AssignValue(body->elements[0]);
    EXPECT_EQ(holder.kind, KIND_STRING);
    EXPECT_STREQ(holder.pStr->text, "inner");
    // One reference belongs to the array element and one to holder.
    EXPECT_EQ(holder.pStr->refCount, 2);
    EXPECT_EQ(body->refCount, 1) << "the replaced array value gave its count back";

    holder.Free();
    DestroyValue(array);
}

TEST_F(RValueCopy, AssignValueFromAnUncountedCopyOfTheSameBody)
{
    // Built-ins receive plain 16-byte copies that take no reference; assigning
    // such a copy back over the value it came from must not free the body.
    RValue s = MakeString("shared once");
    RValue plain;
    // Two values now name the body while its count stays 1. Their addresses differ, so comparing
    // the addresses of source and target would not reveal that they share it. The plain copy must
    // never be released.
    std::memcpy(static_cast<void*>(&plain), &s, sizeof(RValue));
    s.AssignValue(plain);
    EXPECT_STREQ(s.pStr->text, "shared once");
    EXPECT_EQ(s.pStr->refCount, 1);

    RValue_AssignFrom(&s, &plain);
    EXPECT_STREQ(s.pStr->text, "shared once");
    EXPECT_EQ(s.pStr->refCount, 1);
    s.Free();
}

TEST_F(RValueCopy, AssignmentsReleaseTheOldString)
{
    // The second holder keeps the body alive, so its count can still be read after v lets go.
    RValue keeper = MakeString("old");
    RValue v{};
    v.CopyConstruct(keeper);
    ASSERT_EQ(keeper.pStr->refCount, 2);

    v.AssignReal(2.5);
    EXPECT_EQ(keeper.pStr->refCount, 1);
    EXPECT_EQ(v.kind, KIND_NUMBER);
    EXPECT_EQ(v.val, 2.5);

    v.AssignValue(keeper);
    EXPECT_EQ(keeper.pStr->refCount, 2);
    v.AssignInt64(9);
    EXPECT_EQ(keeper.pStr->refCount, 1);
    // Brings the count back to 2 so that AssignBool has a reference to drop.
    v.AssignValue(keeper);
    v.AssignBool(true);
    EXPECT_EQ(keeper.pStr->refCount, 1);
    EXPECT_EQ(v.kind, KIND_BOOL);
    keeper.Free();
}

TEST_F(RValueCopy, DroppedReferenceNotedOnlyForUndefinedOverCollectedKinds)
{
    TestObject structObject(2);
    TestObject accessorObject(1, ZQOBJECT_KIND_ACCESSOR);
    RValue array = MakeArray({});
    // For an array the generation is read from its holder object, not from the array body.
    array.pArray->holder->m_Generation = 3;

    RValue undefinedValue{};
    undefinedValue.kind = KIND_UNDEFINED;
    RValue numberValue{};

    struct Case {
        const char* what;
        uint32_t oldKind;
        void* payload;
        const RValue* newValue;
        int32_t expectedDropped;
    } cases[] = {
        {"struct <- undefined", KIND_STRUCT, &structObject, &undefinedValue, 2},
        {"accessor <- undefined", KIND_ACCESSOR, &accessorObject, &undefinedValue, 1},
        {"array <- undefined", KIND_ARRAY, array.pArray, &undefinedValue, 3},
        {"struct <- number", KIND_STRUCT, &structObject, &numberValue, -1},
        {"array <- number", KIND_ARRAY, array.pArray, &numberValue, -1},
        {"ptr <- undefined", KIND_PTR, &structObject, &undefinedValue, -1},
        {"null struct <- undefined", KIND_STRUCT, nullptr, &undefinedValue, -1},
    };
    for (const Case& c : cases) {
        // Form 0 replaces the value in one call; form 1 releases first and then writes with
        // Assign. Both must note the same generation.
        for (int form = 0; form < 2; ++form) {
            // The global outlasts each run, so it is reset to -1, which then means that nothing
            // was noted.
            GC_HighestDroppedGeneration = -1;
            RValue v{};
            v.kind = c.oldKind;
            v.ptr = c.payload;
            // Without the extra count, the release would take the array from 1 to 0 while later
            // cases still use it.
            if (c.oldKind == KIND_ARRAY) ++array.pArray->refCount; // v holds a counted copy
            if (form == 0) {
                v.AssignValue(*c.newValue);
            } else {
                v.FreeCounted();
                v.Assign(*c.newValue);
            }
            EXPECT_EQ(GC_HighestDroppedGeneration, c.expectedDropped) << c.what << (form == 0 ? " (AssignValue)" : " (Assign)");
            EXPECT_EQ(v.kind, c.newValue->kind);
        }
    }
    // Two array cases in two forms add four references, and all four must have been given back.
    EXPECT_EQ(array.pArray->refCount, 1);
    DestroyValue(array);
}

TEST_F(RValueCopy, OwnedPointerDestroyedOnlyByReleaseWithOwnershipFlag)
{
    int destroyed = 0;
    auto* owned = new OwnedProbe(&destroyed);
    RValue v{};
    v.kind = KIND_PTR;
    v.ptr = owned;

    // Neither this release nor FreeCounted may clear the pointer, since the later release with the
    // flag set still has to find it.
    v.Release();
    EXPECT_EQ(destroyed, 0) << "without flag bit 3 the pointer is only borrowed";

    v.flags = RVALUE_FLAG_OWNS_OBJECT;
    v.FreeCounted();
    EXPECT_EQ(destroyed, 0) << "ptr is not a counted kind";
    v.Release();
    EXPECT_EQ(destroyed, 1);
    v.Release();
    EXPECT_EQ(destroyed, 1) << "a second release must not destroy it again";
}

TEST_F(RValueCopy, ArrayCountsAndOwnerFollowTheCopyOnWriteSwitch)
{
    RValue a = MakeArray({});
    RValueArray* body = a.pArray;
    ASSERT_EQ(body->refCount, 1);
    ASSERT_EQ(body->ownerId, 0u);

    // The array starts with owner 0, which counts as having none, so the next copy stamps it with
    // 77.
    g_CurrentArrayOwner = 77;
    RValue b{};
    b.CopyConstruct(a);
    EXPECT_EQ(b.pArray, body);
    EXPECT_EQ(body->refCount, 2);
    EXPECT_EQ(body->ownerId, 77u) << "an array without owner takes the current one";

    // A different current owner would show up in ownerId if the release stamped the array again.
    g_CurrentArrayOwner = 5;
    b.Release();
    EXPECT_EQ(body->refCount, 1);
    EXPECT_EQ(body->ownerId, 77u) << "an owner, once given, stays";
    EXPECT_EQ(b.pArray, body) << "releasing an array leaves the payload";

    g_ArrayCopyOnWrite = 0;
    RValue c{};
    c.CopyConstruct(a);
    c.Release();
    // This copy is never released. The pair before it would balance out even if counting were
    // still on; a counted copy here would leave 2.
    RValue d{};
    d.CopyConstruct(a);
    EXPECT_EQ(body->refCount, 1) << "counts are not kept while copy-on-write is off";
    DestroyValue(a);
}

TEST_F(RValueCopy, CopyConstructAndSetObjectKeepKindsAndFlags)
{
    TestObject object(0);
    RValue s{};
    s.SetObject(&object);
    EXPECT_EQ(s.kind, KIND_STRUCT);
    EXPECT_EQ(s.pObj, &object);

    RValue src = MakeString("x");
    src.flags = 6;
    // Counting has to look past the mark to see a string, while the copy must carry the mark
    // along.
    src.kind |= RVALUE_MARK_NESTED_MAP;
    // Left without an initialiser because copy construction overwrites its target and does not
    // release earlier contents, as AssignValue would.
    RValue dst;
    RValue_CopyConstruct(&dst, &src);
    EXPECT_EQ(dst.kind, src.kind);
    EXPECT_EQ(dst.flags, 6u);
    EXPECT_EQ(src.pStr->refCount, 2);

    // SetObject releases a string it overwrites.
    dst.SetObject(&object);
    // The overwritten kind still carried the nested-map mark, so the release too had to recognise
    // a marked string.
    EXPECT_EQ(src.pStr->refCount, 1);
    src.Free();
}

} // namespace
