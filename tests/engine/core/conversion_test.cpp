#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/Nursery.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Support/Checksum.h"
#include "engine/Platform/TextBuffer.h"
#include "tests/engine/Files/Code/rvalue_test_support.h"
#include "tests/engine/Files/Code/value_ops_test_support.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using ConversionTest = ValueOpsTest;

// ---- number texts ------------------------------------------------------------------

struct RealCase {
    const char* text;
    std::optional<double> strict;    // nullopt: fails
    std::optional<double> lenient;
};

TEST_F(ConversionTest, ParseRealFollowsPrefixesSeparatorsAndStrictness)
{
    const RealCase cases[] = {
        {"0x1F", 31, 31},
        {"0b1010", 10, 10},
        {"0b1_01", 5, 5},
        {"0xff_FF", 65535, 65535},
        {"0xff_ff", std::nullopt, 255},  // a lower-case group does not continue the number
        {"0x1F_", 31, 31},
        {"1_000", std::nullopt, 1},      // decimal reals have no separators
        {" 12", 12, 12},
        {"12 ", std::nullopt, 12},
        {"ref 5", 5, 5},
        {"-2.5e1", -25, -25},
        {".5", 0.5, 0.5},
        {"0x", std::nullopt, std::nullopt},
        {"0b2", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"ref x", std::nullopt, std::nullopt},
    };
    for (const RealCase& c : cases) {
        for (bool strict : {true, false}) {
            SetStrictParsing(strict);
            const std::optional<double>& want = strict ? c.strict : c.lenient;
            double got = -999;
            const bool ok = String_ParseReal(c.text, &got);
            EXPECT_EQ(ok, want.has_value()) << '"' << c.text << "\" strict=" << strict;
            if (ok && want) {
                EXPECT_DOUBLE_EQ(got, *want) << '"' << c.text << "\" strict=" << strict;
            }
            if (!ok) {
                EXPECT_EQ(got, -999) << "a failed parse leaves the output alone";
            }
        }
    }
    double d = 0;
    EXPECT_FALSE(String_ParseReal(nullptr, &d));
}

