// The ground pound and its landing on the sample game: the fall against the
// model, the attack area and the camera, the cancel before and after frame
// 8, what the dive meets (geysers, rails, holes, an exit opening, autoholes,
// a cannon, a spent attack area), and the bounce, the strong bounce with its
// shockwave and the push on a moving platform.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_pound_dash/PoundDashGame.h"

namespace pound_dash_test {

namespace {

using namespace kit;
using namespace game::core::player_pound_dash;
using game::core::hits::destroy_on_hit;
using game::core::hits::flags;
using game::core::hits::hit_dir;

// Reads back whether a layer is shown; the test of the layer-toggling autohole needs it to see
// what the dive switched.
Builtin layer_get_visible{"layer_get_visible"};

// Drives the dive one frame at a time: a test sets the player up with StartDive, places what it
// should meet, calls the state function directly and compares a short text of the result.
// StartDive assigns bare instance variables, so it has to be called inside RunOn on the player.
class GroundPoundTest : public PoundDashGame {
protected:
    // The title room's manager runs no camera step, which is what names the
    // followed target in a level.
    void SetUp() override
    {
        // The base set-up comes first because the next line runs code on the manager it boots.
        PoundDashGame::SetUp();
        // The dead-zone check of the first test depends on this target, since the dive shifts the
        // zone while the camera follows it.
        ASSERT_EQ(RunOn(Manager(), [&] { follow_target = game::obj_tumbo_cam; }), "");
    }

    // The player in the dive at (200, kSkyY) with the given speeds and
    // frame count, no input and no attack area yet.
    void StartDive(double h, double v, double frames)
    {
        // Position is written back on every start because one player serves all the cases of a
        // table and each dive moves it. my_hitbox is not touched here: removing the last case's
        // attack area is left to Clear().
        x = 200;
        y = kSkyY;
        hspd = h;
        vspd = v;
        // The count before the next call, which adds one: with 7 here the next call is frame 8,
        // and eight calls from 0 leave 8.
        gp_frames = frames;
        // Jump cancels the dive and action blocks both that and the wind's cancel, so input left
        // over from an earlier case would change the outcome. Cases that want input set it after
        // StartDive.
        j_jump_pressed = false;
        j_action_pressed = false;
        j_action_held = false;
        // The state is assigned directly, so no attack area exists until the first call of
        // actor_state_ground_pound makes one.
        state = Value(game::actor_state_ground_pound);
    }
};

// Formats a number the way the tables write it: %g drops trailing zeros, so -4.0 gives "-4" and
// 1.5 gives "1.5", and its six digits hide rounding noise in values such as 1.4. Adding 0.0 turns
// a negative zero into "0" instead of "-0".
std::string Short(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v + 0.0);
    return text;
}

// Runs eight frames of the dive, once from rest and once while still rising at 3 px a frame, and
// gathers speed, sideways movement and attack area; a second part then looks at the camera.
TEST_F(GroundPoundTest, TheDiveFallsAsTheModelDoesWithOneAttackAreaAndTheCameraLeadingDown)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    for (double start : {0.0, -3.0}) {
        // The model is asked for the same start speed and eight frames. Its lines are compared as
        // text with what Short prints, so both sides must format numbers alike.
        const std::vector<std::string> want = ModelLines({"fall", Short(start), "8"});
        std::vector<std::string> speeds;
        std::string moves, box;
        ASSERT_EQ(RunOn(p, [&] {
                      // The sideways speed of 2 is there to be lost: the first call still moves
                      // the player 2 px, and the later ones must move it 0.
                      StartDive(2, start, 0);
                      double last_x = Value(x).Real();
                      Value first_box;
                      for (int i = 0; i < 8; ++i) {
                          game::actor_state_ground_pound();
                          speeds.push_back(Short(Value(vspd).Real()));
                          moves += Short(Value(x).Real() - last_x) + " ";
                          last_x = Value(x).Real();
                          // Kept from the first frame, the earliest at which an area exists, so
                          // that the comparison after the loop can tell one lasting area from one
                          // made anew along the way.
                          if (i == 0) first_box = my_hitbox;
                      }
                      const Value b = my_hitbox;
                      // The first "dive" in this text is the sprite of the attack area and the
                      // last one is the player's own sprite.
                      box = std::string(b == first_box ? "one" : "new") + " " +
                            (Value(b[sprite_index]) == Value(game::spr_tumbo_groundpound) ? "dive" : "other") + " " +
                            std::to_string(Value(b[flags]).Int()) + " " + std::to_string(Value(b[hit_dir]).Int()) +
                            (b[destroy_on_hit].get().Truth() ? " destroyed" : " kept") + " frames " +
                            std::to_string(Value(gp_frames).Int()) +
                            (Value(sprite_index) == Value(game::spr_tumbo_groundpound) ? " dive" : " other");
                  }),
                  "");
        EXPECT_EQ(speeds, want) << "from " << start;
        // The first frame still carries the speed the dive began with.
        EXPECT_EQ(moves, "2 0 0 0 0 0 0 0 ");
        EXPECT_EQ(box, "one dive 1 90 destroyed frames 8 dive");
        // Without this the second start would find the first one's attack area still there.
        Clear();
    }

