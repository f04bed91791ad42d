// The shrewy boss itself: its fields after Create and after ini, the stomp's
// boulder target, freeze and drop grid, the idle period against its python3
// model (shrewy_idle_model.py), the always-run push out of solids and the
// boulders it breaks, and the end of the fight.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/game/enemies/bosses/shrewy/ShrewyGame.h"

namespace shrewy_test {
namespace {

using namespace kit;
using namespace game::enemies::bosses::shrewy;

class ShrewyBoss : public ShrewyGame {};

TEST_F(ShrewyBoss, FieldsAfterCreateAndAfterIni)
{
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 192, FloorTop() - 16);
    ASSERT_NE(boss, nullptr);
    EXPECT_DOUBLE_EQ(Num(boss, panicked_multi), 1.5);
    EXPECT_TRUE(Flag(boss, ignore_cull_test));
    EXPECT_FALSE(Flag(boss, has_ini_hitbox));
    Set(boss, hp, 2);
    Set(boss, is_panicked, true);
    Call(boss, ini);
    const std::pair<const Var*, double> expected[] = {
        {&hp, 5},           {&starting_hp, 5},         {&panicked_multi, 1.8},
        {&rocks_to_drop, 7}, {&harm_bounce_max_time, 180}, {&off_screen_teleport_delay, 15},
        {&panicked_hp, 2},  {&tornado_count, 1},       {&idle_time, 0},
        {&xscale, 1},       {&windup_speed_base, 5},   {&hit_cooldown, 0}};
    for (const auto& [var, value] : expected) EXPECT_DOUBLE_EQ(Num(boss, *var), value) << var->name();
    EXPECT_FALSE(Flag(boss, is_panicked));
    EXPECT_EQ(BossState(boss), "idle");
    OnManager([] { PopCameraState(); });
}

// The stomp's target is 7 - hp boulders; each impact freezes the boss for
// 70 - 10 x target frames; the batch's last is a mega boulder below 4 hp.
TEST_F(ShrewyBoss, StompTargetFreezeAndMegaByHealth)
{
    struct Case {
        double hp, target, freeze;
        bool mega;
    };
    for (const Case c : {Case{5, 2, 50, false}, Case{4, 3, 40, false}, Case{3, 4, 30, true}, Case{2, 5, 20, true},
                         Case{1, 6, 10, true}}) {
        SCOPED_TRACE(c.hp);
        CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 192, FloorTop() - 16);
        Set(boss, hp, c.hp);
        EnterState(boss, shrewy_stomp_state);
        // One boulder short of the target: the next impact completes the batch.
        for (int k = 0; k < c.target - 1; ++k) Boulder(ViewX() + 40 + 16 * k);
        Set(boss, iindex, 1.9);
        Call(boss, state);
        EXPECT_DOUBLE_EQ(Num(boss, pause_frames), c.freeze);
        EXPECT_DOUBLE_EQ(Num(boss, iindex), 3);
        ASSERT_EQ(Count(game::obj_boss_shrewy_boulder), c.target);
        // The last boulder: two tiles off the view's middle, away from the boss.
        bool mega_made = false, at_batch_end = false;
        const double batch_end = ViewX() + ViewW() / 2 - 32;
        OnManager([&] {
            with(game::obj_boss_shrewy_boulder, [&] {
                if (Value(is_mega).Truth()) mega_made = true;
                if (Value(x).Real() == batch_end) at_batch_end = true;
            });
        });
        EXPECT_EQ(mega_made, c.mega);
        EXPECT_TRUE(at_batch_end) << "two tiles off the view's middle, away from the boss";
        // With the target on the field the next frame ends the attack.
        Set(boss, pause_frames, 0);
        Call(boss, state);
        EXPECT_EQ(BossState(boss), "idle");
        Clear();
    }
}

