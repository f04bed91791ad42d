/*
 * Boots the suite's shared game into an emptied title room and gives the tests pieces to race
 * with. The helpers reach the game through RunOn or OnManager, so their code runs with an instance
 * as self, and results come out through captured locals. MakePlayer and MakeSolid build on Place,
 * whose pointers Call and RunEvent act on and Remove takes back.
 */
#include "tests/game/race/RaceGame.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Files/Object/Instance.h"

namespace race_test {

using namespace kit;
using namespace game::race;

namespace {
Builtin instance_number_b{"instance_number"}, instance_find_b{"instance_find"};
Var hspd_v{"hspd"}, vspd_v{"vspd"};
// The Steam stand-in in its test mode, so the race's achievement reaches
// its log; it reads the mode once, when the first game of the program loads
// it, so it is set before any suite runs.
[[maybe_unused]] const bool kSteamTestMode = setenv("LANTERNHOP_STEAM_TEST", "initialised=1,app_id=378090", 1) == 0;
} // namespace

void RaceGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(StartShared(
                    [this] {
                        if (!BootSample() || !EmptyTitleRoom()) return false;
                        return RunOn(Manager(), [] {
                                   for (const char* name :
                                        {"RaceStage", "front_layer", "UndergroundInstances", "TilesUnderground"}) {
                                       const Value n = Value::String(name);
                                       // Only a missing layer is made, so one the room already has
                                       // is not doubled.
                                       if (!layer_exists_b(n).Truth()) layer_create_b(0, n);
                                   }
                                   layer_set_visible_b(Value::String("TilesUnderground"), false);
                               }) == "";
                    },
                    {&carts_v, &zone_index_v, &show_hud_v, &level_complete_v, &is_system_paused_v, &cam_x_v,
                     &cam_y_v, &cam_w_v, &cam_h_v}))
        << "the suite's game did not boot";
}

// The struct goes in with the creation call, so Create already sees the variables. The pointer
// stays null if the run ends before the lookup.
CInstance* RaceGame::Place(const Value& object, double px, double py, const Vars& before, const char* layer)
{
    CInstance* made = nullptr;
    OnManager([&] {
        const Value vars = Struct({});
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = instance_create_layer(px, py, Value::String(layer), object, vars);
        made = InstanceById(i.Int());
    });
    return made;
}

CInstance* RaceGame::MakePlayer(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    EXPECT_EQ(RunOn(p, [&] {
                  // Set after Create has run, so these win over its values. The previous position
                  // equals the current one, so the player doesn't seem to have moved on its first
                  // frame.
                  mask_index_v = game::spr_solid;
                  state_v = Value(game::actor_state_normal);
                  death_state_v = 0;
                  is_swole_v = false;
                  hspd_v = 0;
                  vspd_v = 0;
                  xprevious_v = px;
                  yprevious_v = py;
              }),
              "");
    return p;
}

CInstance* RaceGame::MakeSolid(double px, double py, double xs, double ys)
{
    return Place(game::obj_solid, px, py, {{&image_xscale_v, xs}, {&image_yscale_v, ys}});
}

void RaceGame::Remove(const std::vector<CInstance*>& pieces)
{
    // The ids are read before anything is destroyed, so no pointer is followed once its instance
    // has gone. Destroying by object afterwards takes every active instance of the three kinds.
    std::vector<int32_t> ids;
    for (CInstance* p : pieces) {
        if (p != nullptr) ids.push_back(p->m_ID);
    }
    OnManager([&] {
        for (int32_t i : ids) {
            // Destroying passes over a deactivated instance, so each is activated first.
            instance_activate_object(integer(i));
            instance_destroy(integer(i));
        }
        instance_destroy(game::obj_race_clear);
        instance_destroy(game::obj_slime_transition);
        instance_destroy(game::obj_shadow);
    });
}

void RaceGame::Call(CInstance* instance, const Var& method, int n)
{
    for (int i = 0; i < n; ++i) EXPECT_EQ(RunOn(instance, [&] { method(); }), "") << method.name();
}

void RaceGame::RunEvent(CInstance* instance, void (*event)())
{
    EXPECT_EQ(RunOn(instance, [&] { event(); }), "");
}

// False for a deactivated instance as well as a destroyed one.
bool RaceGame::Active(int32_t id)
{
    bool alive = false;
    OnManager([&] { alive = instance_exists(integer(id)).Truth(); });
    return alive;
}

int RaceGame::Count(const Value& object)
{
    int n = 0;
    OnManager([&] { n = instance_number_b(object).Int(); });
    return n;
}

CInstance* RaceGame::First(const Value& object)
{
    int32_t found = -1;
    OnManager([&] {
        // With no instance the lookup gives no id to read, so the count is asked first and found
        // stays -1, which becomes null.
        if (instance_number_b(object).Int() > 0) found = Value(Value(instance_find_b(object, 0))[id]).Int();
    });
    return found < 0 ? nullptr : InstanceById(found);
}

void RaceGame::SetCamera(double cx, double cy, double cw, double ch)
{
    OnManager([&] {
        cam_x_v = cx;
        cam_y_v = cy;
        cam_w_v = cw;
        cam_h_v = ch;
    });
}

void RaceGame::SetPaused(bool paused)
{
    OnManager([&] { is_system_paused_v = paused; });
}

} // namespace race_test
