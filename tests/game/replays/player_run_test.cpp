// The player's recorded run: walk, jumps, a float, punches, a ground pound
// and a fall into the pit of rm_player_run, keys only. Played back headless
// three times, each run gives the committed per-frame checksum of the
// player's x, y, speeds, state name and the camera position, and the
// committed end state.
//
// To make the recording again (after a change to the player that the run
// should show, never to hide a drift):
//   tests/game/replays/record_run.sh player_run [build folder, default build-asan]
// It records player_run.keys into player_run.rec (and .rec.seed), plays it
// back once, and writes player_run.checksums, player_run.trace (the state
// lines the checksums are taken of, for reading a drift) and player_run.end
// beside it when the playback repeats the recording run.

#include <gtest/gtest.h>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace player_run {

constexpr const char* kRun = "player_run";
constexpr const char* kRoom = "rm_player_run";

class PlayerRunReplay : public ReplayGame {};

TEST_F(PlayerRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(PlayerRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(PlayerRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

} // namespace player_run

} // namespace replay_test
