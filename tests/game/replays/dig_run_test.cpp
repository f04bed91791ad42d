// The dig room's recorded run: a ground pound into a hole and a dig out
// through another, a punch into a hole in a wall's side, the automatic dig
// from an autohole along a node path past an autodigger, and the dig down
// an exit opening along its path to the room exit, which leads into the
// run's second room; keys only. Played back headless three times, each run
// gives the committed per-frame checksum and end state.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh dig_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace dig_run {

constexpr const char* kRun = "dig_run";
constexpr const char* kRoom = "rm_run_dig";

class DigRunReplay : public ReplayGame {};

TEST_F(DigRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(DigRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(DigRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

} // namespace dig_run

} // namespace replay_test
