// The arc piece's numbers and the two rail objects' set-up: evaluation,
// projection and the turn a touch picks, the arc rail's shape from its
// parameters, its extents and view test, its onion slots; the straight
// rail's end points, teleport, follow methods and own signal.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/game/level/rails/RailGame.h"

namespace rails_test {
namespace rail_objects {

using namespace kit;
namespace R = game::level::rails;

// Checks the geometry and set-up of both rail objects by placing instances and comparing their
// variables with shapes worked out by hand. The rail functions leave their answers in variables,
// so the fixture makes each call with the rail as the current instance and copies the numbers out.
// The arc tests go from length and curvature to projection, onion slots and extents; the straight
// rail's tests call its methods directly, with percent and delay set by hand. y grows downward, so
// a heading of 90 leads to smaller y.
constexpr double kPi = std::numbers::pi;
Var image_xscale{"image_xscale"};
Builtin array_length_b{"array_length"};

class RailObjectsTest : public RailGame {
protected:
    struct Point {
        double px, py, pa, pt, pd;
    };
    // The results are read inside the same On block as the call that made them. pt and pd are
    // plain zeros here, because evaluating by distance projects nothing.
    Point AtOf(CInstance* rail, double d)
    {
        Point p{};
        On(rail, [&] {
            R::at(d);
            p = {Value(R::px).Real(), Value(R::py).Real(), Value(R::pa).Real(), 0, 0};
        });
        return p;
    }
    // "touch" ignores near, "project_omitted" leaves the argument out, and any other text, a
    // misspelling included, goes to the three-argument project. The default Value() is undefined,
    // so an undefined near can be tested apart from an absent one.
    Point Query(CInstance* rail, const char* how, double qx, double qy, const Value& near = Value())
    {
        Point p{};
        On(rail, [&] {
            const std::string h = how;
            if (h == "touch") {
                R::touch(qx, qy);
            } else if (h == "project_omitted") {
                R::project(qx, qy);
            } else {
                R::project(qx, qy, near);
            }
            p = {Value(R::px).Real(), Value(R::py).Real(), Value(R::pa).Real(), Value(R::pt).Real(),
                 Value(R::pd).Real()};
        });
        return p;
    }
};

TEST_F(RailObjectsTest, AStraightPieceEvaluatesAlongItsHeadingAndRunsOnPastItsEnds)
{
    // Four tiles of 16 px make the length of 64. Without a sweep the radius of 48 has no effect
    // and lap equals the whole length.
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(Get(rail, R::len), 64);
    EXPECT_EQ(Get(rail, R::arc_k), 0);
    EXPECT_EQ(Get(rail, R::lap), 64);
    // Distances past either end are continued along the heading, not clamped: 80 is 16 px beyond
    // the end and gives x 180, and -10 gives x 90.
    const struct {
        double d, px, py;
    } cases[] = {{0, 100, kSky}, {64, 164, kSky}, {80, 180, kSky}, {-10, 90, kSky}};
    for (const auto& c : cases) {
        const Point p = AtOf(rail, c.d);
        EXPECT_NEAR(p.px, c.px, 1e-9) << "at " << c.d;
        EXPECT_NEAR(p.py, c.py, 1e-9) << "at " << c.d;
        EXPECT_EQ(p.pa, 0) << "at " << c.d;
    }
    const Point q = Query(rail, "project", 130, kSky - 30, 0);
    EXPECT_NEAR(q.pt, 30, 1e-9);
    EXPECT_NEAR(q.px, 130, 1e-9);
    EXPECT_NEAR(q.py, kSky, 1e-9);
    EXPECT_NEAR(q.pd, 30, 1e-4);

    CInstance* up = Arc(100, kSky, 90, 0, 48, 4);
    EXPECT_NEAR(AtOf(up, 10).py, kSky - 10, 1e-9) << "a piece heading up rises";

    // Mirrored: the piece starts at the sprite's far end and still runs east.
    CInstance* mirrored = Arc(100, kSky, 0, 0, 48, -4);
    // The negative scale shifts the start by off_x, so distance 0 lies at 100 - 64 = 36 and
    // distance 64 is back at the object's own x.
    EXPECT_EQ(Get(mirrored, R::off_x), -64);
    EXPECT_NEAR(AtOf(mirrored, 0).px, 36, 1e-9);
    EXPECT_NEAR(AtOf(mirrored, 64).px, 100, 1e-9);
}

TEST_F(RailObjectsTest, ArcsTurnByTheirSweepAndProjectByAngle)
{
    // A quarter turn of radius 48 is 48 * pi / 2 = 24 pi, about 75.4 px, round a centre at (100,
    // kSky - 48).
    CInstance* left = Arc(100, kSky, 0, 90, 48);
    EXPECT_NEAR(Get(left, R::len), 24 * kPi, 1e-9);
    EXPECT_NEAR(Get(left, R::arc_k), 1.0 / 48, 1e-12);
    Point end = AtOf(left, Get(left, R::len));
    EXPECT_NEAR(end.px, 148, 1e-9);
    EXPECT_NEAR(end.py, kSky - 48, 1e-9);
    EXPECT_NEAR(end.pa, 90, 1e-9);
    // Any point on the ray from the centre through P(t) projects to t.
    for (double t : {0.0, 10.0, 37.7, 24 * kPi}) {
        const Point p = AtOf(left, t);
        const double cx = 100, cy = kSky - 48;
        // Halving and doubling the distance to the centre puts the query inside and outside the
        // circle, so that only its angle can decide pt.
        for (double scale : {0.5, 2.0}) {
            const Point q = Query(left, "project", cx + (p.px - cx) * scale, cy + (p.py - cy) * scale, 0);
            EXPECT_NEAR(q.pt, t, 1e-9) << "t " << t << " scale " << scale;
        }
    }
    CInstance* right = Arc(100, kSky, 0, -90, 48);
    end = AtOf(right, Get(right, R::len));
    EXPECT_NEAR(end.px, 148, 1e-9);
    EXPECT_NEAR(end.py, kSky + 48, 1e-9);
    EXPECT_NEAR(end.pa, -90, 1e-9);
}

TEST_F(RailObjectsTest, TouchPicksTheTurnOfTheEndAPointLiesNear)
{
    // Directions from the centre, in radians past the start heading's.
    CInstance* loop = Arc(300, kSky, 0, 360, 48);
    CInstance* over = Arc(300, kSky + 400, 0, 540, 48);
    // len counts the whole sweep, while lap stops at one circle. On the 540 degree arc the first
    // and last half turn overlap, so a point there has two possible distances, one lap of 96 pi
    // apart.
    EXPECT_NEAR(Get(loop, R::len), 96 * kPi, 1e-9);
    EXPECT_NEAR(Get(loop, R::lap), 96 * kPi, 1e-9);
    EXPECT_NEAR(Get(over, R::len), 144 * kPi, 1e-9);
    EXPECT_NEAR(Get(over, R::lap), 96 * kPi, 1e-9);
    const auto towards = [](double y0, double turned) {
        // The circle point turned by `turned` radians, pushed out to 60 px.
        const double cx = 300, cy = y0 - 48;
        // With 0 the point lies straight below the centre, where the arc starts. Positive values
        // run with the rail, so the matching distance along it is 48 * turned.
        return std::pair{cx + 60 * std::sin(turned), cy + 60 * std::cos(turned)};
    };
    // 0.1 rad behind the loop's start is also 4.8 px before its end, hence 96 pi - 4.8. At 0.02
    // rad, or 0.96 px, the start keeps the point, so the switch lies between the two. The longer
    // arc ends half a turn round: just past that direction the answer is 144 pi + 4.8, not the
    // first turn's 48 pi + 4.8.
    const struct {
        CInstance* rail;
        double y0, turned, pt;
        const char* what;
    } cases[] = {
        {loop, kSky, -0.1, 96 * kPi - 4.8, "0.1 rad behind the start: the end's turn"},
        {loop, kSky, -0.02, -0.96, "0.02 rad behind: stays before the start"},
        {over, kSky + 400, kPi - 0.1, 48 * kPi - 4.8, "short of the end's direction: the first turn"},
        {over, kSky + 400, kPi + 0.1, 144 * kPi + 4.8, "past the end's direction: beyond the end"},
    };
    for (const auto& c : cases) {
        const auto [qx, qy] = towards(c.y0, c.turned);
        EXPECT_NEAR(Query(c.rail, "touch", qx, qy).pt, c.pt, 1e-6) << c.what;
    }
    // The omitted and undefined near both count as 0.
    const auto [qx, qy] = towards(kSky, -0.1);
    // With near at 0 the turn closest to distance 0 wins, so this point gives -4.8, where touch
    // gave 96 pi - 4.8 for the same one.
    EXPECT_NEAR(Query(loop, "project_omitted", qx, qy).pt, -4.8, 1e-6);
    EXPECT_NEAR(Query(loop, "project", qx, qy, Value()).pt, -4.8, 1e-6);
}

TEST_F(RailObjectsTest, TheShapeFollowsSweepRadiusAndEdge)
{
    // edge widens the right-hand arc's radius from 48 to 54 and leaves the left-hand one alone. In
    // the last row the true length would be 10 * pi / 180, about 0.17 px. It is raised to 1 and
    // arc_k is the sweep over that length, so the piece still turns by one degree.
    const struct {
        double sweep, radius, edge, len, k;
    } cases[] = {
        {180, 48, 0, 48 * kPi, 1.0 / 48},
        {-180, 48, 1, 54 * kPi, -1.0 / 54},
        {-180, 48, 0, 48 * kPi, -1.0 / 48},
        {180, 48, 1, 48 * kPi, 1.0 / 48},
        {1, 10, 0, 1, kPi / 180},
    };
    for (const auto& c : cases) {
        CInstance* rail = Arc(100, kSky, 0, c.sweep, c.radius, 1, {{&R::edge, c.edge}});
        EXPECT_NEAR(Get(rail, R::len), c.len, 1e-9) << c.sweep << " " << c.edge;
        EXPECT_NEAR(Get(rail, R::arc_k), c.k, 1e-12) << c.sweep << " " << c.edge;
    }
    CInstance* twice = Arc(100, kSky, 0, 720, 48);
    EXPECT_NEAR(Get(twice, R::lap), 96 * kPi, 1e-9);
    EXPECT_NEAR(Get(twice, R::len), 192 * kPi, 1e-9);
    // The defaults: a straight rail, no trail, no onions.
    CInstance* plain = Place(game::obj_rail_torv, 100, kSky, {{&image_xscale, 4}});
    EXPECT_EQ(Get(plain, R::tr_od), R::kNoTrail);
    EXPECT_EQ(Get(plain, R::top_speed), 4);
    EXPECT_EQ(Get(plain, R::grab_angle), 30);
    double onions = -1;
    bool spawned = false;
    On(plain, [&] {
        onions = array_length_b(R::onions).Real();
        spawned = Value(R::spawned_onions).Truth();
    });
    EXPECT_EQ(onions, 0);
    EXPECT_TRUE(spawned);
}

TEST_F(RailObjectsTest, AHalfCircleWithOnionsLaysOneATileAlongItsRidingSide)
{
    // The row is laid over the onions the rail holds: here eleven stand-ins
    // for them (the onion object itself is made by the collectibles), two
    // more than the 150.8 px of the half circle has tiles for.
    CInstance* rail = Arc(100, kSky, 0, 180, 48);
    ASSERT_NE(rail, nullptr);
    std::vector<int32_t> held;
    for (int i = 0; i < 11; ++i) held.push_back(Place(game::obj_solid, 5000 + 20 * i, kSky)->m_ID);
    std::vector<std::pair<double, double>> at;
    std::vector<bool> alive;
    double width = 0, height = 0;
    On(rail, [&] {
        // The list and the flag are set by hand before the direct call. The layout also shortens
        // the list, so the list is read back afterwards instead of going by the held ids.
        const Value list = Array();
        for (int32_t id : held) R::array_push(list, integer(id));
        R::onions = list;
        R::has_onions = true;
        R::LayOutOnions();
        width = Value(R::width).Real();
        height = Value(R::height).Real();
        const Value kept = R::onions;
        for (int32_t i = 0; i < kept.ArrayLength(); ++i) {
            const Value o = kept[Value(i)];
            at.emplace_back(o[R::x].get().Real(), o[R::y].get().Real());
        }
        for (int32_t id : held) alive.push_back(R::instance_exists(integer(id)).Truth());
    });
    ASSERT_EQ(width, 16);
    ASSERT_EQ(at.size(), 9u) << "150.8 div 16";
    for (size_t i = 0; i < at.size(); ++i) {
        // The slot's rail point, one tile height off on the riding side.
        const double t = 8 + 16 * static_cast<double>(i), h = t / 48;
        const double px = 100 + 48 * std::sin(h), py = kSky + 48 * (std::cos(h) - 1);
        const double side = h + kPi / 2;
        EXPECT_NEAR(at[i].first, px + height * std::cos(side), 1e-3) << "onion " << i;
        EXPECT_NEAR(at[i].second, py - height * std::sin(side), 1e-3) << "onion " << i;
    }
    EXPECT_EQ(alive, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false, false}))
        << "the two without a slot are destroyed";
}

