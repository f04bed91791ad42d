// A torv surface's geometry: the straight frame and its inverse, the arc's
// centre, edges, progress and heading, distances along it, the ends'
// corners and outside points, and the phase step.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/game/level/torv/TorvGame.h"

namespace torv_test {
namespace geometry {

using namespace kit;
namespace T = game::level::torv;

constexpr double kPi = std::numbers::pi;
// Far from the title room's own instances.
constexpr double kX = 200, kY = -6000;

class TorvGeometryTest : public TorvGame {
protected:
    std::vector<double> Call(const Script& f, CInstance* s, const Value& a = Value(), const Value& b = Value(),
                             const Value& c = Value())
    {
        std::vector<double> out;
        On(Manager(), [&] {
            const Value r = c.IsUndefined() ? f(Ref(s), a, b) : f(Ref(s), a, b, c);
            out = Reals(r);
        });
        return out;
    }
    double One(const Script& f, CInstance* s, const Value& a = Value(), const Value& b = Value(),
               const Value& c = Value())
    {
        const std::vector<double> r = Call(f, s, a, b, c);
        return r.empty() ? NAN : r[0];
    }
};

void ExpectPoints(const std::vector<double>& got, const std::vector<double>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << what << " coordinate " << i;
}

TEST_F(TorvGeometryTest, TheFrameTurnsWithTheSurfaceAndLocalUndoesWorld)
{
    for (const double angle : {0.0, 30.0, 90.0, 200.0, -75.0}) {
        CInstance* s = Surface(kX, kY, angle, 6, 2);
        ASSERT_NE(s, nullptr);
        const std::pair<double, double> points[] = {{0, 0}, {-24, -8}, {13.5, 7.25}, {-3, 40}};
        for (const auto& [u, v] : points) {
            const std::vector<double> w = Call(game::water_torv_world, s, u, v);
            ASSERT_EQ(w.size(), 2u);
            const double a = angle * kPi / 180;
            EXPECT_NEAR(w[0], kX + u * std::cos(a) + v * std::sin(a), 1e-9);
            EXPECT_NEAR(w[1], kY - u * std::sin(a) + v * std::cos(a), 1e-9);
            ExpectPoints(Call(game::water_torv_local, s, w[0], w[1]), {u, v}, "local of world");
        }
    }
    CInstance* level = Surface(kX, kY, 0, 6, 2);
    ExpectPoints(Call(game::water_torv_world, level, 5, -3), {kX + 5, kY - 3}, "a level frame");
}

TEST_F(TorvGeometryTest, AStraightSurfaceHeadsByItsAngleAndMeasuresAlongFromItsStartEnd)
{
    // The angle is handed back as it is, not brought into one turn.
    CInstance* s = Surface(kX, kY, 400, -5, 2);
    const std::pair<double, double> points[] = {{kX, kY}, {kX + 30, kY - 50}, {kX - 9, kY + 1}};
    for (const auto& [qx, qy] : points) {
        EXPECT_NEAR(One(game::water_torv_heading, s, qx, qy), 400, 1e-9);
    }
    // Mirrored scales count as their size: 40 px long.
    for (const Value& deep : {Value(), Value(false), Value(true)}) {
        const std::vector<double> start = Call(game::water_torv_world, s, -20, -8);
        const std::vector<double> far = Call(game::water_torv_world, s, 20, 8);
        EXPECT_NEAR(One(game::water_torv_along, s, start[0], start[1], deep), 0, 1e-9);
        EXPECT_NEAR(One(game::water_torv_along, s, far[0], far[1], deep), 40, 1e-9);
    }
}

TEST_F(TorvGeometryTest, AQuarterBendHasItsCentreEdgesAndFarEndWhereTheyBelong)
{
    CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, 90}, {&T::radius, 64}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Get(s, T::wd_R), 64);
    EXPECT_EQ(Get(s, T::wd_T), 16);
    EXPECT_NEAR(Get(s, T::wd_ax), kX - 40, 1e-9);
    EXPECT_NEAR(Get(s, T::wd_ay), kY - 72, 1e-9);
    // The top edge from the frame's top-start corner round to the far end.
    ExpectPoints(Call(game::water_torv_arcpt, s, 0, 64), {kX - 40, kY - 8}, "top edge start");
    ExpectPoints(Call(game::water_torv_arcpt, s, kPi / 2, 64), {kX + 24, kY - 72}, "top edge far end");
    EXPECT_NEAR(One(game::water_torv_prog, s, kX + 24, kY - 72), kPi / 2, 1e-9);
    EXPECT_NEAR(One(game::water_torv_heading, s, kX + 24, kY - 72), 90, 1e-9);
    ExpectPoints(Call(game::water_torv_ends, s, true), {kX + 24, kY - 72, kX + 40, kY - 72, kX + 32, kY - 74},
                 "far end");
    EXPECT_NEAR(One(game::water_torv_along, s, kX + 24, kY - 72), kPi / 2 * 76.5, 1e-9);
    EXPECT_NEAR(One(game::water_torv_along, s, kX + 24, kY - 72, false), 120.166, 1e-3);
    EXPECT_NEAR(One(game::water_torv_along, s, kX + 24, kY - 72, true), kPi / 2 * 68, 1e-9);
    // The start end is the straight frame's, and lies on the arc's start.
    const std::vector<double> start = Call(game::water_torv_ends, s, false);
    ExpectPoints(start, {kX - 40, kY - 8, kX - 40, kY + 8, kX - 42, kY}, "start end");
    ExpectPoints({start[2], start[3]}, Call(game::water_torv_arcpt, s, 0, 80), "start bottom on the arc");
}

