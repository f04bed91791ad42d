// The way through the bonus minigame as a recorded run, keys only: in
// rm_run_minigame the player takes the three onions, the cage comes down
// and one punch breaks it; the outro fades to the punching-bag room, where
// the figure walks in, a press stops the meter, the tally counts up, the
// geyser rises through the onion blocks and the onions multiply; then the
// scene fades to the level-complete room, whose rows the held action button
// hurries through, and the screen fades to the level select, where the run
// ends once the television's static is over. Played back headless three
// times from one seed, each run gives the committed per-frame checksum,
// which covers the controller's phase, meter `t`, tally and combo
// multiplier, the level's onion count, the camera width, the television's
// static and the room, and the committed end state.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh minigame_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace minigame_run {

constexpr const char* kRun = "minigame_run";
constexpr const char* kRoom = "rm_run_minigame";

kit::Var data_v{"data"}, onions_v{"onions"}, cam_w_v{"cam_w"};

class MinigameRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Scene(between); });
    }

    // "minigame", the room, the level's onions and the camera width, the
    // television's static in the level select, then, while the controller
    // is there, its phase, meter, tally and multiplier.
    std::string Scene(const char* between)
    {
        std::string text = "minigame";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        add("room", CurrentRoomName());
        CInstance* manager = Manager();
        if (manager == nullptr) return text;
        double onions = 0, cam_w = 0;
        RunOn(manager, [&] {
            const kit::Value data = kit::Value(data_v);
            onions = data.IsStruct() ? kit::Value(data[onions_v]).Real() : -1;
            cam_w = kit::Value(cam_w_v).Real();
        });
        add("onions", replay_run::ShownReal(onions));
        add("cam_w", replay_run::ShownReal(cam_w));
        // The level select's television: its static counts down to the
        // picture of the selected level.
        if (CInstance* tv = InstanceOf("obj_tv"); tv != nullptr) {
            add("tv_static", replay_run::ShownReal(Number(tv, "static_timer")));
        }
        CInstance* controller = InstanceOf("MG_punching_controller");
        if (controller == nullptr) return text;
        for (const char* name : {"phase_number", "t", "tally_cur", "combo_multi"}) {
            add(name, replay_run::ShownReal(Number(controller, name)));
        }
        return text;
    }
};

TEST_F(MinigameRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

// The committed run goes the whole way: the minigame's phases in order, a
// tally that counted, onions multiplied, then the level-complete room and
// the level select, where it ends once its television's static is over.
TEST(MinigameRunRecording, GoesFromTheCageThroughTheMinigameAndTheLevelCompleteRoomToTheLevelSelect)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
    const std::vector<TraceLine> trace = CommittedTrace(kRun);
    ASSERT_FALSE(trace.empty());
    std::vector<std::string> rooms;
    double last_phase = -1, top_tally = 0, top_onions = 0;
    bool phases_in_order = true;
    for (const TraceLine& line : trace) {
        std::istringstream words(line.Section("minigame"));
        std::string word, room;
        while (words >> word) {
            if (word == "room") words >> room;
        }
        if (!room.empty() && (rooms.empty() || rooms.back() != room)) rooms.push_back(room);
        const std::map<std::string, double> v = line.Listed("minigame");
        const auto phase = v.find("phase_number");
        if (phase != v.end()) {
            if (phase->second < last_phase) phases_in_order = false;
            last_phase = phase->second;
            top_tally = std::max(top_tally, v.at("tally_cur"));
        }
        const auto onions = v.find("onions");
        if (onions != v.end()) top_onions = std::max(top_onions, onions->second);
    }
    const std::vector<std::string> expected = {"rm_run_minigame", "rm_minigame_punching", "rm_lvl_clear",
                                               "rm_lvl_select"};
    std::vector<std::string> seen;
    for (const std::string& r : rooms) {
        if (std::find(expected.begin(), expected.end(), r) != expected.end()) seen.push_back(r);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(phases_in_order);
    EXPECT_GT(top_tally, 0);
    EXPECT_GT(top_onions, 3) << "the three onions taken, multiplied";
    EXPECT_EQ(rooms.back(), "rm_lvl_select") << "the run ends in the level select";
    const std::map<std::string, double> last = trace.back().Listed("minigame");
    ASSERT_TRUE(last.contains("tv_static")) << "the level select has its television";
    EXPECT_LT(last.at("tv_static"), 0) << "the static is over: the television shows the selected level";
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(MinigameRunReplay, DISABLED_Record)
{
    KeepRecordingCompressed();
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

} // namespace minigame_run

} // namespace replay_test
