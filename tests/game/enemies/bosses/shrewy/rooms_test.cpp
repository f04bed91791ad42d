// The two boss arenas as the sample game enters them: rm_shrewy's room code
// hands the cage sequence on "Assets_1" to the cage and holds it, its
// digger pairs follow their buttons, the boss's death ends the fight and
// plays the cage; the room code's errors without a fit "Assets_1"; and
// rm_brimble's placed instances with their values. One booted game for the
// suite, which goes from room to room.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/enemies/bosses/shrewy/ShrewyGame.h"
#include "tests/game/core/SharedBoot.h"
#include "tests/support/ConsoleCapture.h"

namespace shrewy_test {
namespace {

using namespace kit;
using namespace game::enemies::bosses::shrewy;

Var seq_v{"seq"}, TriggerBus_v{"TriggerBus"}, SignalBus_v{"SignalBus"}, off_direction_v{"off_direction"},
    on_direction_v{"on_direction"}, pressed_toggles_v{"pressed_toggles"}, instance_v{"instance"},
    next_room_v{"next_room"}, v_percent_v{"v_percent"}, h_percent_v{"h_percent"},
    view_direction_v{"view_direction"}, variable_down_offset_v{"variable_down_offset"},
    variable_x_offset_v{"variable_x_offset"}, moves_n_tiles_v{"moves_n_tiles"}, target_v{"target"},
    tile_amount_v{"tile_amount"}, trigger_v{"trigger"}, time_duration_v{"time_duration"},
    GetSignalStatus_v{"GetSignalStatus"}, elementID_v{"elementID"}, level_started_v{"level_started"},
    cam_y_v{"cam_y"};
Builtin room_goto_b{"room_goto"}, layer_get_all_elements_b{"layer_get_all_elements"},
    layer_sequence_is_paused_b{"layer_sequence_is_paused"}, layer_sequence_get_instance_b{"layer_sequence_get_instance"},
    layer_destroy_b{"layer_destroy"}, layer_create_b{"layer_create"}, layer_sprite_create_b{"layer_sprite_create"},
    collision_rectangle_b{"collision_rectangle"};

constexpr int32_t kButtonLeft = 101057, kButtonRight = 101055;

class ShrewyRooms : public manager_test::ManagerGame {
protected:
    bool Boot()
    {
        if (!BootSample()) return false;
        return GoTo(game::rm_shrewy, "rm_shrewy");
    }
    bool GoTo(const Value& room_asset, const char* name)
    {
        if (RunOn(Manager(), [&] { room_goto_b(room_asset); }) != "") return false;
        manager_test::SharedBoot<ShrewyRooms>::Frames(3);
        return CurrentRoomName() == name;
    }
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(manager_test::SharedBoot<ShrewyRooms>::Ensure()) << "the suite's game did not reach rm_shrewy";
    }
    static void TearDownTestSuite() { manager_test::SharedBoot<ShrewyRooms>::Release(); }
    CInstance* ById(int32_t id) { return InstanceById(id); }
    double Num(int32_t id, const Var& v)
    {
        double r = 0;
        EXPECT_EQ(RunOn(ById(id), [&] { r = Value(v).Real(); }), "");
        return r;
    }
    std::string Error(const std::function<void()>& body) { return RunOn(Manager(), body); }
};

TEST_F(ShrewyRooms, TheRoomCodeHandsTheCageItsSequenceAndHoldsIt)
{
    ASSERT_EQ(CurrentRoomName(), "rm_shrewy");
    bool paused = false, same = false, struct_held = false;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value element = Value(layer_get_all_elements_b("Assets_1"_s))[0];
                  paused = layer_sequence_is_paused_b(element).Truth();
                  const Value held = instance_ref(101054)[seq_v];
                  struct_held = held.IsStruct();
                  same = held == layer_sequence_get_instance_b(element);
              }),
              "");
    EXPECT_TRUE(paused);
    EXPECT_TRUE(struct_held);
    EXPECT_TRUE(same);
    // The boss is there, fighting, exempt from culling.
    bool fighting = false, exempt = false;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  fighting = Value(in_bossfight).Truth();
                  with(game::obj_boss_shrewy, [&] { exempt = Value(ignore_cull_test).Truth(); });
              }),
              "");
    EXPECT_TRUE(fighting);
    EXPECT_TRUE(exempt);
}

