// The kit's values: the stored kind and payload of each literal form, the
// number rules taken from the engine's operators, and the release of what a
// value holds.

#include <gtest/gtest.h>

#include <cmath>
#include <bit>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "game/kit/Kit.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using namespace kit;

// Each case starts the runtime itself, since this fixture has no world, objects or self instance:
// the cases need only the engine's strings, operators and error raising.
class KitValueTest : public ::testing::Test {
protected:
    void SetUp() override { RuntimeTest::StartOnMainThread(); }
};

// One row of the table below. The payload is compared as raw 64 bits, so a real has to match
// exactly and not just within the script epsilon.
struct Stored {
    const char* form;
    Value value;
    uint32_t kind;
    uint64_t payload;
};

TEST_F(KitValueTest, LiteralFormsStoreTheKindAndPayloadOfTheirScriptForm)
{
    FunctionRefInfo script{"qvl_Script_spawn_dropped_onions", 100003};
    // An id whose top byte, once the script bits are in, reads 15.
    FunctionRefInfo high{"qvl_Script_high", 0x0A000007};
    // Neither script is ever called here, only turned into a value, so the native function can be
    // null; the id has to come from the ref info.
    const Script scriptUnit{nullptr, &script};
    const Script highUnit{nullptr, &high};
    // A reference packs its type into the high 32 bits and its index into the low 32: sprite 361
    // is 0x1000001 shifted up, with 0x169 below. For the high id, type byte 0x0A joined with the
    // script's 5 gives 0x0F, and the row expects another type word with just the low 24 bits, 7,
    // as index. Booleans are stored as the reals 1.0 and 0.0, told from numbers by their kind
    // alone.
    const std::vector<Stored> cases = {
        {"number literal", Value(1.3), KIND_NUMBER, std::bit_cast<uint64_t>(1.3)},
        {"C++ integer literal is a real", Value(5), KIND_NUMBER, std::bit_cast<uint64_t>(5.0)},
        {"integer constant", integer(3), KIND_INT64, 3},
        {"negative integer constant", integer(-2), KIND_INT64, static_cast<uint64_t>(int64_t{-2})},
        {"true", Value(true), KIND_BOOL, std::bit_cast<uint64_t>(1.0)},
        {"false", Value(false), KIND_BOOL, std::bit_cast<uint64_t>(0.0)},
        {"infinity", Value(infinity), KIND_NUMBER, std::bit_cast<uint64_t>(std::numeric_limits<double>::infinity())},
        {"noone", Value(noone), KIND_NUMBER, std::bit_cast<uint64_t>(-4.0)},
        {"object 173", Value(ObjectAsset{173}), KIND_REF, 0x1000000ull << 32 | 173},
        {"sprite 361", Value(SpriteAsset{361}), KIND_REF, 0x1000001ull << 32 | 361},
        {"room 8", Value(RoomAsset{8}), KIND_REF, 0x1000003ull << 32 | 8},
        {"tileset 11", Value(TilesetAsset{11}), KIND_REF, 0x100000Dull << 32 | 11},
        {"script from its id", Value(scriptUnit), KIND_REF, 0x1000005ull << 32 | 100003},
        {"script id with type byte 15", Value(highUnit), KIND_REF, 0x4000004ull << 32 | 0x000007},
        {"instance 100772", instance_ref(100772), KIND_REF, 0x4000001ull << 32 | 100772},
        {"undefined", Value(undefined), KIND_UNDEFINED, 0},
    };
    for (const Stored& c : cases) {
        EXPECT_EQ(c.value.v.Kind(), c.kind) << c.form;
        EXPECT_EQ(static_cast<uint64_t>(c.value.v.v64), c.payload) << c.form;
        EXPECT_EQ(c.value.v.flags, 0u) << c.form;
    }
}

// A C text must not slip through as the bool it converts to.
static_assert(!std::is_convertible_v<const char*, Value>);
// The check above covers implicit conversion alone; this one shuts out an explicit Value(pointer)
// too. Text has to come in through the _s literal or Value::String.
static_assert(!std::is_constructible_v<Value, const char*>);

TEST_F(KitValueTest, AStringLiteralIsOneConstantBodyThatStoresTakeReferencesOf)
{
    // Bound by reference because the next check compares addresses; a copy would have an address
    // of its own.
    const ConstString& on = "on"_s;
    EXPECT_EQ(&on, &"on"_s) << "one constant per literal text";
    RValueString* body = on.Raw().pStr;
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsConstant());
    // Read as a starting point and not assumed to be some fixed number, as the constant itself may
    // already be counted.
    const int32_t before = body->refCount;
    {
        Value a = on;
        Value b = a;
        EXPECT_EQ(a.v.pStr, body);
        // Constant bodies are counted like any other: a and b add one each, and both must give it
        // back at the end of the block.
        EXPECT_EQ(body->refCount, before + 2);
        EXPECT_STREQ(b.Text(), "on");
    }
    EXPECT_EQ(body->refCount, before);
}

