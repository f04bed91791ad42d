// The small-enemies room's recorded run, keys only: the player walks right
// from under the bumbler bee, which drops its bucket, past the hive fly's
// loop, a crow, the ant carrying its block, the skeeto's dash, the pool
// with the jumping fish and the swordfish, the rat crawling round its box,
// the seagull's dive, the skunk on its ledge, the two snakes between their
// walls and the squirrels, punching some on the way, to a second crow at
// the room's end, which chases and strikes; the shark trails the camera all
// along and closes in once it stops. Played back headless three times, each
// run gives the committed per-frame checksum (over every enemy's place,
// state and death state) and end state; the committed trace shows the
// enemies act.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh small_enemies_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "tests/game/replays/TraceSuite.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace small_enemies_run {

constexpr const char* kRun = "small_enemies_run";
constexpr const char* kRoom = "rm_run_small_enemies";

// The watched kinds, as "<short name> <object>"; each live instance of the
// object itself (not of its children) shows as "<short name><n>", n
// counting from 0 in the room's order.
struct Kind {
    const char* name;
    const char* object;
};
constexpr Kind kKinds[] = {{"shark", "obj_shark"},      {"bee", "obj_bumbler_bee"},     {"bucket", "obj_bee_bucket"},
                           {"fly", "obj_hivefly"},      {"crow", "obj_crowly"},         {"ant", "obj_ant"},
                           {"skeeto", "obj_moe_skeeto"}, {"fish", "obj_phwish"},         {"sword", "obj_swordfish"},
                           {"rat", "obj_rat"},          {"gull", "obj_seagull"},        {"skunk", "obj_skunk"},
                           {"snake", "obj_snake"},      {"squirrel", "obj_squirrel"}, {"ground", "obj_squirrel_ground"}};

// The variables the enemies keep their state methods in: a state that is
// one of the instance's own methods shows by that variable's name (the
// start state, held only in ini_state, by that).
constexpr const char* kStateVars[] = {"state_idle",     "state_move",      "standard_fly",
                                      "dash_state",     "state_swim",      "state_prejump",
                                      "state_jump",     "fly_state",       "pre_dive_state",
                                      "dive_state",     "lunge_state",     "return_to_start_height",
                                      "idle_state",     "run_state",       "turn_state",
                                      "enemy_dash",     "enemy_dash_charge_up", "stand_flip",
                                      "dropped_bucket_state", "ini_state"};

class SmallEnemiesRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Enemies(between); });
    }

    // Every enemy as "<name> <x> <y> <state> <death state>", the carried
    // block as "block <x> <y>", and the stink clouds as "clouds <count>".
    std::string Enemies(const char* between)
    {
        std::string text = "enemies";
        char shown[160];
        for (const Kind& kind : kKinds) {
            const int32_t index = Object_FindByName(kind.object);
            int n = 0;
            for (CInstance* e : Instances(kind.object)) {
                if (e->i_objectindex != index) continue;
                std::snprintf(shown, sizeof shown, "%s%s%d %.6g %.6g %s %.6g", between, kind.name, n++, e->i_x, e->i_y,
                              StateOf(e, kStateVars).c_str(), Number(e, "death_state"));
                text += shown;
            }
        }
        if (CInstance* block = InstanceOf("obj_destructible_block_swumbo")) {
            std::snprintf(shown, sizeof shown, "%sblock %.6g %.6g", between, block->i_x, block->i_y);
            text += shown;
        }
        std::snprintf(shown, sizeof shown, "%sclouds %zu", between, Instances("obj_dust_stinky").size());
        return text + shown;
    }

};

