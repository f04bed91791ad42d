// The player's normal state and its punches on a flat floor of the sample
// game: a run of walking, jumping, floating and air punches against a python3
// model of the states' steps, frame by frame; the state's fixed numbers and
// the tuning defaults; the punch buffer, the lockout and the hand-over to
// each attack state.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/player_states/MovesNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/player_moves/MovesGame.h"

namespace moves_test {

namespace {

using namespace kit;
using namespace game::core::player_moves;


Var cam_deadzone_top{"cam_deadzone_top"}, cam_deadzone_bottom{"cam_deadzone_bottom"};

using NormalStateTest = MovesGame;

Input Parse(const std::string& bits)
{
    Input in;
    in.right = bits[0] == '1';
    in.left = bits[1] == '1';
    in.up = bits[2] == '1';
    in.down = bits[3] == '1';
    in.jump_pressed = bits[4] == '1';
    in.jump_held = bits[5] == '1';
    in.action_pressed = bits[6] == '1';
    in.action_held = bits[7] == '1';
    return in;
}

TEST_F(NormalStateTest, AWalkJumpsAFloatAndThreeAirPunchesFollowTheModelFrameByFrame)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    // Past the lockout of a punch that never happened.
    On(p, [&] { timrp = 20; });
    const std::string expected = manager_test::RunModel(
        "player_moves/normal_model.py", {std::string(LH_GAME_CONTENT) + "/sprites.json", std::to_string(kStartX),
                                         std::to_string(RestY()), std::to_string(Feet()),
                                         std::to_string(kFloorY - 8)});
    std::istringstream lines(expected);
    std::string line;
    int frame = 0, punches = 0, floats = 0, airborne = 0;
    std::string last_state;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string bits, sprite;
        double ex, ey, eh, ev, ei;
        int efloat;
        ASSERT_TRUE(static_cast<bool>(f >> bits >> ex >> ey >> eh >> ev >> sprite >> ei >> efloat)) << line;
        ASSERT_EQ(Step(p, Parse(bits)), "") << "frame " << frame;
        const std::string at = "frame " + std::to_string(frame) + ": " + line;
        EXPECT_NEAR(Get(p, x), ex, 1e-4) << at;
        EXPECT_NEAR(Get(p, y), ey, 1e-4) << at;
        EXPECT_NEAR(Get(p, hspd), eh, 1e-6) << at;
        EXPECT_NEAR(Get(p, vspd), ev, 1e-6) << at;
        EXPECT_NEAR(Get(p, iindex), ei, 1e-6) << at;
        EXPECT_EQ(Get(p, floating) != 0, efloat != 0) << at;
        EXPECT_EQ(SpriteName(p), sprite) << at;
        if (sprite == "spr_tumbo_punch" || sprite == "spr_tumbo_punch_up") {
            if (last_state != sprite) ++punches;
        }
        if (sprite == "spr_tumbo_float") ++floats;
        if (ey < RestY() - 1) ++airborne;
        last_state = sprite;
        if (HasFailure()) return;
        ++frame;
    }
    // The run covers what it is meant to.
    EXPECT_GT(frame, 300);
    EXPECT_EQ(punches, 3);
    EXPECT_GT(floats, 30);
    EXPECT_GT(airborne, 100);
}

TEST_F(NormalStateTest, TheStatesFixedNumbersAndTheTuningDefaultsHold)
{
    // The tuning struct as the states read it.
    On(Manager(), [&] {
        const Value t = tune;
        EXPECT_EQ(Value(t[punch_buffer]).Real(), 6);
        EXPECT_EQ(Value(t[punch_bump]).Real(), 2);
        EXPECT_EQ(Value(t[punch_bump_up]).Real(), 1.5);
        EXPECT_EQ(Value(t[punch_bump_2nd]).Real(), 0.4);
        EXPECT_EQ(Value(t[punch_bump_3rd]).Real(), 0.1);
        EXPECT_EQ(Value(t[punch_bump_decay]).Real(), 0.08);
        EXPECT_EQ(Value(t[jump_buffer]).Real(), 8);
    });
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Step(p, {}), ""); // lands
    // The jump speed, applied before the frame's move.
    const double before = Get(p, y);
    ASSERT_EQ(Step(p, {.jump_pressed = true, .jump_held = true}), "");
    EXPECT_NEAR(before - Get(p, y), 3, 1e-4);
    EXPECT_EQ(Get(p, vspd), -3);
    // The clamp of the vertical speed, and the float's cap, high in the air.
    struct Case {
        double vspd;
        bool floating;
        double expected;
    };
    const Case cases[] = {{100, false, 7}, {-100, false, -7}, {6.9, false, 7}, {3, true, 0.35}, {0.1, true, 0.2},
                          {-2, true, -1.9}};
    for (const Case& c : cases) {
        On(p, [&] {
            y = RestY() - 400;
            grounded = false;
            vspd = c.vspd;
            floating = c.floating;
        });
        ASSERT_EQ(Step(p, {.jump_held = c.floating}), "");
        EXPECT_NEAR(Get(p, vspd), c.expected, 1e-9) << c.vspd << (c.floating ? " floating" : "");
    }
}

