// The master gator's arena, its recorded run, keys only: the player waits
// on its bank while the boss goes through the first part of its round: it
// idles, walks up to its own bank's edge and, the player out of its reach,
// sinks into the slime for the swimming cannon: three volleys along the
// view's border, the last one low across the player's bank, which the
// player floats over and away from; out of the slime with the leap onto a
// trash spawner and the cannonball down into the pit, from which it
// bounces up towards the player's bank. The player, back on the manhole
// cover, pounds it, which hops, and punches it in the air: the cover flies
// into the cannonball, the first heavy hit. The harmed boss bounces about
// the view with a hit point fewer; its bounce ends over the pit, it drops
// into the slime and its swimming cannon starts again. Played back
// headless three times from one seed, each run gives the committed
// per-frame checksum (over the player, the boss: its state, hit points and
// place, and the cover) and end state; the committed trace shows that fight.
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
#include "tests/game/replays/GatorStates.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace gator_run {

constexpr const char* kRun = "gator_run";
constexpr const char* kRoom = "rm_master_gator";

constexpr int32_t kGator = 101015, kCover = 100983;

using gator_states::kGatorStates;

class GatorRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Gator(between) + " | " + Cover(between); });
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

    // "cover", then the manhole cover's death state (0 whole, 1 flying, 3
    // coming back), x and y.
    std::string Cover(const char* between)
    {
        std::string text = "cover";
        CInstance* c = InstanceById(kCover);
        if (c == nullptr) return text + between + "gone";
        text += std::string(between) + "ds " + replay_run::ShownReal(Number(c, "death_state"));
        text += std::string(between) + "cx " + replay_run::ShownReal(c->i_x);
        text += std::string(between) + "cy " + replay_run::ShownReal(c->i_y);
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

// The room's height; the boss is out of sight 64 px below it. The view
// the fight holds is the room's top 256 by 144 px. A trash spawner stands
// at x 104; the boss's bank starts at x 176, the player's ends at x 80;
// both banks' tops are at y 112. The cover rests at x 56.
constexpr double kRoomHeight = 192, kOutOfSight = kRoomHeight + 64, kViewWidth = 256, kViewHeight = 144,
                 kSpawnerX = 104, kBankLeft = 176, kPlayerBankRight = 80, kCoverX = 56, kFlight = 5;
// The harmed state's length, frames, before the boss may rest.
constexpr int64_t kHarmFrames = 180;

// A committed trace's frame as the player, the boss and the cover show it.
struct GatorFrame {
    int64_t n = 0;
    std::string state, player;
    double hp = 0, x = 0, y = 0;
    double cover_ds = -1, cover_x = 0, cover_y = 0;
};

std::vector<GatorFrame> GatorFrames()
{
    std::vector<GatorFrame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        std::istringstream words(line.Section("gator"));
        GatorFrame f;
        f.n = line.frame;
        f.player = line.State();
        std::string word;
        while (words >> word) {
            if (word == "state") words >> f.state;
            if (word == "hp") words >> f.hp;
            if (word == "gx") words >> f.x;
            if (word == "gy") words >> f.y;
        }
        std::istringstream cover(line.Section("cover"));
        while (cover >> word) {
            if (word == "ds") cover >> f.cover_ds;
            if (word == "cx") cover >> f.cover_x;
            if (word == "cy") cover >> f.cover_y;
        }
        if (!f.state.empty()) frames.push_back(f);
    }
    return frames;
}

// The frame in which the boss first loses a hit point (frames.size() if never).
size_t FirstHit(const std::vector<GatorFrame>& frames)
{
    size_t i = 0;
    while (i < frames.size() && frames[i].hp == 5) ++i;
    return i;
}

// The boss's fight: its states in the order they come, each held for a
// stretch; one hit point lost, to the heavy hit that ends the cannonball;
// the harmed bounce, which ends over the pit, the drop into the slime and
// the swimming cannon again; and the player never hurt.
TEST(GatorRunTrace, TheBossTakesTheHeavyHitBouncesHarmedAndDropsBackIntoTheSlime)
{
    const std::vector<GatorFrame> frames = GatorFrames();
    ASSERT_FALSE(frames.empty());
    std::vector<std::string> round;
    for (const GatorFrame& f : frames) {
        if (round.empty() || round.back() != f.state) round.push_back(f.state);
        EXPECT_NE(f.player, "tumbo_state_hurt") << "frame " << f.n;
        EXPECT_EQ(f.player.find("dead"), std::string::npos) << "frame " << f.n;
    }
    EXPECT_EQ(round, (std::vector<std::string>{"gator_state_idle", "gator_state_imposing_walk",
                                               "gator_state_swim_cannon", "gator_state_jump_exit",
                                               "gator_state_cannon", "gator_state_harm", "gator_state_idle",
                                               "gator_state_swim_cannon"}));
    const size_t hit = FirstHit(frames);
    ASSERT_LT(hit, frames.size());
    EXPECT_EQ(frames[hit - 1].state, "gator_state_cannon");
    EXPECT_EQ(frames[hit].state, "gator_state_harm") << "the hit's frame";
    for (size_t i = hit; i < frames.size(); ++i) EXPECT_EQ(frames[i].hp, 4) << "frame " << frames[i].n;

    // Harmed for its whole bounce, which ends over the pit; from there it
    // falls, and in the slime it swims.
    size_t i = hit;
    while (i < frames.size() && frames[i].state == "gator_state_harm") ++i;
    ASSERT_LT(i, frames.size());
    EXPECT_GE(frames[i].n - frames[hit].n, kHarmFrames);
    EXPECT_GT(frames[i].x, kPlayerBankRight) << "over the pit";
    EXPECT_LT(frames[i].x, kBankLeft) << "over the pit";
    for (double above = frames[i].y; i < frames.size() && frames[i].state == "gator_state_idle"; ++i) {
        EXPECT_GE(frames[i].y, above) << "falling, frame " << frames[i].n;
        above = frames[i].y;
    }
    ASSERT_LT(i, frames.size());
    EXPECT_EQ(frames[i].state, "gator_state_swim_cannon");
    EXPECT_GT(frames[i].x, kPlayerBankRight) << "in the slime";
    EXPECT_LT(frames[i].x, kBankLeft) << "in the slime";
}

