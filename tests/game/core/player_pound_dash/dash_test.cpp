// The dash start and the dash state on the sample game: the direction table
// against the model, the lift off the floor and the cannon, the dash's
// hitbox along its way and its end on the 21st frame, and the ways out of it
// (jump, ground pound, a spent hitbox, a ceiling, a geyser).

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/core/player_pound_dash/PoundDashGame.h"

namespace pound_dash_test {

namespace {

using namespace kit;
using namespace game::core::player_pound_dash;
using game::core::hits::destroy_on_hit;
using game::core::hits::flags;
using game::core::hits::hit_dir;

class DashTest : public PoundDashGame {};

std::string Fixed(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v + 0.0);
    return text;
}

// The dash's hitbox as "sprite hit_dir flags destroy_on_hit", or "none".
std::string BoxOf(const Value& box)
{
    if (!game::hitbox_exists().Truth()) return "none";
    const Value s = box[sprite_index];
    const std::string sprite = s == Value(game::spr_tumbo_dash)      ? "side"
                               : s == Value(game::spr_tumbo_dash_up) ? "up"
                                                                     : "other";
    return sprite + " " + std::to_string(Value(box[hit_dir]).Int()) + " " + std::to_string(Value(box[flags]).Int()) +
           (box[destroy_on_hit].get().Truth() ? " destroyed" : " kept");
}

TEST_F(DashTest, TheStartSnapsToAnAxisAsTheModelDoesAndFacesOnlyAHorizontalDash)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    // Below -360 the turn is still a whole number of turns away: -500 is
    // 220, a dash left, and -3645.5 is 314, a dash down.
    const double dirs[] = {0, 45, 46, 90, 135, 180, 225, 270, -90, 315, 337.5, 45.9, -360, -500, -3645.5};
    std::vector<std::string> args = {"dash"};
    for (double d : dirs) args.push_back(std::to_string(d));
    const std::vector<std::string> model = ModelLines(args);
    ASSERT_EQ(model.size(), std::size(dirs));
    for (size_t i = 0; i < std::size(dirs); ++i) {
        std::istringstream in(model[i]);
        std::string snapped, facing, h, v, timer;
        in >> snapped >> facing >> h >> v >> timer;
        for (int start : {1, -1}) {
            std::string got;
            ASSERT_EQ(RunOn(p, [&] {
                          xscale = start;
                          dash_timer_max = 17;
                          dash_timer_vert_max = 23;
                          grounded = false;
                          hit_dash = true;
                          pop_dash = true;
                          y = kSkyY;
                          state = Value(game::actor_state_normal);
                          game::tumbo_dash(dirs[i]);
                          got = std::to_string(Value(xscale).Int()) + " " + Fixed(Value(hspd).Real()) + " " +
                                Fixed(Value(vspd).Real()) + " " + std::to_string(Value(dash_timer).Int()) +
                                (hit_dash || pop_dash ? " flags" : " clear") +
                                (Value(y) == kSkyY ? " level" : " moved");
                      }),
                      "");
            const std::string want = (facing == "keep" ? std::to_string(start) : facing) + " " + h + " " + v + " " +
                                     (timer == "vert" ? "23" : "17") + " clear level";
            EXPECT_EQ(got, want) << "dir " << dirs[i] << " facing " << start;
            EXPECT_EQ(StateName(p), "dash") << dirs[i];
        }
    }
}

TEST_F(DashTest, TheStartLiftsAGroundedPlayerOffTheFloorAndYieldsToACannonAtRest)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        bool grounded;
        bool ground_above;
        const char* want; // rise in pixels, state
    };
    const Case cases[] = {
        {"grounded, free above", true, false, "1 dash"},
        {"grounded, ground above", true, true, "0 dash"},
        {"in the air", false, false, "0 dash"},
    };
    for (const Case& c : cases) {
        // Ground inside the player's box stands for ground one pixel above.
        if (c.ground_above) Place(game::obj_solid, 200, kSkyY - 16);
        std::string got;
        ASSERT_EQ(RunOn(p, [&] {
                      y = kSkyY;
                      grounded = c.grounded;
                      game::tumbo_dash(90);
                      got = std::to_string(static_cast<int>(kSkyY - Value(y).Real())) +
                            (grounded ? " grounded" : "");
                  }),
                  "");
        EXPECT_EQ(got + " " + StateName(p), c.want) << c.name;
        Clear();
    }

    // A cannon that is not firing takes the player before the lift and the
    // flags: the dash is not started.
    CInstance* cannon = Place(game::obj_cannon, 200, kSkyY - 16);
    ASSERT_NE(cannon, nullptr);
    for (bool firing : {false, true}) {
        std::string got;
        ASSERT_EQ(RunOn(cannon, [&] { launching = firing; }), "");
        ASSERT_EQ(RunOn(p, [&] {
                      state = Value(game::actor_state_normal);
                      hit_dash = true;
                      game::tumbo_dash(0);
                      got = std::string(hit_dash ? "flags kept" : "flags cleared");
                  }),
                  "");
        EXPECT_EQ(got + " " + StateName(p), firing ? "flags cleared dash" : "flags kept cannon") << firing;
    }
}

