/*
 * Boots a shared game and gives the liquid tests an empty stage in it. Boot removes the room's
 * solids and finds the middle of the view, SetUp copies that point into the fixture, and TearDown
 * empties the stage again. Place notes the id of what it makes, and Clear destroys by those ids.
 * The helpers work through RunOn, whose first argument is the self that the body's variables
 * belong to.
 */
#include "tests/game/level/pools/PoolsGame.h"

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/SharedBoot.h"

namespace pools_test {

using namespace kit;
using namespace game::level::pools;

namespace {
Var mask_index_v{"mask_index"}, ss_t_v{"ss_t"}, ss_mag_v{"ss_mag"}, Update_v{"Update"};
Builtin sprite_get_bbox_bottom_b{"sprite_get_bbox_bottom"}, sprite_get_yoffset_b{"sprite_get_yoffset"},
    instance_destroy_b{"instance_destroy"}, instance_number_b{"instance_number"};

// gtest makes a new fixture object for each test while the boot is shared, so the point Boot finds
// has to live outside the fixture.
double sharedX = 0, sharedY = 0;
} // namespace

bool PoolsGame::Boot()
{
    if (!BootSample() || !EmptyTitleRoom()) return false;
    return RunOn(Manager(), [&] {
               // The title room's floor lies across the view: the tests lay
               // their own solids.
               instance_destroy_b(game::obj_solid);
               sharedX = Value(cam_x).Real() + Value(cam_w).Real() / 2;
               sharedY = Value(cam_y).Real() + Value(cam_h).Real() / 2;
           }) == "";
}

void PoolsGame::SetUp()
{
    ManagerGame::SetUp();
    // A fatal failure here keeps the test body from running, but gtest still calls TearDown, which
    // therefore checks for a boot before it clears.
    ASSERT_TRUE(manager_test::SharedBoot<PoolsGame>::Ensure()) << "the suite's game did not boot";
    stageX_ = sharedX;
    stageY_ = sharedY;
}

void PoolsGame::TearDown()
{
    if (manager_test::SharedBoot<PoolsGame>::Booted() && Manager() != nullptr) Clear();
    ManagerGame::TearDown();
}

void PoolsGame::TearDownTestSuite()
{
    manager_test::SharedBoot<PoolsGame>::Release();
}

bool PoolsGame::RunFrames(int n)
{
    return manager_test::SharedBoot<PoolsGame>::Frames(n);
}

CInstance* PoolsGame::Place(const Value& object, double px, double py, const Vars& before)
{
    CInstance* made = nullptr;
    // gtest's ASSERT cannot be used in a function that returns a value. If the body fails before
    // the lookup, made stays null.
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, "Instances"_s, object, vars);
                  made = InstanceById(i.Int());
                  made_.push_back(i.Int());
              }),
              "");
    return made;
}

CInstance* PoolsGame::Solid(double left, double top, double w, double h)
{
    // Place gets the centre, and 8 is half a cell: 4 cells from left 100 give 100 + 32 = 132.
    return Place(game::obj_solid, left + w * 8, top + h * 8, {{&image_xscale, w}, {&image_yscale, h}});
}

CInstance* PoolsGame::Pool(const Value& object, double left, double top, double w, double h)
{
    return Place(object, left + w * 8, top + h * 8,
                 {{&sprite_index, Value(game::spr_solid)}, {&image_xscale, w}, {&image_yscale, h}});
}

CInstance* PoolsGame::Player(double px, double py)
{
    CInstance* p = Place(game::obj_tumbo, px, py);
    if (p == nullptr) return nullptr;
    EXPECT_EQ(RunOn(p, [] {
                  mask_index_v = game::spr_idle;
                  state = Value(game::actor_state_normal);
                  hspd = 0;
                  vspd = 0;
              }),
              "");
    return p;
}

void PoolsGame::Reset(CInstance* actor)
{
    EXPECT_EQ(RunOn(actor, [] { ini(); }), "");
}

void PoolsGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  for (int32_t id : made_) instance_destroy_b(integer(id));
                  // Game code makes these too, so made_ need not hold them and they go by object.
                  instance_destroy_b(game::obj_bubble);
                  instance_destroy_b(game::obj_water_node);
                  instance_destroy_b(game::HITBOX);
                  instance_destroy_b(game::HURTBOX);
                  // The game outlives the test, so a pause or shake left running would carry over
                  // into the next one.
                  pause_frames = 0;
                  ss_t_v = 0;
                  ss_mag_v = 0;
              }),
              "");
    // A test may call Clear between its cases; emptying the list keeps a later call from going
    // over the same ids.
    made_.clear();
}

bool PoolsGame::Flag(CInstance* instance, const Var& variable)
{
    bool v = false;
    EXPECT_EQ(RunOn(instance, [&] { v = Value(variable).Truth(); }), "");
    return v;
}

void PoolsGame::Call(CInstance* instance, const Var& method)
{
    EXPECT_EQ(RunOn(instance, [&] { method(); }), "");
}

bool PoolsGame::Exists(int32_t id)
{
    bool v = false;
    EXPECT_EQ(RunOn(Manager(), [&] { v = instance_exists(integer(id)).Truth(); }), "");
    return v;
}

void PoolsGame::EvaluateSignals()
{
    EXPECT_EQ(RunOn(Manager(), [] { static_get(game::Signals)[Update_v](); }), "");
}

bool PoolsGame::BusStatus(CInstance* owner, const char* test)
{
    bool v = false;
    // With the owner as self this reads the owner's own bus. The status is the one last evaluated,
    // so EvaluateSignals has to run after a change.
    EXPECT_EQ(RunOn(owner, [&] { v = Value(SignalBus)[GetSignalStatus](Value::String(test)).Truth(); }), "");
    return v;
}

double PoolsGame::Count(const Value& object)
{
    double v = 0;
    EXPECT_EQ(RunOn(Manager(), [&] { v = instance_number_b(object).Real(); }), "");
    return v;
}

} // namespace pools_test
