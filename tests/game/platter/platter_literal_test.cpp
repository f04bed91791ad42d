// The configuration literal reader and writer: the reader's grammar,
// values and errors as one table, the writer's forms, and trees written and
// read back.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/platter/PlatterFixture.h"

namespace platter_literal_test {

using namespace kit;
using namespace platter_test;

Builtin buffer_write{"buffer_write"}, buffer_seek{"buffer_seek"}, buffer_read{"buffer_read"};
Builtin typeof_{"typeof"}, struct_get_names{"struct_get_names"}, variable_struct_get{"variable_struct_get"};
Builtin string_length{"string_length"}, variable_struct_set{"variable_struct_set"};

Var gain{"gain"}, name{"name"}, sounds{"sounds"}, a{"a"}, self_{"self_"}, inner{"inner"};

constexpr double buffer_fixed = 0, buffer_grow = 1, buffer_u8 = 1, buffer_string = 11, buffer_text = 13;

// A value as text: structs with their members in order, strings quoted as
// they are, other values as string() gives them.
std::string Describe(const Value& value)
{
    const std::string kind = Text(typeof_(value));
    if (kind == "struct") {
        const Value names = struct_get_names(value);
        calls::array_sort(names, true);
        std::string out = "{";
        for (int i = 0; i < calls::array_length(names).Int(); ++i) {
            out += (i ? "," : "") + Text(names[i]) + ":" + Describe(variable_struct_get(value, names[i]));
        }
        return out + "}";
    }
    if (kind == "array") {
        std::string out = "[";
        for (int i = 0; i < calls::array_length(value).Int(); ++i) out += (i ? "," : "") + Describe(value[i]);
        return out + "]";
    }
    if (kind == "string") return "\"" + Text(value) + "\"";
    if (kind == "bool") return value.Truth() ? "true" : "false";
    return Text(value);
}

// A fixed buffer holding exactly these bytes.
Value BufferOf(const std::string& bytes)
{
    const Value buffer = calls::buffer_create(static_cast<double>(bytes.size() ? bytes.size() : 1), buffer_fixed, 1);
    for (const char c : bytes) buffer_write(buffer, buffer_u8, static_cast<unsigned char>(c));
    buffer_seek(buffer, 0, 0);
    return buffer;
}

// The writer's text of a value.
std::string Written(const Value& value, const Value& alphabetise = undefined, const Value& indent = undefined)
{
    const Value buffer = calls::buffer_create(16, buffer_grow, 1);
    game::__PlatterBufferWriteQVL(buffer, value, alphabetise, indent);
    buffer_write(buffer, buffer_u8, 0);
    buffer_seek(buffer, 0, 0);
    const std::string text = Text(buffer_read(buffer, buffer_string));
    calls::buffer_delete(buffer);
    return text;
}

Value Int32(int32_t n)
{
    RValue raw;
    raw.InitInt32(n);
    return Value::Adopt(raw);
}

class PlatterLiteralTest : public PlatterTest {
protected:
    void SetUp() override
    {
        AddSounds({{"snd_x", 0.1}, {"c_teal", 0.1}});
        ASSERT_TRUE(StartPlatter());
    }

