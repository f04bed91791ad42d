// The key script a recording is made from: what a line means, and the
// faults that would otherwise record a run other than the one written.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace {

// Frames may repeat but not fall: both changes at frame 10 are kept, in the order of their lines.
TEST(ReplayKeyScript, ReadsKeyChangesInOrderUpToTheEnd)
{
    KeyScript script;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse("# a comment line\n"
                                "10 right down   # walk\n"
                                "\n"
                                "10 z down\n"
                                "12 z up\n"
                                "40 end\n",
                                &script, &error))
        << error;
    // Fatal on a mismatch, because the checks below index up to changes[2]. The comment line, the
    // blank line and the end line add no change, so six lines give three.
    ASSERT_EQ(script.changes.size(), 3u);
    EXPECT_EQ(script.changes[0].frame, 10);
    // Key names become numeric codes: "right" reads as 39, and "z" below as 90.
    EXPECT_EQ(script.changes[0].key, 39);
    EXPECT_TRUE(script.changes[0].down);
    EXPECT_EQ(script.changes[1].key, 90);
    EXPECT_EQ(script.changes[2].frame, 12);
    EXPECT_FALSE(script.changes[2].down);
    EXPECT_EQ(script.end, 40);
}

TEST(ReplayKeyScript, RefusesWhatWouldRecordAnotherRun)
{
    // The error is compared whole, so rewording a parser message means changing it here too. Lines
    // count from 1; a missing end belongs to no line, so its message names none.
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"5 right down\n", "the script has no end"},
        {"5 enter down\n9 end\n", "line 1: no key \"enter\""},
        {"5 right held\n9 end\n", "line 1: a key goes \"down\" or \"up\""},
        {"5 right\n9 end\n", "line 1: a key goes \"down\" or \"up\""},
        {"5 right down up\n9 end\n", "line 1: a key goes \"down\" or \"up\""},
        {"8 x down\n5 x up\n9 end\n", "line 2: frame 5 comes before frame 8"},
        {"-1 x down\n9 end\n", "line 1: \"-1\" is not a frame"},
        {"5x x down\n9 end\n", "line 1: \"5x\" is not a frame"},
        {"9 end\n10 x down\n", "line 2: nothing may follow the end"},
        {"9 end now\n", "line 1: the end takes nothing more"},
    };
    // Script and error are fresh for each case, and the checks are non-fatal, so one failing case
    // neither affects nor hides the next.
    for (const Case& c : cases) {
        KeyScript script;
        std::string error;
        EXPECT_FALSE(KeyScript_Parse(c.text, &script, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace

} // namespace replay_test