// The punch buffer: a press during the lockout fires on the frame timrp
// reaches 15 when that lies within the buffer's frames.
TEST_F(NormalStateTest, APunchPressedDuringTheLockoutIsReplayedWithinTheBuffer)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Step(p, {}), "");
    struct Case {
        double buffer;    // tune.punch_buffer
        double timrp;     // timrp in the frame of the press
        int fires_at;     // the timrp of the frame the punch starts; 0: never
    };
    const Case cases[] = {{6, 14, 15}, {6, 10, 15}, {6, 9, 0}, {6, 15, 15}, {0, 14, 0}, {0, 15, 15}, {3, 12, 0},
                          {3, 13, 15}};
    for (const Case& c : cases) {
        On(p, [&] {
            tune[punch_buffer] = c.buffer;
            timrp = c.timrp - 1;
            punch_buffered = 0;
            state = Value(game::actor_state_normal);
        });
        int fired = 0;
        for (int k = 0; k < 10 && fired == 0; ++k) {
            ASSERT_EQ(Step(p, {.action_pressed = k == 0, .action_held = k == 0}), "");
            bool punching = false;
            On(p, [&] { punching = Value(state) == Value(game::actor_state_punch); });
            if (punching) fired = static_cast<int>(c.timrp) + k;
        }
        EXPECT_EQ(fired, c.fires_at) << "buffer " << c.buffer << " pressed at " << c.timrp;
    }
    On(Manager(), [&] { tune[punch_buffer] = 6; });
}

// Which state the normal state stores for each attack, on ground and in the
// air, and what the frame of the press leaves.
TEST_F(NormalStateTest, AnAttackPressStoresItsStateAndItsStartingSpeeds)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Step(p, {}), "");
    struct Case {
        const char* name;
        bool air, up, down;
        int air_punches;
        const Script* expected;
        double hspd, vspd; // right after the press; vspd NAN: not checked
    };
    const Case cases[] = {
        {"side on ground", false, false, false, 0, &game::actor_state_punch, 0, 0},
        {"side in the air", true, false, false, 0, &game::actor_state_punch, 2, 0},
        {"second side in the air", true, false, false, 1, &game::actor_state_punch, 0.8, 0},
        {"third side in the air", true, false, false, 2, &game::actor_state_punch, 0.2, 0},
        {"fifth side in the air", true, false, false, 4, &game::actor_state_punch, 0.2, 0},
        {"up on ground", false, true, false, 0, &game::actor_state_punch_up, 0, 0},
        {"up in the air", true, true, false, 0, &game::actor_state_punch_up, 0, -1.5},
        {"second up in the air", true, true, false, 1, &game::actor_state_punch_up, 0, -0.6},
        {"down on ground", false, false, true, 0, &game::actor_state_ground_pound, 0, NAN},
        {"down in the air", true, false, true, 0, &game::actor_state_ground_pound, 0, NAN},
        {"up and down: up wins", true, true, true, 0, &game::actor_state_punch_up, 0, -1.5},
    };
    for (const Case& c : cases) {
        std::string result;
        On(p, [&] {
            x = kStartX;
            y = c.air ? RestY() - 200 : RestY();
            grounded = !c.air;
            vspd = 0;
            hspd = 0;
            xscale = 1;
            timrp = 30;
            floating = c.air;
            air_punches = c.air_punches;
            state = Value(game::actor_state_normal);
        });
        ASSERT_EQ(Step(p, {.up = c.up, .down = c.down, .action_pressed = true, .action_held = true}), "") << c.name;
        On(p, [&] {
            EXPECT_TRUE(Value(state) == Value(*c.expected)) << c.name;
            EXPECT_NEAR(Value(hspd).Real(), c.hspd, 1e-9) << c.name;
            if (!std::isnan(c.vspd)) {
                EXPECT_NEAR(Value(vspd).Real(), c.vspd, 1e-9) << c.name;
            }
            EXPECT_FALSE(Value(floating).Truth()) << c.name;
            EXPECT_EQ(Value(iindex).Real(), 0.4) << c.name; // set to 0, then one frame of 0.4
            EXPECT_EQ(Value(j_action_buffer).Real(), 0) << c.name;
            const double used = c.air && (c.expected != &game::actor_state_ground_pound) ? c.air_punches + 1
                                                                                         : c.air_punches;
            EXPECT_EQ(Value(air_punches).Real(), c.air ? used : 0) << c.name;
        });
    }
    // Inside the lockout the press is lost (with the buffer off).
    On(p, [&] {
        tune[punch_buffer] = 0;
        timrp = 13;
        state = Value(game::actor_state_normal);
    });
    ASSERT_EQ(Step(p, {.action_pressed = true, .action_held = true}), "");
    ASSERT_EQ(Step(p, {}), "");
    On(p, [&] {
        EXPECT_TRUE(Value(state) == Value(game::actor_state_normal));
        tune[punch_buffer] = 6;
    });
    // Jump and action in one grounded frame: the punch is stored and the jump
    // speed still applied.
    On(p, [&] {
        y = RestY();
        grounded = true;
        vspd = 0;
        timrp = 30;
    });
    ASSERT_EQ(Step(p, {.jump_pressed = true, .jump_held = true, .action_pressed = true, .action_held = true}), "");
    On(p, [&] {
        EXPECT_TRUE(Value(state) == Value(game::actor_state_punch));
        EXPECT_EQ(Value(vspd).Real(), -3);
    });
}

