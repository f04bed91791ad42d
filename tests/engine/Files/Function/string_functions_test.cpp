/*
 * Drives the string built-ins by name through the fixture and compares the text, number, array or
 * error that comes back with literal expectations. Plain arguments go in as literals; where an
 * argument is an array, a reference or a method, the test builds the values itself, passes them
 * through CallValues and releases what it owns afterwards. A large table covers character
 * positions over well-formed and ill-formed UTF-8, and the later tests cover searching, splitting,
 * joining, formatting, trimming and callbacks. A few tests go below the built-ins and call the
 * reference-text and UTF-8 routines directly, so that both levels are held to the same answers.
 */
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Function/Function_String.h"
#include "engine/Files/Support/UTF8.h"
#include "tests/engine/Files/Function/builtin_test_support.h"

namespace {

using BuiltinTest::Value;

class StringFunctionsTest : public BuiltinTest::Fixture {
protected:
    // The array a split gives, owned by the test until FreeArray.
    RValue Split(const char* text, const char* separator)
    {
        // Call leaves its answer in result_. Setting result_ to undefined after the copy leaves
        // the returned value as the array's one holder here, so the caller must Free it exactly
        // once.
        Call("string_split", {text, separator});
        RValue array = result_;
        result_ = RuntimeTest::Undefined();
        return array;
    }

    // Copies the texts out and takes no ownership of the array. Anything but an array fails the
    // test and gives an empty list instead of being dereferenced; an element that isn't a string
    // becomes a marker, so the comparison shows where it stood.
    std::vector<std::string> Elements(const RValue& array)
    {
        std::vector<std::string> out;
        EXPECT_EQ(array.Kind(), KIND_ARRAY);
        if (array.Kind() != KIND_ARRAY || array.pArray == nullptr) return out;
        for (int32_t i = 0; i < array.pArray->length; ++i) {
            const RValue& e = array.pArray->elements[i];
            out.push_back(e.Kind() == KIND_STRING ? std::string(e.pStr->text, e.pStr->Length()) : "<not text>");
        }
        return out;
    }

    // The array stays in result_ here, unlike in Split, so there is nothing for the caller to
    // free.
    std::vector<std::string> SplitAll(std::initializer_list<Value> args) { return Elements(Call("string_split", args)); }