TEST_F(TorvGeometryTest, AHumpBendsTheOtherWay)
{
    CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, -90}, {&T::radius, 64}});
    EXPECT_NEAR(Get(s, T::wd_ax), kX - 40, 1e-9);
    EXPECT_NEAR(Get(s, T::wd_ay), kY + 56, 1e-9);
    ExpectPoints(Call(game::water_torv_arcpt, s, -kPi / 2, 64), {kX + 24, kY + 56}, "top edge far end");
    const std::vector<double> far = Call(game::water_torv_ends, s, 1);
    ExpectPoints({far[0], far[1]}, {kX + 24, kY + 56}, "far top corner");
    // The bottom edge is the inner one, radius 48.
    EXPECT_NEAR(std::hypot(far[2] - (kX - 40), far[3] - (kY + 56)), 48, 1e-9);
    EXPECT_NEAR(One(game::water_torv_heading, s, far[0], far[1]), -90, 1e-9);
    EXPECT_NEAR(One(game::water_torv_prog, s, far[0], far[1]), kPi / 2, 1e-9);
}

TEST_F(TorvGeometryTest, ProgressWrapsOnceAboutTheArcsMiddle)
{
    // A half-turn bend: its middle lies to the right of the centre, so a
    // point far to the left lies half a turn from it, just either side.
    CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, 180}, {&T::radius, 64}});
    const double cx = Get(s, T::wd_ax), cy = Get(s, T::wd_ay);
    const double w = kPi;
    EXPECT_NEAR(One(game::water_torv_prog, s, cx - 100, cy + 0.0001), w / 2 - kPi, 1e-5);
    EXPECT_NEAR(One(game::water_torv_prog, s, cx - 100, cy - 0.0001), w / 2 + kPi, 1e-5);
    // Points past either end: below 0 and above the arc's span.
    EXPECT_LT(One(game::water_torv_prog, s, cx - 30, cy + 50), 0);
    EXPECT_GT(One(game::water_torv_prog, s, cx - 30, cy - 50), w);
    // Whole turns of the angle give the same answers.
    CInstance* turned = Surface(kX, kY, 720, 10, 2, {{&T::sweep, 180}, {&T::radius, 64}});
    for (const double qx : {cx - 50, cx, cx + 50}) {
        EXPECT_NEAR(One(game::water_torv_prog, turned, qx, cy - 40), One(game::water_torv_prog, s, qx, cy - 40),
                    1e-9);
    }
}

TEST_F(TorvGeometryTest, AHumpThickerThanItsRadiusStillComputes)
{
    // Thickness 32 over radius 10: the bottom edge's radius is -22.
    CInstance* s = Surface(kX, kY, 0, 10, 4, {{&T::sweep, -90}, {&T::radius, 10}});
    for (const double v : Call(game::water_torv_ends, s, true)) EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(One(game::water_torv_along, s, kX, kY, true)));
}

TEST_F(TorvGeometryTest, PhaseStepsAreSixtyFourToSixtySixPixelsWithHalvesToEven)
{
    const struct {
        double d, step;
    } cases[] = {{0, 0}, {33, 32}, {65, 63}, {65.5, 0}, {66, 0}, {-1, 63}, {0.515625, 0}, {1.546875, 2}, {-66, 0},
                 {132 + 33, 32}};
    for (const auto& c : cases) {
        double got = -1;
        On(Manager(), [&] { got = game::water_torv_step(c.d).Real(); });
        EXPECT_EQ(got, c.step) << "distance " << c.d;
    }
}

TEST_F(TorvGeometryTest, TheArcFunctionsOnAStraightSurfaceAreScriptErrors)
{
    CInstance* s = Surface(kX, kY, 0, 4, 2);
    EXPECT_NE(RunOn(Manager(), [&] { game::water_torv_prog(Ref(s), kX, kY); }), "");
    EXPECT_NE(RunOn(Manager(), [&] { game::water_torv_arcpt(Ref(s), 0, 10); }), "");
}

} // namespace geometry
} // namespace torv_test
