// The geysers' column: the push of the actors inside it, the box that
// follows its height, the drops it throws, and the slime geyser's hit,
// reset, drop range and sound.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/level/geysers/GeysersGame.h"

namespace geysers_test {
namespace {

using namespace kit;
using namespace game::level::geysers;

class GeyserColumnTest : public GeysersGame {
protected:
    // A geyser whose 160-pixel column stands at full height in an eruption.
    CInstance* Standing(const Value& object, const Vars& more = {})
    {
        Vars vars = {{&image_yscale_v, 10}, {&grow_speed, 15}};
        vars.insert(vars.end(), more.begin(), more.end());
        CInstance* g = Place(object, kX, kY, vars);
        if (g == nullptr) return nullptr;
        EXPECT_EQ(RunOn(g, [] {
                      state = launching_state;
                      cap_top = top;
                      image_yscale = (Value(bottom) - top) / spr_width;
                      mask_index = -1;
                  }),
                  "");
        return g;
    }

    struct Speeds {
        double h, v;
    };
    Speeds SpeedsOf(CInstance* actor) { return {Num(actor, hspd), Num(actor, vspd)}; }
};

// The push of an upright column rising at 4 pixels a step, two steps.
TEST_F(GeyserColumnTest, PushDrivesActorsUpTheAxis)
{
    struct Case {
        const char* name;
        double dx, h0, v0;
        bool swole;
        double grow;
        Speeds first, second;
    };
    const Case cases[] = {
        {"at rest on the axis", 0, 0, 0, false, 15, {0, -2}, {0, -4}},
        {"falling into it", 0, 0, 3, false, 15, {0, -3.5}, {0, -4}},
        {"running across it", 0, 5, 0, false, 15, {0, -2}, {0, -4}},
        {"right of the axis", 4, -3, 0, false, 15, {0.2, -2}, {0.2, -4}},
        {"left of the axis", -4, 3, 0, false, 15, {-0.2, -2}, {-0.2, -4}},
        {"swole", 4, 1.5, 2.5, true, 15, {1.5, 2.5}, {1.5, 2.5}},
        // A column that does not rise drives to rest, with no side step.
        {"no rising speed", 4, 5, 3, false, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* g = Standing(game::obj_geyser, {{&grow_speed, c.grow}});
        ASSERT_NE(g, nullptr);
        CInstance* p = MakePlayer(kX + c.dx, kY - 80);
        ASSERT_NE(p, nullptr);
        Set(p, is_swole, c.swole);
        Set(p, hspd, c.h0);
        Set(p, vspd, c.v0);
        Call(g, move_in_geyser);
        const Speeds a = SpeedsOf(p);
        Call(g, move_in_geyser);
        const Speeds b = SpeedsOf(p);
        EXPECT_NEAR(a.h, c.first.h, 1e-9);
        EXPECT_NEAR(a.v, c.first.v, 1e-9);
        EXPECT_NEAR(b.h, c.second.h, 1e-9);
        EXPECT_NEAR(b.v, c.second.v, 1e-9);
        OnManager([&] {
            instance_destroy(integer(g->m_ID));
            instance_destroy(integer(p->m_ID));
        });
    }
}

// The column's box is its height of the step before: an actor above the
// column's top now is not pushed, one below it is.
TEST_F(GeyserColumnTest, BoxFollowsTheColumnHeight)
{
    CInstance* g = Place(game::obj_geyser, kX, kY, {{&image_yscale_v, 10}, {&grow_speed, 15}});
    ASSERT_NE(g, nullptr);
    const double base = Num(g, bottom);
    EXPECT_EQ(RunOn(g, [&] {
                  state = launching_state;
                  cap_top = base - 40;
              }),
              "");
    CInstance* above = MakePlayer(kX, base - 100);
    CInstance* inside = MakePlayer(kX, base - 20);
    ASSERT_NE(above, nullptr);
    ASSERT_NE(inside, nullptr);
    Call(g, Update);
    EXPECT_NEAR(Num(g, image_yscale_v), 40.0 / 16.0, 1e-9);
    EXPECT_EQ(Num(above, vspd), 0);
    EXPECT_EQ(Num(inside, vspd), -2);
    EXPECT_NEAR(Num(g, cap_top), base - 44, 1e-9);
}

// The set-up of an upright column: its offsets, base and top.
TEST_F(GeyserColumnTest, UprightGeometry)
{
    CInstance* g = Place(game::obj_geyser, kX, kY, {{&image_yscale_v, 10}, {&grow_speed, 15}});
    ASSERT_NE(g, nullptr);
    const double b = Num(g, bottom), t = Num(g, top);
    EXPECT_NEAR(b - t, 160, 1);
    EXPECT_EQ(Num(g, cap_top), b);
    EXPECT_NEAR(Num(g, approach_top_spd), 4, 1e-9);
    EXPECT_NEAR(Num(g, approach_bottom_spd), 10.0 * 16 / 60, 1e-9);
    EXPECT_EQ(Num(g, spr_width), 16);
    double cap_x = 1, cap_y = 0, push_y = 0, tl_x = 0;
    EXPECT_EQ(RunOn(g, [&] {
                  cap_x = Value(Value(cap)[member_x]).Real();
                  cap_y = Value(Value(cap)[member_y]).Real();
                  push_y = Value(Value(push_force)[member_y]).Real();
                  tl_x = Value(Value(tl)[member_x]).Real();
              }),
              "");
    EXPECT_NEAR(cap_x, 0, 1e-9);
    EXPECT_NEAR(cap_y, kY - t + 4, 1e-9);
    EXPECT_NEAR(push_y, 4, 1e-9);
    EXPECT_NEAR(tl_x, Num(g, bbox_left) - kX - 8, 1e-9);
}

// Each call throws one drop near the top, flung outwards along the column.
TEST_F(GeyserColumnTest, DropsLeaveNearTheTopAlongTheColumn)
{
    struct Case {
        const char* name;
        double angle, xscale, height;
    };
    const Case cases[] = {
        {"upright, full height", 0, 1, 160},
        {"upright, a narrow column", 0, 0.25, 160},
        {"upright, shorter than 10 pixels", 0, 1, 5},
        {"turned a quarter", 90, 1, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* g = Standing(game::obj_geyser, {{&image_angle_v, c.angle}, {&image_xscale_v, c.xscale}});
        ASSERT_NE(g, nullptr);
        Set(g, cap_top, Num(g, bottom) - c.height);
        for (int k = 0; k < 12; ++k) {
            const int before = Count(game::obj_water_node);
            Call(g, release_drops);
            ASSERT_EQ(Count(game::obj_water_node), before + 1);
            CInstance* d = Newest(game::obj_water_node);
            ASSERT_NE(d, nullptr);
            const double fh = Num(d, fhspd), fv = Num(d, fvspd), s = std::hypot(fh, fv);
            EXPECT_GE(s, 1.7 - 1e-6);
            EXPECT_LE(s, 2.5 + 1e-6);
            const double heading = std::atan2(-fv, fh) * 180 / M_PI;
            const double off = std::remainder(heading - (c.angle + 90), 360.0);
            EXPECT_LE(std::abs(off), 10 + 1e-6);
            EXPECT_EQ(Num(d, fdamping), 0.99);
            EXPECT_EQ(Num(d, timr), 0);
            const double dx = Num(d, x_v) - kX, dy = Num(d, y_v) - kY;
            const double t = (c.height - 10) / 160;
            const double L = Num(g, y_v) - Num(g, top) + 4;
            if (c.angle == 0) {
                EXPECT_LE(std::abs(dx), std::min(4.0, 16 * c.xscale / 2) + 1e-3);
                EXPECT_NEAR(dy, -L * t, 1e-3);
            } else {
                // Along the turned column, which points left from its base.
                EXPECT_NEAR(dx, -L * t, 4 + 1e-3);
                EXPECT_NEAR(dy, 0, 1e-3);
            }
        }
        OnManager([&] {
            instance_destroy(game::obj_water_node);
            instance_destroy(integer(g->m_ID));
        });
    }
}

// Outside an eruption the geyser throws nothing; a drop made inside a wall
// has removed itself and is left alone.
TEST_F(GeyserColumnTest, NoDropsOutsideEruptionsOrInsideWalls)
{
    CInstance* g = Standing(game::obj_geyser);
    ASSERT_NE(g, nullptr);
    Set(g, state, Get(g, pressure_build_up_state));
    Call(g, release_drops);
    EXPECT_EQ(Count(game::obj_water_node), 0);
    Set(g, state, Get(g, launching_state));
    const double y_drop = kY - (Num(g, y_v) - Num(g, top) + 4) * (150.0 / 160);
    CInstance* wall = Place(game::obj_solid, kX, y_drop);
    ASSERT_NE(wall, nullptr);
    Set(wall, image_xscale_v, 4);
    Call(g, release_drops);
    EXPECT_EQ(Count(game::obj_water_node), 0);
}

// A geyser scaled to no height has no full column to take a fraction of:
// its drops leave from its base instead of from infinitely far.
TEST_F(GeyserColumnTest, ColumnOfNoHeightThrowsFromItsBase)
{
    for (bool slime : {false, true}) {
        SCOPED_TRACE(slime ? "slime" : "water");
        const Value object = slime ? Value(game::obj_geyser_slime) : Value(game::obj_geyser);
        const Value drop_object = slime ? Value(game::obj_slime_node) : Value(game::obj_water_node);
        CInstance* g = Place(object, kX, kY, {{&image_yscale_v, 0}});
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(Num(g, bottom), Num(g, top));
        CInstance* p = slime ? MakePlayer(kX + 100, kY) : nullptr;
        Set(g, state, Get(g, launching_state));
        Call(g, release_drops);
        CInstance* d = Newest(drop_object);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(Num(d, y_v), kY + (slime ? 3 : 0), 1e-3);
        OnManager([&] {
            instance_destroy(drop_object);
            instance_destroy(integer(g->m_ID));
            if (p != nullptr) instance_destroy(integer(p->m_ID));
        });
    }
}

// The slime column hits the player from below every step, either form,
// and lifts nobody it hits.
TEST_F(GeyserColumnTest, SlimeColumnHitsThePlayer)
{
    for (bool swole : {false, true}) {
        SCOPED_TRACE(swole ? "swole" : "small");
        CInstance* g = Standing(game::obj_geyser_slime);
        ASSERT_NE(g, nullptr);
        CInstance* p = MakePlayer(kX, kY - 80);
        ASSERT_NE(p, nullptr);
        Set(p, is_swole, swole);
        Set(p, hit_owner_v, noone);
        Call(g, move_in_geyser);
        bool hit_by_geyser = false;
        EXPECT_EQ(RunOn(p, [&] { hit_by_geyser = Value(hit_owner_v) == Value::Object(g); }), "");
        EXPECT_TRUE(hit_by_geyser);
        OnManager([&] {
            instance_destroy(integer(g->m_ID));
            instance_destroy(integer(p->m_ID));
        });
    }
}

// Slime drops come only with the player within 512 pixels of the column's
// box, 3 pixels lower than the water's, with the geyser's own hspeed.
TEST_F(GeyserColumnTest, SlimeDropsOnlyNearThePlayer)
{
    CInstance* g = Standing(game::obj_geyser_slime);
    ASSERT_NE(g, nullptr);
    Set(g, hspeed, 1.5);
    Call(g, release_drops);
    EXPECT_EQ(Count(game::obj_slime_node), 0) << "no player";
    CInstance* p = MakePlayer(kX + 8 + 600, kY);
    ASSERT_NE(p, nullptr);
    Call(g, release_drops);
    EXPECT_EQ(Count(game::obj_slime_node), 0) << "player 600 pixels away";
    Set(p, x_v, kX + 8 + 300);
    Call(g, release_drops);
    ASSERT_EQ(Count(game::obj_slime_node), 1) << "player 300 pixels away";
    CInstance* d = Newest(game::obj_slime_node);
    ASSERT_NE(d, nullptr);
    const double L = Num(g, y_v) - Num(g, top) + 4;
    EXPECT_NEAR(Num(d, y_v), kY - L + 3, 1e-3);
    EXPECT_EQ(Num(d, hspeed), 1.5);
}

// While the player is revived the slime column is back at its base in
// build-up, whatever it was doing.
TEST_F(GeyserColumnTest, SlimeGeyserResetsWhileThePlayerRevives)
{
    CInstance* g = Standing(game::obj_geyser_slime, {{&time_to_max_pressure, 1}});
    ASSERT_NE(g, nullptr);
    Set(g, current_t, 0.5);
    CInstance* p = MakePlayer(kX + 600, kY);
    ASSERT_NE(p, nullptr);
    Set(p, death_state, integer(REZ));
    ASSERT_TRUE(Step(1));
    EXPECT_EQ(StateName(g), "build");
    EXPECT_EQ(Num(g, cap_top), Num(g, bottom));
    EXPECT_LT(Num(g, current_t), 0.1);
}

// The eruption's sound outside the loud room: the slime geyser is heard
// when its box touches the view, the water geyser never.
TEST_F(GeyserColumnTest, EruptionSoundsOutsideTheLoudRoom)
{
    struct Case {
        const char* name;
        bool slime;
        double cam_x;
        bool heard;
    };
    const Case cases[] = {
        {"slime in view", true, kX - 100, true},
        {"slime out of view", true, kX + 400, false},
        {"water in view", false, kX - 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* g = Place(c.slime ? Value(game::obj_geyser_slime) : Value(game::obj_geyser), kX, kY,
                             {{&image_yscale_v, 10}});
        ASSERT_NE(g, nullptr);
        Set(g, state, Get(g, awaiting_trigger_state));
        Played(game::snd_geyser);
        SetCamera(c.cam_x, kY - 200, 320, 240);
        Call(g, awaiting_trigger_state);
        EXPECT_EQ(StateName(g), "launch");
        EXPECT_EQ(Played(c.slime ? Value(game::snd_geyser) : Value(game::snd_splash)), c.heard);
        OnManager([&] { instance_destroy(integer(g->m_ID)); });
    }
}

} // namespace
} // namespace geysers_test
