// The shrewy arena's recorded fight, keys only: from the player's start on
// the arena's platform, a boulder of each of the boss's stomps is struck
// back at it, five times, which kills it; between the third and the fourth
// the player outlasts a tornado, out of its way and from under the
// boulders its ceiling strikes drop. The cage comes down and its break
// completes the level. Played back headless three times,
// each run gives the committed per-frame checksum (over the player, the
// boss's state, health and place, and how many boulders are in play) and
// end state; the committed trace shows each hit land, the boss panic and
// die, and the cage.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh shrewy_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/ReplayRun.h"
#include "tests/game/replays/ShrewyStates.h"

namespace replay_test {

namespace shrewy_run {

constexpr const char* kRun = "shrewy_run";
constexpr const char* kRoom = "rm_shrewy";

constexpr int32_t kCage = 101054;

using shrewy_states::kBossStates, shrewy_states::kBoulderStates;

class ShrewyRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Fight(between); });
    }

    // "shrewy", then the boss's state, hp, x, y, death_state and panic
    // ("boss none" once it is gone), the boulders in play and how many of
    // them are struck back, the cage's hold by its sequence and the level's
    // completion.
    std::string Fight(const char* between)
    {
        std::string text = "shrewy";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        const auto real = [](double v) { return replay_run::ShownReal(v); };
        if (CInstance* boss = InstanceOf("obj_boss_shrewy")) {
            add("boss", StateOf(boss, kBossStates));
            add("hp", real(Number(boss, "hp")));
            add("bx", real(boss->i_x));
            add("by", real(boss->i_y));
            add("bdeath", real(Number(boss, "death_state")));
            add("panicked", real(Number(boss, "is_panicked")));
        } else {
            add("boss", "none");
        }
        const std::vector<CInstance*> boulders = Instances("obj_boss_shrewy_boulder");
        int struck = 0;
        for (CInstance* b : boulders) struck += StateOf(b, kBoulderStates) == "player_hit" ? 1 : 0;
        add("boulders", std::to_string(boulders.size()));
        add("struck", std::to_string(struck));
        if (CInstance* cage = InstanceById(kCage)) {
            const double punched = Number(cage, "was_punched");
            add("cage", std::isnan(punched) ? "-" : real(punched));
        }
        if (CInstance* manager = Manager()) add("complete", real(Number(manager, "level_complete")));
        return text;
    }
};

