/*
 * Boots one game for the whole suite, places cannons, solids and a player in it, and reads their
 * state back for the tests' checks. Game code runs through RunOn, with the manager or the instance
 * concerned as its self. Ids of what Place creates collect in made_ until Clear destroys them, so
 * a test may clean up between its cases and TearDown clears what is left. TravelModel touches no
 * game: it runs the Python model and splits its output into lines.
 */
#include "tests/game/level/cannon/CannonGame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/SharedBoot.h"

namespace cannon_test {

using namespace kit;
using namespace game::level::cannon;

namespace {
Var mask_index_v{"mask_index"}, ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"};
Builtin layer_exists_b{"layer_exists"}, layer_create_b{"layer_create"},
    sprite_get_bbox_bottom_b{"sprite_get_bbox_bottom"}, sprite_get_yoffset_b{"sprite_get_yoffset"},
    instance_destroy_b{"instance_destroy"};

} // namespace

bool CannonGame::Boot()
{
    if (!BootSample() || !EmptyTitleRoom()) return false;
    return RunOn(Manager(), [&] {
               // The shot's impact effect goes on the level's "decals" layer.
               if (!layer_exists_b("decals"_s).Truth()) layer_create_b(-100, "decals"_s);
           }) == "";
}

void CannonGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(manager_test::SharedBoot<CannonGame>::Ensure()) << "the suite's game did not boot";
}

void CannonGame::TearDown()
{
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so a failed boot must not
    // lead to Clear running on a manager that is not there.
    if (manager_test::SharedBoot<CannonGame>::Booted() && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

void CannonGame::TearDownTestSuite()
{
    manager_test::SharedBoot<CannonGame>::Release();
}

bool CannonGame::RunFrames(int n)
{
    return manager_test::SharedBoot<CannonGame>::Frames(n);
}

CInstance* CannonGame::Place(const Value& object, double px, double py, const Vars& before)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  // The struct goes into the creation call itself, because values assigned
                  // afterwards would come too late for the Create event.
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, "Instances"_s, object, vars);
                  made = InstanceById(i.Int());
                  made_.push_back(i.Int());
              }),
              "");
    return made;
}

CInstance* CannonGame::PlaceCannon(double px, double py, const Vars& before)
{
    CInstance* c = Place(game::obj_cannon, px, py, before);
    if (c != nullptr) {
        EXPECT_EQ(RunOn(c, [] { ini(); }), "");
    }
    return c;
}

CInstance* CannonGame::StandPlayer(double px)
{
    // The floor is placed first, 8 below its top edge and stretched eightfold, so the player has
    // ground under it once frames run.
    Place(game::obj_solid, px, kFloorY + 8, {{&image_xscale, 8}});
    CInstance* p = Place(game::obj_tumbo, px, 0);
    if (p == nullptr) return nullptr;
    EXPECT_EQ(RunOn(p, [] {
                  mask_index_v = game::spr_idle;
                  state = Value(game::actor_state_normal);
                  // The bounding box's bottom is the last row inside it, so 1 more gives the edge
                  // that touches the floor. With a bottom of 31 and an origin at 16, say, feet is
                  // 16 and y becomes 160 - 16 = 144.
                  const Value feet = sprite_get_bbox_bottom_b(game::spr_idle) + 1 - sprite_get_yoffset_b(game::spr_idle);
                  y = kFloorY - feet;
              }),
              "");
    // The landing and its puff are over before a test looks.
    EXPECT_TRUE(RunFrames(3));
    return p;
}

void CannonGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (int32_t id : made_) instance_destroy_b(integer(id));
                  // Destroying by object removes all of its instances, which reaches hitboxes and
                  // impacts that the game spawned itself and made_ does not list.
                  instance_destroy_b(game::HITBOX);
                  instance_destroy_b(game::HURTBOX);
                  instance_destroy_b(game::obj_impact);
                  // The game outlives the test, so a pause or shake left here would carry over
                  // into the next one.
                  pause_frames = 0;
                  ss_t_v = 0;
                  ss_mag_v = 0;
              }),
              "");
    made_.clear();
}

bool CannonGame::Flag(CInstance* instance, const Var& variable)
{
    bool v = false;
    EXPECT_EQ(RunOn(instance, [&] { v = Value(variable).Truth(); }), "");
    return v;
}

std::string CannonGame::TravelState(CInstance* cannon)
{
    std::string name = "other";
    EXPECT_EQ(RunOn(cannon, [&] {
                  const Value s = state;
                  if (s == Value(out_state)) name = "out";
                  if (s == Value(in_state)) name = "in";
                  if (s == Value(await_state)) name = "await";
              }),
              "");
    return name;
}

void CannonGame::MoveStep(CInstance* cannon)
{
    EXPECT_EQ(RunOn(cannon, [] { move_func(); }), "");
}

void CannonGame::EvaluateSignals()
{
    EXPECT_EQ(RunOn(Manager(), [] { static_get(game::Signals)[Update](); }), "");
}

bool CannonGame::BusStatus(CInstance* owner, const char* test)
{
    bool v = false;
    EXPECT_EQ(RunOn(owner, [&] { v = Value(SignalBus)[GetSignalStatus](Value::String(test)).Truth(); }), "");
    return v;
}

std::vector<std::string> TravelModel(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_CANNON_TRAVEL_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace cannon_test
