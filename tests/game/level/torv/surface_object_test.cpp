// The torv water object's set-up: its defaults and shared masks, a bend
// laid as pieces along its arc, a skim line with its piece methods and rail
// parameters, the riding parameters a skim takes from its source, and a
// hump too tight for a skim line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "tests/game/level/torv/TorvGame.h"

namespace torv_test {
namespace surface_object {

using namespace kit;
namespace T = game::level::torv;

constexpr double kPi = std::numbers::pi;
constexpr double kX = 300, kY = -6000;

Builtin collision_point{"collision_point"}, string_of{"string"};

// show_debug_message's texts while a DebugLines lives (the engine's routine
// is put back when it ends).
std::vector<std::string> debugLines;
// The routine that stood in the function table before a DebugLines took its place. It is a global
// because NoteDebug and the guard can share nothing else, so two guards alive at once would
// overwrite each other's saved state.
TRoutine debugOriginal = nullptr;

// Takes the place of show_debug_message and keeps the first argument as text. The saved routine is
// not called on, so the message goes only into debugLines.
void NoteDebug(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 0) debugLines.push_back(Value::Copy(args[0]).Text());
    // The result is filled in by hand as undefined, so that the calling script never reads
    // whatever the slot held before.
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

// Swaps the engine's routine for as long as the guard lives. It must be made before the surface
// whose messages are wanted, as those come during the surface's set-up.
struct DebugLines {
    DebugLines()
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find("show_debug_message", &id));
        Function_GetInfo(id, nullptr, &debugOriginal, nullptr);
        Function_Replace("show_debug_message", &NoteDebug);
        // Texts noted under an earlier guard are dropped, so a count of lines covers this guard's
        // lifetime alone.
        debugLines.clear();
    }
    ~DebugLines() { Function_Replace("show_debug_message", debugOriginal); }
};

// The helpers enter an instance through On, because the object's methods and variables work on the
// current self. Results are copied out to plain C++ values before the scope is left.
class TorvSurfaceTest : public TorvGame {
protected:
    // The pieces a bend made, from its first to its last.
    std::vector<CInstance*> Pieces(CInstance* owner)
    {
        std::vector<CInstance*> out;
        On(Manager(), [&] {
            with(game::obj_water_torv, [&] {
                // The existence test has to come first: a surface that is no piece may lack
                // wd_owner, and && keeps it from being read there.
                if (T::variable_instance_exists(T::id, "wd_owner"_s).Truth() &&
                    Value(T::wd_owner) == Ref(owner)) {
                    out.push_back(InstanceById(Value(T::id).Int()));
                }
            });
        });
        // The order in which with visits instances is not relied on. Ids rise as instances are
        // made, so sorting by id gives the order in which the pieces were laid along the arc.
        std::sort(out.begin(), out.end(), [](CInstance* a, CInstance* b) { return a->m_ID < b->m_ID; });
        return out;
    }
    // A copy of the result variables that the surface's at and project methods leave on the
    // instance.
    struct Point {
        double px, py, pa, pt, pd;
    };
    // Runs at for a distance along the line and reads the results in the same scope, before
    // another call can replace them. It reads no pt or pd, so those two stay 0 in the copy.
    Point AtOf(CInstance* s, double d)
    {
        Point p{};
        On(s, [&] {
            T::at(d);
            p = {Value(T::px).Real(), Value(T::py).Real(), Value(T::pa).Real(), 0, 0};
        });
        return p;
    }
    Point ProjectOf(CInstance* s, double qx, double qy)
    {
        Point p{};
        On(s, [&] {
            T::project(qx, qy);
            p = {Value(T::px).Real(), Value(T::py).Real(), Value(T::pa).Real(), Value(T::pt).Real(),
                 Value(T::pd).Real()};
        });
        return p;
    }
    // True only when the instance found is s itself. collision_point answers with a single
    // instance, so where surfaces overlap a false may mean that another one was returned. The true
    // asks for the precise mask rather than the bounding box.
    bool Collides(double qx, double qy, CInstance* s)
    {
        bool hit = false;
        On(Manager(), [&] { hit = collision_point(qx, qy, game::obj_water_torv, true, false) == Ref(s); });
        return hit;
    }
    bool Has(CInstance* s, const char* name)
    {
        bool has = false;
        On(s, [&] { has = T::variable_instance_exists(T::id, Value::String(name)).Truth(); });
        return has;
    }
};

