/*
 * Checks how built-ins read their arguments: conversion to numbers, bools and text, access to
 * arrays, structs, references and methods, and the error raised when a value does not fit. The
 * fixture makes a record named my_builtin current, because the accessors take the name in their
 * messages from CurrentBuiltin. Successful reads go straight to an argument array, while failing
 * ones run inside ErrorOf, which hands back the message to compare. CurrentBuiltin, the nursery
 * and the function table are global, so the fixture and the method test reset what they change.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/Nursery.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Object/Instance.h"
#include "value_ops_test_support.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Has no effect; the tests need a function address for the record and for registration, not a
// call.
void Nothing(RValue&, CInstance*, CInstance*, int, RValue*) {}

// The messages name the running built-in through the current record.
class ArgumentsTest : public ValueOpsTest {
protected:
    void SetUp() override
    {
        ValueOpsTest::SetUp();
        record_ = RFunction{"my_builtin", Nothing, -1};
        // Kept for TearDown: record_ is a member of the fixture, so leaving CurrentBuiltin on it
        // would make the pointer dangle once the test object is destroyed.
        savedBuiltin_ = CurrentBuiltin;
        CurrentBuiltin = &record_;
        // Starts from an empty nursery, so texts of an earlier test play no part in this one.
        Nursery_Reset();
    }
    void TearDown() override
    {
        CurrentBuiltin = savedBuiltin_;
        Nursery_Reset();
        ValueOpsTest::TearDown();
    }

    RFunction record_{};
    RFunction* savedBuiltin_ = nullptr;
};

// The two arguments of each case: the argument under test is the second, so
// messages number it 2 (or 1 where they count from 0).
template <class F>
std::string SecondArgError(const RValue& v, F accessor)
{
    // The first slot is undefined, so an accessor that read index 0 by mistake would report that
    // kind instead of the one under test.
    RValue args[2] = {ValueOpsTest::Undef(), v};
    return ValueOpsTest::ErrorOf([&] { accessor(args, 1); });
}

TEST_F(ArgumentsTest, NumericAccessorsConvert)
{
    // Owns the instance for the whole test, since inst refers to it by pointer. The numeric reads
    // below turn it into its id, 100005.
    auto instance = std::make_unique<CInstance>(100005, 2);
    RValue inst{};
    inst.InitObject(instance.get());
    RValue args[] = {
        Num(-2.75),                      // 0
        Bool(true),                      // 1
        I32(-7),                         // 2
        I64(0x100000002LL),              // 3
        Ref(0x2000001, 12),              // 4
        Str("42"),                       // 5
        Str("-5"),                       // 6
        inst,                            // 7
        Num(4294967297.0),               // 8
        Num(-1.0),                       // 9
        Num(kNaN),                       // 10
        Str("0x1F"),                     // 11
        Str("7abc"),                     // 12
        Num(1e300),                      // 13
    };
    EXPECT_EQ(Arg_GetReal(args, 0), -2.75);
    EXPECT_EQ(Arg_GetReal(args, 1), 1.0);
    EXPECT_EQ(Arg_GetReal(args, 2), -7.0);
    // 0x100000002 is 2^32 + 2, which a double holds exactly.
    EXPECT_EQ(Arg_GetReal(args, 3), 4294967298.0);
    // A reference reads as its index, 12, and its type part is dropped.
    EXPECT_EQ(Arg_GetReal(args, 4), 12.0);
    EXPECT_EQ(Arg_GetReal(args, 5), 42.0);
    // Hexadecimal text is accepted: 0x1F is 31.
    EXPECT_EQ(Arg_GetReal(args, 11), 31.0);
    EXPECT_TRUE(std::isnan(Arg_GetReal(args, 12))) << "the script-language reading of a malformed number";

    // Text with a sign works here, while Arg_GetReal and Arg_GetInt32 refuse the same "-5", as the
    // message cases further down show.
    EXPECT_EQ(Arg_GetFloat(args, 6), -5.0f);
    EXPECT_EQ(Arg_GetFloat(args, 7), 100005.0f);
    // 1e300 is far above the largest float, about 3.4e38.
    EXPECT_EQ(Arg_GetFloat(args, 13), std::numeric_limits<float>::infinity());

    // Truncates towards zero: -2.75 gives -2, where rounding down would give -3.
    EXPECT_EQ(Arg_GetInt32(args, 0), -2);
    EXPECT_EQ(Arg_GetInt32(args, 3), 2) << "an int64 keeps its low 32 bits";
    EXPECT_EQ(Arg_GetInt32(args, 7), 100005);
    EXPECT_EQ(Arg_GetInt32(args, 8), 1) << "truncated to 64 bits, low 32 kept";
    EXPECT_EQ(Arg_GetInt32(args, 10), 0) << "NaN truncates to the smallest int64, whose low half is 0";
    EXPECT_EQ(Arg_GetInt32(args, 5), 42);

    // -1 has all bits set as a 64-bit integer, so its low half is 0xFFFFFFFF. C++ leaves a direct
    // cast of a negative double to an unsigned type undefined, so this result must not rest on
    // one.
    EXPECT_EQ(Arg_GetUInt32(args, 9), 0xFFFFFFFFu);
    EXPECT_EQ(Arg_GetUInt32(args, 0), static_cast<uint32_t>(-2));
    EXPECT_EQ(Arg_GetUInt32(args, 8), 1u);
    EXPECT_EQ(Arg_GetUInt32(args, 3), 2u);

    EXPECT_EQ(Arg_GetInt64(args, 3), 0x100000002LL);
    EXPECT_EQ(Arg_GetInt64(args, 0), -2);
    EXPECT_EQ(Arg_GetInt64(args, 7), 100005);

    // Numbers are read as integers here too, and an int64 keeps all 64 bits, unlike in the 32-bit
    // reads above.
    EXPECT_EQ(Arg_GetPtr(args, 0), -2);
    EXPECT_EQ(Arg_GetPtr(args, 2), -7);
    EXPECT_EQ(Arg_GetPtr(args, 3), 0x100000002LL);
}

TEST_F(ArgumentsTest, TypeMessagesNameTheBuiltinArgumentAndKind)
{
    struct Case {
        RValue v;
        // A plain function pointer, so the readers assigned to it have to be lambdas without
        // captures.
        std::string (*read)(const RValue&);
        const char* message;
    };
    // The outer lambda fits Case::read and the inner one calls the accessor at the index it is
    // given. The value read is dropped, because just the message counts.
    auto real = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetReal(a, i); }); };
    auto flt = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetFloat(a, i); }); };
    auto i32 = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetInt32(a, i); }); };
    auto u32 = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetUInt32(a, i); }); };
    auto i64 = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetInt64(a, i); }); };
    auto bln = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetBool(a, i); }); };
    auto ptr = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetPtr(a, i); }); };
    auto pto = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetPtrOnly(a, i); }); };
    auto str = [](const RValue& v) { return SecondArgError(v, [](const RValue* a, int i) { Arg_GetString(a, i); }); };

    // Has to live through the loop below, since st and its copies in the table point to it.
    auto plain = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_STRUCT);
    RValue st{};
    st.InitObject(plain.get());
    // The suffix in brackets differs by accessor, and the int64 and pointer messages have none. An
    // unset value is reported as "unknown", not as "undefined".
    const Case cases[] = {
        {Undef(), real, "my_builtin argument 2 incorrect type (undefined) expecting a Number (ZQGR)"},
        {Str("-5"), real, "my_builtin argument 2 incorrect type (string) expecting a Number (ZQGR)"},
        {st, real, "my_builtin argument 2 incorrect type (struct) expecting a Number (ZQGR)"},
        {Str("x"), flt, "my_builtin argument 2 incorrect type (string) expecting a Number (ZQGF)"},
        {Str("-5"), i32, "my_builtin argument 2 incorrect type (string) expecting a Number (ZQGI32)"},
        {Ptr(nullptr), u32, "my_builtin argument 2 incorrect type (ptr) expecting a Number (ZQGU32)"},
        {Unset(), i64, "my_builtin argument 2 incorrect type (unknown) expecting a Number"},
        {Str("1"), bln, "my_builtin argument 2 incorrect type (string) expecting a Boolean (ZQGB)"},
        {Undef(), ptr, "my_builtin argument 2 incorrect type (undefined) expecting a Number or Pointer"},
        {Num(1), pto, "my_builtin argument 2 incorrect type (number) expecting a Pointer"},
        {OfKind(KIND_VEC3), str, "my_builtin argument 2 incorrect type (vec3) expecting a String (ZQGS)"},
        {Unset(), str, "my_builtin argument 2 incorrect type (unknown) expecting a String (ZQGS)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.v), c.message);

    // With no current record the message falls back to a general name. TearDown restores the
    // pointer, so it is not set back here.
    CurrentBuiltin = nullptr;
    EXPECT_EQ(real(Undef()), "Unknown Function argument 2 incorrect type (undefined) expecting a Number (ZQGR)");
}

TEST_F(ArgumentsTest, FailedReadsGiveTheirFallbackWhileErrorsAreSuppressed)
{
    RValue args[] = {Undef(), OfKind(KIND_VEC4)};
    // While this guard lives, a failed read returns a value instead of throwing, which is why the
    // calls below need no ErrorOf.
    ErrorSuppressionGuard quiet;
    EXPECT_EQ(Arg_GetReal(args, 0), 0.0);
    EXPECT_EQ(Arg_GetInt32(args, 1), 0);
    EXPECT_FALSE(Arg_GetBool(args, 1));
    // The two pointer readers differ: this one falls back to -1, Arg_GetPtrOnly to null.
    EXPECT_EQ(Arg_GetPtr(args, 0), -1);
    EXPECT_EQ(Arg_GetPtrOnly(args, 0), nullptr);
    EXPECT_STREQ(Arg_GetString(args, 1), "");
    // Asked while the guard is still alive; it confirms that the reads above did report errors and
    // did not just return defaults.
    EXPECT_TRUE(quiet.ErrorSeen());
}

TEST_F(ArgumentsTest, BoolAccessor)
{
    // A bool whose payload is NaN. It counts as true, while a number that is NaN counts as false,
    // so the two kinds follow different rules.
    RValue nanBool = Bool(true);
    nanBool.val = kNaN;
    int target = 0;
    struct Case {
        RValue v;
        bool want;
    };
    // Numbers have to exceed 0.5: 0.6 is true and 0.5 is not. Integers have to be positive, so -1
    // is false although it is not zero. Pointers are tested against null, and undefined is false
    // without an error.
    const Case cases[] = {{Num(0.6), true}, {Num(0.5), false}, {Num(kNaN), false}, {nanBool, true},
                          {Ptr(&target), true}, {Ptr(nullptr), false}, {I32(-1), false}, {I64(3), true},
                          {Ref(0x2000001, 0), false}, {Undef(), false}};
    for (const Case& c : cases) EXPECT_EQ(Arg_GetBool(&c.v, 0), c.want) << Text(c.v);
}

TEST_F(ArgumentsTest, StringAccessorGivesTextsAndNurseryCopies)
{
    RValue& s = Str("hello");
    RValue args[] = {s, NullStr(), Num(2.5), I64(-9), Undef(), Bool(false)};
    // Compares addresses, not characters, because both sides are char pointers.
    EXPECT_EQ(Arg_GetString(args, 0), s.pStr->text) << "a string's own text, not a copy";
    EXPECT_STREQ(Arg_GetString(args, 1), "");
    const char* number = Arg_GetString(args, 2);
    // A fraction is written with two decimals, so 2.5 becomes "2.50", while the int64 below has
    // none.
    EXPECT_STREQ(number, "2.50");
    EXPECT_STREQ(Arg_GetString(args, 3), "-9");
    EXPECT_STREQ(Arg_GetString(args, 4), "undefined");
    EXPECT_STREQ(Arg_GetString(args, 5), "0");
    EXPECT_STREQ(number, "2.50") << "earlier nursery texts stay valid until the reset";
    // A long text form grows past the 16 bytes the conversion starts with.
    RValue& long1 = Str("a fairly long string value");
    RValue arr{};
    arr.kind = KIND_ARRAY;
    // Built on the stack with borrowed elements, so it can be read but must not be released as a
    // heap array.
    RValueArray body{};
    RValue elements[2] = {long1, I32(3)};
    body.elements = elements;
    body.length = 2;
    body.capacity = 2;
    arr.pArray = &body;
    // Text inside an array is quoted and the integer is not, and the comma has no space after it.
    EXPECT_STREQ(Arg_GetString(&arr, 0), "[ \"a fairly long string value\",3 ]");
}

TEST_F(ArgumentsTest, ArrayAndStructAccessors)
{
    RValueArray body{};
    RValue arr{};
    arr.kind = KIND_ARRAY;
    arr.pArray = &body;
    RValue nullArr{};
    nullArr.kind = KIND_ARRAY;
    // The last entry has the array kind but a null pArray, to check that the flag test does not
    // follow the pointer.
    RValue args[] = {arr, Num(1), nullArr};
    EXPECT_EQ(Arg_GetArray(args, 0), &body);
    EXPECT_EQ(Arg_GetArray(args, 0, true), &body);
    EXPECT_EQ(Arg_GetArray(args, 2, true), nullptr);
    // Array messages count from 0, so index 1 is "argument 1". The struct messages below count
    // from 1 and call the same index "argument 2".
    EXPECT_EQ(ErrorOf([&] { Arg_GetArray(args, 1); }), "my_builtin :: argument 1 is not an array");
    // args[0] points to body, so the flag takes effect without building the arguments again.
    body.flags = ARRAY_FLAG_IMMUTABLE;
    EXPECT_EQ(Arg_GetArray(args, 0), &body) << "reading an immutable array is fine";
    EXPECT_EQ(ErrorOf([&] { Arg_GetArray(args, 0, true); }), "my_builtin :: argument 0 cannot be an immutable array");

    auto plain = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_STRUCT);
    auto instance = std::make_unique<CInstance>(100001, 0);
    RValue st{};
    st.InitObject(plain.get());
    RValue inst{};
    inst.InitObject(instance.get());
    RValue nullStruct{};
    nullStruct.InitObject(nullptr);
    RValue marked = st;
    // Sets an extra bit in the kind word. The pointer is still good and the message still says
    // "struct", yet the exact comparison fails.
    marked.kind |= RVALUE_MARK_NESTED_MAP;
    RValue structs[] = {st, inst, nullStruct, Num(3), marked};
    EXPECT_EQ(Arg_GetStruct(structs, 0), plain.get());
    EXPECT_EQ(ErrorOf([&] { Arg_GetStruct(structs, 1); }), "my_builtin argument 2 cannot be an instance");
    // A null object has the right kind but no struct behind it, and gets the same message as a
    // wrong kind.
    EXPECT_EQ(ErrorOf([&] { Arg_GetStruct(structs, 2); }),
              "my_builtin argument 3 incorrect type (struct) needs to be a struct");
    EXPECT_EQ(ErrorOf([&] { Arg_GetStruct(structs, 3); }),
              "my_builtin argument 4 incorrect type (number) needs to be a struct");
    EXPECT_EQ(ErrorOf([&] { Arg_GetStruct(structs, 4); }),
              "my_builtin argument 5 incorrect type (struct) needs to be a struct")
        << "the kind word must be exactly a struct's";

    EXPECT_EQ(ErrorOf([] { Builtin_RequireInstance(nullptr); }),
              "my_builtin() must be called in an instance context");
    // Needs no assertion: an exception here would fail the test.
    Builtin_RequireInstance(instance.get());
}

// Accepts 4 alone, so index 4 passes and index 3 is refused.
bool ValidIndex(int32_t index) { return index == 4; }

TEST_F(ArgumentsTest, RefAccessors)
{
    const int32_t list = RefType_FromName("ds_list");
    const int32_t map = RefType_FromName("ds_map");
    int slot = 0;
    // The accessor needs to see whether an entry is null, so the address of one int serves for
    // both used entries.
    void* table[3] = {&slot, nullptr, &slot};
    RValue args[] = {Ref(list, 2), Ref(map, 2), Num(1), Undef(), Num(5), Num(-1)};

    EXPECT_EQ(Arg_GetRefIndex(args, 0, list, 3, table, false, false), 2);
    // Index 2 would be in range with a used entry, so the failure comes from the type of the
    // reference. Plain numbers carry no type and go straight to the index check.
    EXPECT_EQ(ErrorOf([&] { Arg_GetRefIndex(args, 1, list, 3, table, false, false); }),
              "my_builtin argument 2 incorrect type (ds_map) expecting a ds_list");
    EXPECT_EQ(ErrorOf([&] { Arg_GetRefIndex(args, 3, list, 3, table, false, false); }),
              "my_builtin argument 4 incorrect type (undefined) expecting a ds_list");
    EXPECT_EQ(Arg_GetRefIndex(args, 1, list, 3, table, false, true), -1) << "quiet: no message";
    EXPECT_EQ(Arg_GetRefIndex(args, 3, list, 3, table, false, true), -1);
    EXPECT_EQ(ErrorOf([&] { Arg_GetRefIndex(args, 2, list, 3, table, false, false); }),
              "my_builtin argument 3 invalid reference to (ds_list) - requested 1 max is 3")
        << "a null table entry";
    // Without a table just the range is checked: 5 is not below 3. The "max" in the message is the
    // count, so the highest valid index is 2.
    EXPECT_EQ(ErrorOf([&] { Arg_GetRefIndex(args, 4, list, 3, nullptr, false, false); }),
              "my_builtin argument 5 invalid reference to (ds_list) - requested 5 max is 3");
    EXPECT_EQ(ErrorOf([&] { Arg_GetRefIndex(args, 5, list, 3, nullptr, false, false); }),
              "my_builtin argument 6 invalid reference to (ds_list) - requested -1 max is 3");
    EXPECT_EQ(Arg_GetRefIndex(args, 4, list, 3, nullptr, true, false), 5) << "skip: no range check";

    RValue checked[] = {Num(4), Num(3)};
    EXPECT_EQ(Arg_GetRefChecked(checked, 0, list, ValidIndex, false, false), 4);
    EXPECT_EQ(ErrorOf([&] { Arg_GetRefChecked(checked, 1, list, ValidIndex, false, false); }),
              "my_builtin argument 2 invalid reference to (ds_list) - requested 3");
    // A null check function accepts the index 3 that ValidIndex refused just above.
    EXPECT_EQ(Arg_GetRefChecked(checked, 1, list, nullptr, false, false), 3);
}

TEST_F(ArgumentsTest, MethodAccessor)
{
    // Emptied first so that some_function gets index 0. The built-ins registered next follow it,
    // which is what makes index 1 valid below.
    Function_FreeAll();
    Function_Add("some_function", Nothing, 0, false);
    // Function numbers become method values through the general built-in.
    CallFunctions_Register();
    // Set again after the table work, so the messages below name my_builtin whatever registration
    // did to the pointer.
    CurrentBuiltin = &record_;

    auto method = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_METHOD);
    auto plain = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_STRUCT);
    RValue m{};
    m.InitObject(method.get());
    RValue st{};
    st.InitObject(plain.get());
    RValue args[] = {m, Num(0), I32(1), st, Num(500), Ref(0x1000005, 0), Ref(0x2000001, 0)};

    // A method value comes back as the argument itself, at the same address, not as a copy.
    EXPECT_EQ(Arg_GetMethod(args, 0, nullptr, nullptr), &args[0]);
    RValue* made = Arg_GetMethod(args, 1, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    // Checks that the value made for a function number starts on a 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(made) % 16, 0u);
    EXPECT_EQ(Method_GetFunctionIndex(made), 0);
    EXPECT_EQ(Method_GetFunctionIndex(Arg_GetMethod(args, 2, nullptr, nullptr)), 1);
    EXPECT_EQ(Arg_GetMethod(args, 5, nullptr, nullptr)->pObj, made->pObj)
        << "a script ref names a function too, and each function has one method value";

    // Counts from 0 like the array messages, so the struct at index 3 is "argument 3".
    EXPECT_EQ(ErrorOf([&] { Arg_GetMethod(args, 3, nullptr, nullptr); }),
              "my_builtin :: argument 3 is neither a method or a function");
    EXPECT_EQ(ErrorOf([&] { Arg_GetMethod(args, 4, nullptr, nullptr); }),
              "my_builtin :: argument 4 is neither a method or a function")
        << "500 is no registered built-in";
    EXPECT_EQ(ErrorOf([&] { Arg_GetMethod(args, 6, nullptr, nullptr); }),
              "my_builtin :: argument 6 is neither a method or a function");
    // Empties the global table again, so later tests do not find these functions.
    Function_FreeAll();
}

} // namespace