TEST_F(KitValueTest, CopiesCountMovesDoNotAndEveryHolderReleases)
{
    Value text = Value::String("lantern");
    RValueString* body = text.v.pStr;
    ASSERT_EQ(body->refCount, 1);
    {
        Value copy = text;
        EXPECT_EQ(body->refCount, 2);
        // The move hands the reference over, so the count stays at 2 and the source is left
        // undefined, ready to be assigned again further down.
        Value moved = static_cast<Value&&>(copy);
        EXPECT_EQ(body->refCount, 2);
        EXPECT_TRUE(copy.IsUndefined());
        moved = Value(1.0); // the old string is released on assignment
        EXPECT_EQ(body->refCount, 1);
        copy = text;
        EXPECT_EQ(body->refCount, 2);
        const Value& same = copy;
        copy = same; // assigning a value to itself changes nothing
        EXPECT_EQ(body->refCount, 2);
    }
    // Only copy still held the text when the block ended, since moved had become a number, so the
    // count drops from 2 to 1.
    EXPECT_EQ(body->refCount, 1);
}

// The rules come from the engine's operators: a test of the few that game
// code leans on everywhere, not a second copy of the operator tests.
TEST_F(KitValueTest, ComparisonsAndTruthFollowTheScriptNumberRules)
{
    // As doubles, 0.1 + 0.2 is slightly more than 0.3, so an exact comparison would fail here.
    EXPECT_TRUE(Value(0.1) + Value(0.2) == Value(0.3)) << "equal within the epsilon";
    // A gap of 0.00002 is outside the epsilon, while the 0.000001 used in the next checks is
    // inside it.
    EXPECT_FALSE(Value(1) == Value(1.00002));
    EXPECT_FALSE(Value(1.000001) < Value(1)) << "order within the epsilon is equality";
    EXPECT_FALSE(Value(1) > Value(0.999999));
    EXPECT_TRUE(Value(2) >= Value(2.000001));
    EXPECT_TRUE(Value(-4) == noone);
    EXPECT_TRUE(instance_ref(100001) != noone);
    // Undefined is neither equal to, below nor above 0, so for such operands a false < does not
    // imply >=.
    EXPECT_FALSE(Value(undefined) == Value(0));
    EXPECT_FALSE(Value(undefined) < Value(0));
    EXPECT_FALSE(Value(undefined) > Value(0));

    EXPECT_FALSE(Value(0.5)) << "a real is true above 0.5";
    EXPECT_TRUE(Value(0.50001));
    EXPECT_FALSE(Value(undefined));
    EXPECT_TRUE(integer(1));
    EXPECT_TRUE(!Value(false));
}

// Equality answers as the engine's comparison does for every pair, the
// integer pairs it settles itself included: whole bits, extremes a real
// cannot hold apart, and each integer against the other kinds it meets.
TEST_F(KitValueTest, EqualityOfIntegersAndOtherKindsIsTheEnginesComparison)
{
    // Turned into doubles, kMax and kMax - 1 both round to 2^63, so a comparison that went through
    // reals would call them equal.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    const Value values[] = {
        integer(0), integer(1), integer(-1), integer(4), integer(kMax), integer(kMax - 1),
        integer(kMin), integer(kMin + 1), Value(0), Value(1), Value(1.00000001), Value(4),
        Value(-1), Value(true), Value(false), Value(undefined), Value(noone), instance_ref(100001),
    };
    // Every value meets every other in both orders, and itself, so an answer that depends on which
    // side the integer stands on shows up.
    for (const Value& a : values) {
        for (const Value& b : values) {
            // The engine's comparison is the reference here; a result of 0 means equal.
            const bool equal = RValue_CompareEq(a.v, b.v) == 0;
            EXPECT_EQ(a == b, equal) << RValue_KindName(&a.v) << " " << a.v.v64 << " == " << RValue_KindName(&b.v)
                                     << " " << b.v.v64;
            EXPECT_EQ(a != b, !equal) << RValue_KindName(&a.v) << " " << a.v.v64 << " != " << RValue_KindName(&b.v)
                                      << " " << b.v.v64;
        }
    }
    // The loop proves only that the two sides agree; these two lines pin the answers themselves.
    EXPECT_TRUE(integer(kMax) != integer(kMax - 1)) << "apart though the same as reals";
    EXPECT_TRUE(integer(3) == integer(3));
}