    // Calls a built-in whose first or second argument is an array value.
    std::string TextWith(const char* name, std::vector<RValue> values)
    {
        // The text is copied into a std::string before returning, so callers can free their
        // arguments without touching what they got back.
        const RValue& r = CallValues(name, values);
        return r.Kind() == KIND_STRING ? std::string(r.pStr->text, r.pStr->Length()) : "<no text>";
    }
};

// One call and its answer, with the arguments in call order. The failure message reads args[0], so
// a row needs at least one argument.
struct TableCase {
    const char* name;
    std::vector<Value> args;
    Value expected;
};

// Computed with Python's string operations: for well-formed UTF-8 over the
// code points it decodes; for ill-formed bytes over characters made of a
// lead byte (or the text's first byte) and the continuation bytes after it.
// Positions below 1 count as 1, a negative delete index counts from the end,
// a negative count deletes toward the start, and an index outside the text
// leaves it unchanged.
const std::vector<TableCase> kPositionTable = {
    {"string_length", {""}, 0},
    {"string_char_at", {"", 1}, ""},
    {"string_delete", {"", 1, 1}, ""},
    {"string_length", {"h\xc3\xa9llo w\xc3\xb6rld"}, 11},
    {"string_char_at", {"h\xc3\xa9llo w\xc3\xb6rld", 0}, "h"},
    {"string_char_at", {"h\xc3\xa9llo w\xc3\xb6rld", 2}, "\xc3\xa9"},
    {"string_char_at", {"h\xc3\xa9llo w\xc3\xb6rld", 11}, "d"},
    {"string_char_at", {"h\xc3\xa9llo w\xc3\xb6rld", 12}, ""},
    {"string_copy", {"h\xc3\xa9llo w\xc3\xb6rld", -5, 2}, "h\xc3\xa9"},
    {"string_copy", {"h\xc3\xa9llo w\xc3\xb6rld", 2, 3}, "\xc3\xa9ll"},
    {"string_copy", {"h\xc3\xa9llo w\xc3\xb6rld", 11, 5}, "d"},
    {"string_copy", {"h\xc3\xa9llo w\xc3\xb6rld", 2, -1}, ""},
    {"string_delete", {"h\xc3\xa9llo w\xc3\xb6rld", 2, 1}, "hllo w\xc3\xb6rld"},
    {"string_delete", {"h\xc3\xa9llo w\xc3\xb6rld", -1, 1}, "h\xc3\xa9llo w\xc3\xb6rl"},
    {"string_delete", {"h\xc3\xa9llo w\xc3\xb6rld", -2, -2}, "h\xc3\xa9llo w\xc3\xb6""d"},
    {"string_delete", {"h\xc3\xa9llo w\xc3\xb6rld", 12, 1}, "h\xc3\xa9llo w\xc3\xb6rld"},
    {"string_delete", {"h\xc3\xa9llo w\xc3\xb6rld", 2, -100}, "llo w\xc3\xb6rld"},
    {"string_length", {"\xe2\x82\xacuro \xe2\x98\x83"}, 6},
    {"string_char_at", {"\xe2\x82\xacuro \xe2\x98\x83", 0}, "\xe2\x82\xac"},
    {"string_char_at", {"\xe2\x82\xacuro \xe2\x98\x83", 2}, "u"},
    {"string_char_at", {"\xe2\x82\xacuro \xe2\x98\x83", 6}, "\xe2\x98\x83"},
    {"string_char_at", {"\xe2\x82\xacuro \xe2\x98\x83", 7}, ""},
    {"string_copy", {"\xe2\x82\xacuro \xe2\x98\x83", -5, 2}, "\xe2\x82\xacu"},
    {"string_copy", {"\xe2\x82\xacuro \xe2\x98\x83", 2, 3}, "uro"},
    {"string_copy", {"\xe2\x82\xacuro \xe2\x98\x83", 6, 5}, "\xe2\x98\x83"},
    {"string_copy", {"\xe2\x82\xacuro \xe2\x98\x83", 2, -1}, ""},
    {"string_delete", {"\xe2\x82\xacuro \xe2\x98\x83", 2, 1}, "\xe2\x82\xacro \xe2\x98\x83"},
    {"string_delete", {"\xe2\x82\xacuro \xe2\x98\x83", -1, 1}, "\xe2\x82\xacuro "},
    {"string_delete", {"\xe2\x82\xacuro \xe2\x98\x83", -2, -2}, "\xe2\x82\xacur\xe2\x98\x83"},
    {"string_delete", {"\xe2\x82\xacuro \xe2\x98\x83", 7, 1}, "\xe2\x82\xacuro \xe2\x98\x83"},
    {"string_delete", {"\xe2\x82\xacuro \xe2\x98\x83", 2, -100}, "ro \xe2\x98\x83"},
    {"string_length", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c"}, 5},
    {"string_char_at", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 0}, "a"},
    {"string_char_at", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 2}, "\xf0\x9f\x98\x80"},
    {"string_char_at", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 5}, "c"},
    {"string_char_at", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 6}, ""},
    {"string_copy", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", -5, 2}, "a\xf0\x9f\x98\x80"},
    {"string_copy", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 2, 3}, "\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80"},
    {"string_copy", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 5, 5}, "c"},
    {"string_copy", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 2, -1}, ""},
    {"string_delete", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 2, 1}, "ab\xf0\x9f\x98\x80""c"},
    {"string_delete", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", -1, 1}, "a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80"},
    {"string_delete", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", -2, -2}, "a\xf0\x9f\x98\x80""c"},
    {"string_delete", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 6, 1}, "a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c"},
    {"string_delete", {"a\xf0\x9f\x98\x80""b\xf0\x9f\x98\x80""c", 2, -100}, "b\xf0\x9f\x98\x80""c"},
    {"string_length", {"a\x80""b"}, 2},
    {"string_char_at", {"a\x80""b", 0}, "a\x80"},
    {"string_char_at", {"a\x80""b", 2}, "b"},
    {"string_char_at", {"a\x80""b", 2}, "b"},
    {"string_char_at", {"a\x80""b", 3}, ""},
    {"string_copy", {"a\x80""b", -5, 2}, "a\x80""b"},
    {"string_copy", {"a\x80""b", 2, 3}, "b"},
    {"string_copy", {"a\x80""b", 2, 5}, "b"},
    {"string_copy", {"a\x80""b", 2, -1}, ""},
    {"string_delete", {"a\x80""b", 2, 1}, "a\x80"},
    {"string_delete", {"a\x80""b", -1, 1}, "a\x80"},
    {"string_delete", {"a\x80""b", -2, -2}, "b"},
    {"string_delete", {"a\x80""b", 3, 1}, "a\x80""b"},
    {"string_delete", {"a\x80""b", 2, -100}, ""},
    {"string_length", {"\xe2\x82x"}, 2},
    {"string_char_at", {"\xe2\x82x", 0}, "\xe2\x82"},
    {"string_char_at", {"\xe2\x82x", 2}, "x"},
    {"string_char_at", {"\xe2\x82x", 2}, "x"},
    {"string_char_at", {"\xe2\x82x", 3}, ""},
    {"string_copy", {"\xe2\x82x", -5, 2}, "\xe2\x82x"},
    {"string_copy", {"\xe2\x82x", 2, 3}, "x"},
    {"string_copy", {"\xe2\x82x", 2, 5}, "x"},
    {"string_copy", {"\xe2\x82x", 2, -1}, ""},
    {"string_delete", {"\xe2\x82x", 2, 1}, "\xe2\x82"},
    {"string_delete", {"\xe2\x82x", -1, 1}, "\xe2\x82"},
    {"string_delete", {"\xe2\x82x", -2, -2}, "x"},
    {"string_delete", {"\xe2\x82x", 3, 1}, "\xe2\x82x"},
    {"string_delete", {"\xe2\x82x", 2, -100}, ""},
    {"string_length", {"\xc3\xa9\xa9z"}, 2},
    {"string_char_at", {"\xc3\xa9\xa9z", 0}, "\xc3\xa9\xa9"},
    {"string_char_at", {"\xc3\xa9\xa9z", 2}, "z"},
    {"string_char_at", {"\xc3\xa9\xa9z", 2}, "z"},
    {"string_char_at", {"\xc3\xa9\xa9z", 3}, ""},
    {"string_copy", {"\xc3\xa9\xa9z", -5, 2}, "\xc3\xa9\xa9z"},
    {"string_copy", {"\xc3\xa9\xa9z", 2, 3}, "z"},
    {"string_copy", {"\xc3\xa9\xa9z", 2, 5}, "z"},
    {"string_copy", {"\xc3\xa9\xa9z", 2, -1}, ""},
    {"string_delete", {"\xc3\xa9\xa9z", 2, 1}, "\xc3\xa9\xa9"},
    {"string_delete", {"\xc3\xa9\xa9z", -1, 1}, "\xc3\xa9\xa9"},
    {"string_delete", {"\xc3\xa9\xa9z", -2, -2}, "z"},
    {"string_delete", {"\xc3\xa9\xa9z", 3, 1}, "\xc3\xa9\xa9z"},
    {"string_delete", {"\xc3\xa9\xa9z", 2, -100}, ""},
    {"string_length", {"\x80\x80""ab"}, 3},
    {"string_char_at", {"\x80\x80""ab", 0}, "\x80\x80"},
    {"string_char_at", {"\x80\x80""ab", 2}, "a"},
    {"string_char_at", {"\x80\x80""ab", 3}, "b"},
    {"string_char_at", {"\x80\x80""ab", 4}, ""},
    {"string_copy", {"\x80\x80""ab", -5, 2}, "\x80\x80""a"},
    {"string_copy", {"\x80\x80""ab", 2, 3}, "ab"},
    {"string_copy", {"\x80\x80""ab", 3, 5}, "b"},
    {"string_copy", {"\x80\x80""ab", 2, -1}, ""},
    {"string_delete", {"\x80\x80""ab", 2, 1}, "\x80\x80""b"},
    {"string_delete", {"\x80\x80""ab", -1, 1}, "\x80\x80""a"},
    {"string_delete", {"\x80\x80""ab", -2, -2}, "b"},
    {"string_delete", {"\x80\x80""ab", 4, 1}, "\x80\x80""ab"},
    {"string_delete", {"\x80\x80""ab", 2, -100}, "b"},
};

