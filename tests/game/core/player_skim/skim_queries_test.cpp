// The skim queries: which surface a body of water offers, how deep a point
// lies under a skim line and whether an actor comes at it from above or
// near it, the hand-over onto another surface the path has just passed
// under, and the exit point a rider leaving a piece remembers.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/game/core/player_skim/SkimGame.h"

namespace skim_test {
namespace queries {

using namespace kit;
namespace R = game::level::rails;

constexpr double kPi = std::numbers::pi;
constexpr double kX = 1000, kY = kHigh;
// A level 80 by 16 surface about (kX, kY) has its skim line 2 px under its
// centre, from kX - 40 to kX + 40.
constexpr double kLine = kY + 2, kStart = kX - 40, kLen = 80;

class SkimQueriesTest : public SkimGame {};

TEST_F(SkimQueriesTest, ASurfaceIsSkimmedAsItsLiveOwnerAndNeverBySwumbo)
{
    CInstance* p = Player(kX, kY - 100);
    CInstance* plain = Body(game::obj_water, kX + 300, kY, 64, 64);
    CInstance* flat = Surface(kX, kY, 0, 10, 2);
    CInstance* skim = Skimmable(kX, kY + 100, 0, 10);
    CInstance* owner_skim = Skimmable(kX, kY + 200, 0, 10);
    CInstance* owner_flat = Surface(kX, kY + 300, 0, 10, 2);
    CInstance* joined = Skimmable(kX + 200, kY + 200, 0, 10, 2, {{&R::wd_owner, Ref(owner_skim)}});
    CInstance* joined_flat = Skimmable(kX + 200, kY + 300, 0, 10, 2, {{&R::wd_owner, Ref(owner_flat)}});
    CInstance* orphan = Skimmable(kX + 200, kY + 400, 0, 10, 2, {{&R::wd_owner, Ref(owner_flat)}});
    const int32_t gone = owner_flat->m_ID;
    // The last two share an owner; it goes once both are made, so the
    // orphan's wd_owner names nothing.
    OnManager([&] { game::level::rails::instance_destroy(integer(gone)); });
    const struct {
        const char* what;
        Value water;
        bool swole;
        int32_t expect; // an id, or -4 for noone
    } cases[] = {
        {"no water", noone, false, -4},
        {"plain water", Ref(plain), false, -4},
        {"a surface that is not skimmable", Ref(flat), false, -4},
        {"a skimmable surface", Ref(skim), false, skim->m_ID},
        {"... but not for Swumbo", Ref(skim), true, -4},
        {"a joined surface: its owner", Ref(joined), false, owner_skim->m_ID},
        {"joined to an owner gone since: itself", Ref(orphan), false, orphan->m_ID},
    };
    (void)joined_flat;
    for (const auto& c : cases) {
        int32_t got = 0;
        On(p, [&] {
            R::is_swole = c.swole;
            const Value r = game::skim_can(c.water);
            got = r == Value(noone) ? -4 : r.Int();
        });
        EXPECT_EQ(got, c.expect) << c.what;
    }
    // Joined to an owner that cannot be skimmed: no skim, whatever its own
    // flag says. (Made again, its owner being gone above.)
    CInstance* owner2 = Surface(kX, kY + 500, 0, 10, 2);
    CInstance* joined2 = Skimmable(kX + 200, kY + 500, 0, 10, 2, {{&R::wd_owner, Ref(owner2)}});
    On(p, [&] {
        R::is_swole = false;
        EXPECT_EQ(game::skim_can(Ref(joined2)), Value(noone));
    });
}

TEST_F(SkimQueriesTest, FromTopNeedsTheSpeedIntoTheWaterAndThePointNoDeeperThanTheMargin)
{
    CInstance* p = Player(kX, kY - 100);
    CInstance* s = Skimmable(kX, kY, 0, 10);
    CInstance* tilted = Skimmable(kX + 400, kY, 30, 10);
    const struct {
        const char* what;
        CInstance* surface;
        double depth, along; // the point: this deep under the line, this far along it
        double hspd, vspd, margin;
        bool expect;
    } cases[] = {
        {"on the line, falling, margin 10", s, 0, 40, 0, 3, 10, true},
        {"half a pixel under, margin 10", s, 0.5, 40, 0, 3, 10, false},
        {"high above, falling", s, -50, 40, 0, 3, 10, true},
        {"six under, margin 16", s, 6, 40, 1, 3, 16, true},
        {"six and a half under, margin 16", s, 6.5, 40, 1, 3, 16, false},
        {"high above but rising", s, -50, 40, 0, -0.5, 10, false},
        {"gliding along the line", s, -2, 40, 4, 0, 10, true},
        {"along a tilted line", tilted, -2, 20, 4 * std::cos(kPi / 6), -4 * std::sin(kPi / 6), 10, true},
        {"into a tilted line from its dry side", tilted, -2, 20, 0, -3, 10, false},
    };
    for (const auto& c : cases) {
        const Point q = At(c.surface, c.along);
        const double nx = std::sin(q.a * kPi / 180), ny = std::cos(q.a * kPi / 180);
        const double qx = q.x + nx * c.depth, qy = q.y + ny * c.depth;
        bool got = false;
        double depth = 0;
        On(p, [&] {
            R::hspd = c.hspd;
            R::vspd = c.vspd;
            depth = game::skim_depth(Ref(c.surface), qx, qy).Real();
            got = game::skim_from_top(Ref(c.surface), qx, qy, c.margin).Truth();
        });
        EXPECT_NEAR(depth, c.depth, 1e-9) << c.what;
        EXPECT_EQ(got, c.expect) << c.what;
    }
}

TEST_F(SkimQueriesTest, NearIsSixteenPixelsFromTheLineAndTwelvePastItsEnds)
{
    CInstance* p = Player(kX, kY - 100);
    CInstance* s = Skimmable(kX, kY, 0, 10);
    const struct {
        const char* what;
        double x, y;
        bool expect;
    } cases[] = {
        {"11 past the start, 15 from it", kStart - 11, kLine - std::sqrt(15.0 * 15 - 11 * 11), true},
        {"13 past the start, on the line", kStart - 13, kLine, false},
        {"13 past the far end", kStart + kLen + 13, kLine, false},
        {"12 past the far end", kStart + kLen + 12, kLine, true},
        {"16 above the middle", kX, kLine - 16, true},
        {"17 above the middle", kX, kLine - 17, false},
        {"17 under the middle", kX, kLine + 17, false},
    };
    for (const auto& c : cases) {
        bool got = false;
        On(p, [&] { got = game::skim_near(Ref(s), c.x, c.y).Truth(); });
        EXPECT_EQ(got, c.expect) << c.what;
    }
}

// A rider on a surface A descending 10 degrees to the right moves its
// contact point from t 60 to t 64; other surfaces are placed against that
// path: its start d0 under their line at local position U1 of its end.
// Near the room's origin, where positions (kept in single precision) are
// exact to well within the comparison tolerance.
constexpr double kCrossX = 40, kCrossY = 40;
// The case wants whichever of the surfaces the engine visits first.
constexpr int kFirstVisited = -3;

class SkimCrossTest : public SkimGame {
protected:
    struct Other {
        double angle, d0, u1 = 0, xscale = 10;
        bool skimmable = true;
    };
    CInstance* a_ = nullptr;
    Point p0_{}, p1_{};

