// Script-language conversions: text to number, number text, and structs
// through their "valueOf" / "toString" members.

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Value/JS_Conversion.h"
#include "engine/Files/Code/Value/NumberFormat.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Object/Instance.h"
#include "tests/engine/Files/Code/object_test_support.h"

namespace {

// Drives the text parser, the shortest-number formatter and the value conversions with fixed
// tables, seeded random input and fake script methods, and checks both the results and the
// returned status. Parser and formatter are plain calls, so their tests need no fixture; the value
// tests run on ObjectTest, which prepares the runtime and destroys the objects they make. The
// struct tests also share the global g_Log: a test stores the answers there first, converts a
// struct, then reads back which method ran and on whom. In these tests status 0 means finished, 1
// means no conversion, and 2 means an exception is unwinding.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The text a string value holds ("<not a string>" otherwise).
std::string TextOf(const RValue& v)
{
    if (v.Kind() != KIND_STRING) return "<not a string>";
    // A missing string body and a body without text both read as an empty string, so a comparison
    // with "" does not tell them apart.
    return v.pStr != nullptr && v.pStr->text != nullptr ? v.pStr->text : "";
}

RValue ParseText(const char* text, bool preferInt64 = false)
{
    RValue r{};
    // The third argument lets hexadecimal text that fits a double come back as a 64-bit integer,
    // so callers must check the kind before reading val or v64.
    JS_TextToNumber(&r, text, preferInt64);
    return r;
}

std::string Format(double x, int32_t precision = 0, size_t size = 256)
{
    char buffer[1024];
    // The size passed on is the limit under test, not the size of the array. It can be made too
    // small on purpose, but must not exceed 1024.
    char* end = Number_FormatShortest(buffer, x, precision, size);
    if (end == nullptr) return "<null>";
    EXPECT_EQ(*end, '\0');
    // The string is built from the returned end pointer, so a wrong end shows up as wrong text as
    // well as failing the terminator check above.
    return std::string(buffer, end);
}

locale_t CLocale()
{
    // Created on first use and kept for the life of the process. Reference readings made with it
    // expect '.' as the decimal point, whatever locale the process has set.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// ---- text to number ---------------------------------------------------------------

struct TextCase {
    const char* text;
    double want;       // compared bit for bit through its class: NaN, signed zero, value
    // Selects the comparison: when set, the result must be a 64-bit integer equal to want64, and
    // want is ignored.
    bool int64 = false;
    int64_t want64 = 0;
    bool preferInt64 = false;
};

TEST(JsTextToNumber, ParseTable)
{
    // Some literals are split, as in "\x80" "8", because a hexadecimal escape takes in each
    // hexadecimal digit that follows it. The hexadecimal rows also fix the result kind: 0x7FFFFFFF
    // stays a double, 0xFFFFFFFF becomes a 64-bit integer without being asked to, and 0x10 does so
    // when preferInt64 is set.
    const TextCase cases[] = {
        {" 42 ", 42},
        {"4 2", kNaN},
        {"", 0},
        {" \t\r\n\v\f", 0},
        {"\xC2\xA0\xE3\x80\x80 7 \xE2\x80\xA9\xE2\x80\xA8", 7},  // no-break, ideographic, separators
        {"\xE1\x9A\x80" "8" "\xE2\x80\x8A", 8},                  // U+1680, U+200A
        {"\xC2\x85" "7", kNaN},                                  // U+0085 is not white space here
        {"\xE2\x80\x8B" "7", kNaN},                              // zero-width space is not either
        {"\xC0\xA0" "7", kNaN},                                  // overlong form of a blank
        {"7\xE2\x80", kNaN},                                     // cut sequence after the number
        {"0x1F", 31},
        {"0XfF ", 255},
        {"0x7FFFFFFF", 2147483647},
        {"0xFFFFFFFF", 0, true, 4294967295LL},
        {"0x10", 0, true, 16, true},
        {"0x123456789ABCDEF01", 0, true, 0x23456789ABCDEF01LL},  // the top digit shifts out
        {"0x", kNaN},
        {"0xG", kNaN},
        {"0x1Fg", kNaN},
        {"-0x1F", -31},                                          // signed: the C library reads hexadecimal
        {"Infinity", kInf},
        {"+Infinity", kInf},
        {" -Infinity ", -kInf},
        {"Infinityx", kNaN},
        {"infinity", kNaN},
        {"-infinity", -kInf},                                    // the C library's own word
        {"-inf", -kInf},
        {"5X1", kNaN},
        {"5", 5},
        {"+1.5", 1.5},
        {"-.5", -0.5},
        {"-0", -0.0},
        {"1.", 1},
        {".", kNaN},
        {"+", kNaN},
        {"+-1", kNaN},
        {"-+1", kNaN},
        {"+ 1", kNaN},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"1e", kNaN},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0},
        {"4.9e-324", 4.9e-324},
        {"0.1", 0.1},
        {"12345678901234567890123", 12345678901234567890123.0},
        {"abc", kNaN},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const RValue r = ParseText(c.text, c.preferInt64);
        if (c.int64) {
            ASSERT_EQ(r.Kind(), KIND_INT64);
            EXPECT_EQ(r.v64, c.want64);
            continue;
        }
        ASSERT_EQ(r.Kind(), KIND_NUMBER);
        // NaN compares unequal to itself, so it needs a test of its own.
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(r.val)) << r.val;
        } else {
            EXPECT_EQ(r.val, c.want);
            // 0.0 == -0.0 holds, so the sign is compared separately; without this the "-0" row
            // would also accept plain zero.
            EXPECT_EQ(std::signbit(r.val), std::signbit(c.want));
        }
    }
    // A null text reads as 0, just as the empty text does. It stays out of the table because the
    // loop traces the text of its row.
    EXPECT_EQ(ParseText(nullptr).val, 0.0);
}

