#include <gtest/gtest.h>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace cannon_run {

constexpr const char* kRun = "cannon_run";
constexpr const char* kRoom = "rm_run_cannon";

class CannonRunReplay : public ReplayGame {};

TEST_F(CannonRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Cannon);
}

TEST(CannonRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(CannonRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Cannon);
}

} // namespace cannon_run

} // namespace replay_test