TEST_F(RailObjectsTest, ExtentsHoldOneLapAndKeepTheRailUpdatingWhileAnyOfItIsInView)
{
    CInstance* rail = Arc(100, kSky, 0, 180, 48);
    // Extents are offsets from the object's position with 12 px added on each side: the half
    // circle rises 96 px, so ey0 is -108. ex1 gets a wide tolerance because samples can miss the
    // widest point.
    EXPECT_NEAR(Get(rail, R::ex0), -12, 1e-9);
    EXPECT_NEAR(Get(rail, R::ex1), 48 + 12, 0.5) << "the widest sample lies near x + 48";
    EXPECT_NEAR(Get(rail, R::ey0), -96 - 12, 1e-9);
    EXPECT_NEAR(Get(rail, R::ey1), 12, 1e-9);
    // The view test: the camera left of the rail's extents, then touching them.
    const Script& view = game::anon_40_4_40_qvl_Object_obj_rail_torv_Create_0;
    double padx = 0, camw = 0;
    On(rail, [&] { padx = Value(R::cull_padding)[R::x].get().Real(); });
    OnManager([&] { camw = Value(R::cam_w).Real(); });
    // The rail's left bound is 100 - 12. The first camera's right edge plus the padding stops 1 px
    // short of it and the second reaches 1 px past it; the third camera is far to the right.
    const struct {
        double cam_x;
        bool in;
    } cases[] = {{100 - 12 - padx - camw - 1, false}, {100 - 12 - padx - camw + 1, true}, {100 + 500, false}};
    for (const auto& c : cases) {
        OnManager([&] {
            R::cam_x = c.cam_x;
            R::cam_y = kSky - 50;
        });
        bool flag = !c.in;
        On(rail, [&] {
            view();
            flag = Value(R::ignore_cull_test).Truth();
        });
        EXPECT_EQ(flag, c.in) << "camera at " << c.cam_x;
    }
}