TEST_F(ShrewyRooms, EachDiggerPairFollowsItsButton)
{
    struct Case {
        int32_t id;
        double off;
        int32_t button;
    };
    for (const Case c : {Case{101060, 3, kButtonLeft}, Case{101061, 0, kButtonLeft}, Case{101062, 3, kButtonRight},
                         Case{101063, 2, kButtonRight}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(ById(c.id), nullptr);
        EXPECT_DOUBLE_EQ(Num(c.id, off_direction_v), c.off);
        EXPECT_DOUBLE_EQ(Num(c.id, on_direction_v), 1);
        bool follows = false, toggles = true;
        EXPECT_EQ(RunOn(ById(c.id), [&] {
                      follows = Value(TriggerBus_v) == instance_ref(c.button)[SignalBus_v];
                      toggles = Value(pressed_toggles_v).Truth();
                  }),
                  "");
        EXPECT_TRUE(follows);
        EXPECT_FALSE(toggles);
    }
}

// Once the player has burst out of the ground the camera follows it, so
// the arena keeps its view on the fight with a lock zone: with the player
// on the platform the view comes to rest on the arena, and the tornado's
// drop takes the boss out of that view before it meets the floor of
// solids under the platform, so it comes back by the teleport. A view
// that followed the player down showed that floor, and the boss stayed
// on it in its landing state for good.
TEST_F(ShrewyRooms, TheTornadosDropLeavesTheViewTheArenaHolds)
{
    const auto player_started = [&] {
        bool started = false;
        EXPECT_EQ(RunOn(Manager(), [&] { with(game::obj_tumbo, [&] { started = Value(level_started_v).Truth(); }); }),
                  "");
        return started;
    };
    for (int f = 0; f < 240 && !player_started(); ++f) manager_test::SharedBoot<ShrewyRooms>::Frames(1);
    ASSERT_TRUE(player_started()) << "the player never burst out of the ground";
    // Long enough for the zone's weight to rise and the camera to settle.
    manager_test::SharedBoot<ShrewyRooms>::Frames(180);
    double view_y = -1;
    CInstance* boss = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value qv = game::QV;
                  view_y = Value(qv[cam_y_v]).Real();
                  with(game::obj_boss_shrewy, [&] { boss = InstanceById(Value(id).Int()); });
              }),
              "");
    // The zone keeps a dead zone a pixel wide about its view.
    EXPECT_NEAR(view_y, 0, 2) << "the view rests on the arena";
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(RunOn(boss, [] { state = shrewy_tornado_land_state; }), "");
    bool teleported = false;
    for (int f = 0; f < 240 && !teleported; ++f) {
        manager_test::SharedBoot<ShrewyRooms>::Frames(1);
        EXPECT_EQ(RunOn(boss, [&] { teleported = Value(state) == Value(shrewy_teleport); }), "");
    }
    EXPECT_TRUE(teleported) << "the boss stays in view, held by the arena's floor";
}

// The arena is as wide as its view and its platform runs from edge to
// edge: a wall just outside each side keeps the player (and a boulder
// struck wide) in it, from the platform up to the top of the view.
TEST_F(ShrewyRooms, TheArenaIsWalledAtBothSides)
{
    for (const double side : {-4.0, 260.0}) {
        bool walled = false;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      walled = collision_rectangle_b(side - 2, 0, side + 2, 135, game::obj_solid, false, true) !=
                               Value(noone);
                  }),
                  "");
        EXPECT_TRUE(walled) << "at x " << side;
    }
}

