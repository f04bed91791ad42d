// The master gator's arena, its recorded run, keys only: the player walks
// to the edge of its bank and waits there while the boss goes through one
// round of its fight: it idles, walks up to its own bank's edge and, the
// player out of its reach, sinks into the slime for the swimming cannon:
// three volleys along the view's border, out of the slime with the leap
// onto a trash spawner, the cannonball down into the pit, thrown out onto
// its bank and idle again, unhurt. Played back headless three times from
// one seed, each run gives the committed per-frame checksum (over the
// player and the boss: its state, hit points and place) and end state; the
// committed trace shows that round.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh gator_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace gator_run {

constexpr const char* kRun = "gator_run";
constexpr const char* kRoom = "rm_master_gator";

constexpr int32_t kGator = 101015;

// The variables the boss keeps its state bindings in, each under its
// state's name.
constexpr const char* kGatorStates[] = {"gator_state_idle",      "gator_state_imposing_walk", "gator_state_pushed",
                                        "gator_state_cannon",    "gator_state_cannon_daze",   "gator_state_harm",
                                        "gator_state_jump_enter", "gator_state_jump_exit",    "gator_state_swim_cannon",
                                        "gator_state_swim_trash"};

class GatorRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Gator(between); });
    }

    // "gator", then the boss's state, hp, x and y ("gone" once it is).
    std::string Gator(const char* between)
    {
        std::string text = "gator";
        CInstance* g = InstanceById(kGator);
        if (g == nullptr) return text + between + "gone";
        text += std::string(between) + "state " + StateOf(g, kGatorStates);
        text += std::string(between) + "hp " + replay_run::ShownReal(Number(g, "hp"));
        text += std::string(between) + "gx " + replay_run::ShownReal(g->i_x);
        text += std::string(between) + "gy " + replay_run::ShownReal(g->i_y);
        return text;
    }
};

TEST_F(GatorRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(GatorRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(GatorRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// The room's height; the boss is out of sight 64 px below it. A trash
// spawner stands at x 288; the boss's bank starts at x 576, where it rests
// at y 172.3.
constexpr double kRoomHeight = 288, kOutOfSight = kRoomHeight + 64, kSpawnerX = 288, kBankLeft = 576,
                 kRestY = 172.3;

// A committed trace's frame as the boss shows it.
struct GatorFrame {
    int64_t n = 0;
    std::string state;
    double hp = 0, x = 0, y = 0;
};

std::vector<GatorFrame> GatorFrames()
{
    std::vector<GatorFrame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        std::istringstream words(line.Section("gator"));
        GatorFrame f;
        f.n = line.frame;
        std::string word;
        while (words >> word) {
            if (word == "state") words >> f.state;
            if (word == "hp") words >> f.hp;
            if (word == "gx") words >> f.x;
            if (word == "gy") words >> f.y;
        }
        if (!f.state.empty()) frames.push_back(f);
    }
    return frames;
}

// The boss's round: its states in the order they come, each held for a
// stretch, and no hit point lost.
TEST(GatorRunTrace, TheBossGoesThroughOneRoundUnhurt)
{
    const std::vector<GatorFrame> frames = GatorFrames();
    ASSERT_FALSE(frames.empty());
    std::vector<std::string> round;
    for (const GatorFrame& f : frames) {
        if (round.empty() || round.back() != f.state) round.push_back(f.state);
        EXPECT_EQ(f.hp, 5) << "frame " << f.n;
    }
    EXPECT_EQ(round, (std::vector<std::string>{"gator_state_idle", "gator_state_imposing_walk",
                                               "gator_state_swim_cannon", "gator_state_jump_exit",
                                               "gator_state_cannon", "gator_state_idle"}));
    EXPECT_EQ(frames.back().state, "gator_state_idle");
    EXPECT_GE(frames.back().x, kBankLeft) << "back on its own bank";
    EXPECT_NEAR(frames.back().y, kRestY, 1e-3);
}

// The swimming cannon starts only once the boss is out of sight below the
// room, and its volleys then keep it on the view's border, inside the room;
// it leaves with the leap, which ends over a trash spawner where the
// cannonball starts; the cannonball goes down into the pit.
TEST(GatorRunTrace, TheCannonSinksOutOfSightThenLeapsOntoASpawnerAndDropsIntoThePit)
{
    const std::vector<GatorFrame> frames = GatorFrames();
    size_t i = 0;
    while (i < frames.size() && frames[i].state != "gator_state_swim_cannon") ++i;
    ASSERT_LT(i, frames.size());
    while (i < frames.size() && frames[i].y <= kOutOfSight) ++i;
    ASSERT_LT(i, frames.size()) << "it never sank out of sight";
    // Out of sight it waits for the camera, then takes the view's border.
    while (i < frames.size() && frames[i].y > kRoomHeight) ++i;
    ASSERT_LT(i, frames.size());
    EXPECT_EQ(frames[i].state, "gator_state_swim_cannon") << "onto the view's bottom side";
    for (; i < frames.size() && frames[i].state == "gator_state_swim_cannon"; ++i) {
        EXPECT_GE(frames[i].y, 0) << "frame " << frames[i].n;
        EXPECT_LE(frames[i].y, kRoomHeight) << "frame " << frames[i].n;
    }
    ASSERT_LT(i, frames.size());
    EXPECT_EQ(frames[i].state, "gator_state_jump_exit");
    while (i < frames.size() && frames[i].state == "gator_state_jump_exit") ++i;
    ASSERT_LT(i, frames.size());
    EXPECT_EQ(frames[i].state, "gator_state_cannon");
    EXPECT_NEAR(frames[i].x, kSpawnerX, 1e-3) << "the leap ends over the spawner";
    double lowest = 0;
    for (; i < frames.size() && frames[i].state == "gator_state_cannon"; ++i) lowest = std::max(lowest, frames[i].y);
    EXPECT_GT(lowest, kRestY + 16) << "below the banks' top, in the pit";
}

} // namespace gator_run

} // namespace replay_test