// The fast decimal path must read exactly what strtod reads.
TEST(JsTextToNumber, DecimalTextsReadAsTheCLibraryReadsThem)
{
    // The fixed seed repeats the same texts on each run. Taking remainders of the raw generator
    // output avoids the distribution classes, whose results differ between standard libraries.
    std::mt19937_64 random(20240611);
    // The pieces are picked to collide: repeated points, signs and exponents, exponents beyond the
    // range of a double, and a 20-digit run that does not fit in 64 bits.
    const char* const pieces[] = {"0", "1", "9", "5", ".", "e", "E", "-", "+", "00", "123456789", "e-3", "e+30",
                                  "e400", "e-330", " ", "x", "inf", "99999999999999999999"};
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 7);
        for (int j = 0; j < count; ++j) text += pieces[random() % std::size(pieces)];
        // Texts that open with a blank or a letter are left out, because the two readers differ
        // there: strtod accepts a bare "inf", while the parser gives NaN for an unsigned
        // "infinity". A signed "-inf" stays in.
        if (text[0] != '.' && text[0] != '+' && text[0] != '-' && (text[0] < '0' || text[0] > '9')) continue;
        // An unsigned 0x prefix is left out because it may produce a 64-bit integer, which the
        // kind check below would refuse.
        if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) continue;
        SCOPED_TRACE(text);

        char* end = nullptr;
        const double expected = strtod_l(text.c_str(), &end, CLocale());
        // The text counts as a number if strtod consumed something and left nothing but blanks.
        // For "1e" it stops at the 'e', so NaN is expected; for "5 " the rest is one blank, so 5
        // is expected.
        const bool fullyRead = end != text.c_str() && std::strspn(end, " ") == std::strlen(end);
        const RValue r = ParseText(text.c_str());
        ASSERT_EQ(r.Kind(), KIND_NUMBER);
        if (!fullyRead || std::isnan(expected)) {
            ASSERT_TRUE(std::isnan(r.val)) << r.val;
        } else {
            // Comparing the bytes catches a last-bit rounding difference and a lost minus sign on
            // zero, which == would let through.
            ASSERT_EQ(std::memcmp(&r.val, &expected, sizeof expected), 0) << r.val << " vs " << expected;
        }
    }
}

// ---- number text ---------------------------------------------------------------------

