// The shrewy arena's recorded fight, keys only: from the player's start on
// the arena's platform, each boulder the boss's stomps drop is struck back
// at it as soon as it can be, five times, which kills it; the cage comes
// down and its break completes the level. Played back headless three times,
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
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace shrewy_run {

constexpr const char* kRun = "shrewy_run";
constexpr const char* kRoom = "rm_shrewy";

constexpr int32_t kCage = 101054;

// The boss's states by the variables that hold them; a boulder's.
constexpr const char* kBossStates[] = {
    "shrewy_idle_state",         "shrewy_stomp_state",         "shrewy_kick_state",  "shrewy_harmed_state",
    "shrewy_avoid_state",        "shrewy_dig",                 "shrewy_teleport",    "shrewy_exit_dig",
    "shrewy_tornado_state",      "shrewy_tornado_land_state",  "shrewy_enter_tornado_state"};
constexpr const char* kBoulderStates[] = {"start_state", "falling_state", "player_hit"};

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
        if (std::getenv("LANTERNHOP_SHREWY_PLAN") != nullptr) {
            for (size_t i = 0; i < boulders.size(); ++i) {
                add("b" + std::to_string(i), real(boulders[i]->i_x) + "," + real(boulders[i]->i_y) + "," +
                                                 StateOf(boulders[i], kBoulderStates) + "," +
                                                 real(Number(boulders[i], "death_state")) + "," +
                                                 real(Number(boulders[i], "is_mega")));
            }
        }
        if (CInstance* cage = InstanceById(kCage)) add("cage", real(Number(cage, "in_sequence")));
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

// PLANNING ONLY
TEST_F(ShrewyRunReplay, DISABLED_Plan)
{
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(std::getenv("PLAN_KEYS")), &keys, &error)) << error;
    const RunResult run = Record(kRoom, keys, Folder().File("plan.rec"));
    std::FILE* out = std::fopen(std::getenv("PLAN_OUT"), "w");
    for (const std::string& l : run.trace) std::fprintf(out, "%s\n", l.c_str());
    std::fprintf(out, "FAIL %s\n%s\n", run.failure.c_str(), run.output.c_str());
    std::fclose(out);
}

} // namespace shrewy_run

} // namespace replay_test