TEST_F(ShrewyRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(ShrewyRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(ShrewyRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// ---- what the run shows ------------------------------------------------------------------------

// A committed trace's frame: the boss's state word, its numbers, the
// boulders in play and the struck ones among them.
struct Fight {
    int64_t frame = 0;
    std::string boss;
    std::map<std::string, double> values;
    double At(const std::string& name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? NAN : it->second;
    }
};

std::vector<Fight> CommittedFights()
{
    std::vector<Fight> out;
    for (const TraceLine& line : CommittedTrace(kRun)) {
        const std::string words = line.Section("shrewy");
        // Only the frames in the arena with the boss in it.
        if (words.empty() || words.rfind("boss none", 0) == 0) continue;
        Fight f;
        f.frame = line.frame;
        std::istringstream in(words);
        std::string name, value;
        while (in >> name >> value) {
            if (name == "boss") {
                f.boss = value;
            } else {
                f.values[name] = std::atof(value.c_str());
            }
        }
        out.push_back(f);
    }
    return out;
}

class ShrewyRunTrace : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fights_ = new std::vector<Fight>(CommittedFights()); }
    static void TearDownTestSuite()
    {
        delete fights_;
        fights_ = nullptr;
    }
    const std::vector<Fight>& Fights() const { return *fights_; }
    // The frames (indices) in which the boss's health drops.
    std::vector<size_t> Hits() const
    {
        std::vector<size_t> out;
        for (size_t i = 1; i < Fights().size(); ++i) {
            if (Fights()[i].At("hp") < Fights()[i - 1].At("hp")) out.push_back(i);
        }
        return out;
    }

private:
    static inline std::vector<Fight>* fights_ = nullptr;
};

// Every point of health the boss loses is a struck boulder's hit: a boulder
// was flying back at it the frame before, the boss could be hit there (idle
// or stomping) and it goes into its knock-back; its health falls one point
// at a time, 5 to 0, and never otherwise.
TEST_F(ShrewyRunTrace, EachPointLostIsAStruckBouldersHitOnABossThatCouldBeHit)
{
    const std::vector<Fight>& fights = Fights();
    ASSERT_FALSE(fights.empty());
    const std::vector<size_t> hits = Hits();
    ASSERT_EQ(hits.size(), 5u);
    double hp = 5;
    for (const size_t i : hits) {
        const Fight &before = fights[i - 1], &at = fights[i];
        EXPECT_EQ(before.At("hp"), hp) << "frame " << at.frame;
        EXPECT_EQ(at.At("hp"), hp - 1) << "frame " << at.frame;
        EXPECT_GE(before.At("struck"), 1) << "no struck boulder before the hit at frame " << at.frame;
        EXPECT_TRUE(before.boss == "shrewy_idle_state" || before.boss == "shrewy_stomp_state")
            << "hit in " << before.boss << " at frame " << at.frame;
        EXPECT_EQ(at.boss, "shrewy_harmed_state") << "frame " << at.frame;
        // The hit breaks every ordinary boulder, each after a pause of up
        // to four frames: none is left flying.
        ASSERT_LT(i + 5, fights.size());
        EXPECT_EQ(fights[i + 5].At("struck"), 0) << "frame " << at.frame;
        hp -= 1;
    }
    // Between hits the boss is struck by nothing it takes harm from.
    for (size_t i = 1; i < fights.size(); ++i) EXPECT_LE(fights[i].At("hp"), fights[i - 1].At("hp"));
}

// The boss panics with its third lost point and stays panicked; it is alive
// until its fifth and dies with it; once dead it leaves no boulder behind.
TEST_F(ShrewyRunTrace, PanickedAfterTheThirdHitDeadAfterTheFifth)
{
    const std::vector<Fight>& fights = Fights();
    const std::vector<size_t> hits = Hits();
    ASSERT_EQ(hits.size(), 5u);
    for (size_t i = 0; i < fights.size(); ++i) {
        const bool panicked = i >= hits[2];
        EXPECT_EQ(fights[i].At("panicked"), panicked ? 1 : 0) << "frame " << fights[i].frame;
        const bool alive = i < hits[4];
        if (alive) {
            EXPECT_EQ(fights[i].At("bdeath"), 0) << "frame " << fights[i].frame;
        } else {
            EXPECT_NE(fights[i].At("bdeath"), 0) << "frame " << fights[i].frame;
            EXPECT_EQ(fights[i].At("hp"), 0);
        }
    }
    EXPECT_EQ(fights[hits[4] + 1].At("boulders"), 0) << "the dying boss breaks every boulder";
    EXPECT_EQ(fights.back().At("boulders"), 0);
}

// The level is complete only once the boss is dead: its death brings the
// cage down, and the punch that breaks the cage completes the level.
TEST_F(ShrewyRunTrace, TheCageBrokenAfterTheBossDiesCompletesTheLevel)
{
    const std::vector<Fight>& fights = Fights();
    const std::vector<size_t> hits = Hits();
    ASSERT_EQ(hits.size(), 5u);
    size_t complete = fights.size();
    for (size_t i = 0; i < fights.size(); ++i) {
        if (fights[i].At("complete") == 1) {
            complete = i;
            break;
        }
    }
    ASSERT_LT(complete, fights.size()) << "the level was never completed";
    EXPECT_GT(complete, hits[4]) << "complete before the boss died";
    for (size_t i = 0; i < complete; ++i) EXPECT_NE(fights[i].At("cage"), 1) << "frame " << fights[i].frame;
    EXPECT_EQ(fights[complete].At("cage"), 1) << "the cage's break completes the level";
    EXPECT_EQ(fights.back().At("complete"), 1);
}

} // namespace shrewy_run

} // namespace replay_test