TEST_F(ConversionTest, ParseInt64AndInt32)
{
    struct Case {
        const char* text;
        std::optional<int64_t> i64Strict;
        std::optional<int64_t> i64Lenient;
        std::optional<int32_t> i32;  // always strict
    };
    const Case cases[] = {
        {"1_000", 1000, 1000, 1000},
        {"-5", -5, -5, -5},
        {"-1_5", -15, -15, -15},  // the separator keeps the sign of the number
        {"0x1F", 31, 31, 31},
        {"0b1_1", 3, 3, 3},
        {"ref 7", 7, 7, 7},
        {"1.5", std::nullopt, 1, std::nullopt},
        {"12 ", std::nullopt, 12, std::nullopt},
        {" 12", 12, 12, 12},
        {"9223372036854775807", INT64_MAX, INT64_MAX, INT32_MAX},
        {"3000000000", 3000000000LL, 3000000000LL, INT32_MAX},
        {"-3000000000", -3000000000LL, -3000000000LL, INT32_MIN},
        {"0xFFFFFFFF", 0xFFFFFFFFLL, 0xFFFFFFFFLL, -1},
        {"0xFFFFFFFFFFFFFFFFFF", -1, -1, -1},  // saturates at the width's largest value
        {"x", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        for (bool strict : {true, false}) {
            SetStrictParsing(strict);
            const std::optional<int64_t>& want = strict ? c.i64Strict : c.i64Lenient;
            int64_t got = 0;
            const bool ok = String_ParseInt64(c.text, &got);
            EXPECT_EQ(ok, want.has_value()) << '"' << c.text << "\" strict=" << strict;
            if (ok && want) {
                EXPECT_EQ(got, *want) << '"' << c.text << '"';
            }

            int32_t got32 = 0;
            const bool ok32 = String_ParseInt32(c.text, &got32);
            EXPECT_EQ(ok32, c.i32.has_value()) << '"' << c.text << "\" as int32, strict=" << strict;
            if (ok32 && c.i32) {
                EXPECT_EQ(got32, *c.i32) << '"' << c.text << '"';
            }
        }
    }
}

TEST_F(ConversionTest, ParseBoolTakesWordsAndNumbers)
{
    struct Case {
        const char* text;
        std::optional<bool> want;
    };
    const Case cases[] = {{"TRUE", true}, {"false", false}, {"FaLsE", false}, {"0.7", true},
                          {"0.5", false}, {"yes", std::nullopt}, {"truex", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        bool got = false;
        EXPECT_EQ(String_ParseBool(c.text, &got), c.want.has_value()) << c.text;
        if (c.want) {
            EXPECT_EQ(got, *c.want) << c.text;
        }
    }
}

TEST_F(ConversionTest, StringToFormsReportOnlyWhenAsked)
{
    bool failed = false;
    EXPECT_EQ(String_ToReal("2.5", &failed, true), 2.5);
    EXPECT_FALSE(failed);
    EXPECT_EQ(String_ToReal("x", &failed, false), 0.0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ErrorOf([&] { String_ToReal("x", &failed, true); }), "unable to convert string \"x\" to float");
    EXPECT_EQ(ErrorOf([&] { String_ToInt64("x", &failed, true); }), "unable to convert string \"x\" to int64");
    EXPECT_EQ(ErrorOf([&] { String_ToBool("yes", &failed, true); }), "unable to convert string \"yes\" to bool");
    EXPECT_EQ(String_ToInt64("-7", &failed, true), -7);
    EXPECT_TRUE(String_ToBool("True", &failed, true));
}

TEST_F(ConversionTest, NumberText)
{
    struct Case {
        double d;
        const char* text;
    };
    const Case cases[] = {
        {2.0, "2"},
        {2.5, "2.50"},
        {-0.125, "-0.12"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000.00"},  // beyond the int64 range
        {-9223372036854775808.0, "-9223372036854775808"},
        {9223372036854775808.0, "9223372036854775808.00"},
        {-0.0, "0"},
        {kNaN, "NaN"},
        {-kNaN, "NaN"},
        {kInf, "inf"},
        {-kInf, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(Num(c.d)), c.text) << c.d;
    EXPECT_EQ(Text(Num(1.7976931348623157e308)).size(), 309u + 3u);
}

// Number texts do not follow the process locale. Runs only where a locale
// with a decimal comma is installed.
TEST_F(ConversionTest, NumberTextsIgnoreTheProcessLocale)
{
    const char* saved = std::setlocale(LC_ALL, nullptr);
    const std::string savedName = saved != nullptr ? saved : "C";
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"};
    const char* found = nullptr;
    for (const char* name : names) {
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            found = name;
            break;
        }
    }
    if (found == nullptr) {
        std::setlocale(LC_ALL, savedName.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    double d = 0;
    const bool ok = String_ParseReal("1.5", &d);
    const bool commaOk = String_ParseReal("1,5", &d) && d == 1.5;
    const std::string text = Text(Num(2.5));
    const std::string big = Text(Num(1e20));
    std::setlocale(LC_ALL, savedName.c_str());

    EXPECT_TRUE(ok);
    EXPECT_FALSE(commaOk) << "\"1,5\" must not read as 1.5 under " << found;
    EXPECT_EQ(text, "2.50");
    EXPECT_EQ(big, "100000000000000000000.00");
}

// ---- text form -------------------------------------------------------------------------

TEST_F(ConversionTest, TextFormOfScalarKinds)
{
    EXPECT_EQ(Text(I32(-42)), "-42");
    EXPECT_EQ(Text(I64(INT64_MIN)), "-9223372036854775808");
    EXPECT_EQ(Text(Bool(true)), "1");
    EXPECT_EQ(Text(Num(kNaN)).size(), 3u);
    RValue nanBool = Bool(false);
    nanBool.val = kNaN;
    EXPECT_EQ(Text(nanBool), "1") << "any non-zero payload is true";
    EXPECT_EQ(Text(Bool(false)), "0");
    EXPECT_EQ(Text(Undef()), "undefined");
    EXPECT_EQ(Text(Ptr(nullptr)), "null");
    EXPECT_EQ(Text(Ptr(reinterpret_cast<void*>(uintptr_t{0xABCDEF12}))), "00000000ABCDEF12");
    EXPECT_EQ(Text(Ref(RefType_FromName("sprite"), 3)), "ref sprite 3");
    EXPECT_EQ(Text(Ref(REFTYPE_INSTANCE, 100001)), "ref instance 100001");
    EXPECT_EQ(Text(Ref(RefType_FromName("ds_map"), -1)), "ref ds_map -1");
    EXPECT_EQ(Text(Str("plain")), "plain") << "a top-level string is not quoted";
    EXPECT_EQ(Text(NullStr()), "");
    EXPECT_EQ(Text(OfKind(KIND_VEC3)), "");
    EXPECT_EQ(Text(OfKind(KIND_NULL)), "");
    EXPECT_EQ(ErrorOf([] { Text(Unset()); }), "STRING argument is unset");
}

// Arrays and structs. Objects made through Keep() are destroyed at the end,
// newest first, as the collector would once nothing reached them.
class TextFormCases : public ValueOpsTest {
protected:
    void TearDown() override
    {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) delete *it;
        kept_.clear();
        ValueOpsTest::TearDown();
    }
    template <class T>
    T* Keep(T* object)
    {
        kept_.push_back(object);
        return object;
    }
    ZQObjectBase* NewStruct() { return Keep(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT)); }

private:
    std::vector<ZQObjectBase*> kept_;
};

TEST_F(TextFormCases, ArraysQuoteNestedStringsAndStopAtRecursion)
{
    RValue& s = Str("a");
    RValue inner = MakeArray({I32(2), Undef()});
    RValue outer = MakeArray({Num(1), Copy(s), Copy(inner), NullStr()});
    EXPECT_EQ(Text(outer), "[ 1,\"a\",[ 2,undefined ],\"\" ]");

    // An array that holds itself prints its outer part once.
    outer.pArray->elements[0].AssignValue(outer);
    EXPECT_EQ(Text(outer), "[ \"Warning: recursive array found\",\"a\",[ 2,undefined ],\"\" ]");

    RValue nullArray{};
    nullArray.kind = KIND_ARRAY;
    EXPECT_EQ(Text(nullArray), "\"Warning: recursive array found\"");
    EXPECT_EQ(Text(MakeArray({})), "[  ]");

    // A shared (not recursive) element prints twice.
    RValue twice = MakeArray({Copy(inner), Copy(inner)});
    EXPECT_EQ(Text(twice), "[ [ 2,undefined ],[ 2,undefined ] ]");
    // One walk frees every array reachable from the test's values.
    RValue all = MakeArray({Copy(outer), Copy(twice)});
    DestroyValue(all);
}

// The toString method of the tests' structs (a native routine).
ZQObjectBase* g_PrintedStruct = nullptr;
bool g_PrintSelfInside = false;
bool g_ThrowInside = false;
bool g_SelfAndOtherWereTheStruct = false;
std::string g_InnerText;

void FakeToString(RValue& result, CInstance* self, CInstance* other, int, RValue*)
{
    g_SelfAndOtherWereTheStruct = Instance_AsObject(self) == g_PrintedStruct && Instance_AsObject(other) == g_PrintedStruct;
    if (g_ThrowInside) ReportRuntimeError("toString failed");
    if (g_PrintSelfInside) {
        RValue selfValue{};
        selfValue.InitObject(g_PrintedStruct);
        RValue arr = MakeArray({selfValue, ValueOpsTest::Undef()});
        // Strings inside the struct's own conversion are at depth 0 again.
        g_InnerText = ValueOpsTest::Text(arr);
        DestroyValue(arr);
    }
    RValue_MakeString(&result, "Point(1, 2)");
}

TEST_F(TextFormCases, StructsPrintTheirToStringUnquoted)
{
    ZQObjectBase* prototype = NewStruct();
    ZQObjectBase* object = NewStruct();
    ZQObjectBase* other = NewStruct();
    object->m_Prototype = prototype;
    RValue st{};
    st.InitObject(object);
    RValue plain{};
    plain.InitObject(other);
    RValue nullStruct{};
    nullStruct.InitObject(nullptr);

    EXPECT_EQ(Text(st), "") << "a struct without a toString method prints nothing";
    auto* method = Keep(new CScriptRef());
    method->m_Native = FakeToString;
    RValue methodValue{};
    methodValue.InitObject(method);
    const int32_t slot = Code_Variable_FindOrAdd("toString");
    prototype->SetSlotValue(slot, &methodValue, 0);  // found through the prototype chain
    g_PrintedStruct = object;
    g_PrintSelfInside = false;
    g_ThrowInside = false;

    RValue arr = MakeArray({st, plain, nullStruct});
    EXPECT_EQ(Text(arr), "[ Point(1, 2),,null ]");
    EXPECT_TRUE(g_SelfAndOtherWereTheStruct);
    EXPECT_EQ(other->FindSlot(slot), nullptr) << "looking for toString must not create the member";

    g_PrintSelfInside = true;
    EXPECT_EQ(Text(st), "Point(1, 2)");
    EXPECT_EQ(g_InnerText, "[ \"Warning: recursive struct found\",undefined ]");

    // A script error inside toString leaves no trace in the recursion guard.
    g_PrintSelfInside = false;
    g_ThrowInside = true;
    EXPECT_EQ(ErrorOf([&] { Text(arr); }), "toString failed");
    g_ThrowInside = false;
    EXPECT_EQ(Text(arr), "[ Point(1, 2),,null ]");
    EXPECT_EQ(Text(Str("q")), "q") << "the nesting depth is back to 0";
    DestroyValue(arr);
}

TEST_F(ConversionTest, TextBufferAppendValueAndMethodText)
{
    TextBuffer buffer;
    TextBuffer_AppendValue(&buffer, &Str("abc"));
    TextBuffer_AppendValue(&buffer, &Hold(Num(1.5)));
    EXPECT_STREQ(buffer.text, "abc1.50");
    EXPECT_EQ(buffer.length, 7);
    buffer.Free();

    auto method = std::make_unique<CScriptRef>();
    RValue& text = Hold(Undef());
    Method_ToString(&text, method.get());
    EXPECT_EQ(TextOf(text), "function");
    method->m_Name = "update";
    RValue& named = Hold(Undef());
    Method_ToString(&named, method.get());
    EXPECT_EQ(TextOf(named), "function update");
}

// ---- value conversions ------------------------------------------------------------------

TEST_F(ConversionTest, ToInt32)
{
    struct Case {
        RValue v;
        int32_t want;
    };
    // (An instance gives its id: conversion_instance_test.cpp.)
    const Case cases[] = {
        {Num(3.9), 3},
        {Num(-3.9), -3},
        {Num(2147483647.0), INT32_MAX},
        {Num(2147483648.0), INT32_MIN},
        {Num(-2147483648.9), INT32_MIN},
        {Num(1e300), INT32_MIN},
        {Num(kNaN), INT32_MIN},
        {Bool(true), 1},
        {Str("0x10"), 16},
        {NullStr(), 0},
        {I64(0x100000005LL), 5},
        {Ptr(reinterpret_cast<void*>(uintptr_t{0x1FFFFFFFF})), -1},
        {Ref(REFTYPE_INSTANCE, 100007), 100007},
    };
    for (const Case& c : cases) EXPECT_EQ(RValue_ToInt32(&c.v), c.want) << Text(c.v);

    auto plain = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_STRUCT);
    RValue st{};
    st.InitObject(plain.get());
    RValue arr{};
    arr.kind = KIND_ARRAY;
    struct Failure {
        RValue v;
        const char* message;
    };
    const Failure failures[] = {
        {Str("12 "), "unable to convert string \"12 \" to integer"},
        {arr, "I32 argument is array"},
        {Undef(), "I32 argument is undefined"},
        {Unset(), "I32 argument is unset"},
        {st, "I32 argument incorrect type 6"},
        {OfKind(KIND_VEC3), "I32 argument incorrect type 4"},
    };
    for (const Failure& f : failures) {
        EXPECT_EQ(ErrorOf([&] { RValue_ToInt32(&f.v); }), f.message);
        ErrorSuppressionGuard quiet;
        EXPECT_EQ(RValue_ToInt32(&f.v), 0);
        EXPECT_TRUE(quiet.ErrorSeen());
    }
}

TEST_F(ConversionTest, ToInt64)
{
    struct Case {
        RValue v;
        int64_t want;
    };
    const Case cases[] = {
        {Num(kNaN), 0},
        {Num(kInf), INT64_MAX},
        {Num(-kInf), INT64_MIN},
        {Num(1e19), INT64_MIN},
        {Num(-1e19), INT64_MIN},
        {Num(-7.9), -7},
        {Str("-1_000"), -1000},
        {I32(-3), -3},
        {Ref(REFTYPE_INSTANCE, -2), -2},
        {Ptr(reinterpret_cast<void*>(uintptr_t{0x123456789})), 0x123456789LL},
    };
    for (const Case& c : cases) EXPECT_EQ(RValue_ToInt64(&c.v), c.want) << Text(c.v);
    RValue arr{};
    arr.kind = KIND_ARRAY;
    EXPECT_EQ(ErrorOf([&] { RValue_ToInt64(&arr); }), "INT64 argument is array");
    EXPECT_EQ(ErrorOf([&] { RValue_ToInt64(&Str("q")); }), "unable to convert string \"q\" to int64");
    EXPECT_EQ(ErrorOf([] { RValue u = Undef(); RValue_ToInt64(&u); }), "I64 argument is undefined");
    EXPECT_EQ(ErrorOf([] { RValue u = Unset(); RValue_ToInt64(&u); }), "I64 argument is unset");
    EXPECT_EQ(ErrorOf([] { RValue u = OfKind(KIND_NULL); RValue_ToInt64(&u); }), "I64 argument incorrect type 12");
}

TEST_F(ConversionTest, ToRealToBoolToPtr)
{
    EXPECT_EQ(RValue_ToReal(&Str(" 2.5")), 2.5);
    EXPECT_EQ(RValue_ToReal(&Hold(I64(1LL << 40))), 1099511627776.0);
    EXPECT_EQ(RValue_ToReal(&Hold(Ref(RefType_FromName("sprite"), 9))), 9.0);
    EXPECT_EQ(ErrorOf([&] { RValue_ToReal(&Str("2.5x")); }), "unable to convert string \"2.5x\" to number");
    EXPECT_EQ(ErrorOf([] { RValue u = Undef(); RValue_ToReal(&u); }), "REAL argument incorrect type undefined");
    EXPECT_EQ(ErrorOf([] { RValue u = Unset(); RValue_ToReal(&u); }), "REAL argument is unset");
    auto method = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_METHOD);
    RValue m{};
    m.InitObject(method.get());
    EXPECT_EQ(ErrorOf([&] { RValue_ToReal(&m); }), "REAL argument incorrect type method");

    struct BoolCase {
        RValue v;
        bool want;
    };
    const BoolCase bools[] = {
        {Num(0.6), true},      {Num(0.5), false},     {Str("TRUE"), true}, {NullStr(), false},
        {Undef(), false},      {Ptr(&m), true},       {I32(-1), false},    {I64(1), true},
        {Ref(0x2000001, 0), false},
    };
    for (const BoolCase& c : bools) EXPECT_EQ(RValue_ToBool(&c.v), c.want) << Text(c.v);
    RValue arr{};
    arr.kind = KIND_ARRAY;
    EXPECT_EQ(ErrorOf([&] { RValue_ToBool(&Str("yes")); }), "unable to convert string \"yes\" to bool");
    EXPECT_EQ(ErrorOf([&] { RValue_ToBool(&arr); }), "bool argument is array");
    EXPECT_EQ(ErrorOf([] { RValue u = Unset(); RValue_ToBool(&u); }), "bool argument is unset");
    EXPECT_EQ(ErrorOf([] { RValue u = OfKind(KIND_ITERATOR); RValue_ToBool(&u); }), "bool argument incorrect type 14");

    EXPECT_EQ(RValue_ToPtr(&Str("ff")), 255);
    EXPECT_EQ(RValue_ToPtr(&Hold(Num(-2.7))), -2);
    EXPECT_EQ(RValue_ToPtr(&Hold(Num(kNaN))), INT64_MIN);
    EXPECT_EQ(RValue_ToPtr(&Hold(I32(-5))), -5);
    EXPECT_EQ(ErrorOf([] { RValue u = Undef(); RValue_ToPtr(&u); }), "PTR argument is undefined");
    EXPECT_EQ(ErrorOf([] { RValue u = Unset(); RValue_ToPtr(&u); }), "PTR argument is unset");
    EXPECT_EQ(ErrorOf([] { RValue u = OfKind(KIND_VEC44); RValue_ToPtr(&u); }), "PTR argument incorrect type 9");
}

TEST_F(ConversionTest, Hashes)
{
    EXPECT_EQ(RValue_ToHash(&Str("key")), CRC32_String("key"));
    EXPECT_EQ(RValue_ToHash(&Hold(NullStr())), 0u);
    EXPECT_EQ(RValue_ToHash(&Hold(Undef())), 1u);
    EXPECT_EQ(RValue_ToHash(&Hold(I32(-1))), UINT64_MAX);
    double d = 1.5;
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    EXPECT_EQ(RValue_ToHash(&Hold(Num(1.5))), bits);
    EXPECT_EQ(ErrorOf([] { RValue u = Unset(); RValue_ToHash(&u); }), "HASH argument is unset");

    EXPECT_EQ(RValue_ToHash32(&Hold(Num(7.9))), 7u);
    EXPECT_EQ(RValue_ToHash32(&Str("key")), CRC32_String("key"));
    EXPECT_EQ(RValue_ToHash32(&Hold(I64(0x500000003LL))), 3u);
    RValueArray body{};
    RValue elements[1];
    body.elements = elements;
    RValue arr{};
    arr.kind = KIND_ARRAY;
    arr.pArray = &body;
    EXPECT_EQ(RValue_ToHash32(&arr), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(elements)));
}