// Two rows traced on the first accented text, which has 11 characters in 13 bytes: delete at -2
// with count -2 starts at character 10 and works back, removing characters 9 and 10 ("rl") and
// leaving the final "d". Delete at 2 with count -100 stops at the start of the text, so just
// characters 1 and 2 go.
TEST_F(StringFunctionsTest, PositionsCountCharactersOverTwoToFourByteAndIllFormedText)
{
    // Rows whose delete index lies outside the text, such as 12 of 11, make the built-in log a
    // warning; capturing takes those in. The checks below are EXPECTs, so a failing row neither
    // skips the rows after it nor the end of the capture.
    RuntimeTest::BeginLogCapture();
    for (const TableCase& c : kPositionTable) {
        std::vector<RValue> values;
        for (const Value& a : c.args) values.push_back(a.Make());
        const RValue& r = CallValues(c.name, values);
        EXPECT_TRUE(BuiltinTest::Matches(r, c.expected))
            << c.name << "(" << (c.args[0].isText ? c.args[0].text : "?") << ", ...) gave " << BuiltinTest::Describe(r);
        // The test made these values, so it releases them, and does so after the message above has
        // described the result.
        for (RValue& v : values) v.Free();
    }
    RuntimeTest::EndLogCapture();
}

TEST_F(StringFunctionsTest, DeleteOutsideTheTextWarnsAndKeepsIt)
{
    RuntimeTest::BeginLogCapture();
    // Index 4 is one past the last character of a three-character text, the nearest index that
    // counts as outside.
    EXPECT_EQ(Text("string_delete", {"abc", 4, 1}), "abc");
    RuntimeTest::EndLogCapture();
    // Comparing the whole captured log, not searching in it, also proves that the warning is
    // written once and nothing else is.
    EXPECT_EQ(RuntimeTest::Logged, "string_delete :: index is not within the string bounds.\n");
    // Counts far beyond the text neither overflow nor reach outside it.
    EXPECT_EQ(Text("string_delete", {"abc", 2, 9.3e18}), "a");
    // 9.3e18 is just beyond the largest 64-bit integer (about 9.22e18), so a plain cast would be
    // undefined. Going back from character 2 removes "ab" and leaves "c".
    EXPECT_EQ(Text("string_delete", {"abc", 2, -9.3e18}), "c");
    // The start is raised to 1 and the count cut at the end of the text, which gives the whole
    // text.
    EXPECT_EQ(Text("string_copy", {"abc", -9.3e18, 9.3e18}), "abc");
}

