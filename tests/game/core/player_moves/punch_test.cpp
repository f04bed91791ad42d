// The side and upward punches on the sample game: the attack area from the
// fifth animation frame with its direction, made once; a jump pressed in the
// last eight frames of a punch performed on ground or turned into a float in
// the air; the player held still on ground and the push of an air punch.

#include <gtest/gtest.h>

#include <string>

#include "game/core/HitNames.h"
#include "game/core/player_states/MovesNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/player_moves/MovesGame.h"

namespace moves_test {

namespace {

using namespace kit;
using namespace game::core::player_moves;
using game::core::hits::destroy_on_hit;
using game::core::hits::flags;
using game::core::hits::hit_dir;
using game::core::hits::team;

Builtin sprite_get_name{"sprite_get_name"};

using PunchTest = MovesGame;

// Starts a punch as the normal state leaves it: frame 0, 0.4 a frame.
void BeginPunch(const Script& punch, double atY, bool on_ground)
{
    state = Value(punch);
    iindex = 0;
    ispeed = 0.4;
    hspd = 0;
    vspd = 0;
    y = atY;
    grounded = on_ground;
    floating = false;
    jump_buffered = 0;
}

TEST_F(PunchTest, TheAttackAreaOpensOnTheFifthFrameOnceAndHitsTheWayThePunchGoes)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    struct Case {
        const Script* punch;
        double facing, iindex;
        bool made;
        double dir;
        const char* sprite;
    };
    const Case cases[] = {
        {&game::actor_state_punch, 1, 3.9, false, 0, ""},
        {&game::actor_state_punch, 1, 4.0, true, 0, "spr_tumbo_punch"},
        {&game::actor_state_punch, -1, 4.0, true, 180, "spr_tumbo_punch"},
        {&game::actor_state_punch_up, 1, 3.9, false, 0, ""},
        {&game::actor_state_punch_up, -1, 4.2, true, 90, "spr_tumbo_punch_up"},
    };
    for (const Case& c : cases) {
        std::string seen;
        On(p, [&] {
            game::destroy_hitbox();
            BeginPunch(*c.punch, RestY(), true);
            xscale = c.facing;
            iindex = c.iindex;
        });
        ASSERT_EQ(Step(p, {}), "");
        On(p, [&] {
            const bool made = game::hitbox_exists().Truth();
            EXPECT_EQ(made, c.made) << c.iindex;
            if (!made) return;
            const Value box = my_hitbox;
            EXPECT_EQ(Value(box[hit_dir]).Real(), c.dir);
            EXPECT_EQ(Value(box[flags]).Real(), 1);
            EXPECT_EQ(Value(box[team]).Real(), 0);
            EXPECT_TRUE(Value(box[destroy_on_hit]).Truth());
            EXPECT_EQ(std::string(sprite_get_name(box[sprite_index]).Text()), c.sprite);
        });
        if (!c.made) continue;
        // Kept, not renewed, on the next frame.
        double first = 0, second = 0;
        On(p, [&] { first = Value(my_hitbox).Real(); });
        ASSERT_EQ(Step(p, {}), "");
        On(p, [&] { second = Value(my_hitbox).Real(); });
        EXPECT_EQ(first, second);
    }
}

TEST_F(PunchTest, AJumpPressedInThePunchsLastEightFramesIsPerformedAtItsEnd)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Step(p, {}), ""); // lands
    const double rest = Get(p, y);
    // The punch's length, from a run without presses; a punch on ground
    // neither moves nor falls.
    On(p, [&] { BeginPunch(game::actor_state_punch, rest, true); });
    int length = 0;
    for (bool punching = true; punching && length < 100; ++length) {
        ASSERT_EQ(Step(p, {}), "");
        On(p, [&] { punching = Value(state) == Value(game::actor_state_punch); });
        EXPECT_EQ(Get(p, y), rest);
        EXPECT_EQ(Get(p, x), kStartX);
    }
    ASSERT_GT(length, 10);
    EXPECT_EQ(Get(p, timrp), 0);
    EXPECT_EQ(Get(p, ispeed), 0.15);
    Silence();
    struct Case {
        int before_end;  // frames between the press and the punch's last frame
        bool on_ground;
        bool held_at_end;
        const char* expected; // jump, float or nothing
    };
    const Case cases[] = {
        {0, true, false, "jump"},   {7, true, false, "jump"},    {8, true, false, "nothing"},
        {12, true, true, "nothing"}, {3, false, false, "float"}, {8, false, false, "nothing"},
        {12, false, true, "float"},
    };
    for (const Case& c : cases) {
        const double at = c.on_ground ? rest : rest - 100;
        On(p, [&] { BeginPunch(game::actor_state_punch_up, at, c.on_ground); });
        for (int k = 0; k < length; ++k) {
            const bool last = k == length - 1;
            const bool press = k == length - 1 - c.before_end;
            ASSERT_EQ(Step(p, {.jump_pressed = press, .jump_held = press || (last && c.held_at_end)}), "");
        }
        std::string got = "nothing";
        On(p, [&] {
            EXPECT_TRUE(Value(state) == Value(game::actor_state_normal)) << c.before_end;
            if (Value(vspd) == -3 && !Value(grounded).Truth()) got = "jump";
            else if (Value(floating).Truth()) got = "float";
            EXPECT_EQ(Value(jump_buffered).Real(), 0);
        });
        EXPECT_EQ(got, c.expected) << c.before_end << (c.on_ground ? " on ground" : " in the air");
        EXPECT_EQ(Played(game::snd_jump), got == "jump") << c.before_end;
    }
    // With the buffer off nothing is counted or cleared.
    On(p, [&] {
        tune[jump_buffer] = 0;
        BeginPunch(game::actor_state_punch, rest, true);
        jump_buffered = 5;
    });
    for (int k = 0; k < length; ++k) ASSERT_EQ(Step(p, {.jump_pressed = k == 3, .jump_held = k == 3}), "");
    EXPECT_EQ(Get(p, jump_buffered), 5);
    EXPECT_EQ(Get(p, vspd), 0);
    On(p, [&] { tune[jump_buffer] = 8; });
}

