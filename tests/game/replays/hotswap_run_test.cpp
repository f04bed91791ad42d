// The first playable slice with its level played on a controller: the
// title's presses on the keyboard as the keyboard run makes them, then,
// from the first press of the level on, the same presses on an SDL virtual
// controller (arrows on the d-pad, z and x on the south and west face
// buttons). Hot swapping hands player 0 the controller at its first press,
// and the run gives the keyboard run's committed per-frame checksums (the
// player, the camera, the level's counters and crabs, the HUD's texts) and
// end state: a pad plays the level exactly as the keys do.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace hotswap_run {

// The slice run's first press in the level: "right" goes down here.
constexpr int64_t kFirstLevelPress = 678;

class HotswapRun : public ReplayGame {};

TEST_F(HotswapRun, TheSliceLevelOnAControllerGivesTheKeyboardRunsChecksums)
{
    const int64_t padFrame = ExpectPadRunGivesCommittedRun("slice_run", "rm_title", RunWatch::Slice, kFirstLevelPress);
    // Hot swap hands over the controller in the frame that first sees its
    // press: the one in which the keyboard run's player starts to walk.
    int64_t firstStep = -1;
    for (const std::string& line : SplitLines(ReadText(CommittedRunFile("slice_run", ".trace")))) {
        const int64_t frame = std::stoll(line);
        if (frame > kFirstLevelPress && line.find(" hspd 0 ") == std::string::npos) {
            firstStep = frame;
            break;
        }
    }
    ASSERT_GT(firstStep, kFirstLevelPress);
    EXPECT_EQ(padFrame, firstStep);
}

} // namespace hotswap_run

} // namespace replay_test
