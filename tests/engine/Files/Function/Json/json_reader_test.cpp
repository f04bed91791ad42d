// The direct JSON reader against json-c's tree and its conversion, which
// json_parse used before and still uses for what the reader declines: on a
// table of edge cases and on seeded random documents, plain and damaged,
// the values (kinds, bits of reals, member order), the errors and the
// success of both must be the same.

#include <gtest/gtest.h>

#include <json-c/json.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_Json.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Json_Reader.h"
#include "engine/Files/Support/Json_Value.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/ValueDescription.h"

namespace {

using RuntimeTest::Undefined;

constexpr uint64_t kLooseJsonOption = uint64_t{1} << 41;

// What reading a text gave: whether it was read, the error, the value.
struct Outcome {
    bool read = false;
    std::string error;
    std::string value;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << (o.read ? "read " : "refused ") << '"' << o.error << "\" " << o.value;
}

// json-c's tree, then its values: json_parse's path before the reader.
Outcome ThroughTree(const char* text)
{
    Outcome o;
    std::string error;
    json_object* json = Json_ParseText(text, Json_StrictParsing(), &error);
    o.error = error;
    o.read = json != nullptr || error.empty();
    RValue value = Undefined();
    if (json != nullptr) Json_TakeToRValue(json, &value);
    json_object_put(json);
    o.value = DescribeValue(value);
    value.Free();
    return o;
}

// The engine's parse as it stands (the reader, json-c for what it declines).
Outcome ThroughParse(const char* text)
{
    Outcome o;
    RValue value = Undefined();
    o.read = Json_ParseToRValue(&value, text);
    o.error = o.read ? "" : Json_LastParseError();
    o.value = DescribeValue(value);
    value.Free();
    return o;
}

// The reader alone: false when it declines the text.
bool ThroughReader(const char* text, Outcome* o)
{
    RValue value = Undefined();
    if (!Json_ReadToRValue(text, &value)) return false;
    o->read = true;
    o->value = DescribeValue(value);
    value.Free();
    return true;
}

class JsonReaderTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        Json_RegisterBuiltins();
        GameOptions_Set(0);
    }
    void TearDown() override
    {
        GameOptions_Set(0);
        BuiltinCallTest::TearDown();
    }

    // Both ways agree on text, strict and loose, with tags decoded and not;
    // plain says the reader must take the text itself.
    void ExpectSame(const std::string& text, bool plain)
    {
        SCOPED_TRACE(text.size() < 300 ? text : text.substr(0, 300) + "...");
        for (const uint64_t options : {uint64_t{0}, kLooseJsonOption}) {
            GameOptions_Set(options);
            for (const bool inhibit : {false, true}) {
                JsonStateScope state(nullptr, nullptr, inhibit);
                const Outcome tree = ThroughTree(text.c_str());
                EXPECT_EQ(ThroughParse(text.c_str()), tree) << "loose " << (options != 0) << " inhibit " << inhibit;
                Outcome direct;
                const bool taken = ThroughReader(text.c_str(), &direct);
                if (taken) {
                    EXPECT_EQ(direct, tree);
                }
                if (plain) {
                    EXPECT_TRUE(taken) << "declined plain JSON";
                }
            }
        }
        GameOptions_Set(0);
    }
};

TEST_F(JsonReaderTest, PlainJsonReadsAsJsonCReadsIt)
{
    const char* cases[] = {
        // numbers: ints about the 32- and 64-bit edges, -0, exponents,
        // magnitudes past a double's range
        "0", "-0", "7", "-7", "2147483647", "-2147483647", "2147483648", "-2147483648", "3000000000",
        "9223372036854775807", "-9223372036854775808", "9223372036854775808", "-9223372036854775809",
        "18446744073709551615", "18446744073709551616", "123456789012345678901234567890",
        "-123456789012345678901234567890", "0.0", "-0.0", "1.5", "-1.25e3", "1e5", "1E+5", "1e-5", "2.5E-3",
        "0.1", "1e308", "1e309", "-1e400", "1e-400", "4.9e-324", "2.2250738585072011e-308",
        "17976931348623157e292", "0.30000000000000004", "1.00000000000000011102230246251565404236316680908203125",
        // strings: escapes, \u of every width, surrogate pairs, raw bytes
        // that are no UTF-8, control characters, embedded NULs, tags
        "\"\"", "\"plain\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\u0041\\u00e9\\u20AC\"", "\"\\uD83D\\uDE00\"",
        "\"\\udbff\\udfff\"", "\"a\\u0000b\"", "\"\\u0000\"", "\"\xff\xfe\xc3\"", "\"\xe2\x82\"", "\"tab\tline\nend\"",
        "\"\x01\x1f\"", "\"@@nan$$\"", "\"@@infinity$$\"", "\"@@-infinity$$\"", "\"@i64@ff$i64$\"",
        "\"@i64@7fffffffffffffff$i64$\"", "\"@i64@17fffffffffffffff$i64$\"", "\"@i64@zz$i64$\"", "\"@@nan$$\\u0000x\"",
        "\"@i64@f\\u0000f$i64$\"", "\"@ref nothing(1)\"", "\"@ref\"", "\"\\u0040@nan$$\"", "\"@\"",
        // literals and containers; repeated keys keep the first place and
        // the last value; keys with NULs end at them
        "true", "false", "null", "[]", "{}", "[null]", "[[],{},[[]]]", "{\"a\":null}", "[1,\"2\",[3],{\"4\":5}]",
        "{\"a\":1,\"b\":2,\"a\":3}", "{\"a\":{\"x\":1},\"a\":[2]}", "{\"k\\u0000one\":1,\"k\\u0000two\":2}",
        "{\"\":0}", "{\"\\u00e9\":\"\\u00e9\"}", "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]",
        // white space json-c skips
        " \t\r\n[ 1 , { \"a\" : 2 } ] \t\r\n",
    };
    for (const char* text : cases) ExpectSame(text, true);
    // Nesting well inside the limit.
    ExpectSame(std::string(100, '[') + std::string(100, ']'), true);
}

