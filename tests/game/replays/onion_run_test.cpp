// The level's recorded run: onions collected on the ground and in a jump, a
// crab punched, a fall into the pit of rm_onion_run and the respawn that
// brings the placed onions and the crab back, keys only. Played back
// headless three times, each run gives the committed per-frame checksum of
// the player's position, speeds and state, the camera, the level's onion
// counters and every crab's place and state, and the committed end state.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh onion_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace onion_run {

constexpr const char* kRun = "onion_run";
constexpr const char* kRoom = "rm_onion_run";

class OnionRunReplay : public ReplayGame {};

TEST_F(OnionRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Level);
}

TEST(OnionRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(OnionRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Level);
}

} // namespace onion_run

} // namespace replay_test