TEST(NumberFormatShortest, LayoutTable)
{
    // The rows pin the switch to exponent form. It depends on how many zeros would have to be
    // appended, not on size alone: 1.5e21 has the digits 15 and needs 20 zeros, so it is written
    // out, while 1e21 needs 21 and gets an exponent. Likewise 1.23e22 (20 zeros) is plain and
    // 1.2e22 (21 zeros) is not. On the small side 1e-6 is plain and 1e-7 is not.
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {1e21, "1e+21"},
        {1.5e21, "1500000000000000000000"},
        {1e20, "100000000000000000000"},
        {1.2345678901234568e37, "1.2345678901234568e+37"},
        {1.5e37, "1.5e+37"},
        {1.2e22, "1.2e+22"},
        {1.23e22, "12300000000000000000000"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1e-6, "0.000001"},
        {1.234e-6, "0.000001234"},
        {0.1, "0.1"},
        {0.3, "0.3"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123.456, "123.456"},
        {-2.5, "-2.5"},
        {100, "100"},
        {1, "1"},
        {-1e-7, "-1e-7"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {9007199254740993.0, "9007199254740992"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {0.0, "0"},
        {-0.0, "-0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Format(c.x), c.text);
    }
}

// Shortest digits that read back exactly, and never more digits than the
// shortest correctly rounded form that reads back.
TEST(NumberFormatShortest, RandomDoublesRoundTripWithTheFewestDigits)
{
    std::mt19937_64 random(77);
    for (int i = 0; i < 20000; ++i) {
        // Raw random bits read as a double spread over the whole exponent range, including
        // subnormals, infinities and NaNs; the non-finite ones are skipped.
        uint64_t bits = random();
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x) || x == 0) continue;
        // Half of the rounds use a 44-bit integer scaled by 2^-60 to 2^39 instead, since raw bits
        // rarely give numbers of ordinary size that are laid out without an exponent.
        if (i % 2 == 0) x = std::ldexp(static_cast<double>(bits >> 20), static_cast<int>(bits % 100) - 60);
        // Checked again because bits >> 20 can be zero. A zero has no significant digits for the
        // comparisons below.
        if (x == 0) continue;

        const std::string text = Format(x);
        SCOPED_TRACE(text);
        // Exact equality is intended: the text must lead back to the very same double.
        ASSERT_EQ(strtod_l(text.c_str(), nullptr, CLocale()), x);

        std::string digits;
        // Cuts off the exponent so that its digits are not counted. Without an 'e', find gives
        // npos and substr keeps the whole text.
        for (char c : text.substr(0, text.find('e'))) {
            if (c >= '0' && c <= '9') digits += c;
        }
        // Zeros at both ends only place the decimal point. "0.00012" and "1200" both reduce to
        // "12", which makes plain and exponent layouts comparable.
        digits.erase(0, digits.find_first_not_of('0'));
        digits.erase(digits.find_last_not_of('0') + 1);

        std::string reference;
        // Tries 1, 2, 3 and more correctly rounded digits and stops at the first count that reads
        // back as x. Seventeen significant digits are enough for any double, so the loop finds a
        // reference by then.
        for (int p = 1; p <= 17; ++p) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.*e", p - 1, x);
            // Plain strtod is used here because snprintf wrote the buffer under the same process
            // locale, so both agree on the decimal point.
            if (std::strtod(buffer, nullptr) != x) continue;
            for (char* c = buffer; *c != 'e'; ++c) {
                if (*c >= '0' && *c <= '9') reference += *c;
            }
            reference.erase(reference.find_last_not_of('0') + 1);
            break;
        }
        // The formatter may beat the reference, since a shorter decimal can read back as x without
        // being the correctly rounded one of its length. With equal length the digits must match,
        // so the nearest candidate has to be chosen.
        ASSERT_LE(digits.size(), reference.size());
        if (digits.size() == reference.size()) {
            ASSERT_EQ(digits, reference);
        }

        // A buffer of exactly the right size gives the same text; one byte
        // less gives nothing.
        if (text.size() + 1 >= 10) {
            // The size counts the terminator. The guard keeps this to sizes of at least 10,
            // because with precision 0 smaller ones are refused even when the text would fit.
            ASSERT_EQ(Format(x, 0, text.size() + 1), text);
            ASSERT_EQ(Format(x, 0, text.size()), "<null>");
        }

        // With a precision: the correctly rounded digits, trailing zeros dropped.
        const int precision = 1 + static_cast<int>(bits % 20);
        char rounded[64];
        // "%.*e" counts the digits after the point, hence precision - 1 for that many significant
        // digits.
        std::snprintf(rounded, sizeof rounded, "%.*e", precision - 1, x);
        std::string want;
        for (char* c = rounded; *c != 'e'; ++c) {
            if (*c >= '0' && *c <= '9') want += *c;
        }
        want.erase(want.find_last_not_of('0') + 1);
        const std::string withPrecision = Format(x, precision);
        std::string got;
        for (char c : withPrecision.substr(0, withPrecision.find('e'))) {
            if (c >= '0' && c <= '9') got += c;
        }
        got.erase(0, got.find_first_not_of('0'));
        got.erase(got.find_last_not_of('0') + 1);
        ASSERT_EQ(got, want) << withPrecision;
    }
}

