// The first playable slice, recorded: from the title's menu ("play") into
// the first level, where the player runs and jumps with the camera
// following, collects onions, punches a crab and cashes out the combo; keys
// only. Played back headless three times, each run gives the committed
// per-frame checksum of the room, the player, the camera, the level's onion
// counters, every crab's place and state and the HUD's texts (the timer's
// aside), and the committed end state.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh slice_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace slice_run {

constexpr const char* kRun = "slice_run";
constexpr const char* kRoom = "rm_title";

class SliceRunReplay : public ReplayGame {};

TEST_F(SliceRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Slice);
}

TEST(SliceRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(SliceRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Slice);
}

} // namespace slice_run

} // namespace replay_test
