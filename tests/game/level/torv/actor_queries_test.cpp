// What a swimming actor asks of its torv water: the fast-water factors, the
// flow at its position, the sides' outward directions and the hop out.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/game/level/torv/TorvGame.h"

namespace torv_test {
namespace actor_queries {

using namespace kit;
namespace T = game::level::torv;

constexpr double kPi = std::numbers::pi;
constexpr double kX = 400, kY = -6000;

Builtin instance_destroy{"instance_destroy"};
Var pool_type{"pool_type"};

class TorvQueriesTest : public TorvGame {
protected:
    std::vector<double> Fast(CInstance* actor, const Value& water)
    {
        std::vector<double> f;
        On(actor, [&] {
            pool_type = water;
            f = Reals(game::water_torv_fast());
        });
        return f;
    }
    double Flow(CInstance* actor, const Value& water)
    {
        double d = 0;
        On(actor, [&] { d = game::water_torv_flow(water).Real(); });
        return d;
    }
};

TEST_F(TorvQueriesTest, OnlyALiveTorvSurfaceSwimsFast)
{
    CInstance* actor = Actor(kX, kY);
    CInstance* surface = Surface(kX, kY, 0, 4, 2);
    CInstance* pool = Place(game::obj_water, kX, kY + 100);
    CInstance* gone = Surface(kX, kY + 200, 0, 4, 2);
    On(Manager(), [&] { instance_destroy(Ref(gone)); });
    const struct {
        const char* what;
        Value water;
        double speed, blend;
    } cases[] = {{"torv", Ref(surface), 1.5, 1.25},
                 {"pool", Ref(pool), 1, 1},
                 {"none", Value(noone), 1, 1},
                 {"false", Value(false), 1, 1},
                 {"gone", Ref(gone), 1, 1}};
    for (const auto& c : cases) {
        const std::vector<double> f = Fast(actor, c.water);
        ASSERT_EQ(f.size(), 2u) << c.what;
        EXPECT_EQ(f[0], c.speed) << c.what;
        EXPECT_EQ(f[1], c.blend) << c.what;
    }
}

TEST_F(TorvQueriesTest, TheFlowFollowsABendsArcThroughItsPiecesAndIsTheAngleElsewhere)
{
    CInstance* bend = Surface(kX, kY, 0, 10, 2, {{&T::sweep, 90}, {&T::radius, 64}});
    CInstance* piece = nullptr;
    On(bend, [&] { piece = InstanceById(Value(T::wd_first).Int()); });
    CInstance* actor = Actor(kX, kY);
    const double cx = Get(bend, T::wd_ax), cy = Get(bend, T::wd_ay);
    // Round the arc, 72 px from its centre: the flow is the arc's heading
    // there, whichever piece is asked.
    for (const double deg : {0.0, 10.0, 33.0, 60.0, 89.0}) {
        const double t = deg * kPi / 180;
        On(actor, [&] {
            T::x = cx + 72 * std::sin(t);
            T::y = cy + 72 * std::cos(t);
        });
        // Positions are kept in single precision.
        EXPECT_NEAR(Flow(actor, Ref(piece)), deg, 1e-2) << deg;
    }
    CInstance* straight = Surface(kX, kY + 200, 37, 4, 2);
    EXPECT_EQ(Flow(actor, Ref(straight)), 37);
    EXPECT_EQ(Flow(actor, Ref(Place(game::obj_water, kX, kY + 300))), 0);
    EXPECT_EQ(Flow(actor, Value(noone)), 0);
    // With its owner gone a piece flows along its own angle.
    On(Manager(), [&] { instance_destroy(Ref(bend)); });
    EXPECT_NEAR(Flow(actor, Ref(piece)), 3.75, 1e-4);
}

TEST_F(TorvQueriesTest, TheSidesFaceOutwardTurnedWithTheSurface)
{
    CInstance* s = Surface(kX, kY, 30, 4, 2);
    const double want[] = {120, 300, 210, 30};
    for (int side = 0; side < 4; ++side) {
        double d = 0;
        On(Manager(), [&] { d = game::water_torv_out(Ref(s), side).Real(); });
        EXPECT_NEAR(d, want[side], 1e-4) << "side " << side;
    }
    EXPECT_NE(RunOn(Manager(), [&] { game::water_torv_out(Ref(s), 4); }), "");
}

TEST_F(TorvQueriesTest, AHopThroughTheTopSetsTheOutwardSpeedAndThroughAnEndLiftsUnlessItFacesDown)
{
    CInstance* actor = Actor(kX, kY);
    const struct {
        double angle;
        int side;
        double hspd, vspd;
    } cases[] = {
        {0, 0, 3, -4},    // the level component stays
        {0, 1, 3, 1},     // facing straight down: nothing
        {0, 2, 3, -4},    // either end lifts
        {0, 3, 3, -4},
        {-20, 3, 3, 1},   // an end 20 degrees below level: nothing
        {-15, 3, 3, -4},  // 15 degrees below: lifts
        {20, 2, 3, 1},    // the start end faces 200 degrees
    };
    for (const auto& c : cases) {
        CInstance* s = Surface(kX, kY + 200, c.angle, 4, 2);
        double h = 0, v = 0;
        On(actor, [&] {
            T::hspd = 3;
            T::vspd = 1;
            game::water_torv_hop(Ref(s), c.side, 4);
            h = Value(T::hspd).Real();
            v = Value(T::vspd).Real();
        });
        EXPECT_NEAR(h, c.hspd, 1e-5) << "angle " << c.angle << " side " << c.side;
        EXPECT_NEAR(v, c.vspd, 1e-5) << "angle " << c.angle << " side " << c.side;
    }
    // Through a tilted top: speed 4 outward, the speed along the surface kept.
    CInstance* s = Surface(kX, kY + 200, 30, 4, 2);
    const double a = 30 * kPi / 180;
    double h = 0, v = 0;
    On(actor, [&] {
        T::hspd = 3;
        T::vspd = 1;
        game::water_torv_hop(Ref(s), 0, 4);
        h = Value(T::hspd).Real();
        v = Value(T::vspd).Real();
    });
    EXPECT_NEAR(h * std::cos(a) - v * std::sin(a), 3 * std::cos(a) - 1 * std::sin(a), 1e-5);
    EXPECT_NEAR(-h * std::sin(a) - v * std::cos(a), 4, 1e-5);
}

} // namespace actor_queries
} // namespace torv_test