TEST_F(RailObjectsTest, TheStraightRailsEndPointFollowsItsMovementTypeAndAxes)
{
    const double tile = 16;
    // Axis 1 moves x and axis 2 moves y, in tiles of 16 px. Type 2 travels half the distance, so 4
    // tiles give 32 px. Type 4 goes that half along both x and y, even with axis 0. In the rows
    // without travel the end is the start.
    const struct {
        int64_t type, axis;
        double distance, ex, ey, mode;
    } cases[] = {
        {0, 2, -8, 200, kSky - 8 * tile, R::kModeInOut},
        {0, 1, 3, 200 + 3 * tile, kSky, R::kModeInOut},
        {2, 1, 4, 200 + 2 * tile, kSky, R::kModeIn},
        {2, 0, 4, 200, kSky, R::kModeIn},
        {4, 0, 4, 200 + 2 * tile, kSky + 2 * tile, R::kModeIn},
        {7, 3, 4, 200, kSky, R::kModeInOut},
    };
    for (const auto& c : cases) {
        CInstance* rail = Place(game::obj_rail, 200, kSky,
                                {{&R::movement_type, integer(c.type)},
                                 {&R::movement_axis, integer(c.axis)},
                                 {&R::distance, c.distance}});
        EXPECT_EQ(Get(rail, R::ending_x), c.ex) << "type " << c.type << " axis " << c.axis;
        EXPECT_EQ(Get(rail, R::ending_y), c.ey) << "type " << c.type << " axis " << c.axis;
        EXPECT_EQ(Get(rail, R::mode), c.mode) << "type " << c.type << " axis " << c.axis;
    }
}

