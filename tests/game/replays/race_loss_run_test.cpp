// The world 1 race room as it ships (rm_w1_b1_00) lost to its rival, keys
// only: the player stops past the start line while the rival, playing its
// shipped take, runs on, then takes the whole-room run's route a hundred
// frames behind it. The rival crosses the finish first, hops onto the
// podium within its 30 steps and bumps the trophy off; the player crosses
// later and has lost: no cartridge, no rain; after the loss's wait the wipe
// leaves for the level-complete room, where the results screen shows the
// rival's win ("velocity_wins") and plays its saxophone lick. Played back
// headless three times from one seed, each run gives the committed
// per-frame checksum (RaceRunWatch) and end state and save file; the
// race's level is not completed and no achievement is granted.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh race_loss_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"
#include "tests/game/replays/RaceRunWatch.h"

namespace replay_test {

namespace race_loss_run {

constexpr const char* kRun = "race_loss_run";

class RaceLossRunReplay : public RaceRunGame {};

TEST_F(RaceLossRunReplay, ThreePlaybacksGiveTheCommittedChecksumsEndStateAndSave)
{
    ExpectCommittedRun(kRun, kRaceRoom, RunWatch::Player);
    ASSERT_EQ(LastPlaybacks().size(), 3u);
    for (const RunResult& run : LastPlaybacks()) {
        EXPECT_FALSE(LogsAchievement(run.output, "ACH_RACE_1")) << "a lost race grants nothing";
    }
}

// What the committed run shows, frame by frame: the story above, in order.
TEST(RaceLossRunRecording, TheRivalWinsHopsOntoThePodiumBumpsTheTrophyAndPlaysItsLick)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
    const std::vector<TraceLine> trace = CommittedTrace(kRun);
    ASSERT_FALSE(trace.empty());

    int rival_done_at = -1, hopped_at = -1, bumped_at = -1, crossed_at = -1, results_at = -1, licks_at = -1;
    int launches = 0;
    bool flying = false, rained = false;
    std::string first, won, shown_won;
    double carts = -1;
    for (size_t f = 0; f < trace.size(); ++f) {
        const TraceLine& line = trace[f];
        const int at = static_cast<int>(f);
        const std::string room = RaceRoomOf(line);
        if (room == kRaceRoom) {
            const bool fly = RaceWord(line, "rival", "fly") != "0";
            if (fly && !flying) ++launches;
            flying = fly;
            if (rival_done_at < 0 && RaceWord(line, "rival", "done") == "true") rival_done_at = at;
            if (hopped_at < 0 && RaceWord(line, "rival", "hop") == "30") hopped_at = at;
            if (bumped_at < 0 && RaceWord(line, "trophy", "state") == "2") bumped_at = at;
            if (crossed_at < 0 && RaceWord(line, "finish", "timr") != "0") {
                crossed_at = at;
                first = RaceWord(line, "finish", "first");
                won = RaceWord(line, "finish", "won");
            }
            rained = rained || (RaceWord(line, "finish", "rain") != "0" && RaceWord(line, "finish", "rain") != "");
            carts = std::atof(RaceWord(line, "level", "carts").c_str());
        }
        if (room == "rm_lvl_clear") {
            if (results_at < 0) results_at = at;
            shown_won = RaceWord(line, "clear", "won");
            if (licks_at < 0 && std::atof(RaceWord(line, "clear", "sax_lk").c_str()) >= 0) licks_at = at;
        }
    }
    EXPECT_EQ(launches, 0) << "the rival races untouched";
    ASSERT_GE(rival_done_at, 0);
    EXPECT_GT(hopped_at, rival_done_at) << "the rival's hop onto the podium";
    EXPECT_LE(hopped_at - rival_done_at, 31) << "within its 30 steps";
    EXPECT_GE(bumped_at, hopped_at) << "the trophy bumped off at the hop's end";
    EXPECT_GT(crossed_at, bumped_at) << "the player crosses after it all";
    EXPECT_EQ(first, "shadow");
    EXPECT_EQ(won, "false");
    EXPECT_FALSE(rained) << "no confetti for a loss";
    EXPECT_EQ(carts, 0) << "no cartridge";
    EXPECT_EQ(shown_won, "false") << "the results screen shows the rival's win, its velocity_wins title";
    ASSERT_GE(results_at, 0);
    EXPECT_GT(licks_at, 0) << "the results screen plays the rival's lick";
    EXPECT_GE(licks_at - results_at, 60) << "no lick before the screen's first 60 steps";

    EXPECT_EQ(config_test::RunPython({LH_REPLAYS "/race_run_save.py", CommittedRunFile(kRun, ".save")}),
              "total_game_carts 0\n")
        << "no cartridge and no level completed";
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(RaceLossRunReplay, DISABLED_Record)
{
    KeepRecordingCompressed();
    RecordCommittedRun(kRun, kRaceRoom, RunWatch::Player);
}

} // namespace race_loss_run

} // namespace replay_test
