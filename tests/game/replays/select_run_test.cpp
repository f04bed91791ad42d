// The level select, recorded: from the title's menu ("play") into the level
// select, a step right and back left on the television, the first level
// entered, and a short walk in it; keys only. Played back headless three
// times, each run gives the committed per-frame checksum of the room, the
// player, the camera, the television's angle, state and shown level and the
// save's cursor, and the committed end state.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh select_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace select_run {

constexpr const char* kRun = "select_run";
constexpr const char* kRoom = "rm_title";

class SelectRunReplay : public ReplayGame {};

TEST_F(SelectRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Select);
}

TEST(SelectRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(SelectRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Select);
}

} // namespace select_run

} // namespace replay_test