    // The text read whole: the description of the result, or the error.
    std::string Read(const std::string& text)
    {
        std::string result;
        const std::string error = Run([&] {
            const Value buffer = BufferOf(text);
            try_finally([&] { result = Describe(game::__PlatterBufferReadQVL(buffer, 0, static_cast<double>(text.size()))); },
                        [&] { calls::buffer_delete(buffer); });
        });
        return error.empty() ? result : "error " + error;
    }
};

std::string Unexpected(int line, const std::string& token, int isString, int isReal, int isSymbol)
{
    return "error SNAP:\n\nLine " + std::to_string(line) + ", unexpected token " + token +
           "\nis_string = " + std::to_string(isString) + "\nis_real = " + std::to_string(isReal) +
           "\nis_symbol = " + std::to_string(isSymbol) + "\n ";
}

TEST_F(PlatterLiteralTest, TheReaderReadsStatementsLiteralsAndCommentsAndNamesTheLineOfItsError)
{
    struct Case {
        std::string text, expected;
    };
    const std::string zeroInString = std::string("s = \"ab") + '\0' + "cd\" t = 1;";
    const std::vector<Case> cases = {
        {"", "{}"},
        {" \t\r\n ;;; // only a comment\n /* and a block */ ;", "{}"},
        {"a = 1 b = 2 ", "{a:1,b:2}"},
        {";a = 1;;b = \"x\";", "{a:1,b:\"x\"}"},
        {"a = 1 a = 2;", "{a:2}"},
        // The last word of the text needs a byte after it.
        {"a = 1", "{}"},
        {"a = 1\n", "{a:1}"},
        {"a = 1;", "{a:1}"},
        {"a = [1, 2,] b = [] c = [[], {}]\n", "{a:[1,2],b:[],c:[[],{}]}"},
        {"a = [,1]", Unexpected(1, ",", 0, 0, 1)},
        {"a = [1,,2]", Unexpected(1, ",", 0, 0, 1)},
        {"a = [1 2]", Unexpected(1, "2", 0, 1, 0)},
        {"s = {x: 1 y: 2};", "{s:{x:1,y:2}}"},
        {"s = {,x: 1,,y: 2,};", "{s:{x:1,y:2}}"},
        {"s = {x:};", "{s:{}}"},
        {"s = {\"x\": 1};", Unexpected(1, "x", 1, 0, 0)},
        {"s = {x 1};", Unexpected(1, "1", 0, 1, 0)},
        {"t = true f = false u = undefined;", "{f:false,t:true,u:undefined}"},
        {"t = TRUE;", Unexpected(1, "TRUE", 0, 0, 0)},
        {"c = c_orange;", "{c:4235519}"},
        // An asset of a colour's name is the asset.
        {"c = c_teal;", "{c:ref sound c_teal}"},
        {"c = c_aqua;", Unexpected(1, "c_aqua", 0, 0, 0)},
        {"n = noone;", Unexpected(1, "noone", 0, 0, 0)},
        {"1 = 2;", Unexpected(1, "1", 0, 1, 0)},
        {"nan = 1;", Unexpected(1, "NaN", 0, 1, 0)},
        {"x = nan;", "{x:NaN}"},
        {"x = 0x1F y = 1e3 z = -0.5;", "{x:31,y:1000,z:-0.50}"},
        {"x = foo;", Unexpected(1, "foo", 0, 0, 0)},
        {"true = 1;", "{true:1}"},
        {"a = 1 2;", Unexpected(1, "2", 0, 1, 0)},
        {"a 1;", Unexpected(1, "1", 0, 1, 0)},
        {"a = =", Unexpected(1, "=", 0, 0, 1)},
        {"a = }", Unexpected(1, "}", 0, 0, 1)},
        // A comment opens only where a token may start.
        {"a = snd_x//note\n", Unexpected(1, "snd_x//note", 0, 0, 0)},
        {"a = snd_x //note\n", "{a:ref sound snd_x}"},
        {"/*/ a = 1;", "{a:1}"},
        {"/* a\n*/ a = 1;", "{a:1}"},
        {"a = 1;\n\nx = foo;", Unexpected(3, "foo", 0, 0, 0)},
        {"a = 1;\r\n\r\nx = foo;", Unexpected(3, "foo", 0, 0, 0)},
        {"a = \"one\ntwo\"\nx = foo;", Unexpected(3, "foo", 0, 0, 0)},
        {"s = \"a\\\"b\";", "{s:\"a\"b\"}"},
        {"s = \"a\\\\\"b\";", "{s:\"a\\\"b\"}"},
        {"s = \"a\\nb\\\tc\";", "{s:\"a\\nb\tc\"}"},
        {"s = \"x\"t = 1;", "{s:\"x\",t:1}"},
        {"s = \"never closed\\\";", "{}"},
        {zeroInString, "{s:\"ab\",t:1}"},
        // A text that stops inside literals keeps what it read.
        {"s = {a: [1, {b: 2 ", "{s:{a:[1,{b:2}]}}"},
        {"s = {a: [1, {b: 2", "{s:{a:[1,{}]}}"},
        {"a = 1;\n@@x = 1;", "error illegal to use internal names (names that start with @@)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.expected) << c.text;
}

TEST_F(PlatterLiteralTest, TheReaderKeepsToItsRangeRestoresThePositionAndRefusesDeepNesting)
{
    EXPECT_EQ(Run([] {
                  const std::string text = "a = 1;    b = 2;    c = 3;";
                  const Value buffer = BufferOf(text);
                  buffer_seek(buffer, 0, 3);
                  // Positions 10 to 19 hold the second statement alone.
                  EXPECT_EQ(Describe(game::__PlatterBufferReadQVL(buffer, 10, 20)), "{b:2}");
                  EXPECT_EQ(calls::buffer_tell(buffer).Real(), 3);
                  EXPECT_EQ(Describe(game::__PlatterBufferReadQVL(buffer, 10, 10)), "{}");
                  EXPECT_EQ(Describe(game::__PlatterBufferReadQVL(buffer, 10, 5)), "{}");
                  // The bytes are as they were.
                  EXPECT_EQ(Text(buffer_read(buffer, buffer_string)).substr(0, text.size() - 3), text.substr(3));
                  calls::buffer_delete(buffer);
              }),
              "");
    EXPECT_EQ(Run([] {
                  const Value buffer = BufferOf("a = 1; x = foo; b = 2;");
                  try_catch([&] { game::__PlatterBufferReadQVL(buffer, 0, 22); }, [](const Value&) {});
                  // After an error the position stays after the offending token.
                  EXPECT_EQ(calls::buffer_tell(buffer).Real(), 14);
                  calls::buffer_delete(buffer);
              }),
              "");
    // A text nested far deeper than any configuration is refused with the
    // reader's error instead of running the stack out; moderate nesting reads.
    const std::string deep = "a = " + std::string(100000, '[') + ";";
    EXPECT_EQ(Read(deep), Unexpected(1, "[", 0, 0, 1));
    const std::string braces = "a = {b:" + std::string(100000 / 3, '{') + ";";
    EXPECT_EQ(Read(braces).substr(0, 6), "error ");
    std::string nested = "a = ";
    for (int i = 0; i < 60; ++i) nested += "{b:[";
    nested += "1";
    for (int i = 0; i < 60; ++i) nested += "]}";
    nested += ";";
    std::string expected = "{a:";
    for (int i = 0; i < 60; ++i) expected += "{b:[";
    expected += "1";
    for (int i = 0; i < 60; ++i) expected += "]}";
    EXPECT_EQ(Read(nested), expected + "}");
}

TEST_F(PlatterLiteralTest, TheWriterWritesEachKindInItsLiteralForm)
{
    EXPECT_EQ(Run([] {
                  const Value entry = Struct({{sounds, Array(SoundAsset{0}, SoundAsset{1})}, {name, "x"_s}, {gain, 0.5}});
                  EXPECT_EQ(Written(entry, true),
                            "{\n    gain: 0.5,\n    name: \"x\",\n    sounds: [\n        snd_x,\n        c_teal,\n"
                            "    ],\n}");
                  EXPECT_EQ(Written(Struct({{a, Array()}}), true, "  "_s), "{\n      a: [],\n  }");
                  EXPECT_EQ(Written(Array(1, Array())), "[\n    1,\n    [],\n]");
                  EXPECT_EQ(Written(Struct({{a, Struct({})}}), false, "        "_s), "{\n            a: {},\n        }");
                  EXPECT_EQ(Written(Struct({})), "{}");
                  EXPECT_EQ(Written(Array()), "[]");
                  EXPECT_EQ(Written("a\"b\\c\n"_s), "\"a\\\"b\\\\c\\n\"");
                  EXPECT_EQ(Written("\r\t"_s), "\"\\r\\t\"");
                  EXPECT_EQ(Written(undefined), "undefined");
                  EXPECT_EQ(Written(true), "true");
                  EXPECT_EQ(Written(false), "false");
                  EXPECT_EQ(Written(Int32(5)), "0x0000000000000005");
                  EXPECT_EQ(Written(Int32(-1)), "0xFFFFFFFFFFFFFFFF");
                  EXPECT_EQ(Written(integer(0)), "0x0000000000000000");
                  EXPECT_EQ(Written(SoundAsset{0}), "snd_x");
                  const Value buffer = calls::buffer_create(1, buffer_grow, 1);
                  EXPECT_EQ(Written(buffer), Text(calls::string(buffer)));
                  calls::buffer_delete(buffer);
              }),
              "");
    const std::vector<std::pair<double, std::string>> numbers = {
        {0.1, "0.1"},       {2.5, "2.5"},         {-0.75, "-0.75"},          {100.5, "100.5"},
        {1.0 / 3, "0.3333333333"}, {2.0 / 3, "0.6666666667"}, {0.99999999999, "1"}, {7, "7"},
        {-3, "-3"},         {3.000001, "3.00"},   {-0.000001, "-0.000001"},  {0.0000001, "0.00"},
    };
    EXPECT_EQ(Run([&] {
                  for (const auto& entry : numbers) EXPECT_EQ(Written(entry.first), entry.second) << entry.first;
              }),
              "");
}

TEST_F(PlatterLiteralTest, AStructOrArrayThatContainsItselfIsRefused)
{
    EXPECT_EQ(Run([&] {
                  const Value s = Struct({});
                  s[self_] = Struct({{inner, s}});
                  Written(s);
              }),
              "Platter:\nCannot write a struct or array that contains itself\n ");
    EXPECT_EQ(Run([&] {
                  const Value a = Array(1);
                  calls::array_push(a, Struct({{inner, a}}));
                  Written(a);
              }),
              "Platter:\nCannot write a struct or array that contains itself\n ");
    // The same struct twice side by side contains nothing of itself.
    EXPECT_EQ(Run([&] {
                  const Value shared = Struct({{inner, 1}});
                  EXPECT_EQ(Written(Array(shared, shared)), "[\n    {\n        inner: 1,\n    },\n    {\n        inner: 1,\n    },\n]");
              }),
              "");
}

// A random tree of the values that read back as they were written.
Value RandomTree(std::mt19937& random, int depth)
{
    const int kind = static_cast<int>(random() % (depth > 0 ? 8 : 6));
    switch (kind) {
    case 0: return static_cast<double>(static_cast<int>(random() % 2001) - 1000);
    case 1: return (static_cast<double>(random() % 4000) - 2000) / 8 + 0.125;
    case 2: {
        static const char* const texts[] = {"", "plain", "a\"quote", "back\\slash x", "x\\\"y"};
        return Value::String(texts[random() % 5]);
    }
    case 3: return random() % 2 == 0;
    case 4: return undefined;
    case 5: return SoundAsset{static_cast<int>(random() % 2)};
    case 6: {
        const Value array = Array();
        for (int i = 0, n = static_cast<int>(random() % 4); i < n; ++i) calls::array_push(array, RandomTree(random, depth - 1));
        return array;
    }
    default: {
        const Value s = Struct({});
        static const char* const names[] = {"a", "b_2", "gain", "true", "x.y"};
        for (int i = 0, n = static_cast<int>(random() % 4); i < n; ++i) {
            variable_struct_set(s, Value::String(names[random() % 5]), RandomTree(random, depth - 1));
        }
        return s;
    }
    }
}

TEST_F(PlatterLiteralTest, RandomTreesWrittenThenReadBackAreEqual)
{
    std::mt19937 random(91);
    for (int round = 0; round < 60; ++round) {
        std::string text, expected;
        EXPECT_EQ(Run([&] {
                      const Value tree = RandomTree(random, 4);
                      expected = "{v:" + Describe(tree) + "}";
                      text = "v = " + Written(tree, round % 2 == 0) + ";";
                  }),
                  "");
        EXPECT_EQ(Read(text), expected) << text;
    }
    // Where the forms do not read back as they were: control characters
    // come back as the backslash and the letter, an int64 as the real its "0x" form reads as.
    std::string text;
    EXPECT_EQ(Run([&] { text = "v = [" + Written("a\nb"_s) + ", " + Written(Int32(-1)) + ", " + Written(integer(31)) + "];"; }), "");
    EXPECT_EQ(Read(text), "{v:[\"a\\nb\",18446744073709551616.00,31]}");
}

} // namespace platter_literal_test