// The drop grid: one tile apart on the facing's side, a tile and a pixel
// clear of the box, a tile short of the room's edge; shuffled.
TEST_F(ShrewyBoss, DropGridOnTheFacingSide)
{
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 192, FloorTop() - 16);
    EnterState(boss, shrewy_stomp_state);
    Set(boss, iindex, 0);
    Call(boss, state);
    std::vector<double> grid;
    double left = 0, right = 0, room_w = 0;
    EXPECT_EQ(RunOn(boss, [&] {
                  const Value o = opts;
                  for (int32_t i = 0; i < o.ArrayLength(); ++i) grid.push_back(Value(o[i]).Real());
                  left = Value(bbox_left).Real();
                  right = Value(bbox_right).Real();
                  room_w = Value(game::core::manager::room_width).Real();
              }),
              "");
    std::sort(grid.begin(), grid.end());
    std::vector<double> expected;
    for (double at = left - 17; at > 16; at -= 16) expected.push_back(at);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(grid, expected);
    // Facing right (xscale 0.5 counts as not left) the grid lies to the right.
    Set(boss, xscale, 0.5);
    Call(boss, state);
    grid.clear();
    EXPECT_EQ(RunOn(boss, [&] {
                  const Value o = opts;
                  for (int32_t i = 0; i < o.ArrayLength(); ++i) grid.push_back(Value(o[i]).Real());
              }),
              "");
    for (double g : grid) EXPECT_GT(g, right);
    for (double g : grid) EXPECT_LT(g, room_w - 16);
}

// A stomp resumed after a dodge drops every missing boulder at once, the
// last a mega boulder four tiles off the middle below 4 hp.
TEST_F(ShrewyBoss, ResumedStompDropsTheRestAtOnce)
{
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 192, FloorTop() - 16);
    Set(boss, hp, 3);
    EnterState(boss, shrewy_stomp_state);
    EXPECT_EQ(RunOn(boss, [] { last_state = Value(shrewy_stomp_state); }), "");
    Call(boss, state);
    EXPECT_EQ(Count(game::obj_boss_shrewy_boulder), 4);
    double mega_x = 0;
    int megas = 0;
    OnManager([&] {
        with(game::obj_boss_shrewy_boulder, [&] {
            if (Value(is_mega).Truth()) {
                ++megas;
                mega_x = Value(x).Real();
            }
        });
    });
    EXPECT_EQ(megas, 1);
    EXPECT_DOUBLE_EQ(mega_x, ViewX() + ViewW() / 2 - 64);
    EXPECT_EQ(BossState(boss), "stomp");
    Call(boss, state);
    EXPECT_EQ(BossState(boss), "idle");
}

// The idle period from ini against the model: 61 frames, the target on the
// far side, the hits allowed but on the choice frame, and the first attack
// the stomp; with tornado_count 0 either may follow.
TEST_F(ShrewyBoss, IdlePeriodAgainstTheModel)
{
    for (const auto& [bx, count] : {std::pair{192.0, 1}, std::pair{128.0, 0}, std::pair{40.0, 0}}) {
        SCOPED_TRACE(bx);
        CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + bx, FloorTop() - 16);
        EnterState(boss, shrewy_idle_state);
        Set(boss, tornado_count, count);
        const auto model = ModelLines("shrewy_idle_model.py", {Short(ViewX() + bx), Short(ViewX()), Short(ViewW()), "16",
                                                               std::to_string(count), "1", "70"});
        ASSERT_EQ(model.size(), 61u);
        for (size_t f = 0; f < model.size(); ++f) {
            Call(boss, state);
            std::istringstream m(model[f]);
            std::string frame, idle, hit, target, facing, choice;
            m >> frame >> idle >> hit >> target >> facing >> choice;
            ASSERT_EQ(Short(Num(boss, idle_time)), idle) << "frame " << frame;
            ASSERT_EQ(Flag(boss, can_hit) ? "1" : "0", hit) << "frame " << frame;
            ASSERT_EQ(Short(Num(boss, target_x)), target) << "frame " << frame;
            ASSERT_EQ(Short(Num(boss, xscale)), facing) << "frame " << frame;
            const std::string now = BossState(boss);
            if (choice == "-") {
                ASSERT_EQ(now, "idle") << "frame " << frame;
            } else if (choice == "stomp") {
                EXPECT_EQ(now, "stomp");
                EXPECT_DOUBLE_EQ(Num(boss, tornado_count), 0);
            } else {
                ASSERT_TRUE(now == "stomp" || now == "enter") << now;
                EXPECT_DOUBLE_EQ(Num(boss, tornado_count), now == "enter" ? count + 1 : 0);
            }
        }
        Clear();
    }
}