TEST_F(TorvSurfaceTest, APlainSurfaceTakesTheDefaultsAndTheSharedFullMask)
{
    CInstance* s = Surface(kX, kY, 0, 4, 2);
    ASSERT_NE(s, nullptr);
    for (const Var* flag : {&T::warble_top, &T::warble_bottom, &T::warble_left, &T::warble_right}) {
        EXPECT_EQ(Get(s, *flag), 1) << flag->name();
    }
    EXPECT_EQ(Get(s, T::skim_top), 0);
    EXPECT_EQ(Get(s, T::sweep), 0);
    EXPECT_EQ(Get(s, T::radius), 64);
    // For both fling settings -1 stands for no override, while 0 is a real value, as the skim_from
    // cases below show.
    EXPECT_EQ(Get(s, T::skim_fling_angle), -1);
    EXPECT_EQ(Get(s, T::skim_fling_speed), -1);
    EXPECT_FALSE(Has(s, "wd_arc"));
    EXPECT_FALSE(Has(s, "arc_k"));
    // The mask covers the 32 by 16 box exactly; every surface shares it.
    EXPECT_TRUE(Collides(kX - 15.5, kY - 7.5, s));
    EXPECT_TRUE(Collides(kX + 15.5, kY + 7.5, s));
    EXPECT_FALSE(Collides(kX + 16.5, kY, s));
    EXPECT_FALSE(Collides(kX, kY - 8.5, s));
    // A different size and angle still give the same mask index, so the scales and the angle fit
    // the one mask to each surface.
    CInstance* other = Surface(kX, kY + 100, 30, 2, 2);
    EXPECT_EQ(Get(other, T::mask_index), Get(s, T::mask_index));
}

// With a turn of 90 degrees, 12 pieces take 7.5 degrees each. The expectations below follow from
// that slice, from the 16 px thickness and from the top radius of 64.
TEST_F(TorvSurfaceTest, AQuarterBendLaysTwelveOverlappingPiecesAlongItsTopArc)
{
    CInstance* owner = Surface(kX, kY, 0, 10, 2, {{&T::sweep, 90}, {&T::radius, 64}, {&T::warble_left, false}});
    ASSERT_NE(owner, nullptr);
    const std::vector<CInstance*> pieces = Pieces(owner);
    ASSERT_EQ(pieces.size(), 12u);
    EXPECT_EQ(Get(owner, T::wd_arc), 1);
    // The outer edge is the bottom one, at radius 64 + 16 = 80. A quarter turn of it is 125.66 px,
    // a twelfth of that is 10.47, and 2 px more make neighbours overlap.
    const double seg = 80 * (kPi / 2) / 12 + 2;
    EXPECT_NEAR(seg, 12.47, 0.005);
    On(owner, [&] {
        EXPECT_TRUE(Value(T::wd_first) == Ref(pieces.front()));
        EXPECT_TRUE(Value(T::wd_last) == Ref(pieces.back()));
    });
    for (size_t i = 0; i < pieces.size(); ++i) {
        CInstance* p = pieces[i];
        // The unscaled mask is 8 px wide, so the scale times 8 is the piece's length in pixels.
        EXPECT_NEAR(Get(p, T::image_xscale) * 8, seg, 1e-4) << "piece " << i;
        EXPECT_NEAR(Get(p, T::image_yscale), 2, 1e-9);
        // Each piece has the heading of the middle of its slice: 3.75 degrees for the first, 11.25
        // for the next and 86.25 for the last.
        EXPECT_NEAR(Get(p, T::image_angle), 3.75 + 7.5 * static_cast<double>(i), 1e-4) << "piece " << i;
        EXPECT_EQ(Get(p, T::sweep), 0);
        EXPECT_EQ(Get(p, T::skim_top), 0);
        EXPECT_EQ(Get(p, T::warble_top), 1);
        EXPECT_EQ(Get(p, T::warble_bottom), 1);
        // The owner's start end did not warble, so no piece's does; only
        // the last piece has the owner's far end.
        EXPECT_EQ(Get(p, T::warble_left), 0) << "piece " << i;
        EXPECT_EQ(Get(p, T::warble_right), i == pieces.size() - 1 ? 1 : 0) << "piece " << i;
        EXPECT_FALSE(Has(p, "wd_arc"));
        EXPECT_EQ(Get(p, T::mask_index), Get(pieces[0], T::mask_index));
        // Its top edge touches the arc in its middle.
        std::vector<double> mid, arc;
        const double theta = (3.75 + 7.5 * static_cast<double>(i)) * kPi / 180;
        On(Manager(), [&] {
            // The point (0, -8) in the piece's own frame is the middle of its top edge, half the
            // 16 px thickness above its centre.
            mid = Reals(game::water_torv_world(Ref(p), 0, -8));
            arc = Reals(game::water_torv_arcpt(Ref(owner), theta, 64));
        });
        EXPECT_NEAR(mid[0], arc[0], 1e-3) << "piece " << i;
        EXPECT_NEAR(mid[1], arc[1], 1e-3) << "piece " << i;
    }
    // The owner keeps only the arc: its own mask meets nothing, even at
    // its centre, where its pieces do not reach.
    EXPECT_NE(Get(owner, T::mask_index), Get(pieces[0], T::mask_index));
    EXPECT_FALSE(Collides(kX, kY, owner));
}