TEST(NumberFormatShortest, PrecisionAndBufferLimits)
{
    // Twenty significant digits expose the value actually stored for 0.1; the shortest form would
    // stop at "0.1".
    EXPECT_EQ(Format(0.1, 20), "0.10000000000000000555");
    EXPECT_EQ(Format(2.0, 3), "2");
    // Rounding to two digits leaves 12, and zeros then fill the places up to the decimal point.
    EXPECT_EQ(Format(1234, 2), "1200");
    EXPECT_EQ(Format(-0.000123456, 3, 64), "-0.000123");
    EXPECT_EQ(Format(1.5e21, -4), "1500000000000000000000") << "a negative precision is the shortest form";
    // A precision of 1000 needs a size of at least 1010, which 1024 meets. Just the leading
    // characters are compared, as the full expansion is hundreds of digits long.
    EXPECT_EQ(Format(5e-324, 1000, 1024).substr(0, 9), "4.9406564");

    char buffer[64];
    std::memset(buffer, 'z', sizeof buffer);
    // The minimum is 0 + 10 here, so 9 is refused although "1" needs two bytes.
    EXPECT_EQ(Number_FormatShortest(buffer, 1.0, 0, 9), nullptr) << "below precision + 10";
    // With precision 5 the minimum is 15, so 14 is one short.
    EXPECT_EQ(Number_FormatShortest(buffer, 1.0, 5, 14), nullptr);
    // Big enough by the precision rule, too small for the text itself.
    EXPECT_EQ(Number_FormatShortest(buffer, 1.5e21, 2, 12), nullptr);
    // "0.30000000000000004" has 19 characters and needs 20 bytes with its terminator. Size 19
    // fails and size 20, tried below, succeeds.
    EXPECT_EQ(Number_FormatShortest(buffer, 0.30000000000000004, 0, 19), nullptr);
    // The marker written by memset must have survived the four refused calls above.
    EXPECT_EQ(buffer[0], 'z') << "nothing is written when the text does not fit";
    char* end = Number_FormatShortest(buffer, 0.30000000000000004, 0, 20);
    ASSERT_NE(end, nullptr);
    // The returned pointer stands on the terminator, so the distance is the text length without
    // it.
    EXPECT_EQ(end - buffer, 19);
    EXPECT_EQ(Number_FormatShortest(nullptr, 1.0, 0, 64), nullptr);
}

// ---- values ---------------------------------------------------------------------------

using JsConversionTest = ObjectTest;

TEST_F(JsConversionTest, ToStringOfPrimitiveKinds)
{
    // Filled in the same order as want below; the two arrays are matched by index.
    RValue values[12];
    for (RValue& v : values) v = RValue{};
    values[0].InitReal(1e21);
    values[1].InitInt32(5);
    values[2].InitInt64(4294967296LL);
    values[3].kind = KIND_REF;
    // The upper half holds 3 and the lower half 7. The expected text is "7", so just the low 32
    // bits count for a reference.
    values[3].v64 = (int64_t{3} << 32) | 7;
    // Negative zero becomes "0" here, although the formatter on its own writes "-0"; the value
    // conversion differs from it on this point.
    values[4].InitReal(-0.0);
    values[5].InitReal(-kInf);
    values[6].InitBool(true);
    values[7].kind = KIND_BOOL;
    // The payload is written directly to get a boolean holding NaN, which must read as true.
    values[7].val = kNaN;
    values[8].InitBool(false);
    values[9].kind = KIND_UNDEFINED;
    values[10].kind = KIND_NULL;
    values[11].InitReal(kNaN);
    const char* const want[] = {"1e+21", "5", "4294967296", "7", "0", "-Infinity",
                                "true", "true", "false", "undefined", "null", "NaN"};
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(want[i]);
        RValue r{};
        EXPECT_EQ(JS_ToString(&r, &values[i]), 0);
        EXPECT_EQ(TextOf(r), want[i]);
        // Results are counted strings owned by the caller, so each one is released before the next
        // round.
        r.Free();
    }

    RValue text{};
    RValue_MakeString(&text, "as is");
    RValue copy{};
    EXPECT_EQ(JS_ToString(&copy, &text), 0);
    EXPECT_EQ(copy.pStr, text.pStr) << "the same body, counted";
    EXPECT_EQ(text.pStr->refCount, 2);
    // The body is shared, so both values must be freed: one call drops the count from 2 to 1, the
    // other lets go of the last reference.
    copy.Free();
    text.Free();

    RValue arrayValue{};
    arrayValue.kind = KIND_ARRAY;
    // An array, a raw pointer and an unset value have no text of their own. They give a
    // placeholder with status 0, so the caller sees success and not an error.
    RValue others[3] = {arrayValue, RValue{}, RValue{}};
    others[1].kind = KIND_PTR;
    others[2].SetUnset();
    for (const RValue& v : others) {
        RValue r{};
        EXPECT_EQ(JS_ToString(&r, &v), 0);
        EXPECT_EQ(TextOf(r), "[[unknown]]");
        r.Free();
    }
}