// The idle settles a boss in the air onto the ground in one frame, and
// stops at the room's bottom edge over no ground at all.
TEST_F(ShrewyBoss, IdleSettlesOntoTheGround)
{
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 100, FloorTop() - 60);
    EnterState(boss, shrewy_idle_state);
    Call(boss, state);
    EXPECT_DOUBLE_EQ(Num(boss, y), FloorTop() - 16);
    Call(boss, state);
    EXPECT_DOUBLE_EQ(Num(boss, y), FloorTop() - 16);
    double room_h = 0;
    OnManager([&] { room_h = Value(game::core::manager::room_height).Real(); });
    Set(boss, x, ViewX() - 4000);
    Call(boss, state);
    EXPECT_DOUBLE_EQ(Num(boss, y), room_h);
}

// The always-run function: the fight flag, the boulders it breaks while it
// cannot be hit (not mega ones), the push out of solids.
TEST_F(ShrewyBoss, AlwaysRunBreaksOrdinaryBouldersOnly)
{
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 128, FloorTop() - 16);
    EnterState(boss, shrewy_dig);
    CInstance* rock = Boulder(ViewX() + 128);
    RunFrames(10);
    ASSERT_NE(rock, nullptr);
    Set(rock, y, FloorTop() - 16);
    Set(boss, can_hit, false);
    Set(boss, pause_frames, 100);
    RunFrames(1);
    EXPECT_TRUE(Flag(Manager(), in_bossfight));
    EXPECT_GE(Num(rock, death_state), 1) << "an ordinary boulder the boss touches breaks";
    CInstance* mega = Boulder(ViewX() + 128, true);
    RunFrames(20);
    Set(mega, y, FloorTop() - 16);
    RunFrames(1);
    EXPECT_EQ(Num(mega, death_state), 0) << "a mega boulder survives";
}

TEST_F(ShrewyBoss, PushOutOfSolids)
{
    // Sideways towards the room's middle when a sprite width that way is free.
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 60, FloorTop() - 40);
    Set(boss, pause_frames, 100);
    Place(game::obj_solid, ViewX() + 52, FloorTop() - 40);
    RunFrames(1);
    double room_w = 0;
    OnManager([&] { room_w = Value(game::core::manager::room_width).Real(); });
    const double moved = Num(boss, x) - (ViewX() + 60);
    if (ViewX() + 60 < room_w / 2) {
        EXPECT_GT(moved, 0);
    } else {
        EXPECT_LT(moved, 0);
    }
    bool inside = true;
    EXPECT_EQ(RunOn(boss, [&] { inside = place_meeting(x, y, game::obj_solid).Truth(); }), "");
    EXPECT_FALSE(inside);
}

// A boss walled in on both sides and above and below by more than its size
// still gets out along the vertical line instead of staying inside.
TEST_F(ShrewyBoss, PushOutWalledInFindsTheNearestFreePlace)
{
    CInstance* boss = Place(game::obj_boss_shrewy, ViewX() + 100, FloorTop() - 48);
    Set(boss, pause_frames, 100);
    // A block 7 x 6 tiles around the boss.
    Place(game::obj_solid, ViewX() + 100, FloorTop() - 48, {{&image_xscale, 7}, {&image_yscale, 6}});
    RunFrames(1);
    bool inside = true;
    EXPECT_EQ(RunOn(boss, [&] { inside = place_meeting(x, y, game::obj_solid).Truth(); }), "");
    EXPECT_FALSE(inside);
}

// The end: ini's fight, a fatal hit, the dying frames (the camera popped
// once, the flag down, the boulders destroyed, a swole player turned back),
// the death callback with no cage in the room raising nothing.
TEST_F(ShrewyBoss, DeathEndsTheFightOnce)
{
    CInstance* player = Player(ViewX() + 30, FloorTop() - 12);
    Set(player, is_swole, true);
    CInstance* boss = Boss(ViewX() + 192);
    int depth_before = 0, depth_after = 0;
    OnManager([&] { depth_before = Value(game::core::manager::qv_cam_state_stack).ArrayLength(); });
    Boulder(ViewX() + 60);
    EXPECT_EQ(RunOn(boss, [] { KillActor(); }), "");
    RunFrames(3);
    OnManager([&] { depth_after = Value(game::core::manager::qv_cam_state_stack).ArrayLength(); });
    EXPECT_EQ(depth_after, std::max(depth_before - 1, 0)) << "one pop, however many dying frames";
    EXPECT_FALSE(Flag(Manager(), in_bossfight));
    EXPECT_EQ(Count(game::obj_boss_shrewy_boulder), 0);
    EXPECT_FALSE(Flag(player, is_swole));
    EXPECT_EQ(RunOn(boss, [] { on_death_callback(); }), "");
}

} // namespace
} // namespace shrewy_test