// The count is the larger of two numbers, both rounded up: the turn over 8 degrees and the outer
// edge's length over 32 px. For 20 degrees at radius 300 the turn needs 3, but the edge of 316 *
// 0.349 = 110.3 px needs 4.
TEST_F(TorvSurfaceTest, APiecesCountKeepsEachWithinEightDegreesAndThirtyTwoPixelsOfTheOuterEdge)
{
    const struct {
        double sweep, radius, yscale;
        size_t pieces;
    } cases[] = {
        {90, 64, 2, 12},   // the turn decides
        {20, 300, 2, 4},   // the outer edge, 316 px in radius, decides
        {-180, 100, 2, 23},
        {-40, 300, 6, 7},  // a hump's outer edge is its top, 300 px in radius
        {40, 300, 6, 8},   // a bend's is its bottom, 348 px in radius
        {8, 64, 1, 1},
    };
    double y = kY;
    for (const auto& c : cases) {
        // Surfaces of earlier cases stay in the room, so each case is laid higher up, and Pieces
        // tells them apart by owner.
        y -= 800;
        CInstance* owner = Surface(kX, y, 0, 4, c.yscale, {{&T::sweep, c.sweep}, {&T::radius, c.radius}});
        EXPECT_EQ(Pieces(owner).size(), c.pieces) << "sweep " << c.sweep << " radius " << c.radius;
    }
}

