// The pause menu in the first level, recorded: the page opened, the
// highlight moved, the settings page opened and left, "restart" confirmed;
// the page again, the highlight wrapped onto "exit", "exit" confirmed; keys
// only. Played back headless three times, each run gives the committed
// per-frame checksum of the room, the player, the camera, the level, the
// HUD's texts, the menu stack and the shown page's highlight, lockout and
// focus, and the committed end state.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh pause_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace pause_run {

constexpr const char* kRun = "pause_run";
constexpr const char* kRoom = "rm_title";

class PauseRunReplay : public ReplayGame {};

TEST_F(PauseRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Menu);
}

TEST(PauseRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(PauseRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Menu);
}

} // namespace pause_run

} // namespace replay_test