TEST_F(ConversionTest, KindNamesAndInstances)
{
    auto method = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_METHOD);
    auto plain = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_STRUCT);
    RValue m{};
    m.InitObject(method.get());
    RValue s{};
    s.InitObject(plain.get());
    RValue n{};
    n.InitObject(nullptr);
    EXPECT_STREQ(RValue_KindName(&m), "method");
    EXPECT_STREQ(RValue_KindName(&s), "struct");
    EXPECT_STREQ(RValue_KindName(&n), "struct");
    EXPECT_STREQ(RValue_KindName(&Hold(Unset())), "unknown");
    EXPECT_STREQ(RValue_KindName(&Hold(I64(0))), "int64");

    EXPECT_EQ(RValue_AsInstance(&s), plain.get());
    EXPECT_EQ(RValue_AsInstance(&Str("1")), nullptr);
    EXPECT_EQ(RValue_AsInstance(&Hold(Ref(RefType_FromName("sprite"), 1))), nullptr);
    // (An object index or id that finds no instance: conversion_instance_test.cpp.)
}

TEST_F(ConversionTest, InlineFormsMatchTheConversions)
{
    EXPECT_EQ(RValue_AsReal(Num(2.5)), 2.5);
    EXPECT_EQ(RValue_AsReal(I32(3)), 3.0);
    EXPECT_TRUE(RValue_AsBool(Num(0.51)));
    EXPECT_EQ(RValue_AsInt32(Num(-1e12)), INT32_MIN);
    EXPECT_EQ(RValue_AsInt64(Num(kNaN)), 0);
    EXPECT_EQ(RValue_AsInt64(Str("77")), 77);
}