TEST_F(TorvSurfaceTest, AStraightSkimLineStartsTenPixelsUnderTheTopStartCorner)
{
    // Mirrored scales: the size is what counts, the heading is the angle's.
    CInstance* s = Surface(kX, kY, 30, -10, -2, {{&T::skim_top, true}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Get(s, T::arc_k), 0);
    EXPECT_EQ(Get(s, T::len), 80);
    EXPECT_EQ(Get(s, T::lap), 80);
    EXPECT_EQ(Get(s, T::skim_in), 10);
    std::vector<double> corner;
    On(Manager(), [&] { corner = Reals(game::water_torv_world(Ref(s), -40, -8)); });
    const double a = 30 * kPi / 180;
    // In world terms the frame's downward axis is (sin a, cos a), as y grows downwards. At 30
    // degrees, 10 px under the corner means 5 px right and 8.66 px down.
    const double sx = corner[0] + std::sin(a) * 10, sy = corner[1] + std::cos(a) * 10;
    EXPECT_NEAR(Get(s, T::skim_sx), sx, 1e-9);
    EXPECT_NEAR(Get(s, T::skim_sy), sy, 1e-9);
    const Point start = AtOf(s, 0);
    EXPECT_NEAR(start.px, sx, 1e-9);
    EXPECT_NEAR(start.py, sy, 1e-9);
    EXPECT_NEAR(start.pa, 30, 1e-9);
    const Point end = AtOf(s, 80);
    EXPECT_NEAR(end.px, sx + 80 * std::cos(a), 1e-9);
    EXPECT_NEAR(end.py, sy - 80 * std::sin(a), 1e-9);
    // A point 5 px over the line, 20 px along it.
    const double qx = sx + 20 * std::cos(a) - 5 * std::sin(a), qy = sy - 20 * std::sin(a) - 5 * std::cos(a);
    // The point is built from a known distance along the line and a known height over it, so
    // project has to give back just those two numbers, 20 and 5.
    const Point q = ProjectOf(s, qx, qy);
    EXPECT_NEAR(q.pt, 20, 1e-9);
    EXPECT_NEAR(q.pd, 5, 1e-4);
    // The rail parameters a skim rides by, and the piece's result fields.
    const struct {
        const Var& var;
        double value;
    } fields[] = {{T::grab_angle, 0}, {T::top_speed, 7},   {T::rail_accel, 1}, {T::slope_grav, 0.1},
                  {T::stick_speed, 2}, {T::fling_angle, 20}, {T::fling_speed, 6}, {T::fling_scale, 1},
                  {T::lock, 0},        {T::tr_head, 0},      {T::tr_dir, 1},      {T::tr_od, 0}};
    for (const auto& f : fields) EXPECT_EQ(Get(s, f.var), f.value) << f.var.name();
    EXPECT_EQ(Get(s, T::starting_x), Get(s, T::x));
    EXPECT_EQ(Get(s, T::starting_y), Get(s, T::y));
}

TEST_F(TorvSurfaceTest, ABentSkimLineRunsTenPixelsInsideTheTopEdge)
{
    const struct {
        double sweep, radius, line_radius;
    } cases[] = {{90, 64, 74}, {-90, 64, 54}, {45, 0.5, 11}};
    for (const auto& c : cases) {
        CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, c.sweep}, {&T::radius, c.radius}, {&T::skim_top, true}});
        const double k = Get(s, T::arc_k);
        // The curvature is one over the line's radius and carries the sign of the sweep: 1/74 for
        // the bend, -1/54 for the hump.
        EXPECT_NEAR(k, (c.sweep > 0 ? 1 : -1) / c.line_radius, 1e-12) << "sweep " << c.sweep;
        EXPECT_NEAR(Get(s, T::len), std::abs(c.sweep) * kPi / 180 * c.line_radius, 1e-9);
        const double cx = Get(s, T::wd_ax), cy = Get(s, T::wd_ay);
        const double l = Get(s, T::len);
        for (const double d : {0.0, l / 3, l}) {
            const Point p = AtOf(s, d);
            EXPECT_NEAR(std::hypot(p.px - cx, p.py - cy), c.line_radius, 1e-9) << "sweep " << c.sweep << " at " << d;
        }
        // The surface's own angle is 0 here, so the heading at the far end equals the sweep.
        EXPECT_NEAR(AtOf(s, Get(s, T::len)).pa, c.sweep, 1e-9);
        Clear();
    }
}

// The length counts the whole 450 degrees, 74 * 2.5 pi = 581.2 px, while lap stops at one full
// turn, 465.0 px. On a line of less than a turn the two are equal, as on the straight one above.
TEST_F(TorvSurfaceTest, ASkimLineOfMoreThanOneTurnLapsOnce)
{
    CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, 450}, {&T::radius, 64}, {&T::skim_top, true}});
    EXPECT_NEAR(Get(s, T::len), 74 * 2.5 * kPi, 1e-9);
    EXPECT_NEAR(Get(s, T::lap), 74 * 2 * kPi, 1e-9);
}

TEST_F(TorvSurfaceTest, TouchOnALoopedSkimLineTakesTheTurnOfItsFarEnd)
{
    // A full loop whose skim line is 48 px round its centre.
    CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, 360}, {&T::radius, 38}, {&T::skim_top, true}});
    const double cx = Get(s, T::wd_ax), cy = Get(s, T::wd_ay);
    const struct {
        double behind, pt;
    } cases[] = {{0.1, 96 * kPi - 4.8}, {0.02, -0.96}};
    for (const auto& c : cases) {
        double pt = 0;
        On(s, [&] {
            // The point is 60 px from the centre, 12 px off the line, so the expected distance
            // also shows that touch measures along the line and not at the point's own radius.
            T::touch(cx + 60 * std::sin(-c.behind), cy + 60 * std::cos(-c.behind));
            pt = Value(T::pt).Real();
        });
        EXPECT_NEAR(pt, c.pt, 1e-9) << "behind by " << c.behind;
    }
}