TEST_F(RailObjectsTest, ResetMeasuresFromTheEndAndAFixedRailKeepsANumber)
{
    CInstance* rail =
        Place(game::obj_rail, 200, kSky, {{&R::movement_axis, integer(1)}, {&R::distance, 4}});
    // The rail travels from 200 to 264, so a reset at its end gives percent 1 and one 64 px before
    // it gives 0, with the 1 kept as previous_percent.
    On(rail, [] { R::Reset(Value(R::ending_x), Value(R::ending_y)); });
    EXPECT_EQ(Get(rail, R::percent), 1);
    On(rail, [] { R::Reset(Value(R::ending_x) - 64, Value(R::ending_y)); });
    EXPECT_EQ(Get(rail, R::percent), 0);
    EXPECT_EQ(Get(rail, R::previous_percent), 1);
    // A rail that does not travel: teleported, it keeps percent 0.
    CInstance* fixed = Place(game::obj_rail, 300, kSky);
    On(fixed, [] { R::Reset(320, -3040); });
    // Start and end coincide here, so the travel to measure against has length 0. The result must
    // still be a number, as a NaN would spread into the position.
    const double p = Get(fixed, R::percent);
    EXPECT_FALSE(std::isnan(p));
    EXPECT_EQ(p, 0);
    EXPECT_EQ(Get(fixed, R::x), 320);
    // The follow methods: the next move, none past 8 px.
    const struct {
        double from, to, x;
    } moves[] = {{0, 0.125, 8}, {0, 0.126, 0}, {0.5, 0.45, -3.2}};
    // Over 64 px of travel 0.125 is exactly 8 px and is still reported, while 0.126 is 8.064 px
    // and becomes 0. The last move, -0.05, keeps its sign: -3.2.
    for (const auto& m : moves) {
        double got = -99;
        On(rail, [&] {
            R::previous_percent = m.from;
            R::percent = m.to;
            got = R::simulate_last_move_x().Real();
        });
        EXPECT_NEAR(got, m.x, 1e-9) << m.from << " to " << m.to;
    }
}

TEST_F(RailObjectsTest, TheOwnSignalIsOnWhileTheRailWasRiddenLately)
{
    CInstance* rail = Place(game::obj_rail, 200, kSky);
    // The predicate itself, as the signal system recomputes it each step.
    const Script& predicate = game::anon_40_5_40_qvl_Object_obj_rail_Create_0;
    // The limit is strict: with a max_delay of 60, a delay of 59 is still on and 60 is off.
    const auto on_at = [&](double delay) {
        bool on = false;
        On(rail, [&] {
            R::delay = delay;
            on = predicate().Truth();
        });
        return on;
    };
    EXPECT_EQ(Get(rail, R::max_delay), 60);
    EXPECT_FALSE(on_at(61)) << "starts off";
    EXPECT_TRUE(on_at(0));
    EXPECT_TRUE(on_at(59));
    EXPECT_FALSE(on_at(60));
}

} // namespace rail_objects
} // namespace rails_test