TEST_F(SmallEnemiesRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(SmallEnemiesRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(SmallEnemiesRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// The view's height (the room's camera).
constexpr double kViewH = 144;

// An enemy as a committed trace's frame shows it.
struct Seen {
    double x = 0, y = 0, death = 0;
    std::string state;
};

// A committed trace's frame: the player's x and state, the camera, every
// enemy by its name, the carried block and the clouds.
struct Frame {
    int n = 0;
    double px = NAN, camX = NAN, camY = NAN, blockX = NAN, blockY = NAN;
    std::string state;
    std::map<std::string, Seen> enemies;
    const Seen* Find(const std::string& name) const
    {
        const auto it = enemies.find(name);
        return it == enemies.end() ? nullptr : &it->second;
    }
};

std::vector<Frame> CommittedFrames()
{
    std::vector<Frame> frames;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        Frame f;
        f.n = static_cast<int>(line.frame);
        f.px = line.Player("x");
        f.state = line.State();
        if (const std::string cam = line.Section("cam"); !cam.empty()) std::istringstream(cam) >> f.camX >> f.camY;
        std::istringstream words(line.Section("enemies"));
        std::string word;
        while (words >> word) {
            if (word == "block") {
                words >> f.blockX >> f.blockY;
            } else if (word == "clouds") {
                words >> word;
            } else {
                Seen e;
                words >> e.x >> e.y >> e.state >> e.death;
                f.enemies[word] = e;
            }
        }
        if (!std::isnan(f.camX)) frames.push_back(f);
    }
    return frames;
}

class SmallEnemiesRunTrace : public TraceSuite<Frame, CommittedFrames> {
protected:
    // The frames (indices) in which the enemy shows, in order.
    std::vector<size_t> Shown(const std::string& name) const
    {
        std::vector<size_t> at;
        for (size_t i = 0; i < Frames().size(); ++i) {
            if (Frames()[i].Find(name) != nullptr) at.push_back(i);
        }
        return at;
    }
};

// The bee lets go of exactly one bucket, once, where it flies, and flies
// on empty-handed; the bucket falls from there and is removed once below
// the view, never having been hit.
TEST_F(SmallEnemiesRunTrace, TheBeeDropsOneBucketThatFallsOutOfTheView)
{
    const std::vector<Frame>& frames = Frames();
    ASSERT_FALSE(frames.empty());
    std::vector<size_t> drops;
    for (size_t i = 1; i < frames.size(); ++i) {
        const Seen *before = frames[i - 1].Find("bee0"), *now = frames[i].Find("bee0");
        if (before != nullptr && now != nullptr && before->state != now->state) drops.push_back(i);
        EXPECT_EQ(frames[i].Find("bucket1"), nullptr) << "a second bucket, frame " << frames[i].n;
    }
    ASSERT_EQ(drops.size(), 1u) << "the bee's state changed other than once";
    const size_t drop = drops[0];
    EXPECT_EQ(frames[drop - 1].Find("bee0")->state, "ini_state");
    EXPECT_EQ(frames[drop].Find("bee0")->state, "dropped_bucket_state");
    const std::vector<size_t> bucket = Shown("bucket0");
    ASSERT_FALSE(bucket.empty());
    EXPECT_EQ(bucket.front(), drop) << "the bucket came with the drop";
    EXPECT_EQ(bucket.back() - bucket.front() + 1, bucket.size()) << "the bucket came and went once";
    const Seen& bee = *frames[drop].Find("bee0");
    const Seen& first = *frames[drop].Find("bucket0");
    EXPECT_NEAR(first.x, bee.x, 2) << "dropped under the bee";
    EXPECT_NEAR(first.y, bee.y + 2, 2);
    for (size_t k = 1; k < bucket.size(); ++k) {
        const Seen& now = *frames[bucket[k]].Find("bucket0");
        EXPECT_GT(now.y, frames[bucket[k - 1]].Find("bucket0")->y) << "frame " << frames[bucket[k]].n;
        EXPECT_EQ(now.death, 0) << "frame " << frames[bucket[k]].n;
    }
    const Frame& last = frames[bucket.back()];
    ASSERT_LT(bucket.back() + 1, frames.size());
    EXPECT_GT(last.Find("bucket0")->y, last.camY + kViewH) << "removed while still in view";
    // The empty-handed bee climbs.
    EXPECT_LT(frames[drop + 10].Find("bee0")->y, bee.y);
}

// The crow by the way wakes when the player comes near and is punched
// during its reveal; the one at the room's end wakes, holds its startled
// pose for 31 frames, still, and then chases the player, who stands at the
// end, and strikes.
TEST_F(SmallEnemiesRunTrace, TheCrowsWakeAndTheLastChasesThePlayer)
{
    const std::vector<Frame>& frames = Frames();
    const auto statesOf = [&](const std::string& crow) {
        std::vector<std::pair<size_t, std::string>> changes;
        for (size_t i : Shown(crow)) {
            const Seen& c = *frames[i].Find(crow);
            if (changes.empty() || changes.back().second != c.state) changes.emplace_back(i, c.state);
        }
        return changes;
    };
    const auto first = statesOf("crow0");
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].second, "crowly_hide_state");
    EXPECT_EQ(first[1].second, "crowly_reveal");
    size_t struck = frames.size();
    for (size_t i : Shown("crow0")) {
        if (frames[i].Find("crow0")->death != 0) {
            struck = i;
            break;
        }
    }
    ASSERT_LT(struck, frames.size()) << "the first crow was never hit";

    const auto last = statesOf("crow1");
    ASSERT_GE(last.size(), 3u);
    EXPECT_EQ(last[0].second, "crowly_hide_state");
    EXPECT_EQ(last[1].second, "crowly_reveal");
    EXPECT_EQ(last[2].second, "crowly_player_harass_state");
    EXPECT_EQ(last[2].first - last[1].first, 31u) << "the reveal's length";
    const Seen& woke = *frames[last[1].first].Find("crow1");
    EXPECT_LT(std::hypot(woke.x - frames[last[1].first].px, woke.y - 180), 80 + 24)
        << "woken from outside its circle";
    for (size_t i = last[1].first; i < last[2].first; ++i) {
        EXPECT_EQ(frames[i].Find("crow1")->x, woke.x) << "moved during the reveal";
    }
    // The chase comes down on the player and strikes: the crow rebounds as
    // the player is knocked back.
    const size_t chase = last[2].first;
    ASSERT_GE(last.size(), 4u) << "the chase never struck";
    EXPECT_EQ(last[3].second, "crowly_player_harass_cooldown_state");
    const size_t strike = last[3].first;
    EXPECT_GT(frames[strike].Find("crow1")->y, frames[chase].Find("crow1")->y) << "never came down";
    bool hurt = false;
    for (size_t i = strike; i < strike + 4 && i < frames.size(); ++i) hurt = hurt || frames[i].state == "tumbo_state_hurt";
    EXPECT_TRUE(hurt) << "the strike hurt nobody";
}