// The skim line's radius is the hump's less 10 px, and must stay above 0. Radius 10 leaves 0 and
// radius 4 leaves -6, so both are refused.
TEST_F(TorvSurfaceTest, AHumpTooTightForItsSkimLineIsNotSkimmableAndSaysSoOnce)
{
    for (const double r : {10.0, 4.0}) {
        const DebugLines lines;
        CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, -90}, {&T::radius, r}, {&T::skim_top, true}});
        ASSERT_NE(s, nullptr);
        // This has to stop the test on failure, since the next line reads the first text.
        ASSERT_EQ(debugLines.size(), 1u) << "radius " << r;
        EXPECT_NE(debugLines[0].find("obj_water_torv"), std::string::npos) << debugLines[0];
        // The flag itself is switched off, so code that asks skim_top finds a surface without a
        // skim line, in step with the missing arc_k and at.
        EXPECT_EQ(Get(s, T::skim_top), 0);
        EXPECT_FALSE(Has(s, "arc_k"));
        EXPECT_FALSE(Has(s, "at"));
        // The water itself is laid as ever, with nothing undefined in it.
        EXPECT_FALSE(Pieces(s).empty());
        for (const Var* v : {&T::wd_ax, &T::wd_ay, &T::wd_R, &T::wd_T}) EXPECT_TRUE(std::isfinite(Get(s, *v)));
        Clear();
    }
    // Just wide enough: skimmable, with nothing said.
    const DebugLines lines;
    CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, -90}, {&T::radius, 10.5}, {&T::skim_top, true}});
    EXPECT_TRUE(debugLines.empty());
    // A radius of 10.5 leaves a line of radius 0.5, so the curvature is -1 / 0.5 = -2.
    EXPECT_NEAR(Get(s, T::arc_k), -2, 1e-9);
}

// skim_from copies the riding parameters from the source if it has them, and then puts the
// surface's own fling settings on top wherever they are not -1.
TEST_F(TorvSurfaceTest, SkimFromTakesTheSourceRailsRidingParametersUnderItsOwnFlingOverrides)
{
    CInstance* rail = Place(game::obj_rail_torv, kX, kY + 200,
                            {{&T::image_angle, 0}, {&T::sweep, 0}, {&T::radius, 48}});
    // Each value differs from the surface's default, 9 against 7 for top_speed for instance, so a
    // parameter that was not copied shows up.
    On(rail, [] {
        T::top_speed = 9;
        T::rail_accel = 0.5;
        T::slope_grav = 0.2;
        T::stick_speed = 3;
        T::fling_angle = 40;
        T::fling_speed = 8;
        T::fling_scale = 0.7;
        T::lock = 1;
    });
    CInstance* plain = Surface(kX, kY + 400, 0, 4, 2);
    const struct {
        const char* source;
        double fling_angle_override, fling_speed_override;
        double top_speed, fling_angle, fling_speed;
    } cases[] = {
        {"rail", -1, -1, 9, 40, 8},
        {"rail", 0, 0, 9, 0, 0},
        {"rail", 15, -1, 9, 15, 8},
        {"self", -1, 3, 7, 20, 3},
        {"gone", -1, -1, 7, 20, 6},
        {"plain", 50, -1, 7, 50, 6},
    };
    for (const auto& c : cases) {
        // Each case gets a new surface, because skim_from writes into the instance and values from
        // the case before would otherwise remain.
        CInstance* s = Surface(kX, kY, 0, 10, 2,
                               {{&T::skim_top, true},
                                {&T::skim_fling_angle, c.fling_angle_override},
                                {&T::skim_fling_speed, c.fling_speed_override}});
        const std::string from = c.source;
        On(s, [&] {
            const Value src = from == "rail"    ? Ref(rail)
                              : from == "self"  ? Value(T::id)
                              : from == "plain" ? Ref(plain)
                                                : Value(noone);
            T::skim_from(src);
        });
        EXPECT_EQ(Get(s, T::top_speed), c.top_speed) << c.source;
        EXPECT_EQ(Get(s, T::fling_angle), c.fling_angle) << c.source;
        EXPECT_EQ(Get(s, T::fling_speed), c.fling_speed) << c.source;
        // These five have no override on the surface, so with the rail as source they must be the
        // rail's values in every rail case.
        if (from == "rail") {
            EXPECT_EQ(Get(s, T::rail_accel), 0.5);
            EXPECT_EQ(Get(s, T::slope_grav), 0.2);
            EXPECT_EQ(Get(s, T::stick_speed), 3);
            EXPECT_EQ(Get(s, T::fling_scale), 0.7);
            EXPECT_EQ(Get(s, T::lock), 1);
        }
    }
}

} // namespace surface_object
} // namespace torv_test