// The swimming cannon starts only once the boss is out of sight below the
// room, and its volleys then keep it inside the view the fight holds, the
// last one to its end in the wall; it leaves with the leap, which ends
// over a trash spawner where the cannonball starts.
TEST(GatorRunTrace, TheCannonSinksOutOfSightThenLeapsOntoASpawner)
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
        EXPECT_GE(frames[i].x, 0) << "frame " << frames[i].n;
        EXPECT_LE(frames[i].x, kViewWidth) << "frame " << frames[i].n;
        EXPECT_GE(frames[i].y, 0) << "frame " << frames[i].n;
        EXPECT_LE(frames[i].y, kViewHeight) << "frame " << frames[i].n;
    }
    ASSERT_LT(i, frames.size());
    // The last volley ends on the view's left side, inside the wall at the
    // player's bank: the boss reaches that end point, where nothing pushes
    // it out of the wall, and only the leap takes it out.
    EXPECT_EQ(frames[i - 1].x, 0) << "frame " << frames[i - 1].n;
    EXPECT_EQ(frames[i].state, "gator_state_jump_exit");
    while (i < frames.size() && frames[i].state == "gator_state_jump_exit") ++i;
    ASSERT_LT(i, frames.size());
    EXPECT_EQ(frames[i].state, "gator_state_cannon");
    EXPECT_NEAR(frames[i].x, kSpawnerX, 1e-3) << "the leap ends over the spawner";
}

// The heavy hit: the cover rests whole at its place until the player's
// pound makes it hop and the punch launches it; it flies level to the right
// at 5 px a frame, whole-pixel steps, into the cannonball bouncing up out of
// the pit; in the frame the boss loses its point, the cover has struck it
// and is on its way back to its place.
TEST(GatorRunTrace, ThePoundedCoverPunchedInTheAirFliesLevelIntoTheCannonball)
{
    const std::vector<GatorFrame> frames = GatorFrames();
    const size_t hit = FirstHit(frames);
    ASSERT_LT(hit, frames.size());
    size_t launch = 0;
    while (launch < hit && frames[launch].cover_ds != 1) ++launch;
    ASSERT_LT(launch, hit) << "the cover never flew";
    bool pounded = false, punched = false;
    for (size_t i = 0; i < launch; ++i) {
        pounded = pounded || frames[i].player == "actor_state_ground_pound";
        punched = punched || (pounded && frames[i].player == "actor_state_punch");
        EXPECT_EQ(frames[i].cover_ds, 0) << "whole before the punch, frame " << frames[i].n;
        EXPECT_EQ(frames[i].cover_x, kCoverX) << "frame " << frames[i].n;
    }
    EXPECT_TRUE(pounded && punched) << "pounded, then punched";
    EXPECT_LT(frames[launch].cover_y, frames[0].cover_y - 32) << "launched high in its hop";

    // The flight: level, rightwards, never faster than its launch speed.
    double widest = 0;
    for (size_t i = launch + 1; i < hit; ++i) {
        EXPECT_EQ(frames[i].cover_ds, 1) << "frame " << frames[i].n;
        EXPECT_EQ(frames[i].cover_y, frames[launch].cover_y) << "frame " << frames[i].n;
        const double step = frames[i].cover_x - frames[i - 1].cover_x;
        EXPECT_TRUE(step == 0 || step == kFlight) << "frame " << frames[i].n << ": " << step;
        widest = std::max(widest, step);
    }
    EXPECT_EQ(widest, kFlight);
    const GatorFrame& struck = frames[hit - 1];
    EXPECT_NEAR(struck.cover_x, struck.x, 24) << "the cover meets the cannonball";
    EXPECT_NEAR(struck.cover_y, struck.y, 24);
    EXPECT_EQ(frames[hit].cover_ds, 3) << "it struck the boss and turns back";
    EXPECT_GT(struck.x, kPlayerBankRight) << "over the pit";
    EXPECT_LT(struck.x, kBankLeft) << "over the pit";
}

} // namespace gator_run

} // namespace replay_test
