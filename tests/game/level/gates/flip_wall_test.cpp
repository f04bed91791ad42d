// The flip wall on the sample game: its swing tick by tick against the
// python3 model (8 frames, 6 at 0.1 s, the latch, following the signal,
// sliding mode) with both solids, the throw as the panel leaves the flat,
// the closing shove and the order in which a stuck player is moved out, the
// rival's knock-back, the drawn segments, what Begin Step queues and the
// paused game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/level/gates/GatesGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace gates_test {
namespace {

using namespace kit;
using namespace game::level::gates;
using game_test::ShaderRecorder;


// Tests drive the wall by hand: Press sets the signal, then Tick runs one update, so a tick sees
// the signal set just before it. The suite shares one booted game and the walls stand on the same
// spot, so a table's cases end with Clear; a wall, player or blocker left over would touch the
// next case.
class FlipWallTest : public GatesGame {
protected:
    // A wall 16 x 48 about (kX, kY): its box is kX-8..kX+7, kY-24..kY+23.
    CInstance* MakeWall(CInstance* button, const Vars& more = {})
    {
        Vars vars = {{&image_yscale, 3}};
        // Without a button the variable is not set at all, and such a test picks the wall's pose
        // with start_shut.
        if (button != nullptr) vars.push_back({&button_inst, instance_ref(static_cast<int32_t>(Num(button, id)))});
        vars.insert(vars.end(), more.begin(), more.end());
        return Place(game::obj_flip_wall, kX, kY, vars);
    }
    // Also resets the state and the vertical speed, so a bump seen afterwards comes from the wall
    // and not from an earlier throw.
    void PutPlayer(CInstance* p, double px, double py, double h = 0)
    {
        EXPECT_EQ(RunOn(p, [&] {
                      x = px;
                      y = py;
                      hspd = h;
                      vspd = 0;
                      state = Value(game::actor_state_normal);
                  }),
                  "");
    }
};

TEST_F(FlipWallTest, SwingsAsTheModelTickByTick)
{
    const struct {
        const char* name;
        // In seconds, at 60 ticks a second: 0.12 s is 7.2 ticks, so the swing ends on the eighth,
        // while 0.1 s is exactly six.
        double flip_time;
        bool start_shut, latch;
        const char* mode;
        // One character a tick, '1' for pressed; its length is also the number of ticks the case
        // runs.
        std::string signal;
    } cases[] = {
        // Seen once, latched: up in 8 frames and stays.
        {"latched", 0.12, false, true, "flip", "01" + Repeat('0', 14)},
        // Following the signal both ways, reversing mid-swing.
        {"following", 0.12, false, false, "flip", Repeat('1', 12) + Repeat('0', 3) + Repeat('1', 2) + Repeat('0', 12)},
        // 0.1 s: six steps reach 1 within the script's epsilon.
        {"quicker, from shut", 0.1, true, false, "flip", Repeat('1', 9) + Repeat('0', 8)},
        // Sliding: no flat solid at all.
        {"sliding", 0.12, false, false, "slide", Repeat('1', 10) + Repeat('0', 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* button = MakeButton();
        CInstance* wall = MakeWall(button, {{&flip_time, c.flip_time},
                                            {&start_shut, c.start_shut},
                                            {&latch, c.latch},
                                            {&mode, Value::String(c.mode)}});
        ASSERT_NE(wall, nullptr);
        const bool flip = std::string(c.mode) == "flip";
        // The model gets the same settings and the same signal, in the order time, shut, latch,
        // flip, signal. A variable added to the table must be passed here as well as to MakeWall.
        const auto model = ModelLines({"flipwall", Fixed(c.flip_time), c.start_shut ? "1" : "0", c.latch ? "1" : "0",
                                       flip ? "1" : "0", c.signal});
        std::vector<std::string> game_lines;
        for (char s : c.signal) {
            Press(button, s == '1');
            Tick(wall);
            // One line a tick in the model's format: t, the upright solid, the flat solid.
            // Comparing whole lines also catches a solid that switches a tick early or late while
            // t is right.
            game_lines.push_back(Fixed(Num(wall, t)) + " " + (Active(Ref(wall, my_solid)) ? "1" : "0") + " " +
                                 (Active(Ref(wall, flat_solid)) ? "1" : "0"));
        }
        EXPECT_EQ(game_lines, model);
        Clear();
    }
}

// The flat panel reaches 48 pixels from the hinge: with the hinge on the left it covers kX-8 to
// kX+40, so a player at kX+16 stands on it and is thrown left, back over the hinge. The right
// hinge mirrors this. A sliding wall has no flat solid, so nobody is thrown.
TEST_F(FlipWallTest, RisingFromFlatThrowsTowardsTheHinge)
{
    const struct {
        const char* name;
        const char* hinge;
        const char* mode;
        double px;
        // The expected hspd; 0 means no throw at all and selects the checks for an untouched
        // player.
        double thrown;
    } cases[] = {
        {"hinge left", "left", "flip", kX + 16, -6},
        {"hinge right", "right", "flip", kX - 16, 6},
        {"sliding", "left", "slide", kX + 16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* button = MakeButton();
        // Standing on the flat panel: its bottom on the hinge line.
        CInstance* p = MakePlayer(c.px, kY + 16);
        CInstance* wall = MakeWall(button, {{&hinge, Value::String(c.hinge)}, {&mode, Value::String(c.mode)}});
        ASSERT_NE(wall, nullptr);
        // A new wall has hold at 1. This tick uses it up with the signal still off, so the next
        // one already moves the panel.
        Tick(wall); // the hold
        Press(button, true);
        Tick(wall);
        EXPECT_GT(Num(wall, t), 0);
        // The flat solid goes on the first tick of movement, not at the end of the swing.
        EXPECT_FALSE(Active(Ref(wall, flat_solid)));
        if (c.thrown != 0) {
            EXPECT_EQ(StateName(p), "bumped");
            EXPECT_EQ(Num(p, hspd), c.thrown);
            EXPECT_EQ(Num(p, vspd), -3);
            EXPECT_EQ(Num(p, bump_timr_v), 12);
        } else {
            EXPECT_EQ(StateName(p), "normal");
            EXPECT_EQ(Num(p, hspd), 0);
        }
        Clear();
    }
}

// The player's box is 16 wide and the wall covers kX-8 to kX+7, so the nearest free places are
// kX-16 on the left, kX+16 on the right and kY-32 above. Each blocker covers one of these, which
// forces the next choice.
TEST_F(FlipWallTest, UnstickTriesTheSideThenTheOtherThenUp)
{
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> blockers;
        // The player enters with hspd 5. Only coming out on the second side tried negates it; the
        // first side, the way up and staying put keep it.
        double ex, ey, ehspd;
    } cases[] = {
        {"free to the left", {}, kX - 16, kY, 5},
        {"left blocked: right, turned round", {{kX - 24, kY}}, kX + 16, kY, -5},
        {"both sides blocked: up", {{kX - 24, kY}, {kX + 24, kY}}, kX + 2, kY - 32, 5},
        {"nowhere: left where it was", {{kX - 24, kY}, {kX + 24, kY}, {kX + 2, kY - 40}}, kX + 2, kY, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* wall = MakeWall(nullptr, {{&start_shut, true}});
        ASSERT_NE(wall, nullptr);
        ASSERT_TRUE(Active(Ref(wall, my_solid)));
        for (const auto& [bx, by] : c.blockers) Place(game::obj_solid, bx, by);
        CInstance* p = MakePlayer(kX + 2, kY);
        PutPlayer(p, kX + 2, kY, 5);
        // Called directly, without a tick, so no throw mixes into the position and speed checked
        // below. The -1 asks for the left side first.
        EXPECT_EQ(RunOn(wall, [] { unstick(-1); }), "");
        EXPECT_EQ(Num(p, x), c.ex);
        EXPECT_EQ(Num(p, y), c.ey);
        EXPECT_EQ(Num(p, hspd), c.ehspd);
        Clear();
    }
}

TEST_F(FlipWallTest, ClosingShovesThePlayerAndKnocksTheRivalOut)
{
    for (bool flying : {false, true}) {
        SCOPED_TRACE(flying);
        CInstance* button = MakeButton();
        // A flip_time of 0 closes the wall within a single tick, and sliding mode has no flat
        // solid, so the closing shove is the only throw that can happen.
        CInstance* wall =
            MakeWall(button, {{&mode, "slide"_s}, {&latch, false}, {&flip_time, 0}});
        ASSERT_NE(wall, nullptr);
        CInstance* p = MakePlayer(kX + 2, kY);
        CInstance* r = Place(game::obj_shadow, kX - 3, kY);
        // The square mask gives the rival a plain box, and the zeroed kx, ky and kt show that any
        // value found later was written by the closing wall. A flying rival must keep the zeros.
        EXPECT_EQ(RunOn(r, [&] {
                      sprite_index = game::spr_solid;
                      mask_index = game::spr_solid;
                      fly = flying ? 1 : 0;
                      kx = 0;
                      ky = 0;
                      kt = 0;
                  }),
                  "");
        SetCamera(kX - 100, kY - 100, 200, 200);
        // Clears any earlier shake, so the exact pair expected below comes from this close.
        ClearShake();
        Tick(wall);
        Press(button, true);
        Tick(wall);
        ASSERT_EQ(Num(wall, t), 1);
        EXPECT_TRUE(Active(Ref(wall, my_solid)));
        // The player, right of the middle, thrown right and moved out right.
        EXPECT_EQ(StateName(p), "bumped");
        EXPECT_EQ(Num(p, hspd), 6);
        EXPECT_EQ(Num(p, vspd), -3);
        EXPECT_EQ(Num(p, x), kX + 16);
        EXPECT_EQ(Shake(), (std::pair<double, double>{3, 6}));
        if (flying) {
            EXPECT_EQ(Num(r, kx), 0);
            EXPECT_EQ(Num(r, kt), 0);
        } else {
            // Left of the middle: the shove's 36 pixels, then the unstick's
            // reach past the wall's left side measured from its base.
            const double base = (kX - 3) + 36;
            // With a box that ends 7 pixels right of the rival's x, need is (kX - 16) - (kX + 33)
            // = -49. Divided by 121/144 that is about 58.3, more than the minimum of 36, so kx
            // should be near -58.3.
            const double need = ((kX - 8) - (Num(r, bbox_right) + 1 - (kX - 3))) - base;
            EXPECT_NEAR(Num(r, kx), -std::max(36.0, -need / (121.0 / 144.0)), 1e-9);
            EXPECT_EQ(Num(r, ky), -18);
            EXPECT_EQ(Num(r, kt), 12);
        }
        Clear();
    }
}

// Flat, the segments run right from kX-8 along the hinge line kY+24, 16 pixels apart; upright,
// they climb from kY+8 to kY-24. The last one has its own subimage, 4 flat and 1 upright. Hiding
// affects only the flat pose.
TEST_F(FlipWallTest, DrawsItsSegmentsFlatOrUpright)
{
    const struct {
        const char* name;
        bool start_shut, hide;
        std::vector<std::vector<double>> calls; // subimage, x, y
    } cases[] = {
        {"flat", false, false, {{0, kX - 8, kY + 24}, {0, kX + 8, kY + 24}, {4, kX + 24, kY + 24}}},
        {"flat, hidden", false, true, {}},
        {"upright", true, false, {{0, kX - 8, kY + 8}, {0, kX - 8, kY - 8}, {1, kX - 8, kY - 24}}},
        {"upright, hidden", true, true, {{0, kX - 8, kY + 8}, {0, kX - 8, kY - 8}, {1, kX - 8, kY - 24}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* wall = MakeWall(nullptr, {{&start_shut, c.start_shut}, {&hide, c.hide}});
        ASSERT_NE(wall, nullptr);
        // Made anew for each case, so it holds only this wall's calls. The sprite, values[0], is
        // not compared.
        ShaderRecorder rec({"draw_sprite"});
        RunEvent(wall, game::Object_obj_flip_wall_Draw_0);
        std::vector<std::vector<double>> seen;
        for (const auto& call : rec.Calls()) seen.push_back({call.values[1], call.values[2], call.values[3]});
        EXPECT_EQ(seen, c.calls);
        Clear();
    }
}

TEST_F(FlipWallTest, BeginStepQueuesAndPauseHolds)
{
    CInstance* button = MakeButton();
    CInstance* wall = MakeWall(button, {{&latch, false}});
    CInstance* p = MakePlayer(kX + 300, kY);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(RunOn(p, [] { death_state = integer(REZ); }), "");
    // Both queues are emptied first so that the lengths below count this wall's entries alone, and
    // again afterwards so that none of its calls stay queued.
    EXPECT_EQ(RunOn(Manager(), [] {
                  array_resize(main_update_cbs, 0);
                  array_resize(player_respawn_cbs, 0);
              }),
              "");
    // The player is respawning here, so Begin Step has to queue the reset as well as the tick.
    RunEvent(wall, game::Object_obj_flip_wall_Step_1);
    EXPECT_EQ(RunOn(Manager(), [&] {
                  EXPECT_EQ(Value(main_update_cbs).ArrayLength(), 1);
                  EXPECT_EQ(Value(player_respawn_cbs).ArrayLength(), 1);
                  array_resize(main_update_cbs, 0);
                  array_resize(player_respawn_cbs, 0);
              }),
              "");
    EXPECT_EQ(RunOn(p, [] { death_state = integer(ALIVE); }), "");
    // Paused: the signal is on, yet nothing moves, not even the hold.
    Press(button, true);
    EXPECT_EQ(RunOn(Manager(), [] { is_system_paused = true; }), "");
    Tick(wall, 5);
    EXPECT_EQ(Num(wall, t), 0);
    // Still the value a new wall starts with: five paused ticks have not even counted it down.
    EXPECT_EQ(Num(wall, hold), 1);
}

} // namespace
} // namespace gates_test