TEST_F(KitValueTest, NullishTakesTheRightSideOnlyForUndefinedAndTheNullPointer)
{
    RValue null{};
    null.kind = KIND_PTR;
    null.ptr = nullptr;
    RValue set = null;
    // Its own address serves as a pointer that is not null.
    set.ptr = &set;
    const Value nullPointer = Value::Adopt(null);
    const Value pointer = Value::Adopt(set);
    EXPECT_EQ(nullish(undefined, 5).Real(), 5.0);
    EXPECT_EQ(nullish(nullPointer, 5).Real(), 5.0);
    // False, 0 and a pointer that points somewhere are set.
    EXPECT_EQ(nullish(false, 5).Kind(), KIND_BOOL);
    EXPECT_EQ(nullish(0, 5).Real(), 0.0);
    EXPECT_EQ(nullish(pointer, 5).Kind(), KIND_PTR);
    EXPECT_TRUE(is_nullish(Value()));
    EXPECT_FALSE(is_nullish(Value("x"_s)));
    // Most of these are false as conditions, yet none is nullish: the test is about being unset,
    // not about truth.
    for (const Value& value : {Value(0), Value(false), Value(""_s), integer(0), Value(noone)}) {
        EXPECT_FALSE(is_nullish(value)) << "kind " << value.Kind();
    }
}

TEST_F(KitValueTest, ArithmeticKeepsTheKindsOfTheOperands)
{
    const Value sum = integer(2) + integer(3);
    EXPECT_EQ(sum.Kind(), KIND_INT64);
    EXPECT_EQ(sum.Int64(), 5);
    // One real operand makes the result real; an integer result could not hold the 2.5.
    const Value mixed = integer(2) + Value(0.5);
    EXPECT_EQ(mixed.Kind(), KIND_NUMBER);
    EXPECT_DOUBLE_EQ(mixed.Real(), 2.5);
    const Value negated = -integer(7);
    EXPECT_EQ(negated.Kind(), KIND_INT64) << "negation keeps an integer an integer";
    EXPECT_EQ(negated.Int64(), -7);
    EXPECT_EQ((-Value(1.5)).Real(), -1.5);
    // div drops the fraction: 7 / 2 is 3.5 and gives 3.
    EXPECT_EQ(div(Value(7), Value(2)).Real(), 3.0);
    EXPECT_STREQ((Value::String("ab") + "cd"_s).Text(), "abcd");

    Value counter = 5;
    // The postfix form returns the value from before the step, 5, while the variable moves on to
    // 6.
    EXPECT_EQ((counter++).Real(), 5.0);
    EXPECT_EQ(counter.Real(), 6.0);
    counter -= 1.5;
    EXPECT_EQ(counter.Real(), 4.5);
}

TEST_F(KitValueTest, AFailedOperatorRaisesAndReleasesItsPartialResult)
{
    const Value text = Value::String("ab");
    RValueString* body = text.v.pStr;
    // The addition fails after the left operand was copied; a count of 2 afterwards would mean
    // that the copy leaked.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Value r = text + Value(1); }), "unable to add a number to string");
    EXPECT_EQ(body->refCount, 1) << "the copy of the left operand was released";
    // Comparing a number with undefined raises nothing and gives false, so || goes on to its right
    // side, and the error comes from converting "x". Had the left side been true, nothing would
    // have been raised.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { (void)(Value(1) < Value(undefined) || Value::String("x") < Value(1)); }),
              "unable to convert string \"x\" to float");
}

TEST_F(KitValueTest, WellFormedUtf8IsToldFromEveryIllFormedPart)
{
    struct Case {
        const char* text;
        bool wellFormed;
    };
    // When adding rows, mind that a hex escape swallows every hex digit after it: "\x84pfel" works
    // because p is not one, but a letter from a to f there would need a split literal.
    const std::vector<Case> cases = {
        {"", true},
        {"onion", true},
        {"Zwiebel \xe2\x80\x93 \xc3\x84pfel \xf0\x9f\xa7\x85", true},
        {"\xef\xbf\xbd", true},          // U+FFFD itself
        {"\xff\xfe", false},              // bytes no UTF-8 holds
        {"ab\x80", false},                 // a stray continuation byte
        {"\xc3", false},                   // cut short
        {"\xc0\xaf", false},              // overlong
        {"\xed\xa0\x80", false},         // an encoded surrogate
        {"\xf4\x90\x80\x80", false},    // above U+10FFFF
    };
    // Value::String takes ill-formed bytes without raising, so a caller has to ask for the check.
    for (const Case& c : cases) EXPECT_EQ(Value::String(c.text).IsWellFormedUtf8(), c.wellFormed) << c.text;
    EXPECT_FALSE(Value(5).IsWellFormedUtf8()) << "a number is no text";
}

} // namespace