// The upkeep around the movement: the launched pose while an attack area
// rises, footsteps once per run frame 1 or 3, the float's sound and camera
// shift, the float hold of a dash, and a running combo paid out on landing.
TEST_F(NormalStateTest, PosesSoundsTheFloatHoldAndTheComboPayoutFollowTheFrame)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Step(p, {}), "");
    const double high = RestY() - 300;
    // An attack area kept while rising in the air pose, gone once falling.
    On(p, [&] {
        y = high;
        grounded = false;
        floating = false;
        vspd = -2;
        game::create_hitbox(x, y, game::spr_tumbo_punch, 1, 0);
    });
    ASSERT_EQ(Step(p, {}), "");
    EXPECT_EQ(SpriteName(p), "spr_tumbo_launched");
    On(p, [&] { EXPECT_TRUE(game::hitbox_exists().Truth()); vspd = 0.5; });
    ASSERT_EQ(Step(p, {}), "");
    EXPECT_EQ(SpriteName(p), "spr_tumbo_air");
    On(p, [&] { EXPECT_FALSE(game::hitbox_exists().Truth()); });

    // Footsteps: on reaching run frame 1, once.
    Silence();
    On(p, [&] {
        y = RestY();
        grounded = true;
        vspd = 0;
        iindex = 1.0;
        last_footstep = 3;
    });
    ASSERT_EQ(Step(p, {.right = true}), "");
    EXPECT_TRUE(Played(game::snd_step));
    EXPECT_EQ(Get(p, last_footstep), 1);
    On(p, [&] { iindex = 1.5; });
    ASSERT_EQ(Step(p, {.right = true}), "");
    EXPECT_FALSE(Played(game::snd_step));

    // Floating while falling: the float loop plays and the camera's dead zone
    // grows below for this frame; landing stops the loop.
    double top0 = 0, bottom0 = 0, top1 = 0, bottom1 = 0;
    On(Manager(), [&] {
        top0 = Value(cam_deadzone_top).Real();
        bottom0 = Value(cam_deadzone_bottom).Real();
    });
    On(p, [&] {
        y = high;
        grounded = false;
        floating = true;
        vspd = 1;
    });
    ASSERT_EQ(Step(p, {.jump_held = true}), "");
    On(Manager(), [&] {
        top1 = Value(cam_deadzone_top).Real();
        bottom1 = Value(cam_deadzone_bottom).Real();
    });
    EXPECT_EQ(top1 - top0, 32);
    EXPECT_EQ(bottom1 - bottom0, -64);
    On(Manager(), [&] { EXPECT_TRUE(game::PlatterIsPlaying(game::snd_float_loop).Truth()); });
    On(p, [&] { y = RestY(); });
    ASSERT_EQ(Step(p, {}), "");
    On(Manager(), [&] { EXPECT_FALSE(game::PlatterIsPlaying(game::snd_float_loop).Truth()); });

    // The float hold of a dash: kept while rising with jump held, a float
    // once falling, dropped when jump is let go.
    On(p, [&] {
        y = high;
        grounded = false;
        floating = false;
        copter_hold = true;
        vspd = -1;
    });
    ASSERT_EQ(Step(p, {.jump_held = true}), "");
    EXPECT_EQ(Get(p, copter_hold), 1);
    EXPECT_EQ(Get(p, floating), 0);
    On(p, [&] { vspd = 0; });
    ASSERT_EQ(Step(p, {.jump_held = true}), "");
    EXPECT_EQ(Get(p, copter_hold), 0);
    EXPECT_EQ(Get(p, floating), 1);
    On(p, [&] { copter_hold = true; floating = false; });
    ASSERT_EQ(Step(p, {}), "");
    EXPECT_EQ(Get(p, copter_hold), 0);
    EXPECT_EQ(Get(p, floating), 0);

    // A running combo is reset on landing; standing keeps it at 0.
    On(Manager(), [&] { combo = 3; });
    On(p, [&] {
        y = RestY();
        grounded = false;
        vspd = 0;
    });
    ASSERT_EQ(Step(p, {}), "");
    On(Manager(), [&] { EXPECT_EQ(Value(combo).Real(), 0); });
}

} // namespace

} // namespace moves_test