    // While the camera follows the player's follower the dead zone's top
    // moves down and its bottom up by 32 each frame of the dive.
    std::string zone;
    ASSERT_EQ(RunOn(p, [&] {
                  const Value manager = Value(game::QV);
                  // Both edges are read before the dive, so the check is on how far they move and
                  // not on where the room puts them.
                  const double top = Value(manager[cam_deadzone_top]).Real(),
                               bottom = Value(manager[cam_deadzone_bottom]).Real();
                  StartDive(0, 0, 0);
                  // Two calls show that the shift adds up: 2 x 32 gives 64 for the top, which
                  // moves down as y grows, and -64 for the bottom. A shift applied once would give
                  // 32.
                  game::actor_state_ground_pound();
                  game::actor_state_ground_pound();
                  zone = Short(Value(manager[cam_deadzone_top]).Real() - top) + " " +
                         Short(Value(manager[cam_deadzone_bottom]).Real() - bottom);
              }),
              "");
    EXPECT_EQ(zone, "64 -64");
}

// Runs a single frame per case with the count, input and wind chosen, then checks the state and
// speed, and for a cancelled dive also what the cancel resets.
TEST_F(GroundPoundTest, JumpOrWindCancelsTheDiveAndOnlyAfterFrameEightThrowsThePlayerUp)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        double frames; // before the cancel frame
        bool jump, action_pressed, action_held, wind;
        const char* want; // state, vspd after the frame
    };
    // The dives start at vspd 1.5. A count of 7 becomes 8 in the tested frame, and the jump keeps
    // 1.5; a count of 8 becomes 9, and the jump sets -2. Wind keeps 1.5 even at a count of 21.
    // Held or pressed action keeps the dive going, and 3.5 is its speed after one more frame of
    // falling.
    const Case cases[] = {
        {"jump in frame 8", 7, true, false, false, false, "normal 1.5"},
        {"jump in frame 9", 8, true, false, false, false, "normal -2"},
        {"jump with action", 20, true, true, true, false, "ground_pound 3.5"},
        {"wind without action", 20, false, false, false, true, "normal 1.5"},
        {"wind with action held", 20, false, false, true, true, "ground_pound 3.5"},
    };
    for (const Case& c : cases) {
        // The 16 px mask scaled by 8 is 128 px square, so the player stands well inside the wind.
        if (c.wind) Place(game::obj_directed_force_emitter, 200, kSkyY - 16, 8, 8);
        std::string got, after;
        ASSERT_EQ(RunOn(p, [&] {
                      StartDive(0, 1.5, c.frames);
                      // These two start at values the cancel must change, floating to true and
                      // timrgp from 5 to 0, so a cancel that skipped them would show.
                      floating = false;
                      timrgp = 5;
                      j_jump_pressed = c.jump;
                      j_action_pressed = c.action_pressed;
                      j_action_held = c.action_held;
                      game::actor_state_ground_pound();
                      got = Short(Value(vspd).Real());
                      // A dive that goes on leaves the text empty, and the check of the reset
                      // values below is then skipped.
                      if (Value(state) == Value(game::actor_state_normal)) {
                          after = std::string(floating ? "floating" : "-") + " " + Short(Value(xgum).Real()) + " " +
                                  Short(Value(ygum).Real()) + " " + std::to_string(Value(timrgp).Int()) +
                                  (game::hitbox_exists().Truth() ? " box" : " no box");
                      }
                  }),
                  "");
        EXPECT_EQ(StateName(p) + " " + got, c.want) << c.name;
        if (!after.empty()) {
            EXPECT_EQ(after, "floating 1.4 0.6 0 no box") << c.name;
        }
        // An emitter left behind would blow on the following case as well.
        Clear();
    }
}

