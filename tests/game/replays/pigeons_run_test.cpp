// The pigeon room's recorded run, keys only: the player walks under the
// pigeon general, which lifts off, lays an egg and drops it; the player
// steps aside and the egg lands, ordering both loaded coops to fire all
// their pigeons at the landing point; pigeons passing the breakable blocks
// are drawn to them and explode there. The general then perches on an
// emptied coop, a coop reloads and revives its pigeons, one of them homes
// in on the player, and the player strikes the loaded coop. Played back
// headless three times, each run gives the committed per-frame checksum
// (over the player's place and state and every coop's, the general's,
// egg's, pigeon's and block's place and state) and end state; the
// committed trace shows the chain of command at work.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh pigeons_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <algorithm>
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

namespace pigeons_run {

constexpr const char* kRun = "pigeons_run";
constexpr const char* kRoom = "rm_run_pigeons";

// The watched kinds, as "<short name> <object>"; each live instance of the
// object itself (not of its children) shows as "<short name><n>", n
// counting from 0 in the room's order. The pigeons never go (a spent one is
// deactivated in place), so their numbers hold for the whole run: pigeons
// 0-3 are the first coop's, 4-7 the second's.
struct Kind {
    const char* name;
    const char* object;
};
constexpr Kind kKinds[] = {{"coop", "obj_pigeonnier"},
                           {"general", "obj_pigeonnier_general"},
                           {"egg", "obj_squabber_bomba"},
                           {"pigeon", "obj_squabber_missile"}};

// The variables the pigeon objects keep their state methods in: a state
// that is one of the instance's own methods shows by that variable's name.
constexpr const char* kStateVars[] = {"idle_state",       "await_reload_state",        "reload_state",
                                      "await_player",     "roost_liftoff_state",       "pick_action_state",
                                      "roost_at_pigeonnier_state", "make_egg_state",   "drop_egg_state",
                                      "awaiting_state",   "falling_state",             "seek_and_destroy",
                                      "droppin_loads",    "dying_special_state",       "ini_state"};

// A room's own instances are numbered from here on; the number within the
// room names a block for as long as it stands.
constexpr int64_t kIdsPerRoom = 100000;

kit::Builtin script_get_name_b{"script_get_name"}, is_method_b{"is_method"}, instance_exists_b{"instance_exists"};

class PigeonsRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Pigeons(between); });
    }

    // Every coop as "<name> <x> <y> <state> <shots held> <needs reload>",
    // the general as "<name> <x> <y> <state> <coops served> <the coop it
    // flies to or sits on, or -1>", the eggs as "<name> <x> <y> <state>",
    // n their instance numbers, every pigeon as
    // "<name> <x> <y> <state> <death state> <block drawn to, or -1>" and
    // every block as "block<n> <death state>", n its number in the room.
    std::string Pigeons(const char* between)
    {
        std::string text = "pigeons";
        char shown[200];
        // The coops' instance numbers, in the order they show.
        std::vector<double> coops;
        const int32_t coop = Object_FindByName("obj_pigeonnier");
        for (CInstance* c : Instances("obj_pigeonnier")) {
            if (c->i_objectindex == coop) coops.push_back(c->m_ID);
        }
        for (const Kind& kind : kKinds) {
            const int32_t index = Object_FindByName(kind.object);
            const std::string name = kind.name;
            int n = 0;
            for (CInstance* e : Instances(kind.object)) {
                if (e->i_objectindex != index) continue;
                // An egg by its instance number: eggs come and go.
                const long long shownNumber = name == "egg" ? e->m_ID : n;
                ++n;
                std::snprintf(shown, sizeof shown, "%s%s%lld %.6g %.6g %s", between, kind.name, shownNumber, e->i_x,
                              e->i_y, StateOf(e).c_str());
                text += shown;
                if (name == "coop") {
                    std::snprintf(shown, sizeof shown, " %.6g %d", Number(e, "current_shots"),
                                  Truth(e, "needs_reload") ? 1 : 0);
                    text += shown;
                } else if (name == "general") {
                    const double at = Number(e, "roost_at");
                    const auto found = std::find(coops.begin(), coops.end(), at);
                    std::snprintf(shown, sizeof shown, " %.6g %d", Number(e, "roost_count"),
                                  found == coops.end() ? -1 : static_cast<int>(found - coops.begin()));
                    text += shown;
                } else if (name == "pigeon") {
                    std::snprintf(shown, sizeof shown, " %.6g %lld", Number(e, "death_state"),
                                  static_cast<long long>(BlockOf(e, "pull")));
                    text += shown;
                }
            }
        }
        const int32_t block = Object_FindByName("obj_destructible_block");
        for (CInstance* b : Instances("obj_destructible_block")) {
            if (b->i_objectindex != block) continue;
            std::snprintf(shown, sizeof shown, "%sblock%lld %.6g", between,
                          static_cast<long long>(b->m_ID % kIdsPerRoom), Number(b, "death_state"));
            text += shown;
        }
        return text;
    }

private:
    bool Truth(CInstance* e, const char* name)
    {
        bool truth = false;
        RunOn(e, [&] { truth = kit::Value::Adopt(Variable(e, name)).Truth(); });
        return truth;
    }

    // The room number of the block a variable names, or -1 when it names
    // no existing instance.
    int64_t BlockOf(CInstance* e, const char* name)
    {
        int64_t block = -1;
        RunOn(e, [&] {
            const kit::Value v = kit::Value::Adopt(Variable(e, name));
            if (instance_exists_b(v).Truth()) block = v.Int() % kIdsPerRoom;
        });
        return block;
    }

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
            name = "?";
        });
        return name;
    }
};

TEST_F(PigeonsRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(PigeonsRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(PigeonsRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

} // namespace pigeons_run

} // namespace replay_test
