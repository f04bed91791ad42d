// The cannon-ball flights of both forms: the open flight frame by frame
// against the flight model (trail, visibility, edges, time-out), the
// attack area, the catches, the attacks out of the flight and the dives
// into what lies below.

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_cannon/PlayerCannonGame.h"

namespace player_cannon_test {
namespace {

using namespace kit;
using namespace game::player_cannon;
using dig_test::Short;



// Compared with the name State reads from the running script, so both strings must match the
// game's function names exactly.
std::string FlightName(bool swole)
{
    return swole ? "swumbo_state_cannon_ball" : "actor_state_cannon_ball";
}

// Each case gives the game and the model the same start and compares them line by line as text.
// The 100 frames passed to Fly are only a ceiling, since it stops on the frame that leaves the
// flight, the 91st.
TEST_F(PlayerCannonGame, AnOpenFlightFollowsTheModelToItsTimeOut)
{
    const struct {
        const char* name;
        bool swole;
        // The starts meet the edges in whole steps. From 4000 at speed 2 the third step gives
        // 4006, exactly on the edge, and the fourth 4008, past it. From 3 at -1.5 the second step
        // gives 0 and the third -1.5.
        double room_w, room_h, x, y, hspd, vspd, timr;
    } cases[] = {
        // A straight diagonal that meets no edge: no gravity, the normal
        // state on the 91st frame, a puff every third frame.
        {"normal diagonal", false, kRoomW, kRoomH, kOpenX, kOpenY, 1.5, -0.75, 0},
        // Lands exactly on the right and bottom edges first (kept), then
        // past them (reversed on the next frame).
        {"normal past right and bottom", false, kOpenX + 6, kOpenY + 6, kOpenX, kOpenY, 2, 2, 0},
        // Crosses the left edge; a count left at 2 puffs on the first frame.
        {"normal past left", false, kRoomW, kRoomH, 3, kOpenY, -1.5, 0, 2},
        {"swole diagonal", true, kRoomW, kRoomH, kOpenX, kOpenY, -1.25, 1, 4},
        {"swole past top", true, kRoomW, kRoomH, kOpenX, 5, 0.5, -2.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, because the small room of one case would otherwise still bound the
        // flight of the next.
        SetRoomSize(c.room_w, c.room_h);
        CInstance* p = MakeFlyer(c.swole, c.swole ? Value(game::swumbo_state_cannon_ball)
                                                  : Value(game::actor_state_cannon_ball));
        ASSERT_NE(p, nullptr);
        On(p, [&] {
            x = c.x;
            y = c.y;
            hspd = c.hspd;
            vspd = c.vspd;
            timr = c.timr;
        });
        const std::vector<std::string> model =
            ModelFlight({c.swole ? "swole" : "normal", Short(c.room_w), Short(c.room_h), Short(c.x), Short(c.y),
                         Short(c.hspd), Short(c.vspd), Short(c.timr), "0", "100"});
        // Checked before the lines are compared, so a model run that printed nothing or ended
        // early shows up as a wrong count and ends the test.
        ASSERT_EQ(model.size(), 91u);
        EXPECT_EQ(Fly(p, 100), model);
        Clear();
    }
}

TEST_F(PlayerCannonGame, TheNormalFlightFacesRightAndTurnsTheCannonsHitboxWithItsCourse)
{
    CInstance* p = MakeFlyer(false, Value(game::actor_state_cannon_ball));
    ASSERT_NE(p, nullptr);
    On(p, [] {
        // Starts facing left, and with a hurtbox present, so that the checks after the step can
        // only pass if the flight itself turned the player and removed the hurtbox.
        xscale = -1;
        hspd = -2;
        vspd = -2;
        game::create_hurtbox(x, y, game::spr_idle, integer(0));
        game::create_hitbox(x, y, game::spr_solid, integer(2), 0, integer(0), false);
    });
    Step(p);
    On(p, [] {
        EXPECT_EQ(Value(xscale).Real(), 1);
        EXPECT_EQ(Value(sprite_index), Value(normal_ball_sprite));
        EXPECT_FALSE(game::hurtbox_exists().Truth());
        // A failed ASSERT leaves only this lambda. That keeps the angle from being read off a
        // hitbox that does not exist, while the swole half below still runs.
        ASSERT_TRUE(game::hitbox_exists().Truth());
        // y grows downwards, so speeds of -2 and -2 point up and to the left, which is 135 degrees
        // counted counterclockwise from the right.
        EXPECT_EQ(Value(my_hitbox)[image_angle].get().Real(), 135);
    });
    // The swole form makes its own attack area along its course each frame.
    On(p, [] {
        // The same player is switched to the other form. is_swole and state are changed together
        // so that the form and the flight it runs agree.
        is_swole = true;
        hspd = 0;
        vspd = 3;
        state = Value(game::swumbo_state_cannon_ball);
    });
    Step(p);
    On(p, [] {
        ASSERT_TRUE(game::hitbox_exists().Truth());
        const Value box = my_hitbox;
        // hspd 0 with vspd 3 is straight down, 270 degrees in the same counting.
        EXPECT_EQ(box[game::core::hits::hit_dir].get().Real(), 270);
        EXPECT_EQ(box[sprite_index], Value(swole_ball_sprite));
        EXPECT_EQ(Value(sprite_index), Value(swole_ball_sprite));
    });
    Clear();
}

TEST_F(PlayerCannonGame, ACannonCatchesAfterTenFramesButNotWhileFiringNorTheOneThatFired)
{
    for (bool swole : {false, true}) {
        SCOPED_TRACE(swole ? "swole" : "normal");
        const Value flight = swole ? Value(game::swumbo_state_cannon_ball) : Value(game::actor_state_cannon_ball);
        const std::string waiting = swole ? "swumbo_state_cannon" : "actor_state_cannon";
        CInstance* p = MakeFlyer(swole, flight);
        CInstance* cannon = MakeCannon(kOpenX + 3, kOpenY - 2);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(cannon, nullptr);

        // A cannon overlapping a flight from its start is passed by for ten
        // frames.
        for (int frame = 1; frame <= 10; ++frame) Step(p);
        // The speeds are 0, so the player has not moved and the two have overlapped in all ten
        // frames.
        EXPECT_EQ(State(p), FlightName(swole));

        // The cannon that fired: kept while overlapped, forgotten once left.
        On(p, [&] { last_cannon = instance_ref(cannon->m_ID); });
        // With ten frames flown, the waiting time no longer protects the flight: last_cannon alone
        // now keeps it from being caught.
        Step(p);
        EXPECT_EQ(State(p), FlightName(swole));
        EXPECT_EQ(Get(p, last_cannon), cannon->m_ID);
        // The jump of 200 pixels is far more than the cannon's 16 pixel mask, so for one step the
        // player touches no cannon and last_cannon can be dropped.
        On(p, [] { x += 200; });
        Step(p);
        // -4 is the value of noone.
        EXPECT_EQ(Get(p, last_cannon), -4);
        // Back over the cannon with last_cannon already cleared, so that launching is the one
        // reason left for the next step not to catch.
        On(p, [] { x -= 200; });

        // A cannon in its firing sequence does not catch.
        On(cannon, [] { launching = true; });
        Step(p);
        EXPECT_EQ(State(p), FlightName(swole));
        On(cannon, [] { launching = false; });

        // A speed and a hitbox are added so that the catch has something to stop and something to
        // remove; without them the checks for 0 and for no hitbox would prove nothing.
        On(p, [] {
            hspd = 1;
            game::create_hitbox(x, y, game::spr_solid);
        });
        // Read before the step, because the catch sets the count back to 0. Thirteen steps have
        // run by now: ten, then one each for the overlap, the jump and the firing cannon.
        const double timr2_before = Get(p, timr2);
        EXPECT_GT(timr2_before, 10);
        Step(p);
        EXPECT_EQ(State(p), waiting);
        EXPECT_EQ(Get(p, timr2), 0);
        EXPECT_EQ(Get(p, hspd), 0);
        // The player stood 3 pixels to the left at kOpenX, so this shows that the catch moves it
        // onto the cannon's x.
        EXPECT_EQ(Get(p, x), kOpenX + 3);
        EXPECT_EQ(Get(cannon, loaded), 1);
        On(p, [] { EXPECT_FALSE(game::hitbox_exists().Truth()); });
        Clear();
    }
}

TEST_F(PlayerCannonGame, WaterTakesEitherFlightWithoutItsAttackArea)
{
    for (bool swole : {false, true}) {
        SCOPED_TRACE(swole ? "swole" : "normal");
        CInstance* p = MakeFlyer(swole, swole ? Value(game::swumbo_state_cannon_ball)
                                              : Value(game::actor_state_cannon_ball));
        ASSERT_NE(p, nullptr);
        // The 16 pixel box scaled by 20 covers 320 by 320 pixels, so the player is still well
        // inside it after moving half a pixel.
        ASSERT_NE(Place(game::obj_water, kOpenX, kOpenY,
                        {{&sprite_index, game::spr_solid}, {&image_xscale, 20}, {&image_yscale, 20}}, "PlayerLayer"),
                  nullptr);
        // The hitbox is made by hand so that the normal form too enters the water with one, and
        // its absence afterwards means that it was removed.
        On(p, [] {
            hspd = 0.5;
            vspd = 0.5;
            game::create_hitbox(x, y, game::spr_solid);
        });
        Step(p);
        EXPECT_EQ(State(p), swole ? "swumbo_state_swim" : "actor_state_swim");
        On(p, [] { EXPECT_FALSE(game::hitbox_exists().Truth()); });
        Clear();
    }
}

TEST_F(PlayerCannonGame, AttacksOutOfTheFlightTakeOverWhateverElseTheFrameDid)
{
    // timr2 90: the frame also times out; 20 over a cannon: it also catches.
    const struct {
        const char* name;
        bool swole;
        Input in;
        // A count of 5 is below both the ten frames before a catch and the 90 of the time-out, so
        // those rows show the input alone. Rows with 90 or 20 make a second change of state fall
        // on the same frame.
        double timr2;
        bool over_cannon;
        // Where one direction is held with the press, the player starts facing the other way, so
        // the turn can be seen. With both held it starts at -1 and stays there, so right does not
        // win over left.
        double facing_before, facing_after;
        const char* want;
    } cases[] = {
        {"normal down+action", false, {.down = true, .action = true}, 5, false, 1, 1, "actor_state_ground_pound"},
        {"normal action alone", false, {.action = true}, 5, false, 1, 1, "actor_state_cannon_ball"},
        {"normal down alone", false, {.down = true}, 5, false, 1, 1, "actor_state_cannon_ball"},
        {"normal dive on the time-out frame", false, {.down = true, .action = true}, 90, false, 1, 1,
         "actor_state_ground_pound"},
        {"normal dive on the catch frame", false, {.down = true, .action = true}, 20, true, 1, 1,
         "actor_state_ground_pound"},
        {"swole down", true, {.down = true, .action = true}, 5, false, 1, 1, "swumbo_state_ground_pound"},
        {"swole up", true, {.up = true, .action = true}, 5, false, 1, 1, "swumbo_state_punch_up"},
        {"swole up and down", true, {.up = true, .down = true, .action = true}, 5, false, 1, 1,
         "swumbo_state_ground_pound"},
        {"swole plain", true, {.action = true}, 5, false, 1, 1, "swumbo_state_punch"},
        {"swole left", true, {.left = true, .action = true}, 5, false, 1, -1, "swumbo_state_punch"},
        {"swole right", true, {.right = true, .action = true}, 5, false, -1, 1, "swumbo_state_punch"},
        {"swole both ways", true, {.right = true, .left = true, .action = true}, 5, false, -1, -1,
         "swumbo_state_punch"},
        {"swole held left, no press", true, {.left = true}, 5, false, 1, 1, "swumbo_state_cannon_ball"},
        {"swole punch on the time-out frame", true, {.action = true}, 90, false, 1, 1, "swumbo_state_punch"},
        {"swole punch on the catch frame", true, {.action = true}, 20, true, 1, 1, "swumbo_state_punch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* p = MakeFlyer(c.swole, c.swole ? Value(game::swumbo_state_cannon_ball)
                                                  : Value(game::actor_state_cannon_ball));
        ASSERT_NE(p, nullptr);
        if (c.over_cannon) {
            ASSERT_NE(MakeCannon(kOpenX, kOpenY), nullptr);
        }
        double g = 0;
        On(p, [&] {
            // timr, floating and the hitbox get values that the attack has to reset, and both
            // speeds are nonzero so that a stop by the catch can be told from a course that was
            // kept.
            hspd = 1.5;
            vspd = -1;
            timr2 = c.timr2;
            timr = 1;
            floating = true;
            xscale = c.facing_before;
            // Gravity is read from the player itself before the step, since it is part of the
            // vertical speed expected below.
            g = Value(grav).Real();
            game::create_hitbox(x, y, game::spr_solid);
        });
        Step(p, c.in);
        EXPECT_EQ(State(p), c.want);
        EXPECT_EQ(Get(p, xscale), c.facing_after);
        // Rows whose input is no attack stay in the flight. For them the count simply goes on,
        // from 5 to 6, and the reset checks below do not apply.
        if (State(p) == FlightName(c.swole)) {
            EXPECT_EQ(Get(p, timr2), c.timr2 + 1);
            // The continue skips the Clear at the end of the loop, so this path needs its own.
            Clear();
            continue;
        }
        EXPECT_EQ(Get(p, timr2), 0);
        EXPECT_EQ(Get(p, timr), 0);
        EXPECT_EQ(Get(p, floating), 0);
        EXPECT_EQ(Get(p, ispeed), 0.3);
        On(p, [] { EXPECT_FALSE(game::hitbox_exists().Truth()); });
        // The attack keeps the flight's course with gravity added once; a
        // catch in the same frame had stopped it.
        EXPECT_EQ(Get(p, hspd), c.over_cannon ? 0 : 1.5);
        // Starting from -1 the result is -1 + g, and after a catch it is 0 + g. The comparison
        // allows for rounding in the sum.
        EXPECT_DOUBLE_EQ(Get(p, vspd), (c.over_cannon ? 0 : -1) + g);
        Clear();
    }
}

// One step decides each row: the player hangs just above the object with no sideways speed.
// from_cannon separates a dive from an ordinary landing, and the sign of vspd separates falling
// from rising.
TEST_F(PlayerCannonGame, OnlyAFlightFromACannonDivesIntoWhatLiesBelow)
{
    enum Below { kHole, kHoleUp, kHoleDown, kExit, kAutoDown, kAutoSide };
    const struct {
        const char* name;
        bool swole, fired;
        Below below;
        double vspd;
        const char* want;
        bool shown; // the dive made the player visible
    } cases[] = {
        {"normal hole", false, true, kHole, 1, "actor_state_dig", true},
        {"normal hole opening down", false, true, kHoleDown, 1, "actor_state_dig", true},
        // Skipped by the normal form: the later probes find nothing.
        {"normal hole opening up", false, true, kHoleUp, 1, "actor_state_cannon_ball", false},
        {"normal exit opening", false, true, kExit, 1, "tumbo_state_exit_dig", true},
        {"normal autohole down", false, true, kAutoDown, 1, "tumbo_state_autodig", true},
        {"normal autohole sideways", false, true, kAutoSide, 1, "actor_state_cannon_ball", true},
        {"normal hole, not fired", false, false, kHole, 1, "actor_state_cannon_ball", false},
        {"normal exit, not fired", false, false, kExit, 1, "actor_state_cannon_ball", false},
        {"normal autohole, not fired", false, false, kAutoDown, 1, "actor_state_cannon_ball", false},
        {"swole hole", true, true, kHole, 1, "actor_state_dig", true},
        // Passed to the dig, which refuses it; the flight goes on.
        {"swole hole opening up", true, true, kHoleUp, 1, "swumbo_state_cannon_ball", true},
        {"swole exit opening", true, true, kExit, 1, "tumbo_state_exit_dig", true},
        {"swole autohole down", true, true, kAutoDown, 1, "swumbo_state_autodig", true},
        {"swole autohole sideways", true, true, kAutoSide, 1, "swumbo_state_cannon_ball", true},
        // A flight out of the ground or from the spawn lands on any of them
        // while it falls.
        {"swole hole, not fired", true, false, kHole, 1, "swumbo_state_normal", false},
        {"swole exit, not fired", true, false, kExit, 1, "swumbo_state_normal", false},
        {"swole autohole, not fired", true, false, kAutoDown, 1, "swumbo_state_normal", false},
        {"swole hole, not fired, rising", true, false, kHole, -1, "swumbo_state_cannon_ball", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* p = MakeFlyer(c.swole, c.swole ? Value(game::swumbo_state_cannon_ball)
                                                  : Value(game::actor_state_cannon_ball));
        ASSERT_NE(p, nullptr);
        // Under the player's feet, off its course's centre by 3 px.
        const double bx = kOpenX + 3, by = kOpenY + 8;
        // Stays null if a new kind of Below is added without a case in the switch, and the ASSERT
        // after it then reports that.
        CInstance* b = nullptr;
        switch (c.below) {
        case kHole: b = Place(game::obj_hole, bx, by, {}, "PlayerLayer"); break;
        case kHoleUp: b = Place(game::obj_hole_dir, bx, by, {{&enter_dir, "up"_s}}, "PlayerLayer"); break;
        case kHoleDown: b = Place(game::obj_hole_dir, bx, by, {{&enter_dir, "down"_s}}, "PlayerLayer"); break;
        case kExit: b = Place(game::obj_exit_opening, bx, by, {{&sprite_index, game::spr_hole}}, "PlayerLayer"); break;
        case kAutoDown: b = Place(game::obj_autohole, bx, by, {}, "PlayerLayer"); break;
        // The same object as kAutoDown, turned by 90 degrees; the angle alone makes the dive
        // refuse it.
        case kAutoSide: b = Place(game::obj_autohole, bx, by, {{&image_angle, 90}}, "PlayerLayer"); break;
        }
        ASSERT_NE(b, nullptr);
        // The box is measured on the placed object before the step, so the expected positions
        // follow its real mask and not numbers written down here.
        double b_left = 0, b_right = 0, b_bottom = 0;
        On(b, [&] {
            b_left = Value(bbox_left).Real();
            b_right = Value(bbox_right).Real();
            b_bottom = Value(bbox_bottom).Real();
        });
        On(p, [&] {
            vspd = c.vspd;
            from_cannon = c.fired;
            timr = 0;
        });
        Step(p);
        EXPECT_EQ(State(p), c.want);
        // MakeFlyer hides the player, so 1 means that this step showed it. This is separate from
        // the state: a refused dive can show the player while the flight goes on, and a swole
        // landing leaves it hidden.
        EXPECT_EQ(Get(p, visible), c.shown ? 1 : 0);
        if (c.below == kExit && c.fired) {
            EXPECT_EQ(Get(p, hspd), 0);
            // The flight fell at 1, so the 4 comes from the dive and is not speed carried over.
            EXPECT_EQ(Get(p, vspd), 4);
            // The object was placed 3 pixels off the course, so the player has to be moved
            // sideways to stand in its middle.
            EXPECT_EQ(Get(p, x), (b_left + b_right) / 2);
        }
        if (c.below == kAutoDown || c.below == kAutoSide) {
            // Only a fired flight over the hole that points down may mark it as entered. The
            // sideways one must stay unmarked even though the player was shown, and so must one
            // met by a flight that no cannon fired.
            const bool entered_here = c.fired && c.below == kAutoDown;
            EXPECT_EQ(Get(b, entered), entered_here ? 1 : 0);
            if (entered_here) {
                EXPECT_EQ(Get(p, vspd), 4);
                EXPECT_EQ(Get(p, x), (b_left + b_right) / 2);
                // Here the height is set as well: the player goes on from the hole's lower edge,
                // not from where the flight met it.
                EXPECT_EQ(Get(p, y), b_bottom);
            }
        }
        Clear();
    }
}

} // namespace
} // namespace player_cannon_test