TEST_F(JsConversionTest, ToNumberOfKinds)
{
    auto instance = std::make_unique<CInstance>(100123, 4);
    RValue values[8];
    for (RValue& v : values) v = RValue{};
    values[0].InitBool(true);
    values[1].InitInt32(-5);
    values[2].InitInt64(int64_t{1} << 40);
    values[3].kind = KIND_REF;
    values[3].v64 = (int64_t{3} << 32) | 7;
    values[4].kind = KIND_NULL;
    values[5].kind = KIND_UNDEFINED;
    // An instance converts to its id, 100123 here. The unique_ptr keeps ownership, so this value
    // is not freed at the end.
    values[6].InitObject(instance.get());
    RValue_MakeString(&values[7], " 0x1F ");
    // Null and undefined both become 0, and the reference again yields its low half, 7.
    const double want[] = {1, -5, 1099511627776.0, 7, 0, 0, 100123, 31};
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        RValue r{};
        EXPECT_EQ(JS_ToNumber(&r, &values[i], false), 0);
        ASSERT_EQ(r.Kind(), KIND_NUMBER);
        EXPECT_EQ(r.val, want[i]);
    }
    RValue big{};
    RValue_MakeString(&big, "0xFFFFFFFF");
    RValue r{};
    EXPECT_EQ(JS_ToNumber(&r, &big, false), 0);
    // The value is above the signed 32-bit range, so it arrives as a 64-bit integer even though
    // the flag is false. Callers cannot rely on a double coming back.
    EXPECT_EQ(r.Kind(), KIND_INT64);
    EXPECT_EQ(r.v64, 4294967295LL);
    big.Free();
    values[7].Free();

    // Kinds with no number leave the result as it was.
    RValue vec{};
    vec.kind = KIND_VEC3;
    RValue untouched{};
    // A recognisable earlier value shows that the result is not written. The status is still 0, so
    // a caller must initialise the result to notice this case.
    untouched.InitReal(-3);
    EXPECT_EQ(JS_ToNumber(&untouched, &vec, false), 0);
    EXPECT_EQ(untouched.Kind(), KIND_NUMBER);
    EXPECT_EQ(untouched.val, -3);
}

TEST_F(JsConversionTest, ToPrimitiveCopiesPrimitivesAndRejectsOtherKinds)
{
    RValue text{};
    RValue_MakeString(&text, "x");
    RValue r{};
    EXPECT_EQ(JS_ToPrimitive(&r, &text, KIND_NUMBER), 0);
    EXPECT_EQ(r.pStr, text.pStr);
    // The copy shares the body and adds a reference, so it has to be freed like any other string
    // value.
    EXPECT_EQ(text.pStr->refCount, 2);
    r.Free();
    text.Free();

    RValue array{};
    array.kind = KIND_ARRAY;
    // With errors enabled the unsupported kind throws, so the call does not return a status;
    // ErrorOf turns the exception into its message.
    EXPECT_EQ(ErrorOf([&] {
                  RValue out{};
                  JS_ToPrimitive(&out, &array, KIND_NUMBER);
              }),
              "unhandled type for F_JS_ToPrimitive (2)");
    {
        // While the guard is alive the same error does not throw, and the call reports it by
        // returning 1 instead.
        ErrorSuppressionGuard quiet;
        RValue out{};
        EXPECT_EQ(JS_ToPrimitive(&out, &array, KIND_NUMBER), 1);
    }
}

// ---- structs through their members --------------------------------------------------

// What the fake methods saw and return.
struct CallLog {
    int valueOfCalls = 0;
    int toStringCalls = 0;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    RValue valueOfAnswer{};
    RValue toStringAnswer{};
    // Makes FakeValueOf set ExceptionUnwinding and still hand back its answer, so the conversion
    // has to look at the flag and not at the result.
    bool unwind = false;
    // Makes FakeValueOf raise a runtime error before it writes an answer.
    bool fail = false;
};
// Global because the native routine signature has no parameter for test data. The struct fixture
// resets it before each of its tests.
CallLog g_Log;

void AnswerWith(RValue& result, const RValue& answer)
{
    // Copies the answer and leaves the stored one in place, so one stored answer can serve several
    // conversions in a test.
    result.CopyConstruct(answer);
}

void FakeValueOf(RValue& result, CInstance* self, CInstance* other, int, RValue*)
{
    // Counted before the failure paths, so a call that raises an error is still recorded.
    ++g_Log.valueOfCalls;
    g_Log.self = self;
    g_Log.other = other;
    if (g_Log.fail) ReportRuntimeError("valueOf failed");
    if (g_Log.unwind) ExceptionUnwinding = true;
    AnswerWith(result, g_Log.valueOfAnswer);
}

void FakeToString(RValue& result, CInstance* self, CInstance* other, int, RValue*)
{
    ++g_Log.toStringCalls;
    g_Log.self = self;
    g_Log.other = other;
    AnswerWith(result, g_Log.toStringAnswer);
}

