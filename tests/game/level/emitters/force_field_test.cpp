// The directed force field: its step and cap vectors along any facing, the
// push of every kind blowers move (the general push, and the player's
// gentler, fall-limiting one until it floats), who is not pushed, and the
// four placements of its pieces on the mouth.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/level/emitters/EmitterGame.h"

namespace emitters_test {

namespace {

using namespace kit;
using namespace game::level::emitters;

// A field of the sprite's 16 x 16 scaled to 64 x 64 about its origin.
constexpr double kScale = 4;

class ForceFieldTest : public EmitterGame {
protected:
    CInstance* Field(double facing, const Vars& settings = {})
    {
        Vars all = {{&fx_obj, kPiece}, {&image_angle, facing}, {&image_xscale, kScale}, {&image_yscale, kScale}};
        all.insert(all.end(), settings.begin(), settings.end());
        return Place(game::obj_directed_force_emitter, kX, kY, all);
    }
    CInstance* Crate(double h, double v)
    {
        CInstance* c = Place(kCrate, kX, kY, {{&hspd, h}, {&vspd, v}});
        if (c != nullptr) Set(c, mask_index, game::spr_solid);
        return c;
    }
};

TEST_F(ForceFieldTest, TheVectorsFollowTheFacingAsPlaced)
{
    const struct {
        double facing, xspd, yspd, xspd_max, yspd_max;
    } cases[] = {
        {90, 0, -1, 0, -5}, {270, 0, 1, 0, 5}, {0, 1, 0, 5, 0}, {45, 0.71, -0.71, 3.54, -3.54}, {180, -1, 0, -5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        CInstance* field = Field(c.facing);
        ASSERT_NE(field, nullptr);
        EXPECT_NEAR(Num(field, xspd), c.xspd, 0.005);
        EXPECT_NEAR(Num(field, yspd), c.yspd, 0.005);
        EXPECT_NEAR(Num(field, xspd_max), c.xspd_max, 0.005);
        EXPECT_NEAR(Num(field, yspd_max), c.yspd_max, 0.005);
        EXPECT_TRUE(Flag(field, ignore_cull_test));
        EXPECT_FALSE(Flag(field, visible));
        Clear();
    }
}

TEST_F(ForceFieldTest, EachPushMovesTheVelocityTowardTheCap)
{
    // Who is in the field, how it starts, and its speeds and float flag
    // after each of a few pushes.
    struct Step {
        double hspd, vspd;
        bool floating;
    };
    const struct {
        const char* name;
        double facing;
        bool player, down;
        double h, v;
        std::vector<Step> want;
    } cases[] = {
        {"a crate, facing 90", 90, false, false, 0, 0,
         {{0, -1, false}, {0, -2, false}, {0, -3, false}, {0, -4, false}, {0, -5, false}, {0, -5, false}}},
        {"a crate, facing 270", 270, false, false, 0, 0, {{0, 1, false}, {0, 2, false}, {0, 3, false}}},
        {"a crate, facing 0", 0, false, false, 0, -3, {{1, -3, false}, {2, -3, false}}},
        // 3 - 0.4 = 2.6, then no falling faster than 2; floating once its
        // speed after the push is 0 or less, pushed as anything else then.
        {"the player falling at 3, facing 90", 90, true, false, 0, 3,
         {{0, 2, false}, {0, 1.6, false}, {0, 1.2, false}, {0, 0.8, false}, {0, 0.4, false}, {0, 0, true},
          {0, -1, true}}},
        {"the player holding down", 90, true, true, 0, 3, {{0, 2, false}, {0, 1.75, false}, {0, 1.5, false}}},
        // Facing down the cap is 5: the clamp's bounds cross, the result is
        // 2 each time and the player never floats.
        {"the player, facing 270", 270, true, false, 0, 0, {{0, 2, false}, {0, 2, false}, {0, 2, false}}},
        // Rising in a field facing 0: the clamp gives 0, the player floats.
        {"the player rising, facing 0", 0, true, false, 0, -3, {{0.4, 0, true}, {1.4, 0, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* field = Field(c.facing);
        ASSERT_NE(field, nullptr);
        CInstance* who = c.player ? AirPlayer(kX, kY) : Crate(c.h, c.v);
        ASSERT_NE(who, nullptr);
        if (c.player) {
            Set(who, hspd, c.h);
            Set(who, vspd, c.v);
            Set(who, j_down, c.down);
        }
        for (size_t k = 0; k < c.want.size(); ++k) {
            Call(field, main_func);
            EXPECT_EQ(Num(field, list_length), 1) << "push " << k + 1;
            EXPECT_NEAR(Num(who, hspd), c.want[k].hspd, 1e-9) << "push " << k + 1;
            EXPECT_NEAR(Num(who, vspd), c.want[k].vspd, 1e-9) << "push " << k + 1;
            if (c.player) {
                EXPECT_EQ(Flag(who, floating), c.want[k].floating) << "push " << k + 1;
            }
        }
        Clear();
    }
}

TEST_F(ForceFieldTest, APlayerOnTheGroundOrInAnotherStateIsNotPushed)
{
    const struct {
        const char* name;
        bool grounded;
        const kit::Script* state;
        bool pushed;
    } cases[] = {
        {"on the ground", true, &game::actor_state_normal, false},
        {"dashing", false, &game::tumbo_dash, false},
        {"in the air, normal", false, &game::actor_state_normal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* field = Field(90);
        CInstance* p = AirPlayer(kX, kY);
        ASSERT_NE(p, nullptr);
        Set(p, grounded, c.grounded);
        Set(p, state, Value(*c.state));
        Set(p, vspd, 3);
        Call(field, main_func);
        EXPECT_EQ(Num(p, vspd), c.pushed ? 2 : 3);
        Clear();
    }
}

TEST_F(ForceFieldTest, InFramesItPushesWithItsSignalOffAndFarOutOfView)
{
    // Far right of the camera, and switched off: it emits nothing, and it
    // still pushes every frame.
    const double far = kX + 5000;
    CInstance* field = Place(game::obj_directed_force_emitter, far, kY,
                             {{&fx_obj, kPiece}, {&image_angle, 90}, {&image_xscale, kScale}, {&image_yscale, kScale},
                              {&signal_name, "off"_s}, {&period, 1.0 / 60}});
    ASSERT_NE(field, nullptr);
    CInstance* crate = Place(kCrate, far, kY, {{&hspd, 0}, {&vspd, 0}});
    ASSERT_NE(crate, nullptr);
    Set(crate, mask_index, game::spr_solid);
    for (int f = 1; f <= 7; ++f) {
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Num(crate, vspd), -std::min(f, 5)) << "frame " << f;
    }
    EXPECT_EQ(Count(kPiece), 0);
}

TEST_F(ForceFieldTest, PiecesLeaveTheMouthInFourPatterns)
{
    // Facing 90 with a 64-pixel mouth: it runs from (x + 32, y) to (x - 32, y).
    const double b = kX + 32, e = kX - 32;
    const auto along = [&](double t) { return b + (e - b) * t; };
    const struct {
        const char* name;
        int64_t type;
        double count;
        int calls;
        std::vector<double> xs; // empty: anywhere on the mouth
        size_t pieces;
    } cases[] = {
        {"type 0, three", 0, 3, 1, {along(0.25), along(0.5), along(0.75)}, 3},
        {"type 0, one", 0, 1, 1, {along(0.5)}, 1},
        {"type 3 sweeps to and fro", 3, 3, 8,
         {along(0), along(1.0 / 3), along(2.0 / 3), along(1), along(2.0 / 3), along(1.0 / 3), along(0), along(1.0 / 3)},
         8},
        {"type 3 with one alternates the ends", 3, 1, 4, {along(0), along(1), along(0), along(1)}, 4},
        {"type 1, four at random", 1, 4, 1, {}, 4},
        {"type 2, one at random", 2, 4, 1, {}, 1},
        {"type 7, none", 7, 4, 3, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* field =
            Field(90, {{&emitter_type, integer(c.type)}, {&fx_count, c.count}, {&min_speed, 2}, {&max_speed, 3}});
        ASSERT_NE(field, nullptr);
        for (int k = 0; k < c.calls; ++k) Call(field, Spawn);
        const std::vector<Piece> pieces = TakePieces();
        ASSERT_EQ(pieces.size(), c.pieces);
        for (size_t k = 0; k < pieces.size(); ++k) {
            if (!c.xs.empty()) {
                EXPECT_NEAR(pieces[k].x, c.xs[k], 1e-4) << "piece " << k;
            }
            EXPECT_GE(pieces[k].x, e - 1e-4);
            EXPECT_LE(pieces[k].x, b + 1e-4);
            EXPECT_NEAR(pieces[k].y, kY, 1e-4);
            // Along the facing, at a speed from [min_speed, max_speed).
            EXPECT_NEAR(pieces[k].direction, 90, 1e-3);
            EXPECT_GE(pieces[k].speed, 2 - 1e-6);
            EXPECT_LT(pieces[k].speed, 3);
        }
        Clear();
    }
}

TEST_F(ForceFieldTest, ASlantedMouthSpreadsRandomPiecesOverTheRectangleOfItsEnds)
{
    CInstance* field = Field(45, {{&emitter_type, integer(1)}, {&fx_count, 40}});
    ASSERT_NE(field, nullptr);
    const double x0 = Num(field, x_begin), x1 = Num(field, x_end), y0 = Num(field, top), y1 = Num(field, bottom);
    // The mouth: 64 long, across the facing.
    EXPECT_NEAR(std::hypot(x1 - x0, y1 - y0), 64, 1e-3);
    Call(field, Spawn);
    const std::vector<Piece> pieces = TakePieces();
    ASSERT_EQ(pieces.size(), 40u);
    bool off_the_line = false;
    for (const Piece& p : pieces) {
        EXPECT_GE(p.x, std::min(x0, x1));
        EXPECT_LE(p.x, std::max(x0, x1));
        EXPECT_GE(p.y, std::min(y0, y1));
        EXPECT_LE(p.y, std::max(y0, y1));
        EXPECT_NEAR(p.direction, 45, 1e-3);
        // The mouth runs through the origin with slope 1 on screen.
        off_the_line = off_the_line || std::abs((p.x - kX) - (p.y - kY)) > 1;
    }
    EXPECT_TRUE(off_the_line) << "x and y are drawn apart";
}

} // namespace

} // namespace emitters_test
