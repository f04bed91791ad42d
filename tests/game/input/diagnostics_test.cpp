// The library's trace and error texts, its two string tests and its version
// comparison, called as the rest of the library calls them.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

class InputDiagnosticsTest : public InputFixture {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the calls below are made
    // on a started game.
    void SetUp() override { ASSERT_TRUE(StartGame()); }
};

TEST_F(InputDiagnosticsTest, TraceLinesJoinTheirArgumentsAfterThePrefix)
{
    // Drops what start-up printed, since the comparison below is exact over the whole output.
    ClearOutput();
    Call("__InputTrace", {Str("Steamworks extension unavailable")});
    Call("__InputTrace");
    // The pieces join with no separator. The whole number 8 prints without decimals, while 0.5
    // prints with two, as 0.50.
    Call("__InputTrace", {Str("Initializing "), Value(8), Str(" plug-in(s)"), Value(0.5)});
    EXPECT_EQ(Output(), "Input: Steamworks extension unavailable\nInput: \nInput: Initializing 8 plug-in(s)0.50\n");
}

TEST_F(InputDiagnosticsTest, TheLibraryErrorFramesItsMessage)
{
    EXPECT_EQ(ErrorOf("__InputError", {Str("Cannot use priority 0 for plug-ins (reserved for internal code)")}),
              " \nInput 10.2.2:\nCannot use priority 0 for plug-ins (reserved for internal code)\n ");
    EXPECT_EQ(ErrorOf("__InputError", {Str("Field "), Value(3), Str(" unhandled")}), " \nInput 10.2.2:\nField 3 unhandled\n ");
}

struct StringCase {
    const char* function;
    std::vector<Value> args;
    bool expected;
};

TEST_F(InputDiagnosticsTest, StringTestsSearchTheFirstArgumentForTheOthers)
{
    // One hit among the later arguments is enough: "abc" contains "bc" though not "x". With no
    // later argument the answer is false, but an empty one counts as contained. Matching wants the
    // entire text in the same case, and a number matches by its text, 5 as "5".
    const StringCase cases[] = {
        {"__InputStringContains", {Str("AMD Custom GPU 0"), Str("GPU")}, true},
        {"__InputStringContains", {Str("GPU"), Str("AMD Custom GPU 0")}, false},
        {"__InputStringContains", {Str("abc")}, false},
        {"__InputStringContains", {Str("abc"), Str("")}, true},
        {"__InputStringContains", {Str("abc"), Str("x"), Str("bc")}, true},
        {"__InputStringMatches", {Str("abc")}, false},
        {"__InputStringMatches", {Str("5"), Value(5)}, true},
        {"__InputStringMatches", {Str("abc"), Str("ab"), Str("abc")}, true},
        {"__InputStringMatches", {Str("abc"), Str("ABC")}, false},
    };
    for (const StringCase& c : cases) {
        EXPECT_EQ(Call(c.function, c.args).Truth(), c.expected) << c.function << "(" << Text(c.args[0]) << ", ...)";
    }
    EXPECT_FALSE(Call("__InputOnLumoraNQMobile").Truth());
}

struct VersionCase {
    const char* required;
    const char* available;
    bool satisfied;
};

TEST_F(InputDiagnosticsTest, AVersionSatisfiesTheSameMajorWithAMinorAtLeastTheRequired)
{
    // Characters other than digits and dots drop out, so "1-2.3" reads as 12.3. An empty or absent
    // part counts as 0, and a third part has no say: 10.2.9 is met by 10.2.0. Parts compare as
    // numbers, so 2.9 does not meet 2.10, which a text comparison would let through.
    const VersionCase cases[] = {
        {"10.0", "10.2.2", true},  {"10.3", "10.2.2", false}, {"9.0", "10.2.2", false}, {"11.0", "10.2.2", false},
        {"10.2.9", "10.2.0", true}, {"10", "10.0", true},      {"", "0.0", true},       {"10.", "10.0", true},
        {"1..2", "1.0", true},      {"v10.2", "10.2", true},   {"1-2.3", "12.3", true}, {"10.2-beta", "10.2", true},
        {"no digits", "0", true},   {"2.10", "2.9", false},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(Call("__InputCompareVersions", {Str(c.required), Str(c.available)}).Truth(), c.satisfied)
            << "required " << c.required << ", available " << c.available;
    }
    // Numbers are compared in their text form.
    EXPECT_TRUE(Call("__InputCompareVersions", {Value(10), Str("10.2.2")}).Truth());
}

} // namespace