TEST_F(DashTest, ADashCarriesItsHitboxAlongAndEndsOnTheTwentyFirstFrame)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    // Straight up: 20 frames of flight, the end on the 21st with vspd halved
    // and the float kept for a held jump.
    std::string first;
    int frames = 0;
    double rise = 0;
    ASSERT_EQ(RunOn(p, [&] {
                  y = kSkyY;
                  j_jump_held = true;
                  copter_hold = false;
                  game::tumbo_dash(90);
                  for (frames = 1; frames <= 30; ++frames) {
                      game::actor_state_dash();
                      if (frames == 1) {
                          first = BoxOf(my_hitbox) +
                                  (Value(sprite_index) == Value(game::spr_tumbo_dash_up) ? " up" : " ?");
                      }
                      if (Value(state) != Value(game::actor_state_dash)) break;
                  }
                  rise = kSkyY - Value(y).Real();
              }),
              "");
    EXPECT_EQ(first, "up 90 1 kept up");
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(rise, 84);
    EXPECT_EQ(Number(p, "vspd"), -2);
    EXPECT_NE(Number(p, "copter_hold"), 0);
    EXPECT_EQ(StateName(p), "normal");
    ASSERT_EQ(RunOn(p, [&] { EXPECT_EQ(BoxOf(my_hitbox), "none"); }), "");

    // Sideways the hitbox points the way the player faces; a dash down is a
    // ground pound at once.
    struct Case {
        double dir;
        const char* want;
    };
    const Case cases[] = {{0, "1 side 0 1 kept dash"}, {180, "-1 side 180 1 kept dash"}, {270, "1 none ground_pound"}};
    for (const Case& c : cases) {
        std::string got;
        ASSERT_EQ(RunOn(p, [&] {
                      y = kSkyY;
                      xscale = 1;
                      game::tumbo_dash(c.dir);
                      game::actor_state_dash();
                      got = std::to_string(Value(xscale).Int()) + " " + BoxOf(my_hitbox);
                  }),
                  "");
        EXPECT_EQ(got + " " + StateName(p), c.want) << c.dir;
        Clear();
    }
}

TEST_F(DashTest, JumpGroundPoundASpentHitboxACeilingAndAGeyserEndOrKeepTheDash)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    enum Setup { kJump, kJumpNoCopter, kPoundAndJump, kSpentBox, kCeiling, kGeyserUp, kGeyserDown };
    struct Case {
        const char* name;
        Setup setup;
        double dir;
        const char* want; // state, vspd, copter_hold, hitbox, extra
    };
    const Case cases[] = {
        {"jump", kJump, 0, "normal -3.0000 copter none timrp 0 ispeed 0.15"},
        {"jump without the float", kJumpNoCopter, 0, "normal -3.0000 - none timrp 0 ispeed 0.15"},
        // Down and action win over jump in the same frame.
        {"pound and jump", kPoundAndJump, 0, "ground_pound 0.3000 - none iindex 0 ispeed 0.3"},
        // With both speeds 0 no new hitbox is made: the spent one is read.
        {"spent hitbox", kSpentBox, 0, "normal 0.0000 copter none"},
        // A blocked vertical move ends the dash, and the frame goes on.
        {"ceiling", kCeiling, 90, "normal 0.0000 - none timer 19"},
        // In a geyser the time is filled every frame.
        {"geyser up", kGeyserUp, 90, "dash -4.0000 - up 90 1 kept timer 22"},
        {"geyser down", kGeyserDown, 90, "ground_pound 1.0000 - none"},
    };
    for (const Case& c : cases) {
        if (c.setup == kCeiling) {
            // Ground two pixels above the player's box: the first frame's
            // rise of 4 is blocked.
            double top = 0;
            ASSERT_EQ(RunOn(p, [&] {
                          x = 200;
                          y = kSkyY;
                          sprite_index = game::spr_tumbo_dash_up;
                          top = Value(bbox_top).Real();
                      }),
                      "");
            Place(game::obj_solid, 200, top - 10, 4, 1);
        }
        if (c.setup == kGeyserUp || c.setup == kGeyserDown) Place(game::obj_geyser, 200, kSkyY - 16, 8, 8);
        std::string got;
        ASSERT_EQ(RunOn(p, [&] {
                      x = 200;
                      y = kSkyY;
                      copter_hold = false;
                      j_jump_pressed = false;
                      j_jump_held = false;
                      j_down = false;
                      j_action_pressed = false;
                      timrp = 9;
                      tune[spawn_copter] = c.setup == kJumpNoCopter ? 0 : 1;
                      dash_timer_vert_max = 23;
                      game::tumbo_dash(c.dir);
                      dash_timer = 20;
                      int runs = 1;
                      switch (c.setup) {
                      case kJump:
                      case kJumpNoCopter: j_jump_pressed = true; break;
                      case kPoundAndJump:
                          j_jump_pressed = true;
                          j_down = true;
                          j_action_pressed = true;
                          break;
                      case kSpentBox:
                          game::actor_state_dash();
                          hspd = 0;
                          vspd = 0;
                          my_hitbox.get()[is_dead] = true;
                          j_jump_held = true;
                          break;
                      case kCeiling: runs = 10; break;
                      case kGeyserUp: runs = 5; break;
                      case kGeyserDown: vspd = 1; break;
                      }
                      for (int i = 0; i < runs && Value(state) == Value(game::actor_state_dash); ++i) {
                          game::actor_state_dash();
                      }
                      got = Fixed(Value(vspd).Real()) + (copter_hold ? " copter " : " - ") + BoxOf(my_hitbox);
                      if (c.setup == kJump || c.setup == kJumpNoCopter) {
                          got += " timrp " + std::to_string(Value(timrp).Int()) + " ispeed " +
                                 std::to_string(Value(ispeed).Real()).substr(0, 4);
                      }
                      if (c.setup == kPoundAndJump) {
                          got += " iindex " + std::to_string(Value(iindex).Int()) + " ispeed " +
                                 std::to_string(Value(ispeed).Real()).substr(0, 3);
                      }
                      if (c.setup == kCeiling || c.setup == kGeyserUp) {
                          got += " timer " + std::to_string(Value(dash_timer).Int());
                      }
                  }),
                  "");
        EXPECT_EQ(StateName(p) + " " + got, c.want) << c.name;
        Clear();
    }
}

} // namespace

} // namespace pound_dash_test
