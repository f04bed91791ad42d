// The figures of the bump and the swole form in one table: the bumped
// state's length and squash, the fly time, the swole jump, climb, fall
// limit, run factor and punch lockout, what the punches leave behind, the
// dive's speed and its landing, the rail's push and the transformation's
// length. Each case runs on a fresh player.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_swole/SwoleGame.h"

namespace swole_test {

namespace {

using namespace kit;
using namespace game::player_swole;

Var mask_index_v{"mask_index"};

// Far above the floor: nothing stops a launch or a fall there.
constexpr double kTableSkyDrop = 1000;

class SwoleTableTest : public SwoleGame {};

// Runs the table below in order, in one room. A case drives its player, writes what it measured
// into one string and has it compared with want, so a single mismatch shows the whole sequence of
// figures. The cases share the manager, so whatever one leaves behind must be cleared before the
// next.
TEST_F(SwoleTableTest, TheBumpAndTheSwoleFormMeetTheirFigures)
{
    struct Case {
        // Shown on failure, and also the choice of form: a title that begins with "tumbo_bump"
        // gets a normal player, any other a swole one. Rewording a title can therefore change what
        // its case tests.
        const char* what;
        std::function<std::string(CInstance*)> run;
        std::string want;
    };
    auto num = [](double v) {
        char text[32];
        // Five significant digits hide rounding noise, so a speed summed up from 0.3 steps still
        // prints as 4.2. Adding 0.0 turns a negative zero into plain zero, which would otherwise
        // print as "-0" and fail the comparison.
        std::snprintf(text, sizeof text, "%.5g", v + 0.0);
        return std::string(text);
    };
    const Input none{};
    const Case cases[] = {
        {"tumbo_bump(0, -6, 10): 11 frames, squashed tall, facing kept",
         [&](CInstance* p) {
             // The launch has no sideways speed, so the facing set to -1 beforehand must survive
             // it. The lift keeps the floor from ending the bump before its time is up.
             On(p, [] {
                 xscale = -1;
                 y -= kTableSkyDrop;
                 game::tumbo_bump(0, -6, 10);
             });
             int frames = 0;
             // The cap of 30 makes a bump that never ends fail with a wrong count instead of
             // hanging the test.
             while (StateName(p) == "actor_state_bumped" && frames < 30) {
                 // EXPECT, not ASSERT: a fatal assertion returns without a value, which a lambda
                 // returning a string can't do.
                 EXPECT_EQ(Step(p, none), "");
                 ++frames;
             }
             return std::to_string(frames) + " " + num(Get(p, xgum)) + " " + num(Get(p, ygum)) + " " +
                    num(Get(p, xscale)) + " " + StateName(p);
         },
         "11 0.6 1.6 -1 actor_state_normal"},
        {"tumbo_bump(4, -2, 5, 20): -2 held 20 frames, then gravity; squashed wide",
         [&](CInstance* p) {
             On(p, [] {
                 y -= kTableSkyDrop;
                 game::tumbo_bump(4, -2, 5, 20);
             });
             // Taken before the first step, so these are the values tumbo_bump itself sets.
             std::string seen = num(Get(p, bump_timr)) + " " + num(Get(p, xgum)) + " " + num(Get(p, ygum)) + ":";
             // One step more than the 20 held frames: twenty times -2, then -2 + 0.3 = -1.7 once
             // gravity is back.
             for (int i = 0; i < 21; ++i) {
                 EXPECT_EQ(Step(p, none), "");
                 seen += " " + num(Get(p, vspd));
             }
             return seen;
         },
         "20 1.6 0.6: -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -2 -1.7"},
        {"swole jump",
         [&](CInstance* p) {
             EXPECT_EQ(Step(p, none), "");
             EXPECT_EQ(Step(p, Input{.jump_pressed = true, .jump_held = true}), "");
             return num(Get(p, vspd));
         },
         "-2.5"},
        {"swole float climbs 1.4 a frame while held",
         [&](CInstance* p) {
             On(p, [] { y -= kTableSkyDrop; });
             // The press that starts the float is stepped outside the loop, so only frames with
             // the button held are measured.
             EXPECT_EQ(Step(p, Input{.jump_pressed = true, .jump_held = true}), "");
             std::string seen;
             for (int i = 0; i < 4; ++i) {
                 const double before = Get(p, y);
                 EXPECT_EQ(Step(p, Input{.jump_held = true}), "");
                 seen += num(Get(p, y) - before) + " ";
             }
             return seen;
         },
         "-1.4 -1.4 -1.4 -1.4 "},
        {"swole fall and rise stay within 5",
         [&](CInstance* p) {
             On(p, [] {
                 y -= kTableSkyDrop;
                 // Far past the limit, so a single step must cut it to -5.
                 vspd = -20;
             });
             EXPECT_EQ(Step(p, none), "");
             const double up = Get(p, vspd);
             // At no more than 5 a frame, 60 steps fall at most 300 of the 1000 pixels, so the
             // floor can't stop the fall before the speed is read.
             for (int i = 0; i < 60; ++i) EXPECT_EQ(Step(p, none), "");
             return num(up) + " " + num(Get(p, vspd));
         },
         "-5 5"},
        {"swole run is 1.3 times the walking speed",
         [&](CInstance* p) {
             for (int i = 0; i < 30; ++i) EXPECT_EQ(Step(p, Input{.right = true}), "");
             // Dividing by the player's own spd keeps the expected 1.3 valid if the walking speed
             // is changed.
             return num(Get(p, hspd) / Get(p, spd));
         },
         "1.3"},
        {"an action press before 15 frames is dropped, at 15 it punches",
         [&](CInstance* p) {
             // Starting from 13, the first press comes at 14 and is dropped, the second at 15 and
             // punches.
             On(p, [] { timrp = 13; });
             EXPECT_EQ(Step(p, Input{.action_pressed = true}), "");
             const std::string early = StateName(p);
             EXPECT_EQ(Step(p, Input{.action_pressed = true}), "");
             return early + " " + StateName(p);
         },
         "swumbo_state_normal swumbo_state_punch"},
        {"the side punch leaves (8, -2) facing right and (-8, -2) facing left, then sprite 440",
         [&](CInstance* p) {
             std::string seen;
             for (double facing : {1.0, -1.0}) {
                 // The same player punches both ways, so iindex goes back to 0 to start the second
                 // punch from its first image.
                 On(p, [&] {
                     xscale = facing;
                     iindex = 0;
                     state = Value(game::swumbo_state_punch);
                 });
                 // The offsets from here must both be 0: the punch sets the speed of 8 as it ends,
                 // but has not yet moved the player by it.
                 const double x0 = Get(p, x), y0 = Get(p, y);
                 for (int i = 0; i < 40 && StateName(p) == "swumbo_state_punch"; ++i) EXPECT_EQ(Step(p, none), "");
                 seen += num(Get(p, hspd)) + "," + num(Get(p, vspd)) + " " + SpriteName(p) + " still " +
                         num(Get(p, x) - x0) + "," + num(Get(p, y) - y0) + "; ";
             }
             return seen;
         },
         "8,-2 spr_swumbo_override still 0,0; -8,-2 spr_swumbo_override still 0,0; "},
        {"the upward punch leaves (0, -4)",
         [&](CInstance* p) {
             On(p, [] {
                 // A speed to lose: the 0 in the result shows that the upward punch clears it.
                 hspd = 3;
                 iindex = 0;
                 state = Value(game::swumbo_state_punch_up);
             });
             for (int i = 0; i < 40 && StateName(p) == "swumbo_state_punch_up"; ++i) EXPECT_EQ(Step(p, none), "");
             return num(Get(p, hspd)) + "," + num(Get(p, vspd)) + " " + StateName(p);
         },
         "0,-4 swumbo_state_normal"},
        {"the dive falls 6 from its first frame",
         [&](CInstance* p) {
             On(p, [] {
                 y -= kTableSkyDrop;
                 // A slow fall already under way. The first frame must still move 6, so the dive
                 // replaces the old speed and does not build up from it.
                 vspd = 0.3;
                 state = Value(game::swumbo_state_ground_pound);
             });
             std::string seen;
             for (int i = 0; i < 3; ++i) {
                 const double before = Get(p, y);
                 EXPECT_EQ(Step(p, none), "");
                 seen += num(Get(p, y) - before) + " ";
             }
             return seen;
         },
         "6 6 6 "},
        {"the dive lands with two decals (120, 50 at 0.9), a (10, 5) shake, a 4-frame pause, 2 up",
         [&](CInstance* p) {
             // The shake and the pause belong to the manager, which outlives the cases, so figures
             // left by an earlier one are zeroed first.
             ResetShake();
             LookAt(p);
             // The player's own update keeps its collision mask the idle
             // shape of its form (the pound's box reaches below the feet).
             On(p, [] {
                 state = Value(game::swumbo_state_ground_pound);
                 mask_index_v = game::spr_swumbo_idle;
             });
             const double y0 = Get(p, y);
             EXPECT_EQ(Step(p, none), "");
             // with visits the newest instance first.
             std::string decals;
             On(Manager(), [&] {
                 with(game::obj_impact, [&] {
                     // Inside with, dir and spd are those of the impact being visited. The decal
                     // at 120 is made first and so is listed last.
                     decals += num(Value(dir).Real()) + "@" + num(Value(spd).Real()) + " ";
                 });
             });
             return decals + num(ShakeTime()) + "," + num(ShakeMagnitude()) + " " + num(PauseFrames()) + " " +
                    num(Get(p, y) - y0) + " " + num(Get(p, vspd)) + " " + StateName(p);
         },
         "50@0.9 120@0.9 10,5 4 -2 -2 swumbo_state_normal"},
        {"the rail's push reaches 4.5 on frame 15 and stays",
         [&](CInstance* p) {
             On(p, [] {
                 y -= kTableSkyDrop;
                 hspd = 0;
                 xscale = 1;
                 state = Value(game::swumbo_state_grind);
             });
             // Scaled by 60, the 16-pixel mask is 960 wide, 480 to either side. Sixteen frames at
             // 4.5 or less cover at most 72, so the grinder can't run off the end.
             CInstance* rail = Place(game::obj_rail, Get(p, x), Get(p, y) + 22, 60, 1);
             std::string seen;
             for (int i = 1; i <= 16; ++i) {
                 EXPECT_EQ(Step(p, none), "");
                 // The push adds 0.3 a frame: 14 frames give 4.2, 15 give 4.5, and the 16th shows
                 // that it stops there.
                 if (i >= 14) seen += num(Get(p, hspd)) + " ";
             }
             // The clean-up after a case does not remove rails, so this one would stay in the room
             // for the next player.
             On(rail, [] { game::core::manager::instance_destroy(); });
             return seen + StateName(p);
         },
         "4.2 4.5 4.5 swumbo_state_grind"},
        {"the transformation into the swole form ends on its 61st call",
         [&](CInstance* p) {
             // The player arrives already swole, and enter_swumbo leaves such a player alone, so
             // it must be put back into the normal form first.
             On(p, [] {
                 is_swole = false;
                 state = Value(game::actor_state_normal);
                 game::enter_swumbo();
             });
             int calls = 0;
             while (StateName(p) == "swumbo_state_transform" && calls < 100) {
                 EXPECT_EQ(Step(p, none), "");
                 ++calls;
             }
             return std::to_string(calls) + " " + num(Get(p, timr)) + " " + StateName(p);
         },
         "61 0 swumbo_state_normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the bump cases start in the normal form.
        const bool normal_form = std::string(c.what).rfind("tumbo_bump", 0) == 0;
        CInstance* p = normal_form ? MakePlayer() : MakeSwole();
        // Ends the whole test, not just this case, since the remaining cases would have no player
        // to run on either.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(c.run(p), c.want);
        // Runs even when the comparison above has failed. A leftover player or hitbox could act on
        // the next case, and leftover impacts would be listed among the dive's decals.
        On(Manager(), [] {
            game::core::manager::instance_destroy(game::obj_tumbo);
            game::core::manager::instance_destroy(game::HITBOX);
            game::core::manager::instance_destroy(game::obj_impact);
        });
    }
}

} // namespace

} // namespace swole_test