// What json-c alone reads or refuses: the same value or the same error.
TEST_F(JsonReaderTest, TextOutsidePlainJsonGivesJsonCsValueOrError)
{
    const char* cases[] = {
        // empty and bare white space; json-c's description of each refusal
        "", " ", "\n\t", "\v1", "\f1", "1\v", "1\f",
        // numbers json-c reads its own way, or refuses
        "-", "+1", "01", "-01", "00", "1.", ".5", "1e", "1e+", "1.5e-", "1.e5", "0x10", "1x", "[1x]", "1.2.3",
        "NaN", "nan", "-NaN", "Infinity", "-Infinity", "infinity", "inf", "-inf", "[-Infinity]", "[-I]", "[NaN]",
        // literals
        "NULL", "Null", "nul", "nulx", "TRUE", "True", "tru", "truex", "[tru]", "[truex]", "falsey", "[nul]",
        // strings
        "'single'", "['a','b']", "\"abc", "\"a\\x\"", "\"\\u12\"", "\"\\u12g4\"", "\"\\U00e9\"", "\"\\ud800\"",
        "\"\\udc00\"", "\"\\ud800x\"", "\"\\ud800\\u0041\"", "\"\\ud800\\ud800\\udc00\"", "\"\\udc00\\ud800\"",
        "\"\\", "\"\\u",
        // containers
        "[", "{", "[1", "[1,", "[1,]", "[,]", "[1,,2]", "[1 2]", "{\"a\"", "{\"a\":", "{\"a\":1", "{\"a\":1,}",
        "{,}", "{a:1}", "{'a':1}", "{\"a\" 1}", "{\"a\":1 \"b\":2}", "]", "}", "[}", "{]", "{\"a\":1]",
        // comments
        "/*c*/1", "//c\n1", "1/*", "1 /", "1//", "[1/*x*/]", "[1,/*x*/2]", "/* open",
        // characters after the value
        "1 x", "{\"a\":1}x", "{\"a\":1} x", "[1,2]x", "[] []", "\"a\"\"b\"", "1 2", "null x", "{} \v",
    };
    for (const char* text : cases) ExpectSame(text, false);
    // At and past the nesting limit, with and without a scalar inside.
    for (const int depth : {127, 128, 129, 200}) {
        ExpectSame(std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'), false);
        std::string objects;
        for (int i = 0; i < depth; ++i) objects += "{\"a\":";
        ExpectSame(objects + "1" + std::string(static_cast<size_t>(depth), '}'), false);
    }
}

// Seeded random plain documents, then the same damaged by a cut, a dropped,
// doubled or changed byte.
class RandomDocument {
public:
    explicit RandomDocument(uint32_t seed) : rng_(seed) {}

    std::string Make()
    {
        std::string out;
        Space(out);
        Value(out, 0);
        Space(out);
        return out;
    }

    std::string Damage(std::string text)
    {
        if (text.empty()) return text;
        const size_t at = Pick(text.size());
        switch (Pick(4)) {
        case 0:
            text.resize(at);
            break;
        case 1:
            text.erase(at, 1);
            break;
        case 2:
            text.insert(at, 1, text[at]);
            break;
        default:
            text[at] = "{}[]\",:\\/ 0-+.eEtfnu'x\x01\x80"[Pick(25)];
            break;
        }
        return text;
    }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    void Space(std::string& out)
    {
        while (Pick(4) == 0) out += " \t\r\n"[Pick(4)];
    }

    void Value(std::string& out, int depth)
    {
        switch (Pick(depth < 6 ? 9 : 6)) {
        case 0:
            out += Pick(3) == 0 ? "true" : Pick(2) == 0 ? "false" : "null";
            break;
        case 1:
        case 2:
            Integer(out);
            break;
        case 3:
            Real(out);
            break;
        case 4:
        case 5:
            String(out);
            break;
        case 6:
        case 7: {
            out += '{';
            const size_t n = Pick(5);
            for (size_t i = 0; i < n; ++i) {
                if (i > 0) out += ',';
                Space(out);
                // Few names, so that keys repeat.
                if (Pick(3) == 0) {
                    String(out);
                } else {
                    out += "\"k" + std::to_string(Pick(4)) + "\"";
                }
                Space(out);
                out += ':';
                Space(out);
                Value(out, depth + 1);
                Space(out);
            }
            out += '}';
            break;
        }
        default: {
            out += '[';
            const size_t n = Pick(6);
            for (size_t i = 0; i < n; ++i) {
                if (i > 0) out += ',';
                Space(out);
                Value(out, depth + 1);
                Space(out);
            }
            out += ']';
            break;
        }
        }
    }

    void Integer(std::string& out)
    {
        static const char* edges[] = {"0", "-0", "2147483647", "-2147483647", "2147483648", "-2147483648",
                                      "9223372036854775807", "-9223372036854775808", "9223372036854775808",
                                      "-9223372036854775809", "99999999999999999999999"};
        if (Pick(3) == 0) {
            out += edges[Pick(std::size(edges))];
            return;
        }
        if (Pick(2) == 0) out += '-';
        out += static_cast<char>('1' + Pick(9));
        for (size_t n = Pick(20); n > 0; --n) out += static_cast<char>('0' + Pick(10));
    }

    void Real(std::string& out)
    {
        if (Pick(2) == 0) out += '-';
        if (Pick(3) == 0) {
            out += '0';
        } else {
            out += static_cast<char>('1' + Pick(9));
            for (size_t n = Pick(18); n > 0; --n) out += static_cast<char>('0' + Pick(10));
        }
        const bool fraction = Pick(3) != 0;
        if (fraction) {
            out += '.';
            for (size_t n = 1 + Pick(20); n > 0; --n) out += static_cast<char>('0' + Pick(10));
        }
        if (!fraction || Pick(2) == 0) {
            out += "eE"[Pick(2)];
            if (Pick(2) == 0) out += "+-"[Pick(2)];
            out += std::to_string(Pick(Pick(4) == 0 ? 500 : 30));
        }
    }

    void String(std::string& out)
    {
        static const char* pieces[] = {"a", "Z", " ", "@", "@@nan$$", "@i64@", "$i64$", "@ref ", "\\\"", "\\\\",
                                       "\\/", "\\b", "\\f", "\\n", "\\r", "\\t", "\\u0000", "\\u0041", "\\u00e9",
                                       "\\u20ac", "\\uFFFF", "\\uD83D\\uDE00", "\\udbff\\udc00", "\xc3\xa9", "\xff",
                                       "\x7f", "\x01", "'", "/", "7f"};
        out += '"';
        for (size_t n = Pick(8); n > 0; --n) out += pieces[Pick(std::size(pieces))];
        out += '"';
    }

    std::mt19937 rng_;
};

TEST_F(JsonReaderTest, RandomDocumentsReadAsJsonCReadsThem)
{
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        RandomDocument random(seed);
        const std::string text = random.Make();
        ExpectSame(text, true);
        for (int damage = 0; damage < 4; ++damage) ExpectSame(random.Damage(text), false);
        if (HasFailure()) break;
    }
}

// json_parse itself: the reader's values reach the script, json-c's errors
// are raised as before, and a filter still sees the tree's order.
TEST_F(JsonReaderTest, JsonParseKeepsItsResultsAndErrors)
{
    RValue text = Undefined();
    RValue_MakeString(&text, "{\"a\":[1,2.5,\"x\"],\"b\":{\"c\":true}}");
    EXPECT_EQ(DescribeValue(Call("json_parse", {text})),
              "{a: [real 1 (3ff0000000000000), real 2.5 (4004000000000000), string \"x\", ], "
              "b: {c: bool true, }, }");
    RValue bad = Undefined();
    RValue_MakeString(&bad, "[1,");
    EXPECT_EQ(Error("json_parse", {bad}), "JSON parse error : unexpected end of data");
    RValue extra = Undefined();
    RValue_MakeString(&extra, "{} x");
    EXPECT_EQ(Error("json_parse", {extra}), "JSON parse error : extra characters at the end of JSON");
}

} // namespace