TEST_F(PunchTest, AnAirPunchsPushDecaysAndWithoutAPushThePlayerStaysPut)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    const double high = RestY() - 100;
    struct Case {
        const char* name;
        const Script* punch;
        double bump;        // tune.punch_bump
        double hspd, vspd;  // at entry
        double hspd1, vspd1; // after one frame
        double dx, dy;       // moved in that frame (positions are 32-bit floats)
    };
    const Case cases[] = {
        {"side push", &game::actor_state_punch, 2, 2, 0, 1.92, 0, 1.92, 0},
        {"side push left", &game::actor_state_punch, 2, -0.2, 0, -0.12, 0, -0.12, 0},
        {"side without push tuning", &game::actor_state_punch, 0, 1.5, 0.7, 1.5, 0, 0, 0},
        {"up push", &game::actor_state_punch_up, 2, 0.5, -1.5, 0, -1.42, 0, -1.42},
        {"up hovering", &game::actor_state_punch_up, 2, 0, 0.6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        On(p, [&] {
            tune[punch_bump] = c.bump;
            BeginPunch(*c.punch, high, false);
            x = kStartX;
            hspd = c.hspd;
            vspd = c.vspd;
        });
        ASSERT_EQ(Step(p, {}), "") << c.name;
        EXPECT_NEAR(Get(p, hspd), c.hspd1, 1e-9) << c.name;
        EXPECT_NEAR(Get(p, vspd), c.vspd1, 1e-9) << c.name;
        EXPECT_NEAR(Get(p, x) - kStartX, c.dx, 1e-3) << c.name;
        EXPECT_NEAR(Get(p, y) - high, c.dy, 1e-3) << c.name;
    }
    On(p, [&] { tune[punch_bump] = 2; });
}

} // namespace

} // namespace moves_test
