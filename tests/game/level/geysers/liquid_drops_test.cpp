// The liquid drops: their lives as tables (free, resting on a floor,
// shrinking, inside a wall), their falling limit, their fling and its
// damping, and the water drop that enters slime. Each drop's Begin Step is
// run directly, one call a step, until the drop is gone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/level/geysers/GeysersGame.h"

namespace geysers_test {
namespace {

using namespace kit;
using namespace game::level::geysers;

class LiquidDropsTest : public GeysersGame {
protected:
    static constexpr int kLongest = 400;

    // A drop of object with its creator's variables, made in the open above
    // (px, py), then at scale 1 put there, at rest as its Create left it.
    CInstance* Drop(const Value& object, double px, double py, const Vars& vars = {})
    {
        CInstance* d = Place(object, px, py - 100, vars);
        if (d == nullptr || !Exists(d)) return d;
        EXPECT_EQ(RunOn(d, [&] {
                      SetScale(1);
                      y_v = py;
                  }),
                  "");
        return d;
    }
    static void (*StepOf(const Value& object))()
    {
        return object == Value(game::obj_water_node) ? &game::Object_obj_water_node_Step_1
                                                       : &game::Object_obj_slime_node_Step_1;
    }
    // The Begin Step in which the drop is destroyed (0: it never was); the
    // drop's y after each step before that one.
    int Life(CInstance* d, const Value& object, std::vector<double>* ys = nullptr)
    {
        const int32_t id_ = d->m_ID;
        for (int k = 1; k <= kLongest; ++k) {
            RunEvent(d, StepOf(object));
            if (!Exists(id_)) return k;
            if (ys != nullptr) ys->push_back(Num(d, y_v));
        }
        return 0;
    }
    // A wall or floor square of the solid object, 16 pixels about (px, py).
    CInstance* Solid(double px, double py) { return Place(game::obj_solid, px, py); }
};

TEST_F(LiquidDropsTest, LivesAsTables)
{
    struct Case {
        const char* name;
        bool water;
        double scaling;
        bool shrink;
        // Where the drop starts: 0 free, 1 resting on a floor, 2 inside a wall.
        int place;
        int life;
        double f;
    };
    const double water_f1 = 1 - 1.0 / 30;
    const Case cases[] = {
        {"water, free", true, 1, false, 0, 31, water_f1},
        {"water, scaling 2", true, 2, false, 0, 31, 1 - 1.0 / 33},
        {"water, scaling 10", true, 10, false, 0, 61, 1 - 1.0 / 57},
        {"water, resting", true, 1, false, 1, 16, water_f1},
        {"water, shrinking at the end", true, 1, true, 0, 45, water_f1},
        {"slime, free", false, 1, false, 0, 121, 1.0 / 120},
        {"slime, resting", false, 1, false, 1, 31, 1.0 / 120},
        {"slime, inside a wall", false, 1, false, 2, 19, 1.0 / 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value object = c.water ? Value(game::obj_water_node) : Value(game::obj_slime_node);
        // Collision boxes stand on whole pixels: a drop resting on a floor
        // lies less than half a pixel above it, where the least fall
        // reaches it.
        const double px = kX, py = c.place == 1 ? kY + 0.45 : kY;
        if (c.place == 1) {
            ASSERT_NE(Solid(px, kY + 8), nullptr);
        }
        if (c.place == 2) {
            ASSERT_NE(Solid(px, py), nullptr);
        }
        Vars vars = {{&scaling_f, c.scaling}};
        if (c.shrink) vars.push_back({&shrink, true});
        CInstance* d = Drop(object, px, py, vars);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(Num(d, f), c.f, 1e-12);
        EXPECT_EQ(Num(d, scaling_f), c.scaling);
        std::vector<double> ys;
        EXPECT_EQ(Life(d, object, &ys), c.life);
        if (c.place > 0) {
            EXPECT_NEAR(Num(d, x_v), px, 1e-3) << "held in place";
            for (double at : ys) EXPECT_NEAR(at, py, 1e-3) << "held in place";
        }
        OnManager([] {
            instance_destroy(game::obj_solid);
            instance_destroy(game::obj_water_node);
            instance_destroy(game::obj_slime_node);
        });
    }
}

// A water drop made inside a wall removes itself in its Create.
TEST_F(LiquidDropsTest, WaterDropInsideAWallIsGoneAtOnce)
{
    ASSERT_NE(Solid(kX, kY), nullptr);
    bool alive = true;
    OnManager([&] { alive = instance_exists(instance_create_depth(kX, kY, 0, game::obj_water_node)).Truth(); });
    EXPECT_FALSE(alive);
}

// The final shrink: the scale at the end of life, then 14/15, 13/15, ... of
// it, and 0 in the step the drop goes.
TEST_F(LiquidDropsTest, WaterDropShrinksOverFifteenSteps)
{
    CInstance* d = Drop(game::obj_water_node, kX, kY, {{&shrink, true}});
    ASSERT_NE(d, nullptr);
    for (int k = 1; k <= 30; ++k) RunEvent(d, &game::Object_obj_water_node_Step_1);
    const double start = Num(d, image_xscale_v) * (1 - 1.0 / 30);
    for (int k = 1; k <= 15; ++k) {
        RunEvent(d, &game::Object_obj_water_node_Step_1);
        EXPECT_NEAR(Num(d, image_xscale_v), start * (1 - k / 15.0), 1e-6) << "shrinking step " << k;
        EXPECT_EQ(Exists(d), k < 15);
    }
}

// A slime drop's scale falls in a straight line to 0 in its 120th step.
TEST_F(LiquidDropsTest, SlimeDropShrinksToNothing)
{
    CInstance* d = Drop(game::obj_slime_node, kX, kY);
    ASSERT_NE(d, nullptr);
    for (int k = 1; k <= 60; ++k) RunEvent(d, &game::Object_obj_slime_node_Step_1);
    EXPECT_NEAR(Num(d, image_xscale_v), 0.5, 1e-6);
    for (int k = 61; k <= 120; ++k) RunEvent(d, &game::Object_obj_slime_node_Step_1);
    EXPECT_NEAR(Num(d, image_xscale_v), 0, 1e-6);
    EXPECT_TRUE(Exists(d));
    RunEvent(d, &game::Object_obj_slime_node_Step_1);
    EXPECT_FALSE(Exists(d));
}

// Falling speed is kept within 6 for water only, whatever a creator set.
TEST_F(LiquidDropsTest, FallLimit)
{
    struct Case {
        const char* name;
        bool water;
        double v0, low, high;
    };
    const Case cases[] = {
        {"water, thrown down fast", true, 20, 6, 6},
        {"water, thrown up fast", true, -20, -6, -6},
        {"slime, thrown down fast", false, 20, 20.1, 20.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value object = c.water ? Value(game::obj_water_node) : Value(game::obj_slime_node);
        CInstance* d = Drop(object, kX, kY);
        ASSERT_NE(d, nullptr);
        Set(d, vspd, c.v0);
        RunEvent(d, StepOf(object));
        EXPECT_GE(Num(d, vspd), c.low - 1e-9);
        EXPECT_LE(Num(d, vspd), c.high + 1e-9);
        EXPECT_NEAR(Num(d, y_v) - kY, Num(d, vspd), 1e-3);
        OnManager([] {
            instance_destroy(game::obj_water_node);
            instance_destroy(game::obj_slime_node);
        });
    }
}

// A creator that sets no damping gives a fling of one step; a slime drop
// keeps its horizontal fling in flight.
TEST_F(LiquidDropsTest, FlingWithoutDamping)
{
    for (bool water : {true, false}) {
        SCOPED_TRACE(water ? "water" : "slime");
        const Value object = water ? Value(game::obj_water_node) : Value(game::obj_slime_node);
        CInstance* d = Drop(object, kX, kY);
        ASSERT_NE(d, nullptr);
        Set(d, fhspd, 2);
        Set(d, fvspd, -2);
        RunEvent(d, StepOf(object));
        const double x1 = Num(d, x_v), y1 = Num(d, y_v);
        EXPECT_NEAR(x1 - kX, 2, 1e-4);
        EXPECT_NEAR(y1 - kY, -2 + Num(d, vspd), 1e-3);
        EXPECT_EQ(Num(d, fvspd), 0);
        RunEvent(d, StepOf(object));
        EXPECT_NEAR(Num(d, x_v) - x1, water ? 0 : 2, 1e-4);
        OnManager([] {
            instance_destroy(game::obj_water_node);
            instance_destroy(game::obj_slime_node);
        });
    }
}

// A water drop in a slime pool becomes a slime drop at rest where it was,
// at its depth, with its scaling_f and a new size.
TEST_F(LiquidDropsTest, WaterDropTurnsToSlime)
{
    CInstance* pool = Place(game::obj_slime_pool, kX, kY);
    ASSERT_NE(pool, nullptr);
    Set(pool, mask_index, game::spr_solid);
    Set(pool, image_xscale_v, 8);
    CInstance* d = Drop(game::obj_water_node, kX, kY, {{&scaling_f, 3}});
    ASSERT_NE(d, nullptr);
    Set(d, fhspd, 1);
    Set(d, depth, -7);
    RunEvent(d, &game::Object_obj_water_node_Step_1);
    EXPECT_FALSE(Exists(d));
    ASSERT_EQ(Count(game::obj_slime_node), 1);
    CInstance* s = Newest(game::obj_slime_node);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Num(s, scaling_f), 3);
    EXPECT_EQ(Num(s, fhspd), 0);
    EXPECT_EQ(Num(s, vspd), 0);
    EXPECT_EQ(Num(s, timr), 0);
    EXPECT_EQ(Num(s, depth), -7);
    EXPECT_NEAR(Num(s, x_v), kX, 1e-4);
    const double size = Num(s, image_xscale_v);
    EXPECT_GE(size, 0.8);
    EXPECT_LE(size, 1.4);
    EXPECT_NEAR(Num(s, f), size / 120, 1e-12);
}

// A drop whose life ends in the step it meets slime finishes that step on
// its destroyed self, as every event does after instance_destroy.
TEST_F(LiquidDropsTest, ExpiringDropFinishesItsStep)
{
    CInstance* pool = Place(game::obj_slime_pool, kX, kY);
    ASSERT_NE(pool, nullptr);
    Set(pool, mask_index, game::spr_solid);
    CInstance* d = Drop(game::obj_water_node, kX, kY);
    ASSERT_NE(d, nullptr);
    Set(d, timr, 30);
    Set(d, fhspd, 1);
    RunEvent(d, &game::Object_obj_water_node_Step_1);
    EXPECT_FALSE(Exists(d));
    EXPECT_NEAR(Num(d, x_v), kX + 1, 1e-4);
}

} // namespace
} // namespace geysers_test
