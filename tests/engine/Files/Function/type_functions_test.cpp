/*
 * Checks the built-ins that name, test and convert the kinds of script values, along with handle
 * parsing and class tests on structs. The cases are mostly tables of a value and its expected
 * result, run through With, which calls a built-in by name. The fixture adds two makers for
 * values: Of, which sets the kind and raw bits directly, and Bool. Refused input is checked by its
 * exact error text through ErrorOf, or by an undefined result where the built-in raises no error.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "tests/engine/Files/Function/collection_test_support.h"

namespace {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

class TypeFunctionsTest : public CollectionTest::Fixture {
protected:
    // Writes the kind and all 64 bits as given, without any conversion, so a test can build kinds
    // and bit patterns that the usual makers do not offer.
    static RValue Of(uint32_t kind, int64_t bits)
    {
        RValue v = Undefined();
        v.kind = kind;
        v.v64 = bits;
        return v;
    }
    static RValue Bool(bool b)
    {
        RValue v = Undefined();
        v.InitBool(b);
        return v;
    }
};

// One row per value: its typeof name and which is_ tests hold.
TEST_F(TypeFunctionsTest, KindTestsAndTypeNames)
{
    ScopedRValue array;
    array.v = Reals({1});
    const RValue text = Text("7");
    const RValue s = NewStruct();
    RValue method = With("method", {Undefined(), Callback()});
    struct Row {
        RValue value;
        const char* type;
        std::vector<const char*> holds;
    };
    // A reference holds its type in the upper 32 bits and its index in the lower ones; the type is
    // widened to 64 bits before the shift so that it is not lost. References and bools count as
    // numeric, pointers do not.
    const std::vector<Row> rows = {
        {Real(1.5), "number", {"is_real", "is_numeric"}},
        {Bool(true), "bool", {"is_bool", "is_numeric"}},
        {Of(KIND_INT32, 3), "int32", {"is_int32", "is_numeric"}},
        {Of(KIND_INT64, 3), "int64", {"is_int64", "is_numeric"}},
        {Of(KIND_REF, int64_t{REFTYPE_INSTANCE} << 32 | 100001), "ref", {"is_handle", "is_numeric"}},
        {Of(KIND_PTR, 0x1234), "ptr", {"is_ptr"}},
        {Undefined(), "undefined", {"is_undefined"}},
        {text, "string", {"is_string"}},
        {array.v, "array", {"is_array"}},
        {s, "struct", {"is_struct"}},
        {method, "method", {"is_struct", "is_method", "is_callable"}},
    };
    // Each of the 11 rows runs through all 13 tests, so a test that wrongly accepts a foreign kind
    // fails here too.
    const std::vector<const char*> tests = {"is_real", "is_bool", "is_int32", "is_int64", "is_handle", "is_ptr",
                                            "is_undefined", "is_string", "is_array", "is_struct", "is_method",
                                            "is_callable", "is_numeric"};
    for (const Row& row : rows) {
        EXPECT_EQ(TextOf(With("typeof", {row.value})), row.type);
        for (const char* test : tests) {
            bool expected = false;
            // Compares the texts, since equal string literals need not share an address.
            for (const char* h : row.holds) expected = expected || std::string(h) == test;
            EXPECT_EQ(With(test, {row.value}).val != 0.0, expected) << row.type << " " << test;
        }
    }
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("typeof", {Of(KIND_UNSET, 0)}); }), "typeof : argument is unset");
}

TEST_F(TypeFunctionsTest, ConversionsSaturateAndReportTheirTexts)
{
    EXPECT_EQ(With("real", {Text("0x1F")}).val, 31);
    EXPECT_EQ(With("real", {Bool(true)}).val, 1);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("real", {Text("twelve")}); }),
              "unable to convert string \"twelve\" to number");

    struct Int64Case {
        RValue value;
        int64_t expected;
    };
    // Fractions are cut toward zero, so -2.5 gives -2, and NaN gives 0. Values out of range stop
    // at the nearest limit. The int32 case leaves the upper half of the bits zero: -5 comes out
    // only if the lower 32 bits are sign-extended, while reading all 64 would give 4294967291.
    for (const Int64Case& c : {Int64Case{Real(12.7), 12}, Int64Case{Real(-2.5), -2}, Int64Case{Real(std::nan("")), 0},
                               Int64Case{Real(1e30), INT64_MAX}, Int64Case{Real(-1e30), INT64_MIN},
                               Int64Case{Of(KIND_INT32, static_cast<uint32_t>(-5)), -5},
                               Int64Case{Text("123456789012"), 123456789012},
                               Int64Case{Text("99999999999999999999999"), INT64_MAX}}) {
        const RValue& r = With("int64", {c.value});
        EXPECT_EQ(r.Kind(), KIND_INT64);
        EXPECT_EQ(r.v64, c.expected);
    }
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("int64", {Text("x1")}); }), "unable to convert string \"x1\" to int64");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("int64", {Undefined()}); }), "I64 argument is undefined");

    struct PtrCase {
        RValue value;
        uint64_t expected;
    };
    // Text is read as hexadecimal with or without 0x, so "ff" is 255. The 19-digit text needs more
    // than 64 bits and stops at UINT64_MAX, whereas a real that is too large stops at INT64_MAX.
    // An int32 of -1 is sign-extended to all ones.
    for (const PtrCase& c : {PtrCase{Text("ff"), 0xFF}, PtrCase{Text("0x10"), 0x10},
                             PtrCase{Text("123456789ABCDEF0123"), UINT64_MAX}, PtrCase{Real(1e300), INT64_MAX},
                             PtrCase{Of(KIND_INT32, static_cast<uint32_t>(-1)), UINT64_MAX}}) {
        const RValue& r = With("ptr", {c.value});
        EXPECT_EQ(r.Kind(), KIND_PTR);
        EXPECT_EQ(static_cast<uint64_t>(r.v64), c.expected);
    }
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("ptr", {Undefined()}); }), "PTR argument is undefined");
}

TEST_F(TypeFunctionsTest, HandleParseReadsOnlyReferenceTexts)
{
    const RValue& r = With("handle_parse", {Text("ref instance 100123")});
    ASSERT_EQ(r.Kind(), KIND_REF);
    EXPECT_EQ(r.v64 >> 32, REFTYPE_INSTANCE);
    EXPECT_EQ(static_cast<int32_t>(r.v64), 100123);
    // In turn: no leading "ref", nothing after it, an unknown type, an index that is no number,
    // and a negative index. Each gives undefined rather than an error.
    for (const char* text : {"instance 100123", "ref", "ref nosuchtype 3", "ref instance x", "ref instance -4"}) {
        EXPECT_EQ(With("handle_parse", {Text(text)}).Kind(), KIND_UNDEFINED) << text;
    }
}

TEST_F(TypeFunctionsTest, InstanceofNamesClassesAndWalksPrototypes)
{
    const RValue plain = NewStruct();
    EXPECT_EQ(TextOf(With("instanceof", {plain})), "struct");
    const RValue made = NewStruct();
    // instanceof leaves out the qvl_Script_ prefix and answers "Enemy"; a struct without a class
    // name answers "struct".
    made.pObj->m_ClassName = "qvl_Script_Enemy";
    const RValue derived = NewStruct();
    derived.pObj->m_ClassName = "qvl_Script_Boss";
    derived.pObj->m_Prototype = made.pObj;
    EXPECT_EQ(TextOf(With("instanceof", {made})), "Enemy");
    EXPECT_EQ(With("instanceof", {Real(1)}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("instanceof", {made, made}); }), "too many arguments to instanceof");

    // A constructor named like the class: a built-in registered as "Enemy".
    Function_Add("Enemy", CollectionTest::TestCallback, 0, true);
    int32_t enemy = -1;
    ASSERT_TRUE(Function_Find("Enemy", &enemy));
    // derived itself is named Boss, so the match can come only from its prototype, made. The class
    // is passed as a function index, and the name of that function is what has to match.
    EXPECT_TRUE(With("is_instanceof", {derived, Real(enemy)}).val != 0.0) << "through the prototype";
    EXPECT_FALSE(With("is_instanceof", {plain, Real(enemy)}).val != 0.0);
    // A value that is not a struct answers false and raises no error.
    EXPECT_FALSE(With("is_instanceof", {Real(3), Real(enemy)}).val != 0.0);
}

} // namespace