// The player's punches, and the dashes they turn into, defeat the hive
// fly, the first crow, both snakes and both squirrels: each starts dying in
// a frame of a punch or a dash, and the rest of the cast is never hit.
TEST_F(SmallEnemiesRunTrace, ThePlayersHitsDefeatSome)
{
    const std::vector<Frame>& frames = Frames();
    std::set<std::string> defeated;
    for (size_t i = 1; i < frames.size(); ++i) {
        for (const auto& [name, e] : frames[i].enemies) {
            const Seen* before = frames[i - 1].Find(name);
            if (before == nullptr || before->death != 0 || e.death == 0) continue;
            defeated.insert(name);
            EXPECT_TRUE(frames[i].state.find("punch") != std::string::npos ||
                        frames[i].state.find("dash") != std::string::npos)
                << name << " at frame " << frames[i].n << " in " << frames[i].state;
        }
    }
    EXPECT_EQ(defeated, (std::set<std::string>{"fly0", "crow0", "snake0", "snake1", "squirrel0", "ground0"}));
}

// The ant carries its block all along: in each frame it walks the block
// sits on its back where the ant was (the carry runs before the ant moves).
TEST_F(SmallEnemiesRunTrace, TheAntCarriesItsBlockOneFrameBehind)
{
    const std::vector<Frame>& frames = Frames();
    int walked = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const Seen *before = frames[i - 1].Find("ant0"), *now = frames[i].Find("ant0");
        // A frame it walked in (out of view it is not updated, and stands).
        if (before == nullptr || now == nullptr || now->x == before->x) continue;
        EXPECT_NEAR(frames[i].blockX, before->x, 1e-3) << "frame " << frames[i].n;
        EXPECT_NEAR(frames[i].blockY, now->y - 14, 1e-3) << "frame " << frames[i].n;
        ++walked;
    }
    EXPECT_GE(walked, 20) << "the ant hardly walked";
}

// The skeeto dashes and, left behind, removes itself off the view's left
// edge, unhit.
TEST_F(SmallEnemiesRunTrace, TheSkeetoDashesAndLeavesOffScreen)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> seen = Shown("skeeto0");
    ASSERT_FALSE(seen.empty());
    ASSERT_LT(seen.back() + 1, frames.size()) << "the skeeto was never removed";
    const Seen& last = *frames[seen.back()].Find("skeeto0");
    EXPECT_EQ(last.state, "dash_state");
    EXPECT_EQ(last.death, 0);
    EXPECT_LT(last.x, frames[seen.back()].camX - 100 + 7) << "removed in view";
}

// The shark trails the camera from the left: it never gets ahead of the
// view's left edge, it falls well behind while the camera scrolls, and once
// the camera stops at the room's end it closes 2 % of the gap a frame.
TEST_F(SmallEnemiesRunTrace, TheSharkTrailsTheCamera)
{
    const std::vector<Frame>& frames = Frames();
    const std::vector<size_t> seen = Shown("shark0");
    ASSERT_FALSE(seen.empty());
    ASSERT_EQ(seen.back() + 1, frames.size());
    double widest = 0;
    for (size_t i = seen.front(); i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const Seen* shark = f.Find("shark0");
        ASSERT_NE(shark, nullptr) << "frame " << f.n;
        EXPECT_LE(shark->x, f.camX + 1e-3) << "frame " << f.n;
        widest = std::max(widest, f.camX - shark->x);
    }
    EXPECT_GT(widest, 100) << "the shark never fell behind";
    // The frames at the end where the camera stands still.
    size_t still = frames.size() - 1;
    while (still > 0 && std::abs(frames[still - 1].camX - frames.back().camX) < 0.05) --still;
    ASSERT_LT(still + 20, frames.size()) << "the camera never stopped";
    int closing = 0;
    for (size_t i = still + 1; i < frames.size(); ++i) {
        const double sx = frames[i].Find("shark0")->x, was_x = frames[i - 1].Find("shark0")->x;
        // The hit-stop of a strike holds the shark with the rest.
        if (sx == was_x) continue;
        const double gap = frames[i].camX - sx, was = frames[i - 1].camX - was_x;
        // (A shake moves the view a little off the camera.)
        EXPECT_NEAR(gap, 0.98 * was, 0.5) << "frame " << frames[i].n;
        ++closing;
    }
    EXPECT_GE(closing, 20);
}

} // namespace small_enemies_run

} // namespace replay_test