// Fixture for struct conversions. It resets the fake methods' log and the unwinding flag around
// each test, and checks that a conversion leaves the collector's root stack as deep as it found
// it, also after an error was thrown.
class JsStructConversionTest : public ObjectTest {
protected:
    void SetUp() override
    {
        // The base goes first, since it loads the variable names that Slot() looks up and marks
        // the main thread, so that errors throw.
        ObjectTest::SetUp();
        g_Log = CallLog{};
        g_Log.valueOfAnswer.kind = KIND_UNDEFINED;
        g_Log.toStringAnswer.kind = KIND_UNDEFINED;
        ExceptionUnwinding = false;
        // The depth is measured and not assumed to be zero; TearDown compares against it.
        rootDepth_ = GCRoots_Depth();
    }
    void TearDown() override
    {
        EXPECT_EQ(GCRoots_Depth(), rootDepth_) << "the root stack is balanced";
        ExceptionUnwinding = false;
        // The answers may refer to structs held by Keep(), so they are released before the base
        // class deletes those objects.
        g_Log.toStringAnswer.Free();
        g_Log.valueOfAnswer.Free();
        ObjectTest::TearDown();
    }

    // A struct as script code makes them: its members are reached through
    // the ordinary member hooks.
    ZQObjectBase* NewStruct()
    {
        // The qualified name is required: this method hides the base one, and an unqualified call
        // would recurse without end.
        ZQObjectBase* object = ObjectTest::NewStruct();
        object->m_GetHook = g_ObjectStandardHooks.get;
        object->m_DeleteHook = g_ObjectStandardHooks.del;
        object->m_DefineHook = g_ObjectStandardHooks.define;
        return object;
    }

    CScriptRef* NewMethod(TRoutine routine)
    {
        // Keep() takes ownership, so the method is deleted with the structs at teardown and tests
        // must not delete it.
        auto* method = Keep(new CScriptRef());
        method->m_Native = routine;
        return method;
    }
    void SetMethod(ZQObjectBase* object, const char* name, CScriptRef* method)
    {
        RValue v = StructValue(method);
        // Slot() finds or registers the name, so the member is stored under the number that
        // belongs to that name.
        object->SetSlotValue(Slot(name), &v, 7);
    }
    // A struct with both members on its prototype.
    ZQObjectBase* NewConvertible()
    {
        ZQObjectBase* prototype = NewStruct();
        SetMethod(prototype, "valueOf", NewMethod(FakeValueOf));
        SetMethod(prototype, "toString", NewMethod(FakeToString));
        ZQObjectBase* object = NewStruct();
        // The object has no members of its own, so a conversion finds valueOf and toString just by
        // following the prototype.
        object->m_Prototype = prototype;
        return object;
    }

    static void SetText(RValue* v, const char* text)
    {
        // Releases the previous value first, because RValue_MakeString is given the same variable
        // to fill again.
        v->Free();
        RValue_MakeString(v, text);
    }

    int rootDepth_ = 0;
};

TEST_F(JsStructConversionTest, NumberHintCallsValueOfWithTheObjectAsSelfAndOther)
{
    ZQObjectBase* object = NewConvertible();
    RValue st = StructValue(object);
    g_Log.valueOfAnswer.InitReal(42);

    RValue n{};
    EXPECT_EQ(JS_ToNumber(&n, &st, false), 0);
    EXPECT_EQ(n.val, 42);
    // The method is not bound, so the converted object is passed as both self and other.
    EXPECT_EQ(g_Log.self, Object_AsInstance(object));
    EXPECT_EQ(g_Log.other, Object_AsInstance(object));
    EXPECT_EQ(g_Log.toStringCalls, 0);

    // A text primitive is converted again.
    SetText(&g_Log.valueOfAnswer, " 0x10 ");
    // The request for a 64-bit integer carries through the second conversion: valueOf gives " 0x10
    // ", the blanks are trimmed, and 16 arrives as an integer.
    EXPECT_EQ(JS_ToNumber(&n, &st, true), 0);
    EXPECT_EQ(n.Kind(), KIND_INT64);
    EXPECT_EQ(n.v64, 16);
}

TEST_F(JsStructConversionTest, ValueOfWithoutAPrimitiveGivesNaNAndNeverTriesToString)
{
    ZQObjectBase* object = NewConvertible();
    RValue st = StructValue(object);
    g_Log.valueOfAnswer = StructValue(NewStruct());  // a struct is no answer
    // toString would offer a usable "7", so a NaN result shows that it was not consulted.
    SetText(&g_Log.toStringAnswer, "7");

    // For an ordinary struct the undefined hint behaves like the number hints: valueOf is asked
    // and there is no fallback.
    for (int32_t hint : {KIND_NUMBER, KIND_INT32, KIND_INT64, KIND_UNDEFINED}) {
        SCOPED_TRACE(hint);
        RValue r{};
        EXPECT_EQ(JS_ToPrimitive(&r, &st, hint), 0);
        ASSERT_EQ(r.Kind(), KIND_NUMBER);
        EXPECT_TRUE(std::isnan(r.val));
    }
    EXPECT_EQ(g_Log.toStringCalls, 0);

    // Without any member at all the answer is NaN as well.
    RValue plain = StructValue(NewStruct());
    RValue n{};
    EXPECT_EQ(JS_ToNumber(&n, &plain, false), 0);
    EXPECT_TRUE(std::isnan(n.val));
}