TEST_F(StringFunctionsTest, SearchesCompareBytesAndAnswerInCharacters)
{
    // The match begins at the ninth byte, but the two-byte letter before it counts once, so the
    // answer is 8.
    EXPECT_EQ(Number("string_pos", {"\xc3\xb6", "h\xc3\xa9llo w\xc3\xb6rld"}), 8);
    EXPECT_EQ(Number("string_pos", {"", "abc"}), 1);
    EXPECT_EQ(Number("string_pos", {"abcd", "abc"}), 0);
    EXPECT_EQ(Number("string_pos", {"B", "abc"}), 0) << "case-sensitive";
    EXPECT_EQ(Number("string_last_pos", {"l", "h\xc3\xa9llo w\xc3\xb6rld"}), 10);
    EXPECT_EQ(Number("string_last_pos", {"\xf0\x9f\x98\x80", "a\xf0\x9f\x98\x80" "b\xf0\x9f\x98\x80" "c"}), 4);
    // The search starts at character 6, the space, so it passes over the letters at 3 and 4 and
    // finds the one at 10. A start of 0 counts as 1, while -1 and a start past the end find
    // nothing.
    EXPECT_EQ(Number("string_pos_ext", {"l", "h\xc3\xa9llo w\xc3\xb6rld", 6}), 10);
    EXPECT_EQ(Number("string_pos_ext", {"l", "h\xc3\xa9llo w\xc3\xb6rld", 0}), 3);
    EXPECT_EQ(Number("string_pos_ext", {"l", "hello", -1}), 0);
    EXPECT_EQ(Number("string_pos_ext", {"l", "hello", 99}), 0);
    // An empty search text gives 0 here although string_pos above gives 1 for it; the two
    // built-ins differ on purpose in this table of answers, so they can't share that case.
    EXPECT_EQ(Number("string_pos_ext", {"", "hello", 1}), 0);
    EXPECT_TRUE(Call("string_starts_with", {"abc", "ab"}).val);
    EXPECT_FALSE(Call("string_starts_with", {"ab", "abc"}).val);
    EXPECT_FALSE(Call("string_starts_with", {5, "5"}).val) << "only strings start with anything";
}

TEST_F(StringFunctionsTest, ReplaceWorksLeftToRightWithoutOverlap)
{
    // After a match the search goes on behind it: "aaaa" holds "aa" at 1 and 3, and the
    // overlapping one at 2 is not counted.
    EXPECT_EQ(Text("string_replace_all", {"aaaa", "aa", "b"}), "bb");
    EXPECT_EQ(Text("string_replace_all", {"aaa", "a", "aa"}), "aaaaaa") << "replacements are not searched again";
    EXPECT_EQ(Text("string_replace_all", {"a\xf0\x9f\x98\x80" "b\xf0\x9f\x98\x80" "c", "\xf0\x9f\x98\x80", "-"}), "a-b-c");
    EXPECT_EQ(Text("string_replace", {"a\xf0\x9f\x98\x80" "b\xf0\x9f\x98\x80" "c", "\xf0\x9f\x98\x80", ""}),
              "ab\xf0\x9f\x98\x80" "c");
    // An empty search text matches nothing and leaves the text as it is; treating it as a match
    // would never move the search forward.
    EXPECT_EQ(Text("string_replace_all", {"abc", "", "x"}), "abc");
    EXPECT_EQ(Text("string_replace", {"abc", "z", "x"}), "abc");
}

