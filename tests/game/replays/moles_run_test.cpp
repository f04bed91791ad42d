// The two-world mole room's recorded run, keys only: the player walks right
// toward the buried surface mole, which hears it moving on the ground and
// bursts out, leaving its hole pair (the surface hole dropping into the dip
// below); the player punches it, and its underground body, linked to it,
// is marked dead and frozen with it; then the player pounds into the hole
// the mole left, digs through the underground world and climbs out of a
// plain hole further on. Played back headless three times, each run gives
// the committed per-frame checksum (over the player, each mole's place,
// state, death state and activity, and every hole the surface mole left)
// and end state; the committed trace shows the moles act.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh moles_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace moles_run {

constexpr const char* kRun = "moles_run";
constexpr const char* kRoom = "rm_run_moles";

constexpr int32_t kSurfaceMole = 109601, kUndergroundMole = 109602;

// The variables the moles keep their state methods in.
constexpr const char* kStateVars[] = {"mole_state_dig_surface", "mole_state_idle_below_ground", "mole_state_popout",
                                      "mole_state_idle_above_ground", "mole_state_popin", "move_state",
                                      "turn_around_state", "ini_state"};

kit::Builtin script_get_name_b{"script_get_name"}, is_method_b{"is_method"}, array_length_b{"array_length"};
kit::Var holes_v{"holes"}, id_v{"id"};

// A placed or made instance by its id, active or not.
CInstance* Present(int32_t id)
{
    if (CurrentRoom == nullptr) return nullptr;
    for (const InstanceLinkList* list : {&CurrentRoom->m_Active, &CurrentRoom->m_Deactivated}) {
        for (const InstanceLink* link = list->sentinel.next; link != &list->sentinel; link = link->next) {
            if (link->instance->m_ID == id && link->instance->IsPresent()) return link->instance;
        }
    }
    return nullptr;
}

class MolesRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Moles(between); });
    }

    // "surface <x> <y> <state> <death state> <active>", then "holes <n>" and
    // each hole as "<x> <y> <active>"; "under" the same for the underground
    // mole. A mole that is gone shows as "gone".
    std::string Moles(const char* between)
    {
        std::string text = "moles";
        char shown[200];
        for (const auto& [name, mole] : {std::pair{"surface", kSurfaceMole}, std::pair{"under", kUndergroundMole}}) {
            CInstance* m = Present(mole);
            if (m == nullptr) {
                std::snprintf(shown, sizeof shown, "%s%s gone", between, name);
                text += shown;
                continue;
            }
            std::snprintf(shown, sizeof shown, "%s%s %.6g %.6g %s %.6g %d", between, name, m->i_x, m->i_y,
                          StateOf(m).c_str(), Number(m, "death_state"), m->IsLive() ? 1 : 0);
            text += shown;
            if (mole != kSurfaceMole) continue;
            const std::vector<int32_t> ids = HoleIds(m);
            std::snprintf(shown, sizeof shown, "%sholes %zu", between, ids.size());
            text += shown;
            for (const int32_t hole : ids) {
                CInstance* h = Present(hole);
                if (h == nullptr) {
                    text += " gone";
                    continue;
                }
                std::snprintf(shown, sizeof shown, " %.6g %.6g %d", h->i_x, h->i_y, h->IsLive() ? 1 : 0);
                text += shown;
            }
        }
        return text;
    }

private:
    // The instance's state: a global function by its name; a method by the
    // variable of the instance's own that holds it.
    std::string StateOf(CInstance* e)
    {
        std::string name = "?";
        RunOn(e, [&] {
            const kit::Value state = kit::Value::Adopt(Variable(e, "state"));
            if (state.IsUndefined()) {
                name = "undefined";
                return;
            }
            if (is_method_b(state).Truth()) {
                for (const char* held : kStateVars) {
                    const kit::Value own = kit::Value::Adopt(Variable(e, held));
                    if (!own.IsUndefined() && own == state) {
                        name = held;
                        return;
                    }
                }
            }
            name = script_get_name_b(state).Text();
        });
        return name;
    }

    // The ids of the holes in the surface mole's list, in its order (a
    // reference carries its id; an instance value is asked for its own).
    std::vector<int32_t> HoleIds(CInstance* m)
    {
        std::vector<int32_t> ids;
        RunOn(m, [&] {
            const kit::Value list = kit::Value::Adopt(Variable(m, "holes"));
            if (!list.IsArray()) return;
            const int64_t n = array_length_b(list).Int();
            for (int64_t i = 0; i < n; ++i) {
                const kit::Value hole = list[i];
                if (hole.Kind() == KIND_REF) {
                    ids.push_back(static_cast<int32_t>(static_cast<uint32_t>(hole.v.v64)));
                } else {
                    ids.push_back(kit::Value(hole[id_v]).Int());
                }
            }
        });
        return ids;
    }
};

TEST_F(MolesRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(MolesRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(MolesRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

} // namespace moles_run

} // namespace replay_test