// ---- nursery -----------------------------------------------------------------------------

TEST_F(ConversionTest, NurseryGrowsReleasesAndResets)
{
    Nursery_Reset();
    const size_t before = Nursery_TotalSize();
    const size_t request = before + 1000;
    auto* big = static_cast<char*>(Nursery_Alloc(request));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(big) % 16, 0u);
    EXPECT_GE(Nursery_TotalSize(), request + request / 2) << "a new area is at least 1.5 times the request";
    std::memset(big, 0x5A, request);

    auto* a = static_cast<char*>(Nursery_Alloc(3));
    auto* b = static_cast<char*>(Nursery_Alloc(5));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(b - a, 16) << "addresses stay aligned to 16";
    Nursery_Release(a);  // not the last one: ignored
    EXPECT_EQ(Nursery_Alloc(1), b + 16);
    auto* c = Nursery_Alloc(32);
    Nursery_Release(c);
    Nursery_Release(c);  // a second release gives nothing more back
    EXPECT_EQ(Nursery_Alloc(32), c);

    EXPECT_GE(Nursery_ExtraBlockCount(), 1);
    const size_t total = Nursery_TotalSize();
    Nursery_Reset();
    EXPECT_EQ(Nursery_ExtraBlockCount(), 0);
    EXPECT_EQ(Nursery_TotalSize(), total);
    // After the reset the whole main block serves requests without growing.
    void* first = Nursery_Alloc(request);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Nursery_ExtraBlockCount(), 0);
    Nursery_Reset();
}

} // namespace