TEST_F(ShrewyRooms, TheBossDeathEndsTheFightAndPlaysTheCage)
{
    ConsoleCapture console;
    CInstance* boss = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  with(game::obj_boss_shrewy, [&] { boss = InstanceById(Value(id).Int()); });
                  with(game::obj_tumbo, [] { is_swole = true; });
              }),
              "");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(RunOn(boss, [] { KillActor(); }), "");
    bool playing = false;
    for (int f = 0; f < 400 && !playing; ++f) {
        manager_test::SharedBoot<ShrewyRooms>::Frames(1);
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value element = Value(layer_get_all_elements_b("Assets_1"_s))[0];
                      playing = !layer_sequence_is_paused_b(element).Truth();
                  }),
                  "");
    }
    EXPECT_TRUE(playing) << "the cage's sequence plays";
    size_t awards = 0;
    for (size_t at = console.Text().find("steam not initialized"); at != std::string::npos;
         at = console.Text().find("steam not initialized", at + 1))
        ++awards;
    EXPECT_EQ(awards, 1u) << "the achievement asked for once";
    bool swole = true;
    EXPECT_EQ(RunOn(Manager(), [&] { with(game::obj_tumbo, [&] { swole = Value(is_swole).Truth(); }); }), "");
    EXPECT_FALSE(swole);
}

TEST_F(ShrewyRooms, TheRoomCodesErrorsWithoutAFitLayer)
{
    EXPECT_EQ(Error([] { layer_destroy_b("Assets_1"_s); }), "");
    EXPECT_NE(Error([] { game::Room_rm_shrewy_Create(); }).find("argument 0 is not an array"), std::string::npos);
    EXPECT_EQ(Error([] { layer_create_b(50, "Assets_1"_s); }), "");
    EXPECT_NE(Error([] { game::Room_rm_shrewy_Create(); }).find("out of range"), std::string::npos);
    EXPECT_EQ(Error([] { layer_sprite_create_b("Assets_1"_s, 0, 0, game::spr_shrewy_idle); }), "");
    EXPECT_NE(Error([] { game::Room_rm_shrewy_Create(); }).find("specified sequence instance is not valid"),
              std::string::npos);
}

TEST_F(ShrewyRooms, TheBrimbleArenasPlacedInstancesHoldTheirValues)
{
    ASSERT_TRUE(GoTo(game::rm_brimble, "rm_brimble"));
    EXPECT_DOUBLE_EQ(Num(100940, next_room_v), Value(game::rm_w1_l1_01).Real());
    EXPECT_DOUBLE_EQ(Num(100941, v_percent_v), 1);
    EXPECT_DOUBLE_EQ(Num(100941, h_percent_v), 1);
    EXPECT_DOUBLE_EQ(Num(100942, ignore_cull_test), 1);
    EXPECT_DOUBLE_EQ(Num(100943, view_direction_v), 0);
    EXPECT_DOUBLE_EQ(Num(100943, variable_down_offset_v), -90);
    EXPECT_DOUBLE_EQ(Num(100943, variable_x_offset_v), 100);
    EXPECT_DOUBLE_EQ(Num(100944, moves_n_tiles_v), 6);
    bool pressed = true;
    EXPECT_EQ(RunOn(ById(100944), [&] { pressed = Value(SignalBus_v)[GetSignalStatus_v]("pressed"_s).Truth(); }),
              "");
    EXPECT_FALSE(pressed);
    EXPECT_DOUBLE_EQ(Num(100945, ignore_cull_test), 1);
    bool pool = false;
    EXPECT_EQ(RunOn(ById(100945), [&] { pool = Value(target_v) == instance_ref(100947); }), "");
    EXPECT_TRUE(pool);
    EXPECT_DOUBLE_EQ(Num(100945, tile_amount_v), 7);
    EXPECT_DOUBLE_EQ(Num(100945, trigger_v), Value(game::obj_boss_brimble).Real());
    // Three seconds, which the adjuster counts in frames.
    EXPECT_DOUBLE_EQ(Num(100945, time_duration_v), 3 * 60);
}

} // namespace
} // namespace shrewy_test