// Each case sets one thing in the player's way, runs one observed frame of the dive and compares
// the state it leads to, the speeds and some details of that state. The rails beyond the player
// and the spent area need an extra frame beforehand to have an attack area to work with.
TEST_F(GroundPoundTest, WhatTheDiveMeetsDecidesWhereItGoes)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    enum Meets {
        kGeyser,
        kRailAtPlayer,
        kRailInReach,
        kRailOutOfReach,
        kHole,
        kExit,
        kAutohole,
        kCoveredAutohole,
        kCannon,
        kSpentArea
    };
    struct Case {
        const char* name;
        Meets meets;
        double value; // the geyser's angle, the autohole's direction, the cover's death_state
        const char* want;
    };
    // Where the dive goes on through its whole frame, vspd 1 has grown to 2.5, as with the geyser
    // at 180; the sideways autohole keeps the state too but leaves the speed at 1. The geyser's
    // angle is not wrapped: 330 gives an upward dash, though -30, the same turn, lies in the range
    // of stream 0.
    const Case cases[] = {
        // Streams: 0 for [-135, 45), 1 up, 2 down (the dive goes on), 3, 4.
        {"geyser 0", kGeyser, 0, "normal h 0 v 1"},
        {"geyser 30", kGeyser, 30, "normal h 0 v 1"},
        {"geyser -100", kGeyser, -100, "normal h 0 v 1"},
        {"geyser 90", kGeyser, 90, "dash h -4 v 0"},
        {"geyser 180", kGeyser, 180, "ground_pound h 0 v 2.5"},
        {"geyser 270", kGeyser, 270, "dash h 4 v 0"},
        {"geyser 330", kGeyser, 330, "dash h 0 v -4"},
        {"rail at the player", kRailAtPlayer, 0, "grind on the rail owp box gone"},
        {"rail within the fall", kRailInReach, 0, "grind on the rail owp box gone"},
        {"rail beyond the fall", kRailOutOfReach, 0, "ground_pound h 0 v 6"},
        // The hole takes the player into the ground at the dig's speed.
        {"hole", kHole, 0, "dig h 0 v 2"},
        {"exit opening", kExit, 0, "exit_dig h 0 v 4 centred"},
        {"autohole down", kAutohole, 270, "autodig h 0 v 4 centred entered"},
        {"autohole sideways", kAutohole, 0, "ground_pound h 0 v 1"},
        {"autohole under a live block", kCoveredAutohole, 0, "ground_pound h 0 v 2.5"},
        {"autohole under a dead block", kCoveredAutohole, 2, "autodig h 0 v 4 centred entered"},
        {"cannon at rest", kCannon, 0, "cannon h 0 v 0 timr2 0 box gone"},
        {"spent attack area", kSpentArea, 0, "normal h 0 v -4"},
    };
    for (const Case& c : cases) {
        // Stays null for the spent attack area, the one case that places nothing.
        CInstance* thing = nullptr;
        // The vspd the observed frame starts with, and so how far the dive looks down for a rail;
        // the two rail cases with a gap raise it to 6.
        double reach_v = 1;
        switch (c.meets) {
        case kGeyser:
            thing = Place(game::obj_geyser, 200, kSkyY - 16, 8, 8);
            ASSERT_EQ(RunOn(thing, [&] { image_angle = c.value; }), "");
            break;
        case kRailAtPlayer: thing = Place(game::obj_rail, 200, kSkyY - 8, 4, 1); break;
        case kRailInReach:
        case kRailOutOfReach: {
            // The attack area lowered 40 px below the player; a rail 4 px
            // under it is within a fall of 6, one 16 px under it is not.
            reach_v = 6;
            double bottom = 0;
            // A first dive frame makes the attack area, which is then moved down so that it, and
            // not the player's body, is what comes near the rail. Its bottom is read after the
            // move because the box follows y.
            ASSERT_EQ(RunOn(p, [&] {
                          StartDive(0, 0, 0);
                          game::actor_state_ground_pound();
                          const Value b = my_hitbox;
                          b[y] = Value(b[y]) + 40;
                          bottom = Value(b[bbox_bottom]).Real();
                      }),
                      "");
            const double gap = c.meets == kRailInReach ? 4 : 16;
            // A scale of 0.25 makes the rail 4 px high about its centre, so adding 2 puts its top
            // exactly gap pixels under the area: 4 is within the fall of 6, 16 is not.
            thing = Place(game::obj_rail, 200, bottom + gap + 2, 4, 0.25);
            break;
        }
        case kHole: thing = Place(game::obj_hole, 200, kSkyY - 8); break;
        // Three pixels off the player's x of 200, so that "centred" can be true only if the player
        // was moved sideways.
        case kExit: thing = Place(game::obj_exit_opening, 203, kSkyY - 8); break;
        case kAutohole:
        case kCoveredAutohole:
            thing = Place(game::obj_autohole, 203, kSkyY - 8);
            ASSERT_EQ(RunOn(thing, [&] {
                          // In the covered cases the value column holds the block's death_state,
                          // so the hole's direction is fixed at 270, down.
                          direction = c.meets == kAutohole ? c.value : 270;
                          entered = false;
                          // Keeps the switch to the underground layers out of these cases; the
                          // next test covers it.
                          toggle_layer = false;
                      }),
                      "");
            if (c.meets == kCoveredAutohole) {
                // The block lies exactly over the hole. With death_state 0 it keeps the dive out,
                // and with 2 the player enters as if it were not there.
                CInstance* cover = Place(game::obj_destructible_block_swumbo, 203, kSkyY - 8);
                ASSERT_EQ(RunOn(cover, [&] { death_state = integer(static_cast<int64_t>(c.value)); }), "");
            }
            break;
        case kCannon:
            thing = Place(game::obj_cannon, 200, kSkyY - 8);
            ASSERT_EQ(RunOn(thing, [&] { launching = false; }), "");
            break;
        case kSpentArea: break;
        }
        std::string got;
        ASSERT_EQ(RunOn(p, [&] {
                      // The rail cases must dive with the lowered area from their set-up. One at
                      // the player's own height would be 40 px higher, 44 px from the nearer rail,
                      // and a fall of 6 would miss it.
                      const bool keep_area = c.meets == kRailInReach || c.meets == kRailOutOfReach;
                      const Value area = my_hitbox;
                      StartDive(0, reach_v, 0);
                      if (keep_area) my_hitbox = area;
                      // Not 0, so that the cannon case can see it being cleared; ignore_owp starts
                      // false for the same reason in the rail cases.
                      timr2 = 7;
                      ignore_owp = false;
                      if (c.meets == kSpentArea) {
                          // The area has to exist before it can be marked dead, hence this extra
                          // frame. It also changes vspd, which is set back to 1 so that the -4
                          // expected afterwards comes from the observed frame.
                          game::actor_state_ground_pound();
                          vspd = 1;
                          my_hitbox.get()[is_dead] = true;
                      }
                      game::actor_state_ground_pound();
                      got = "h " + Short(Value(hspd).Real()) + " v " + Short(Value(vspd).Real());
                      // With nothing placed this is noone; the spent-area case reaches the default
                      // branch below and reads no field of it.
                      const Value t = thing != nullptr ? Value(integer(thing->m_ID)) : Value(noone);
                      switch (c.meets) {
                      case kRailAtPlayer:
                      case kRailInReach:
                          // If the grind did not start, the speeds stay in the text and show in
                          // the failure message.
                          if (Value(state) != Value(game::actor_state_grind)) break;
                          // The text is replaced, not extended: what counts on a rail is that the
                          // player's y is exactly 22 px above the rail's top, and the speeds are
                          // not compared.
                          got = std::string(Value(y) == Value(t[bbox_top]) - 22 ? "on the rail" : "off the rail") +
                                (ignore_owp ? " owp" : "") +
                                (Value(sprite_index) == Value(game::spr_tumbo_grind) ? "" : " wrong sprite") +
                                (game::hitbox_exists().Truth() ? " box kept" : " box gone");
                          break;
                      case kExit:
                          if (Value(x) == (Value(t[bbox_left]) + Value(t[bbox_right])) * 0.5) got += " centred";
                          break;
                      case kAutohole:
                      case kCoveredAutohole:
                          if (Value(state) != Value(game::tumbo_state_autodig)) break;
                          // The autohole places the player on both axes, at its middle and at its
                          // bottom edge, whereas the exit opening is checked for x alone.
                          if (Value(x) == (Value(t[bbox_left]) + Value(t[bbox_right])) * 0.5 &&
                              Value(y) == Value(t[bbox_bottom])) {
                              got += " centred";
                          }
                          if (t[entered].get().Truth()) got += " entered";
                          break;
                      case kCannon:
                          got += " timr2 " + std::to_string(Value(timr2).Int()) +
                                 (game::hitbox_exists().Truth() ? " box kept" : " box gone");
                          break;
                      default: break;
                      }
                  }),
                  "") << c.name;
        EXPECT_EQ(StateName(p) + " " + got, c.want) << c.name;
        Clear();
    }
}