TEST_F(JsStructConversionTest, StringHintTriesToStringThenValueOfThenFails)
{
    ZQObjectBase* object = NewConvertible();
    RValue st = StructValue(object);
    SetText(&g_Log.toStringAnswer, "Point");
    g_Log.valueOfAnswer.InitReal(3);

    RValue text{};
    EXPECT_EQ(JS_ToString(&text, &st), 0);
    EXPECT_EQ(TextOf(text), "Point");
    // A primitive from toString ends the search, so valueOf is not called.
    EXPECT_EQ(g_Log.valueOfCalls, 0);
    text.Free();

    g_Log.toStringAnswer.Free();
    // A struct is not a primitive, so the string hint moves on to valueOf, which still answers 3.
    g_Log.toStringAnswer = StructValue(NewStruct());
    EXPECT_EQ(JS_ToString(&text, &st), 0);
    EXPECT_EQ(TextOf(text), "3") << "valueOf's number, then as text";
    text.Free();

    g_Log.valueOfAnswer = StructValue(NewStruct());
    // With no primitive from either method the string conversion fails with status 1 and an unset
    // result, whereas the number conversion reports success with NaN.
    EXPECT_EQ(JS_ToString(&text, &st), 1);
    EXPECT_EQ(text.Kind(), KIND_UNSET);

    RValue nullStruct{};
    // An object value with a null pointer follows the same split: status 1 for text, NaN with
    // status 0 for a number.
    nullStruct.InitObject(nullptr);
    EXPECT_EQ(JS_ToString(&text, &nullStruct), 1);
    RValue n{};
    EXPECT_EQ(JS_ToNumber(&n, &nullStruct, false), 0);
    EXPECT_TRUE(std::isnan(n.val));
}

TEST_F(JsStructConversionTest, DateObjectsPutToStringFirstUnderOtherHints)
{
    ZQObjectBase* object = NewConvertible();
    RValue st = StructValue(object);
    SetText(&g_Log.toStringAnswer, "Tue");
    g_Log.valueOfAnswer.InitReal(5);

    // The class name alone switches the order for the undefined hint; the object and its methods
    // stay the same.
    object->m_ClassName = "Date";
    RValue r{};
    EXPECT_EQ(JS_ToPrimitive(&r, &st, KIND_UNDEFINED), 0);
    EXPECT_EQ(TextOf(r), "Tue");
    r.Free();
    EXPECT_EQ(JS_ToPrimitive(&r, &st, KIND_NUMBER), 0);
    EXPECT_EQ(r.val, 5) << "the number hints keep valueOf first";

    // The whole name has to match: "Dates" merely starts with "Date" and keeps the usual order,
    // giving 5.
    object->m_ClassName = "Dates";
    EXPECT_EQ(JS_ToPrimitive(&r, &st, KIND_UNDEFINED), 0);
    EXPECT_EQ(r.val, 5);
}

TEST_F(JsStructConversionTest, BoundMethodRunsOnItsBoundSelf)
{
    ZQObjectBase* object = NewStruct();
    ZQObjectBase* bound = NewStruct();
    CScriptRef* method = NewMethod(FakeValueOf);
    // The bound object replaces self, while other remains the object being converted, as the two
    // checks below tell apart.
    method->m_BoundSelf.InitObject(bound);
    SetMethod(object, "valueOf", method);
    g_Log.valueOfAnswer.InitReal(1);

    RValue st = StructValue(object);
    RValue n{};
    EXPECT_EQ(JS_ToNumber(&n, &st, false), 0);
    EXPECT_EQ(g_Log.self, Object_AsInstance(bound));
    EXPECT_EQ(g_Log.other, Object_AsInstance(object));
}

