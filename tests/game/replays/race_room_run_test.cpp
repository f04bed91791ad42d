// The world 1 race room as it ships (rm_w1_b1_00), the whole way, keys only,
// against the room's own rival playing its shipped take: the player crosses
// the start line, and the punch that sends the first crab into the second
// lands on the rival too, which runs level with the player on the same
// route: it is knocked back once and races on behind. The player crosses
// both gates and the finish first, hops onto the sunk podium, touches the
// trophy and punches it off; the podium and the crowd rise, the race camera
// holds the shot, the wipe leaves for the level-complete room, where the
// results screen shows the win and its menu takes the player to the level
// select. Played back headless three times from one seed, each run gives
// the committed per-frame checksum, which covers the race's own variables
// (RaceRunWatch), and the committed end state and save file: one cartridge
// more, the race's level completed, and "ACH_RACE_1" granted through the
// Steam stand-in.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh race_room_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"
#include "tests/game/replays/RaceRunWatch.h"

namespace replay_test {

namespace race_room_run {

constexpr const char* kRun = "race_room_run";

class RaceRoomRunReplay : public RaceRunGame {};

TEST_F(RaceRoomRunReplay, ThreePlaybacksGiveTheCommittedChecksumsEndStateAndSave)
{
    ExpectCommittedRun(kRun, kRaceRoom, RunWatch::Player);
    ASSERT_EQ(LastPlaybacks().size(), 3u);
    for (const RunResult& run : LastPlaybacks()) {
        EXPECT_TRUE(LogsAchievement(run.output, "ACH_RACE_1")) << "the race's achievement, through the stand-in";
    }
}

// What the committed run shows, frame by frame: the story above, in order.
TEST(RaceRoomRunRecording, WinsTheRaceCelebratesAndLeavesForTheLevelSelect)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
    const std::vector<TraceLine> trace = CommittedTrace(kRun);
    ASSERT_FALSE(trace.empty());

    std::vector<std::string> rooms;
    int launches = 0, finished_at = -1, rival_done_at = -1, punched_at = -1, wipe_at = -1;
    bool flying = false, podium_up = false, crowd_up = false, shot = false, select_confirmed = false;
    std::string first, won;
    double carts_before = -1, carts_after = -1;
    for (size_t f = 0; f < trace.size(); ++f) {
        const TraceLine& line = trace[f];
        const std::string room = RaceRoomOf(line);
        if (!room.empty() && (rooms.empty() || rooms.back() != room)) rooms.push_back(room);
        if (room == kRaceRoom) {
            const bool fly = RaceWord(line, "rival", "fly") != "0";
            if (fly && !flying) ++launches;
            flying = fly;
            if (rival_done_at < 0 && RaceWord(line, "rival", "done") == "true") rival_done_at = static_cast<int>(f);
            if (finished_at < 0 && RaceWord(line, "finish", "timr") != "0") {
                finished_at = static_cast<int>(f);
                first = RaceWord(line, "finish", "first");
                won = RaceWord(line, "finish", "won");
            }
            if (punched_at < 0 && RaceWord(line, "trophy", "state") == "4") punched_at = static_cast<int>(f);
            podium_up = podium_up || RaceWord(line, "podium", "sink") == "0";
            const std::vector<double> rise = CrowdRise(line);
            crowd_up = crowd_up || (rise.size() == 7 && *std::min_element(rise.begin(), rise.end()) > 60);
            shot = shot || RaceWord(line, "cam", "on") == "true";
            if (wipe_at < 0 && RaceWord(line, "finish", "timr") == "-1") wipe_at = static_cast<int>(f);
            const double carts = std::atof(RaceWord(line, "level", "carts").c_str());
            if (finished_at < 0) carts_before = carts;
            carts_after = carts;
        }
        if (room == "rm_lvl_clear" && RaceWord(line, "clear", "picked") == "true") {
            select_confirmed = RaceWord(line, "clear", "sel") == "1";
        }
    }
    EXPECT_EQ(rooms, (std::vector<std::string>{"rm_boot", "rm_title", kRaceRoom, "rm_lvl_clear", "rm_lvl_select"}));
    EXPECT_EQ(launches, 1) << "the rival is punched once";
    ASSERT_GE(finished_at, 0);
    EXPECT_EQ(first, "tumbo");
    EXPECT_EQ(won, "true");
    EXPECT_GT(rival_done_at, finished_at) << "the rival reaches the end of its take after the player's finish";
    EXPECT_GT(punched_at, finished_at) << "the trophy punched off the podium";
    EXPECT_TRUE(podium_up);
    EXPECT_TRUE(crowd_up);
    EXPECT_TRUE(shot) << "the race camera takes its shot";
    EXPECT_GT(wipe_at, punched_at);
    EXPECT_EQ(carts_before, 0);
    EXPECT_EQ(carts_after, 1) << "the race's cartridge joins the level's";
    EXPECT_TRUE(select_confirmed) << "the results menu's level select taken";

    EXPECT_EQ(config_test::RunPython({LH_REPLAYS "/race_run_save.py", CommittedRunFile(kRun, ".save")}),
              "total_game_carts 1\nrm_w1_l1 completed true carts 1100/4048/448\n")
        << "the slot's cartridge total one up from the fresh save's 0, the level completed with the finish's cartridge";
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(RaceRoomRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRaceRoom, RunWatch::Player);
}

} // namespace race_room_run

} // namespace replay_test