// Builds the named layers in the opposite visibility or activity to the one expected, with one
// witness instance on each instance layer, and lets a single dive frame switch them.
TEST_F(GroundPoundTest, AnAutoholeThatTogglesLayersSwitchesToTheUndergroundView)
{
    // The player stands on a layer of its own, so that the instance layer's
    // switch-off leaves it running.
    CInstance* p = nullptr;
    CInstance *above = nullptr, *below = nullptr;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  layer_create(100, "Tiles_1"_s);
                  // A new layer starts out shown, so the two underground ones are hidden by hand
                  // and the dive has to show them.
                  layer_set_visible(layer_create(100, "TilesUnderground"_s), false);
                  layer_set_visible(layer_create(100, "dig_vignette"_s), false);
                  layer_create(0, "PlayerLayer"_s);
                  const Value under = layer_create(0, "UndergroundInstances"_s);
                  p = InstanceById(instance_create_layer(200, kSkyY, "PlayerLayer"_s, game::obj_tumbo).Int());
                  // The two witnesses are far to the right of the player at x 200, so the dive
                  // cannot meet them as holes.
                  above = InstanceById(instance_create_layer(600, kSkyY, "Instances"_s, game::obj_hole).Int());
                  below = InstanceById(instance_create_layer(700, kSkyY, under, game::obj_hole).Int());
                  // Comes after the instances are made, because deactivating a layer affects the
                  // instances it holds at that moment.
                  instance_deactivate_layer(under);
              }),
              "");
    ASSERT_NE(p, nullptr);
    CInstance* hole = Place(game::obj_autohole, 203, kSkyY - 8);
    ASSERT_EQ(RunOn(hole, [&] {
                  direction = 270;
                  entered = false;
                  toggle_layer = true;
              }),
              "");
    // The ids are taken while both pointers are at hand. instance_exists is false for a
    // deactivated instance, which is how the checks below tell "on" from "off".
    const int32_t above_id = above->m_ID, below_id = below->m_ID;
    std::string got;
    ASSERT_EQ(RunOn(p, [&] {
                  StartDive(0, 1, 0);
                  game::actor_state_ground_pound();
                  for (const Value& name : {Value("Tiles_1"_s), Value("TilesUnderground"_s), Value("dig_vignette"_s)}) {
                      got += layer_get_visible(name).Truth() ? " shown" : " hidden";
                  }
                  got += instance_exists(integer(above_id)).Truth() ? " above on" : " above off";
                  got += instance_exists(integer(below_id)).Truth() ? " below on" : " below off";
                  // The room's instances come back for the fixture's later use.
                  instance_activate_layer(layer_get_id("Instances"_s));
              }),
              "");
    EXPECT_EQ(StateName(p) + got, "autodig hidden shown shown above off below on");
}