TEST_F(JsStructConversionTest, MembersComeThroughGetHooksAndGetters)
{
    // A hook on the prototype answers for the object it was asked about.
    static ZQObjectBase* s_HookObject;
    // The hook and the getter below are lambdas without captures, so they can serve as plain
    // function pointers. Static locals can be used in them without being captured.
    static CScriptRef* s_HookMethod;
    s_HookObject = nullptr;
    s_HookMethod = NewMethod(FakeValueOf);
    ZQObjectBase* prototype = NewStruct();
    prototype->m_GetHook = [](ZQObjectBase* o, RValue* result, const char* name) {
        // Marks the member as absent first, so names other than "valueOf" are left without an
        // answer.
        result->kind = KIND_UNSET;
        if (std::strcmp(name, "valueOf") != 0) return;
        s_HookObject = o;
        result->InitObject(s_HookMethod);
    };
    ZQObjectBase* object = NewStruct();
    object->m_GetHook = nullptr; // so it asks the nearest hook, its prototype's
    object->m_Prototype = prototype;
    g_Log.valueOfAnswer.InitReal(11);
    RValue st = StructValue(object);
    RValue n{};
    EXPECT_EQ(JS_ToNumber(&n, &st, false), 0);
    EXPECT_EQ(n.val, 11);
    // The hook was found on the prototype but must receive the object that was asked, or it could
    // not answer for that object.
    EXPECT_EQ(s_HookObject, object);

    // An accessor property: its getter gives the method that is then called.
    static CScriptRef* s_Inner;
    s_Inner = NewMethod(FakeValueOf);
    // Two calls are expected: the getter returns s_Inner, and s_Inner then runs as valueOf and
    // gives the number.
    CScriptRef* getter = NewMethod([](RValue& result, CInstance*, CInstance*, int, RValue*) {
        result.InitObject(s_Inner);
    });
    ZQObjectBase* property = Keep(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_PROPERTY_PAIR));
    RValue getterValue{};
    // Slot 0 of the pair holds the getter, marked as an accessor. The pair itself is then stored
    // as the member's value.
    getterValue.kind = KIND_ACCESSOR;
    getterValue.pObj = getter;
    property->SetSlotValue(0, &getterValue, 0);
    ZQObjectBase* withGetter = NewStruct();
    RValue propertyValue = StructValue(property);
    withGetter->SetSlotValue(Slot("valueOf"), &propertyValue, 7);
    g_Log.valueOfAnswer.InitReal(12);
    RValue st2 = StructValue(withGetter);
    EXPECT_EQ(JS_ToNumber(&n, &st2, false), 0);
    EXPECT_EQ(n.val, 12);
    // The method obtained from the getter still runs on the struct being converted, not on the
    // property pair.
    EXPECT_EQ(g_Log.self, Object_AsInstance(withGetter));

    // A getter slot left unset reads as undefined: no answer.
    ZQObjectBase* noGetter = Keep(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_PROPERTY_PAIR));
    RValue noGetterValue = StructValue(noGetter);
    ZQObjectBase* empty = NewStruct();
    empty->SetSlotValue(Slot("valueOf"), &noGetterValue, 7);
    RValue st3 = StructValue(empty);
    EXPECT_EQ(JS_ToNumber(&n, &st3, false), 0);
    EXPECT_TRUE(std::isnan(n.val));
}

TEST_F(JsStructConversionTest, MemberOfAnUncallableKindIsReported)
{
    ZQObjectBase* object = NewStruct();
    RValue array{};
    array.kind = KIND_ARRAY;
    object->SetSlotValue(Slot("valueOf"), &array, 7);
    RValue st = StructValue(object);
    // An array as valueOf raises an error, unlike a number in the same place, which is passed over
    // and leads to NaN.
    EXPECT_EQ(ErrorOf([&] {
                  RValue n{};
                  JS_ToNumber(&n, &st, false);
              }),
              "unhandled type for JS_IsCallable 2");

    // A primitive member is simply no answer.
    RValue five{};
    five.InitReal(5);
    object->SetSlotValue(Slot("valueOf"), &five, 7);
    RValue n{};
    EXPECT_EQ(JS_ToNumber(&n, &st, false), 0);
    EXPECT_TRUE(std::isnan(n.val));
}

TEST_F(JsStructConversionTest, ErrorsAndUnwindingInsideValueOfStopTheConversion)
{
    ZQObjectBase* object = NewConvertible();
    RValue st = StructValue(object);
    g_Log.valueOfAnswer.InitReal(1);

    g_Log.fail = true;
    // The error leaves the conversion as an exception. TearDown's depth check then also covers
    // this path, so roots pushed on the way must be removed when it is thrown.
    EXPECT_EQ(ErrorOf([&] {
                  RValue n{};
                  JS_ToNumber(&n, &st, false);
              }),
              "valueOf failed");
    // Cleared so that the next call gets past the error and reaches the unwinding branch.
    g_Log.fail = false;

    g_Log.unwind = true;
    RValue n{};
    n.SetUnset();
    // valueOf did return 1, but the flag was set during the call. The answer is dropped, the
    // result is unset, and status 2 sets this apart from a plain failure.
    EXPECT_EQ(JS_ToNumber(&n, &st, false), 2);
    EXPECT_EQ(n.Kind(), KIND_UNSET);
    RValue text{};
    g_Log.toStringAnswer = StructValue(object);  // toString gives no answer, valueOf unwinds
    EXPECT_EQ(JS_ToString(&text, &st), 2);
    EXPECT_EQ(text.Kind(), KIND_UNSET);
}

} // namespace