TEST_F(StringFunctionsTest, SplitKeepsOrRemovesEmptyPiecesAndStopsAfterMax)
{
    using Pieces = std::vector<std::string>;
    // The third argument asks for empty pieces to be dropped and the fourth limits the number of
    // splits, not of pieces: a limit of 2 gives up to three pieces, the last being the unsplit
    // rest. Without them empty pieces stay and the whole text is split.
    EXPECT_EQ(SplitAll({"a,b,,c", ","}), (Pieces{"a", "b", "", "c"}));
    EXPECT_EQ(SplitAll({"a,b,,c,", ",", 1}), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(SplitAll({"a,b,c,d", ",", 0, 2}), (Pieces{"a", "b", "c,d"}));
    // The first split yields "a" and the second an empty piece that is dropped; the limit of 2 is
    // then used up, so "b,c" stays whole.
    EXPECT_EQ(SplitAll({"a,,b,c", ",", 1, 2}), (Pieces{"a", "b,c"})) << "a removed piece still used a split";
    EXPECT_EQ(SplitAll({"a,b", ",", 0, 0}), (Pieces{"a,b"}));
    EXPECT_EQ(SplitAll({"abc", ""}), (Pieces{"abc"}));
    EXPECT_EQ(SplitAll({",,", ",", 1}), (Pieces{}));
    // A separator at the very end leaves one empty piece after it.
    EXPECT_EQ(SplitAll({"x\xf0\x9f\x98\x80y\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}), (Pieces{"x", "y", ""}));
}

TEST_F(StringFunctionsTest, JoinAndConcatWriteTextForms)
{
    // Whole numbers are written without decimals and fractions with two, so 2.5 becomes "2.50".
    EXPECT_EQ(Text("string_join", {"-", 1, "a", 2.5}), "1-a-2.50");
    EXPECT_EQ(Text("string_join", {"-"}), "");
    EXPECT_EQ(Text("string_concat", {"a", 1, 0.25}), "a10.25");

    RValue array = Split("a,b,c,d", ",");
    // Places the shared array between the arguments before and after it, which puts it at index
    // before.size(). The loop skips that index when freeing, because the same array is passed
    // again by the next call and is freed once at the end.
    auto withArray = [&](const char* name, std::vector<Value> before, std::vector<Value> after) {
        std::vector<RValue> values;
        for (const Value& v : before) values.push_back(v.Make());
        values.push_back(array);
        for (const Value& v : after) values.push_back(v.Make());
        const std::string text = TextWith(name, values);
        for (size_t i = 0; i < values.size(); ++i) {
            if (i != before.size()) values[i].Free();
        }
        return text;
    };
    EXPECT_EQ(withArray("string_join_ext", {", "}, {}), "a, b, c, d");
    EXPECT_EQ(withArray("string_concat_ext", {}, {}), "abcd");
    // The numbers after the array are a zero-based offset and a count: offset 1 with count 2 takes
    // "b" and "c". A negative offset counts from the end, a negative count gives an empty text,
    // and a count past the end is cut.
    EXPECT_EQ(withArray("string_concat_ext", {}, {1, 2}), "bc");
    EXPECT_EQ(withArray("string_concat_ext", {}, {-1}), "d");
    EXPECT_EQ(withArray("string_concat_ext", {}, {2, -1}), "");
    EXPECT_EQ(withArray("string_concat_ext", {}, {3, 100}), "d");
    array.Free();

    // Arguments are numbered from 0 in the message, so the 5 in second place is argument 1.
    EXPECT_EQ(Error("string_join_ext", {",", 5}), "string_join_ext :: argument 1 is not an array");
}

TEST_F(StringFunctionsTest, StringOfValuesAndPlaceholders)
{
    EXPECT_EQ(Text("string", {5}), "5");
    EXPECT_EQ(Text("string", {0.5}), "0.50");
    EXPECT_EQ(Text("string", {"h\xc3\xa9llo"}), "h\xc3\xa9llo");
    EXPECT_EQ(Text("string", {"{0}-{1}-{0}", "a", 2}), "a-2-a");
    EXPECT_EQ(Text("string", {"v={0}", 0.5}), "v=0.50");
    // Placeholders naming no argument, or too large for an int, stay as they are.
    EXPECT_EQ(Text("string", {"{2}{x}{99999999999}{}{-1}{", 1}), "{2}{x}{99999999999}{}{-1}{");
    // A value's text is inserted once, never read as a format again.
    EXPECT_EQ(Text("string", {"{0}{1}", "{1}", "z"}), "{1}z");
    EXPECT_EQ(Error("string"), "string() - wrong number of arguments");
}

// A reference's text is made apart from other values' (instance ids are
// struct keys): it must read exactly as the text form of the value does.
TEST_F(StringFunctionsTest, StringOfReferencesIsTheirTextForm)
{
    struct Case {
        int32_t type;
        int32_t index;
        const char* text;
    };
    // The rows take in the lowest index, a negative index on a named type, and a type number that
    // has no name and must read as "unknown".
    const Case cases[] = {
        {REFTYPE_INSTANCE, 100001, "ref instance 100001"},
        {REFTYPE_INSTANCE, INT32_MIN, "ref instance -2147483648"},
        {RefType_FromName("sprite"), 3, "ref sprite 3"},
        {RefType_FromName("ds_map"), -1, "ref ds_map -1"},
        {0x7654321, 12, "ref unknown 12"},
    };
    for (const Case& c : cases) {
        std::vector<RValue> values(1);
        values[0].kind = KIND_REF;
        values[0].flags = 0;
        // The type fills the high 32 bits and the index the low 32. The index goes through
        // uint32_t first: widened with its sign, -1 would set the high bits too and wipe out the
        // type.
        values[0].v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(c.type)) << 32) |
                                             static_cast<uint32_t>(c.index));
        const RValue& r = CallValues("string", values);
        // Stops the test on a wrong kind, since the next lines read through pStr.
        ASSERT_EQ(r.Kind(), KIND_STRING) << c.text;
        EXPECT_EQ(std::string(r.pStr->text, static_cast<size_t>(r.pStr->Length())), c.text);
        EXPECT_EQ(std::strlen(r.pStr->text), std::strlen(c.text)) << "the text ends where its length says";
        EXPECT_EQ(RValue_TextOf(&values[0]), c.text);
    }
}

// The texts of instance references are handed out again for the same id:
// every text stays its own id's while other ids take the same place, and a
// text given out earlier outlives the place being taken by another.
TEST_F(StringFunctionsTest, StringOfInstancesGivenAgainReadsAsTheTextForm)
{
    RunnerState_MarkMainThread();
    const auto ref = [](int32_t id) {
        RValue v{};
        v.kind = KIND_REF;
        v.v64 = static_cast<int64_t>((static_cast<uint64_t>(REFTYPE_INSTANCE) << 32) | static_cast<uint32_t>(id));
        return v;
    };
    // Ids 4096 apart share a place; each is asked for twice in turn, and a
    // reference of another kind with the same index in between.
    const int32_t ids[] = {100001, 100001, 104097, 100001, 108193, 104097, 100002, 0, -5, 100001};
    // Each text is kept until the end, so one whose place has since gone to another id can still
    // be compared.
    std::vector<RValue> made;
    for (int32_t id : ids) {
        RValue out{};
        RValue_MakeRefText(&out, ref(id).v64);
        made.push_back(out);
        RValue map{};
        // The mask keeps the index non-negative, so or-ing it in can't disturb the type in the
        // high half; -5, for example, becomes 65531.
        RValue_MakeRefText(&map, (static_cast<int64_t>(RefType_FromName("ds_map")) << 32) | (id & 0xFFFF));
        EXPECT_EQ(std::string(map.pStr->text), "ref ds_map " + std::to_string(id & 0xFFFF));
        map.Free();
    }
    // The comparison waits until all ids have been asked for. A text overwritten in place by a
    // later id would read as that other id here.
    for (size_t i = 0; i < made.size(); ++i) {
        const RValue r = ref(ids[i]);
        ASSERT_EQ(made[i].Kind(), KIND_STRING);
        EXPECT_EQ(std::string(made[i].pStr->text), RValue_TextOf(&r)) << "made " << i;
        EXPECT_EQ(made[i].pStr->Length(), static_cast<int32_t>(std::strlen(made[i].pStr->text)));
        std::vector<RValue> values{r};
        const RValue& builtin = CallValues("string", values);
        EXPECT_EQ(std::string(builtin.pStr->text), std::string(made[i].pStr->text)) << "the built-in agrees";
    }
    // Entries 0 and 1 ask for 100001 back to back, with just the ds_map text made in between, so
    // they must share one string. Both are freed below, which means each needs its own reference
    // to it.
    EXPECT_EQ(made[0].pStr, made[1].pStr) << "the same id again is the same text";
    for (RValue& v : made) v.Free();
}

TEST_F(StringFunctionsTest, StringBuiltinCalledDirectlyNamesItselfInErrors)
{
    RValue result = RuntimeTest::Undefined();
    const std::string message =
        RuntimeTest::ErrorOf([&] { CallStringBuiltin(nullptr, nullptr, &result, 0, nullptr); });
    EXPECT_EQ(message, "@@string@@() - wrong number of arguments");
    RValue value = RuntimeTest::Real(3);
    RValue* args[] = {&value};
    CallStringBuiltin(nullptr, nullptr, &result, 1, args);
    ASSERT_EQ(result.Kind(), KIND_STRING);
    EXPECT_STREQ(result.pStr->text, "3");
    result.Free();
}

TEST_F(StringFunctionsTest, FormatWidthsAndDecimals)
{
    // A total of 5 with 2 decimals pads to 5 + 2 + 1 = 8 characters, which gives four spaces
    // before "3.14". Negative places act as 0, a number wider than its width is not cut, and 2.5
    // without decimals rounds to the even 2.
    struct Case {
        double value, total, decimals;
        const char* expected;
    };
    // Checked against Python's "%*.*f" with width total, or total + decimals + 1.
    const Case cases[] = {
        {3.14159, 5, 2, "    3.14"}, {42, 4, 0, "  42"}, {-1.5, 0, 1, "-1.5"},
        {2.5, 0, 0, "2"},            {1, -3, -2, "1"},   {1234567, 2, 0, "1234567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text("string_format", {c.value, c.total, c.decimals}), c.expected) << c.value;
    }
    EXPECT_EQ(Text("string_format", {"text", 9, 2}), "text");
    // Wild places are cut to 1024 rather than asking for gigabytes.
    EXPECT_EQ(Text("string_format", {1, 1e12, 0}).size(), 1024u);
    // The digit, the point and 1024 decimals make 1026 characters, one more than the padded width
    // of 1025.
    EXPECT_EQ(Text("string_format", {1, 0, 1e9}).size(), 1026u);
}

TEST_F(StringFunctionsTest, TrimRemovesTheListedWhiteSpaceAndListedPrefixes)
{
    // The ends hold a no-break space, a tab, an ideographic space and a byte order mark beside
    // plain spaces; the space between the letters must survive.
    EXPECT_EQ(Text("string_trim", {"\xc2\xa0\t x y \xe3\x80\x80\xef\xbb\xbf"}), "x y");
    EXPECT_EQ(Text("string_trim", {"\xe2\x80\x8b\xe2\x80\x8b"}), "");
    EXPECT_EQ(Text("string_trim", {"\xc3\xa9 "}), "\xc3\xa9") << "a multi-byte last letter is kept whole";
    EXPECT_EQ(Text("string_trim_start", {"  ab "}), "ab ");
    EXPECT_EQ(Text("string_trim_start", {12}), "12");

    RValue list = Split("x,ab", ",");
    // Passes the list as second argument and frees just the text it made. The list is captured by
    // reference, so the calls after it is replaced below use the new one.
    auto trimStart = [&](const char* text) {
        std::vector<RValue> values{Value(text).Make(), list};
        const std::string out = TextWith("string_trim_start", values);
        values[0].Free();
        return out;
    };
    // Entries are removed again and again in whatever order they come: x, x, ab, x, until "q"
    // matches none of them.
    EXPECT_EQ(trimStart("xxabxq"), "q");
    EXPECT_EQ(trimStart("qx"), "qx");
    list.Free();
    // An empty entry matches everywhere; it must not trim forever.
    list = Split(",q", ",");
    EXPECT_EQ(trimStart("qqa"), "a");
    list.Free();
}

TEST_F(StringFunctionsTest, CharactersAndCodes)
{
    EXPECT_EQ(Text("chr", {0}), "");
    EXPECT_EQ(Text("chr", {65}), "A");
    EXPECT_EQ(Text("chr", {0x20AC}), "\xe2\x82\xac");
    EXPECT_EQ(Text("chr", {0x1F600}), "\xf0\x9f\x98\x80");
    // Below zero, the first surrogate (0xD800), one past the last code point (0x10FFFF), and a
    // value no integer type holds: each gives the replacement character U+FFFD.
    for (double bad : {-1.0, 55296.0, 1114112.0, 1e300}) {
        EXPECT_EQ(Text("chr", {bad}), "\xef\xbf\xbd") << bad;
    }
    EXPECT_EQ(Number("ord", {"\xe2\x82\xac" "uro"}), 0x20AC);
    EXPECT_EQ(Number("ord", {""}), 0);
    EXPECT_EQ(Number("ord", {5}), 53) << "a number is read as its text";
    EXPECT_EQ(Number("ord", {"\x80" "a"}), 0xFFFD);
    EXPECT_EQ(Number("string_byte_length", {"h\xc3\xa9llo"}), 6);
    // A number has no byte length here, although ord above reads it as its text.
    EXPECT_EQ(Number("string_byte_length", {123}), 0);
    EXPECT_EQ(Text("string_digits", {"a1b2\xc3\xa9" "3"}), "123");
    // Only the ASCII letters change; the accented capital keeps its bytes.
    EXPECT_EQ(Text("string_lower", {"\xc3\x80" "BC"}), "\xc3\x80" "bc");
}

// Kept outside the test because Collect is a plain function and can't capture a local. It must be
// cleared before each use.
std::vector<std::string> Visited;
RValue* Collect(CInstance*, CInstance*, RValue* result, int argc, RValue** args)
{
    EXPECT_EQ(argc, 2);
    // The EXPECT above records a wrong count but does not stop, so this guard keeps args from
    // being read past its end.
    if (argc == 2) {
        Visited.push_back(std::string(args[0]->pStr->text) + "@" + std::to_string(static_cast<int>(args[1]->val)));
    }
    return result;
}

TEST_F(StringFunctionsTest, ForeachCallsOncePerCharacterInOrder)
{
    std::vector<RValue> values{Value("a\xc3\xa9\xf0\x9f\x98\x80").Make(), RuntimeTest::Undefined()};
    MakeMethod(&values[1], Collect, nullptr);
    Visited.clear();
    CallValues("string_foreach", values);
    // The position counts characters from 1, so the two-byte and four-byte characters each advance
    // it by one.
    EXPECT_EQ(Visited, (std::vector<std::string>{"a@1", "\xc3\xa9@2", "\xf0\x9f\x98\x80@3"}));
    values[0].Free();
}

TEST(UTF8, LengthDecodeAndWriterAgree)
{
    // Every decode step consumes exactly one counted character, so a buffer
    // of UTF8_Length code points is filled exactly.
    for (const char* text : {"h\xc3\xa9llo", "\x80\x80" "ab", "\xe2\x82x", "\xc3\xa9\xa9z", "\xf4\x90\x80\x80", ""}) {
        size_t decoded = 0;
        // The loop ends only if each step moves the cursor, even on ill-formed bytes, and does not
        // step over the terminating zero.
        for (const char* cursor = text; *cursor != '\0'; ++decoded) UTF8_DecodeChar(&cursor);
        EXPECT_EQ(decoded, UTF8_Length(text)) << text;
    }
    // An overlong form of "/" and, below, an encoded surrogate (U+D800): both have the shape of
    // UTF-8 sequences but must not decode to those values.
    const char* overlong = "\xc0\xaf";
    EXPECT_EQ(UTF8_DecodeChar(&overlong), kUTF8_Replacement);
    const char* surrogate = "\xed\xa0\x80";
    EXPECT_EQ(UTF8_DecodeChar(&surrogate), kUTF8_Replacement);

    char bytes[4];
    // The first four are the largest code points that fit one, two, three and four bytes; the last
    // three are no valid characters and must come back as the replacement.
    for (uint32_t cp : {0x7Fu, 0x7FFu, 0xFFFFu, 0x10FFFFu, 0x110000u, 0xDFFFu, 0xFFFFFFFFu}) {
        UTF8Writer writer{bytes};
        writer.PutChar(cp);
        const auto n = static_cast<size_t>(writer.cursor - bytes);
        ASSERT_LE(n, 4u);
        // The buffer has no terminating zero; the copy gives the decoder one to stop at.
        std::string written(bytes, n);
        const char* cursor = written.c_str();
        const uint32_t back = UTF8_DecodeChar(&cursor);
        EXPECT_EQ(back, cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) ? cp : kUTF8_Replacement) << cp;
    }
}

} // namespace
