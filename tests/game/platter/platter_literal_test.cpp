// The configuration literal reader and writer: the reader's grammar,
// values and errors as one table, the writer's forms, and trees written and
// read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/platter/PlatterFixture.h"

namespace {

using namespace kit;
using namespace platter_test;

Builtin buffer_write{"buffer_write"}, buffer_seek{"buffer_seek"}, buffer_read{"buffer_read"};
Builtin typeof_{"typeof"}, struct_get_names{"struct_get_names"}, variable_struct_get{"variable_struct_get"};
Builtin string_length{"string_length"};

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
    for (int i = 0; i < 100; ++i) nested += "{b:[";
    nested += "1";
    for (int i = 0; i < 100; ++i) nested += "]}";
    nested += ";";
    std::string expected = "{a:";
    for (int i = 0; i < 100; ++i) expected += "{b:[";
    expected += "1";
    for (int i = 0; i < 100; ++i) expected += "]}";
    EXPECT_EQ(Read(nested), expected + "}");
}

} // namespace
