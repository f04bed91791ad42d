// The catch of a rail from the water: the nearest arc rail within 18 px of
// the body's centre, its nearest point at most 2 px past an end or across a
// loop's seam; a straight rail overlapped only when no arc rail is in
// reach; and what a catch leaves of the swim.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/core/player_skim/SkimGame.h"

namespace skim_test {
namespace swim_catch {

using namespace kit;
namespace R = game::level::rails;

constexpr double kX = 9000, kR = kHigh;

class SwimCatchTest : public SkimGame {
protected:
    // The player with its box's centre at (cx, cy).
    CInstance* Swimmer(double cx, double cy)
    {
        CInstance* p = Player(cx, cy);
        const double bx = (Get(p, R::bbox_left) + Get(p, R::bbox_right)) / 2;
        const double by = (Get(p, R::bbox_top) + Get(p, R::bbox_bottom)) / 2;
        On(p, [&] {
            R::x = Value(R::x) + (cx - bx);
            R::y = Value(R::y) + (cy - by);
        });
        return p;
    }
};

TEST_F(SwimCatchTest, TheNearestArcRailInReachOrElseAStraightRailOverlapped)
{
    // A level arc rail from kX; a straight rail under it in some cases.
    const struct {
        const char* what;
        double along, above; // the body's centre: along the arc rail from its start, above its line
        double hspd, vspd;
        bool straight, swole;
        const char* expect;  // "arc T DIR XSCALE", "line", "none"
    } cases[] = {
        {"17.9 px from the line", 30, 17.9, 3, 0, false, false, "arc 30 1 1"},
        {"18 px from the line", 30, 18, 3, 0, false, false, "none"},
        {"2 px past the far end", 2, 5, 3, 0, false, false, "arc end 1 1"},
        {"2.5 px past the far end", 2.5, 5, 3, 0, false, false, "none"},
        {"2 px before the start", -2, 5, 3, 0, false, false, "arc 0 1 1"},
        {"moving against the rail", 30, 10, -3, 1, false, false, "arc 30 -1 -1"},
        {"straight down onto it", 30, 10, 0, 3, false, false, "arc 30 1 1"},
        {"Swumbo", 30, 10, 3, 0, false, true, "arc 30 1 1"},
        {"an arc rail in reach beats a straight one", 30, 10, 3, 0, true, false, "arc 30 1 1"},
        {"out of the arc rail's reach, on a straight one", 30, 40, 3, 0, true, false, "line"},
        {"... as Swumbo", 30, 40, 3, 0, true, true, "line"},
    };
    for (const auto& c : cases) {
        CInstance* rail = Arc(kX, kR, 0, 0, 48, 4);
        const double len = Get(rail, R::len);
        // Positive distances past an end are counted from the far end.
        const double along = c.along > 0 && c.along < 3 ? len + c.along : c.along;
        CInstance* line = c.straight ? Place(game::obj_rail, kX + along, kR - c.above) : nullptr;
        CInstance* p = Swimmer(kX + along, kR - c.above);
        CInstance* pool = Body(game::obj_water, kX, kR + 100, 64, 64);
        ResetShake();
        const double x0 = Get(p, R::x), y0 = Get(p, R::y);
        std::string got;
        On(p, [&] {
            R::hspd = c.hspd;
            R::vspd = c.vspd;
            R::xscale = 1;
            R::is_swole = c.swole;
            R::pool_type = Ref(pool);
            R::swmdash = true;
            R::stimr = 7;
            R::swmspd = 10;
            R::iindex = 3;
            const bool caught = game::grind_swim_catch().Truth();
            const Value st = R::state;
            if (!caught) {
                got = "none";
                EXPECT_EQ(st, Value(game::actor_state_normal)) << c.what;
                EXPECT_TRUE(Value(R::swmdash).Truth()) << c.what;
                EXPECT_EQ(Value(R::x).Real(), x0) << c.what;
                EXPECT_EQ(Value(R::y).Real(), y0) << c.what;
                return;
            }
            if (st == Value(game::actor_state_grind_torv)) {
                EXPECT_EQ(Value(R::torv_rail), Ref(rail)) << c.what;
                EXPECT_EQ(Value(R::rail_prev), Value(noone)) << c.what;
                EXPECT_NEAR(Value(R::rail_spd).Real(), std::hypot(c.hspd, c.vspd), 1e-5) << c.what;
                EXPECT_EQ(Value(R::rail_od).Real(), 0) << c.what;
                const double t = Value(R::rail_t).Real();
                got = "arc " + (std::abs(t - len) < 1e-6 ? std::string("end") : std::to_string(static_cast<int>(t + 0.5)));
                got += " " + std::to_string(Value(R::rail_dir).Int()) + " " + std::to_string(Value(R::xscale).Int());
                EXPECT_NEAR(Value(R::x).Real(), kX + t, 1e-6) << c.what;
                EXPECT_NEAR(Value(R::y).Real(), kR - 22, 1e-6) << c.what;
            } else {
                got = "line";
                EXPECT_EQ(st, c.swole ? Value(game::swumbo_state_grind) : Value(game::actor_state_grind)) << c.what;
                EXPECT_EQ(Value(R::y).Real(), Value(Value(integer(line->m_ID))[R::bbox_top]).Real() - 22) << c.what;
            }
            EXPECT_EQ(Value(R::sprite_index), c.swole ? Value(game::spr_swumbo_grind) : Value(game::spr_tumbo_grind))
                << c.what;
            EXPECT_EQ(Value(R::rail_in_water), Ref(pool)) << c.what;
            EXPECT_FALSE(Value(R::swmdash).Truth()) << c.what;
            EXPECT_EQ(Value(R::stimr).Real(), 0) << c.what;
            EXPECT_EQ(Value(R::swmspd).Real(), 2) << c.what;
            EXPECT_EQ(Value(R::xgum).Real(), 2) << c.what;
            EXPECT_EQ(Value(R::ygum).Real(), 0.3) << c.what;
            EXPECT_EQ(Value(R::yscale).Real(), 1) << c.what;
            EXPECT_TRUE(Value(R::ignore_owp).Truth()) << c.what;
            EXPECT_EQ(Value(R::iindex).Real(), 0) << c.what;
            EXPECT_EQ(Value(R::iangle).Real(), 0) << c.what;
        });
        EXPECT_EQ(got, c.expect) << c.what;
        if (got == "none") {
            EXPECT_TRUE(rec.heard.empty()) << c.what;
        } else {
            const std::string loop = got == "line" ? "play line" : "play arc";
            EXPECT_EQ(rec.heard, (std::vector<std::string>{"stop swim", "play grind_mount", loop})) << c.what;
            EXPECT_EQ(Shake(), (std::pair<double, double>{5, 6})) << c.what;
        }
        ClearAll();
    }
}

TEST_F(SwimCatchTest, AStraightCatchKeepsTheFacingWithoutSpeedAndNeedsTheRailItself)
{
    for (const bool child : {false, true}) {
        // An arc rail is a straight rail's child: overlapped but far from
        // its line, it is no straight rail to stand on.
        // (The arc rail's mask hangs 80 px under its line.)
        CInstance* r = child ? Arc(kX - 8, kR, 0, 0, 48, 4, {{&R::image_yscale, 10}}) : Place(game::obj_rail, kX, kR);
        CInstance* p = Swimmer(kX, child ? kR + 30 : kR - 2);
        On(p, [&] {
            R::hspd = 0;
            R::vspd = 2;
            R::xscale = -1;
            R::is_swole = false;
            const bool caught = game::grind_swim_catch().Truth();
            EXPECT_EQ(caught, !child) << (child ? "a child of the straight rail" : "the straight rail");
            EXPECT_EQ(Value(R::xscale).Real(), -1);
            if (caught) {
                EXPECT_EQ(Value(R::y).Real(), Value(Value(Ref(r))[R::bbox_top]).Real() - 22);
            }
        });
        ClearAll();
    }
}

TEST_F(SwimCatchTest, ANearlyUprightPointKeepsTheFacingAndALoopCatchesAcrossItsSeam)
{
    // A rail heading 80 degrees: the facing stays whatever the travel.
    CInstance* steep = Arc(kX, kR, 80, 0, 48, 4);
    const Point mid = At(steep, 20);
    CInstance* p = Swimmer(mid.x - 10, mid.y);
    On(p, [&] {
        R::hspd = 0;
        R::vspd = -3;
        R::xscale = -1;
        R::is_swole = false;
        ASSERT_TRUE(game::grind_swim_catch().Truth());
        EXPECT_EQ(Value(R::rail_dir).Real(), 1);
        EXPECT_EQ(Value(R::xscale).Real(), -1);
        EXPECT_NEAR(Value(R::iangle).Real(), 80, 1e-9);
    });
    ClearAll();

    // A full loop starts at its lowest point heading right; a body just
    // either side of that seam is caught at the near end.
    const struct {
        double dx, t_near; // the body this far right of the seam; 0: near the start, 1: near the end
    } sides[] = {{3, 0}, {-3, 1}};
    for (const auto& s : sides) {
        CInstance* loop = Arc(kX, kR, 0, 360, 48);
        const double len = Get(loop, R::len);
        CInstance* q = Swimmer(kX + s.dx, kR - 10);
        On(q, [&] {
            R::hspd = 2;
            R::vspd = 0;
            R::is_swole = false;
            ASSERT_TRUE(game::grind_swim_catch().Truth()) << s.dx;
            EXPECT_EQ(Value(R::torv_rail), Ref(loop));
            const double t = Value(R::rail_t).Real();
            EXPECT_NEAR(t, s.t_near * len, 4) << s.dx;
        });
        ClearAll();
    }
}

} // namespace swim_catch
} // namespace skim_test
