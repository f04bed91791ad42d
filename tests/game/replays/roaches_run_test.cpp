// The roach room's recorded run, keys only. Played back headless three
// times, each run gives the committed per-frame checksum (over the player,
// every roach's, the seal's, its ball's and the chomper head's place and
// state) and end state; the committed trace shows the large enemies act.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh roaches_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace roaches_run {

constexpr const char* kRun = "roaches_run";
constexpr const char* kRoom = "rm_run_roaches";

// The watched kinds, as "<short name> <object>"; each live instance of the
// object itself (not of its children) shows as "<short name><n>", n
// counting from 0 in the room's order.
struct Kind {
    const char* name;
    const char* object;
};
constexpr Kind kKinds[] = {{"roach", "obj_rock_n_roach"},
                           {"seal", "obj_seal"},
                           {"ball", "obj_seal_ball"},
                           {"head", "obj_vinechomp_head"},
                           {"base", "obj_vinechomp"}};

// The variables the large enemies keep their state methods in: a state that
// is one of the instance's own methods shows by that variable's name (the
// head's states are global functions and show by their own names).
constexpr const char* kStateVars[] = {"idle_state",     "move_state",    "drop_state",  "hit_state",
                                      "balance_ball",   "throwing_state", "thrown_state", "balance_state",
                                      "respawn_state",  "base_state",    "regrow_state", "waitout_state",
                                      "ini_state"};

kit::Builtin script_get_name_b{"script_get_name"}, is_method_b{"is_method"}, instance_exists_b{"instance_exists"},
    object_get_name_b{"object_get_name"};
kit::Var object_index_v{"object_index"};

class RoachesRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Enemies(between); });
    }

    // Every watched instance as "<name> <x> <y> <state> <hits> <death
    // state> <the object of its last hit's owner>" ("-" for none).
    std::string Enemies(const char* between)
    {
        std::string text = "enemies";
        char shown[200];
        for (const Kind& kind : kKinds) {
            const int32_t index = Object_FindByName(kind.object);
            int n = 0;
            for (CInstance* e : Instances(kind.object)) {
                if (e->i_objectindex != index) continue;
                std::snprintf(shown, sizeof shown, "%s%s%d %.6g %.6g %s %.6g %.6g %s", between, kind.name, n++,
                              e->i_x, e->i_y, StateOf(e).c_str(), Zero(Number(e, "hits")),
                              Zero(Number(e, "death_state")), OwnerOf(e).c_str());
                text += shown;
            }
        }
        return text;
    }

private:
    static double Zero(double value) { return std::isnan(value) ? 0 : value; }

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
            name = script_get_name_b(state).Text();
        });
        return name;
    }

    // The object of the instance that owned the last hitbox to hit it.
    std::string OwnerOf(CInstance* e)
    {
        std::string name = "-";
        RunOn(e, [&] {
            const kit::Value owner = kit::Value::Adopt(Variable(e, "hit_owner"));
            if (owner.IsUndefined() || !instance_exists_b(owner).Truth()) return;
            name = object_get_name_b(owner[object_index_v]).Text();
        });
        return name;
    }
};

TEST_F(RoachesRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(RoachesRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(RoachesRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

} // namespace roaches_run

} // namespace replay_test
