// The settings and key-binding menus from the title, recorded: the settings
// menu opened, the music volume raised, the language changed, the
// key-binding menu opened, "jump" rebound to the X key, both menus left, and
// "play" taken on the title's menu; keys only. Played back headless three
// times, each run gives the committed per-frame checksums, end state and
// save file, and python3 finds the rebinding in that save file.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh keybind_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include "tests/game/config/ConfigGame.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace keybind_run {

constexpr const char* kRun = "keybind_run";
constexpr const char* kRoom = "rm_title";

class KeybindRunReplay : public ReplayGame {};

TEST_F(KeybindRunReplay, ThreePlaybacksGiveTheCommittedChecksumsEndStateAndSaveFile)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Menu);
    EXPECT_EQ(config_test::RunPython({LH_REPLAYS "/keybind_run_save.py", CommittedRunFile(kRun, ".save")}),
              "jump 88,32\naccept 88,32,13\naction 90\nlanguage de\nmusic 1.10\n");
}

TEST(KeybindRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(KeybindRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Menu);
}

} // namespace keybind_run

} // namespace replay_test
