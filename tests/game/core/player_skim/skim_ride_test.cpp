// The start of a skim: the rider's speed turned into speed along the
// surface, its place 22 px off the contact point along the surface's normal,
// the riding parameters taken from the rail it came from or last left, the
// sounds and the first spray; and the resumed skim of a water entry near
// the last exit.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/game/core/player_skim/SkimGame.h"

namespace skim_test {
namespace ride {

using namespace kit;
namespace R = game::level::rails;

constexpr double kPi = std::numbers::pi;
// The level surface used below is 80 px long and centred on kX, so it runs from x 2960 to 3040
// with its skim line at y -2998.
constexpr double kX = 3000, kY = kHigh;
constexpr double kLine = kY + 2, kStart = kX - 40, kLen = 80;

class SkimOnTest : public SkimGame {};

// The rider's speed is kept whole, not projected onto the surface: (-3, 1) rides on at the square
// root of 10, about 3.16, with direction -1. Without sideways speed the direction is 1. The feet's
// nearest point is clamped to the surface, so 10 px before the start gives t 0 and 10 px past the
// end gives t 80.
TEST_F(SkimOnTest, TheWholeSpeedRidesOnFromTheFeetsNearestPoint)
{
    const struct {
        const char* what;
        double feet_x, hspd, vspd;
        int dir;
        double t;
    } cases[] = {
        {"falling straight down", kX, 0, 5, 1, 40},
        {"moving against the surface", kX, -3, 1, -1, 40},
        {"still", kX, 0, 0, 1, 40},
        {"feet 10 px before the start", kStart - 10, 2, 2, 1, 0},
        {"feet 10 px past the end", kStart + kLen + 10, 2, 2, 1, kLen},
    };
    for (const auto& c : cases) {
        CInstance* s = Skimmable(kX, kY, 0, 10);
        // The origin sits 22 px over the feet, and the feet start 3 px above the line, so the skim
        // has to pull the rider down 3 px to pass the check on y.
        CInstance* p = Player(c.feet_x, kLine - 3 - 22);
        On(p, [&] {
            R::hspd = c.hspd;
            R::vspd = c.vspd;
            // These values are deliberately unlike the expected ones, so the checks below pass
            // only if skim_on itself writes them.
            R::rail_prev = Ref(s);
            R::iindex = 0;
            R::skim_ok = true;
            R::skim_t = 0;
            R::yscale = -1;
            game::skim_on(Ref(s));
            EXPECT_EQ(Value(R::torv_rail), Ref(s)) << c.what;
            EXPECT_EQ(Value(R::state), Value(game::actor_state_grind_torv)) << c.what;
            EXPECT_EQ(Value(R::rail_dir).Real(), c.dir) << c.what;
            EXPECT_EQ(Value(R::xscale).Real(), c.dir) << c.what;
            EXPECT_NEAR(Value(R::rail_spd).Real(), std::hypot(c.hspd, c.vspd), 1e-5) << c.what;
            EXPECT_NEAR(Value(R::rail_t).Real(), c.t, 1e-9) << c.what;
            EXPECT_NEAR(Value(R::x).Real(), kStart + c.t, 1e-9) << c.what;
            EXPECT_NEAR(Value(R::y).Real(), kLine - 22, 1e-9) << c.what;
            EXPECT_EQ(Value(R::iangle).Real(), 0) << c.what;
            EXPECT_EQ(Value(R::yscale).Real(), 1) << c.what;
            // The rider rode nothing: a fresh ride in the looping frames.
            EXPECT_EQ(Value(R::rail_prev), Value(noone)) << c.what;
            EXPECT_TRUE(Value(R::loop_me).Truth()) << c.what;
            EXPECT_EQ(Value(R::iindex).Real(), 5) << c.what;
            EXPECT_FALSE(Value(R::skim_ok).Truth()) << c.what;
            EXPECT_EQ(Value(R::rail_in_water), Value(noone)) << c.what;
            EXPECT_TRUE(Value(R::ignore_owp).Truth()) << c.what;
            EXPECT_EQ(Value(R::rail_od).Real(), 0) << c.what;
            EXPECT_EQ(Value(R::skim_t).Real(), 1) << "the first spray is one call: " << c.what;
        });
        // The vectors are compared whole: the mount comes before the splash, and an extra or
        // repeated sound fails the row.
        EXPECT_EQ(rec.heard, (std::vector<std::string>{"play grind_mount", "play splash"})) << c.what;
        EXPECT_EQ(Drops().size(), 10u) << c.what;
        ClearAll();
    }
}

// The surface's normal points to 30 + 90 = 120 degrees. 22 px along it is -11 in x and about
// -19.05 in y, negative because y grows downwards.
TEST_F(SkimOnTest, OnATiltedSurfaceTheOriginIsOffsetAlongItsNormal)
{
    CInstance* s = Skimmable(kX, kY, 30, 10);
    const Point mid = At(s, 40);
    CInstance* p = Player(mid.x, mid.y - 30);
    On(p, [&] {
        // Level speed to the right has a positive share along the 30 degree heading, hence the
        // direction 1 expected below.
        R::hspd = 3;
        R::vspd = 0;
        game::skim_on(Ref(s));
    });
    // The contact is read back from the rider, since on a slope the point nearest the feet need
    // not be the middle it was placed over.
    const double t = Get(p, R::rail_t);
    const Point q = At(s, t);
    // (lengthdir runs in single precision.)
    EXPECT_NEAR(Get(p, R::x) - q.x, -11, 1e-3);
    EXPECT_NEAR(Get(p, R::y) - q.y, -22 * std::sin(120 * kPi / 180), 1e-3);
    EXPECT_NEAR(Get(p, R::iangle), 30, 1e-9);
    EXPECT_EQ(Get(p, R::rail_dir), 1);
}

// A rail with a top speed of 9 tells an inherited value from the 7 expected when no rail counts.
// The ridden rail is found through torv_rail and the one last left through skim_rail. Coming
// straight off a ridden rail also carries the ride on, without the mount sound or a restart of the
// frames.
TEST_F(SkimOnTest, TheSurfaceRidesByTheRailTheRiderCameFromOrLastLeft)
{
    const struct {
        const char* what;
        bool riding;        // torv_rail names the rail
        bool left;          // skim_rail names the rail
        bool rail_gone;     // the rail is destroyed before the skim
        double top_speed;   // the surface's afterwards
        bool mount;         // the mount sound and frames
    } cases[] = {
        {"off the rail ridden", true, false, false, 9, false},
        {"from water entry after leaving the rail", false, true, false, 9, true},
        {"the rail left is gone", false, true, true, 7, true},
        {"never on a rail", false, false, false, 7, true},
    };
    for (const auto& c : cases) {
        CInstance* rail = Arc(kX - 300, kY, 0, 0, 48, 4, {{&R::top_speed, 9}});
        CInstance* s = Skimmable(kX, kY, 0, 10);
        CInstance* p = Player(kX, kLine - 25);
        // The id is taken while the rail still exists; in the row that destroys it, the rider is
        // left holding an id that names nothing.
        const Value r = Ref(rail);
        if (c.rail_gone) OnManager([&] { R::instance_destroy(r); });
        On(p, [&] {
            R::hspd = 2;
            R::vspd = 1;
            // Frame 2 is neither the default nor the looping frame 5, so it shows whether the
            // animation was kept or restarted.
            R::iindex = 2;
            R::loop_me = false;
            // rail_prev names the rail in every row, even the one never on a rail, which shows
            // that rail_prev alone does not pass on the top speed.
            R::rail_prev = r;
            if (c.riding) R::torv_rail = r;
            if (c.left) R::skim_rail = r;
            game::skim_on(Ref(s));
            EXPECT_EQ(Value(R::iindex).Real(), c.mount ? 5 : 2) << c.what;
            EXPECT_EQ(Value(R::rail_prev), c.mount ? Value(noone) : r) << c.what;
        });
        // The speed is written onto the surface itself, so each row needs a new surface; a reused
        // one could still carry the 9 of an earlier row.
        EXPECT_EQ(Get(s, R::top_speed), c.top_speed) << c.what;
        EXPECT_EQ(rec.heard, c.mount ? (std::vector<std::string>{"play grind_mount", "play splash"})
                                     : (std::vector<std::string>{"play splash"}))
            << c.what;
        ClearAll();
    }
}

// A fall into a skimmable surface resumes the skim only near the last exit,
// from above and outside a ground pound; otherwise it is a swim entry.
TEST_F(SkimOnTest, AWaterEntryNearTheLastExitResumesTheSkim)
{
    // The first row meets every condition, and each later row changes just one of them, so a wrong
    // result points at the condition that failed.
    const struct {
        const char* what;
        double exit_dx;
        bool skim_ok, pound, swole, rising;
        const char* state;
    } cases[] = {
        {"near the exit", 5, true, false, false, false, "skim"},
        {"no exit waiting", 5, false, false, false, false, "swim"},
        {"far from the exit", 60, true, false, false, false, "swim"},
        {"ground pounding", 5, true, true, false, false, "swim"},
        {"coming up from below", 5, true, false, false, true, "swim"},
        {"Swumbo", 5, true, false, true, false, "swumbo"},
    };
    for (const auto& c : cases) {
        CInstance* s = Skimmable(kX, kY, 0, 10);
        // The rider's origin is 5 px above the line and the remembered exit lies on it, so the
        // rows differ only in the sideways distance, 5 or 60 px.
        CInstance* p = Player(kX, kLine - 5);
        std::string got;
        On(p, [&] {
            R::hspd = 1;
            R::vspd = c.rising ? -3 : 3;
            R::is_swole = c.swole;
            // The water entered is named through pool_type, as on_enter_swim is not passed it.
            R::pool_type = Ref(s);
            R::skim_ok = c.skim_ok;
            R::skim_ex = kX + c.exit_dx;
            R::skim_ey = kLine;
            // The ground pound is known by the state held before the entry, so it must be set
            // before the call that replaces it.
            R::state = c.pound ? Value(game::actor_state_ground_pound) : Value(game::actor_state_normal);
            if (c.swole) game::on_enter_swim(true);
            else game::on_enter_swim();
            const Value st = R::state;
            // The state becomes a word so that a failure reads plainly; "other" matches no row, so
            // an unexpected state fails.
            got = st == Value(game::actor_state_grind_torv) ? "skim"
                  : st == Value(game::actor_state_swim)     ? "swim"
                  : st == Value(game::swumbo_state_swim)    ? "swumbo"
                                                            : "other";
            if (got == "skim") {
                EXPECT_EQ(Value(R::torv_rail), Ref(s)) << c.what;
            }
            // The entry uses up the remembered exit whether it ends in a skim or a swim, so one
            // exit cannot serve a second entry.
            EXPECT_FALSE(Value(R::skim_ok).Truth()) << c.what;
        });
        EXPECT_EQ(got, c.state) << c.what;
        ClearAll();
    }
}

} // namespace ride
} // namespace skim_test