// Calls the landing directly, first over a table of press histories and then above platforms that
// moved up, down or not at all.
TEST_F(GroundPoundTest, TheLandingBouncesStrongerAfterOnePressAndPushesARisingPlatformDown)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        int strong; // -1 left out, 0 false, 1 true
        // One bit a frame with the latest in bit 0. 0b10000 is a press in the oldest of the last
        // five frames, 0b10001 has two presses among them, and 0b100000 has already left the
        // window.
        int64_t action_buffer;
        const char* want; // vspd, shockwave
    };
    // Exactly one press in the window makes the bounce strong even when false is passed, with -4.4
    // and a shockwave. Passing true brings the shockwave but keeps the plain -4.
    const Case cases[] = {
        {"plain", -1, 0, "-4 none"},
        {"one press in five frames", 0, 0b10000, "-4.4 shockwave"},
        {"two presses in five frames", 0, 0b10001, "-4 none"},
        {"a press six frames ago", -1, 0b100000, "-4 none"},
        {"asked for", 1, 0, "-4 shockwave"},
    };
    for (const Case& c : cases) {
        std::string got, rest;
        ASSERT_EQ(RunOn(p, [&] {
                      // The dive's attack area is replaced, never kept.
                      game::create_hitbox(x, y, game::spr_tumbo_groundpound, integer(1), 90);
                      // Kept because the landing may put the shockwave in my_hitbox, and the old
                      // area must still be found to check that it is gone.
                      const Value dive_area = my_hitbox;
                      state = Value(game::actor_state_ground_pound);
                      grounded = true;
                      timrgp = 6;
                      j_action_buffer = integer(c.action_buffer);
                      // The player is shared by all the cases, so gummies may already hold
                      // entries; the check is on the three that one landing adds.
                      const double queued = Value(array_length(gummies)).Real();
                      // Leaving the argument out is a case of its own, which checks the default
                      // separately from an explicit false.
                      if (c.strong < 0) {
                          game::tumbo_groundpound_hit();
                      } else {
                          game::tumbo_groundpound_hit(c.strong == 1);
                      }
                      const Value b = my_hitbox;
                      std::string box = "none";
                      if (game::hitbox_exists().Truth()) {
                          // The sprite alone is not enough: flags 0, direction 90 and staying
                          // after a hit must hold as well, or the box is reported as "other box"
                          // and the case fails.
                          box = Value(b[sprite_index]) == Value(game::spr_tumbo_shockwave) &&
                                        Value(b[flags]).Int() == 0 && Value(b[hit_dir]).Int() == 90 &&
                                        !b[destroy_on_hit].get().Truth()
                                    ? "shockwave"
                                    : "other box";
                      }
                      got = Short(Value(vspd).Real()) + " " + box;
                      rest = std::string(grounded ? "grounded" : "in the air") + " timrgp " +
                             std::to_string(Value(timrgp).Int()) + " gummies " +
                             Short(Value(array_length(gummies)).Real() - queued) +
                             (instance_exists(dive_area).Truth() ? " dive area kept" : " dive area gone");
                  }),
                  "");
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_EQ(StateName(p) + " " + rest, "normal in the air timrgp 0 gummies 3 dive area gone") << c.name;
        Clear();
    }

    // A platform two pixels below that rose 4 px in the last frame has its
    // vspd raised by 2; one that sank or stood keeps it.
    for (double rose : {-4.0, 3.0, 0.0}) {
        CInstance* platform = Place(game::obj_moving_platform, 200, kSkyY + 6, 4, 1);
        ASSERT_NE(platform, nullptr);
        ASSERT_EQ(RunOn(platform, [&] {
                      // Negative means up: for -4 yprevious becomes y + 4, so the platform seems
                      // to have risen 4 px since the last frame.
                      yprevious = Value(y) - rose;
                      vspd = -1;
                  }),
                  "");
        ASSERT_EQ(RunOn(p, [&] {
                      x = 200;
                      y = kSkyY;
                      game::tumbo_groundpound_hit();
                  }),
                  "");
        // The rising platform goes from -1 to -1 + 2 = 1 and so turns downward; the sinking and
        // the still one keep -1.
        EXPECT_EQ(Number(platform, "vspd"), rose < 0 ? 1 : -1) << rose;
        Clear();
    }
}

} // namespace

} // namespace pound_dash_test
