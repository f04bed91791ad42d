// The small-enemies room's recorded run, keys only: the player walks right
// from the bumbler bee, which drops its bucket on the way, past the hive
// fly's loop, the crow, which wakes and chases, the ant carrying its block,
// the skeeto's dash, the pool with the jumping fish and the swordfish, the
// rat crawling round its box, the seagull's dive, the skunk on its ledge,
// the two snakes between their walls and the squirrels, hitting some on the
// way, with the shark trailing the camera all along. Played back headless
// three times, each run gives the committed per-frame checksum (over every
// enemy's place, state and death state) and end state; the committed trace
// shows the enemies act.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh small_enemies_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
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

kit::Builtin script_get_name_b{"script_get_name"}, is_method_b{"is_method"};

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
                              StateOf(e).c_str(), Number(e, "death_state"));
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

private:
    // The instance's state: a global function by its name; a method by the
    // variable of the instance's own that holds it.
    std::string StateOf(CInstance* e)
    {
        std::string name = "?";
        RunOn(e, [&] {
            const kit::Value state = kit::Value::Adopt(Variable(e, "state"));
            if (!is_method_b(state).Truth()) {
                name = state.IsUndefined() ? "undefined" : script_get_name_b(state).Text();
                return;
            }
            for (const char* held : kStateVars) {
                const kit::Value own = kit::Value::Adopt(Variable(e, held));
                if (!own.IsUndefined() && own == state) {
                    name = held;
                    return;
                }
            }
            name = state.IsUndefined() ? "undefined" : script_get_name_b(state).Text();
        });
        return name;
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

} // namespace small_enemies_run

} // namespace replay_test