    CInstance* Ridden()
    {
        a_ = Skimmable(kCrossX, kCrossY, -10, 20);
        p0_ = At(a_, 60);
        p1_ = At(a_, 64);
        return a_;
    }
    CInstance* PlaceOther(const Other& o)
    {
        const double r = o.angle * kPi / 180;
        const double ex = std::cos(r), ey = -std::sin(r), nx = std::sin(r), ny = std::cos(r);
        const double along = (p1_.x - p0_.x) * ex + (p1_.y - p0_.y) * ey;
        // The skim line lies 2 px under the centre of a surface 16 thick.
        const double cx = p0_.x - (o.d0 + 2) * nx - (o.u1 - along) * ex;
        const double cy = p0_.y - (o.d0 + 2) * ny - (o.u1 - along) * ey;
        return o.skimmable ? Skimmable(cx, cy, o.angle, o.xscale) : Surface(cx, cy, o.angle, o.xscale, 2);
    }
};

TEST_F(SkimCrossTest, TheFirstSurfaceEnteredFromAboveAtNoSteepAngleTakesTheRider)
{
    const struct {
        const char* what;
        std::vector<Other> others;
        int taken; // index into others, or -1
        int dir;
        double t; // rail_t on the one taken
    } cases[] = {
        {"level, entered from just above", {{0, -0.2}}, 0, 1, 40},
        {"the start half a pixel under the line", {{0, 0.5}}, 0, 1, 40},
        {"the start 0.6 under the line", {{0, 0.6}}, -1, 0, 0},
        {"the end only on the line", {{0, -(std::sin(kPi / 18) * 4)}}, -1, 0, 0},
        {"not skimmable", {{0, -0.2, 0, 10, false}}, -1, 0, 0},
        {"running the other way", {{150, -0.2}}, 0, -1, 40},
        {"steep, then a level one", {{90, -0.2}, {0, -0.2}}, 1, 1, 40},
        {"two level ones: the first visited", {{0, -0.2}, {0, -0.1}}, kFirstVisited, 1, 40},
        {"the end 1.5 before its start: caught at it", {{0, -0.2, -41.5}}, 0, 1, 0},
        {"the end 3 before its start", {{0, -0.2, -43}}, -1, 0, 0},
    };
    for (const auto& c : cases) {
        CInstance* a = Ridden();
        std::vector<CInstance*> others;
        for (const Other& o : c.others) others.push_back(PlaceOther(o));
        CInstance* p = Player(p1_.x, p1_.y - 22);
        int taken = -2;
        On(p, [&] {
            R::torv_rail = Ref(a);
            R::rail_prev = noone;
            R::rail_t = 64;
            R::rail_dir = 1;
            const Value r = game::skim_cross(Ref(a), 60);
            taken = -1;
            for (size_t i = 0; i < others.size(); ++i) {
                if (r == Ref(others[i])) taken = static_cast<int>(i);
            }
            if (taken < 0) {
                EXPECT_EQ(r, Value(noone)) << c.what;
                EXPECT_EQ(Value(R::torv_rail), Ref(a)) << c.what;
            }
        });
        int expect = c.taken;
        if (expect == kFirstVisited) {
            OnManager([&] {
                with(game::obj_water_torv, [&]() -> bool {
                    for (size_t i = 0; i < others.size(); ++i) {
                        if (Value(R::id) == Ref(others[i])) expect = static_cast<int>(i);
                    }
                    return expect == kFirstVisited;
                });
            });
        }
        EXPECT_EQ(taken, expect) << c.what;
        if (taken >= 0) {
            CInstance* b = others[static_cast<size_t>(taken)];
            On(p, [&] {
                EXPECT_EQ(Value(R::torv_rail), Ref(b)) << c.what;
                EXPECT_EQ(Value(R::rail_prev), Ref(a)) << c.what;
                EXPECT_EQ(Value(R::rail_dir).Real(), c.dir) << c.what;
                EXPECT_NEAR(Value(R::rail_t).Real(), c.t, 0.1) << c.what;
            });
            const Point q = At(b, Get(p, R::rail_t));
            EXPECT_NEAR(Get(p, R::x), q.x + 22 * std::cos((q.a + 90) * kPi / 180), 1e-4) << c.what;
            EXPECT_NEAR(Get(p, R::y), q.y - 22 * std::sin((q.a + 90) * kPi / 180), 1e-4) << c.what;
            if (c.dir < 0) {
                // The same way on screen: the new heading reversed follows A's.
                EXPECT_GT(std::cos((q.a + 180 - p1_.a) * kPi / 180), 0.3) << c.what;
            }
        } else {
            EXPECT_NEAR(Get(a, R::px), p1_.x, 1e-6) << "the ridden piece's cursor stays at the rider: " << c.what;
        }
        ClearAll();
    }
}

TEST_F(SkimQueriesTest, LeavingRemembersTheRailsForwardEndOrTheFeetOnTheWater)
{
    CInstance* rail = Arc(kX, kY, 0, 90, 48);
    CInstance* s = Skimmable(kX + 400, kY, 0, 10);
    const double len = Get(rail, R::len);
    const struct {
        const char* what;
        CInstance* piece;
        int dir;
        double feet_x;
        Point expect;
        bool sets_rail;
    } cases[] = {
        {"an arc rail travelled forwards: its far end", rail, 1, 0, At(rail, len), true},
        {"an arc rail travelled back: its start", rail, -1, 0, At(rail, 0), true},
        {"a surface: the feet's projection", s, 1, kX + 390, {kX + 390, kLine, 0}, false},
    };
    for (const auto& c : cases) {
        CInstance* p = Player(c.feet_x, kLine - 30);
        On(p, [&] {
            R::skim_rail = noone;
            R::skim_ok = false;
            R::rail_dir = c.dir;
            game::skim_left(Ref(c.piece));
            EXPECT_TRUE(Value(R::skim_ok).Truth()) << c.what;
            EXPECT_NEAR(Value(R::skim_ex).Real(), c.expect.x, 1e-9) << c.what;
            EXPECT_NEAR(Value(R::skim_ey).Real(), c.expect.y, 1e-9) << c.what;
            EXPECT_EQ(Value(R::skim_rail), c.sets_rail ? Ref(rail) : Value(noone)) << c.what;
        });
    }
}

} // namespace queries
} // namespace skim_test
