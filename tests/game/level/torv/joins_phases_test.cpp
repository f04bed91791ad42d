// Joins and phases: which sides of a surface lie against pool bodies (and
// so do not warble), and the phase pairs that run the wave on from one
// surface into the next where they meet end to end.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/game/level/torv/TorvGame.h"

namespace torv_test {
namespace joins_phases {

using namespace kit;
namespace T = game::level::torv;

constexpr double kPi = std::numbers::pi;
constexpr double kX = 100, kY = -6000;

Builtin instance_destroy{"instance_destroy"};

class TorvJoinsTest : public TorvGame {
protected:
    double Join(CInstance* s)
    {
        double m = -1;
        On(s, [&] { m = game::water_torv_join().Real(); });
        return m;
    }
    double Flags(CInstance* s)
    {
        double m = -1;
        On(s, [&] { m = game::water_torv_flags().Real(); });
        return m;
    }
    // Pool bodies against the sides of a 32 by 16 surface at (kX, kY):
    // each reaches gap pixels short of its side.
    void PoolAbove(double gap, double w = 40) { Pool(kX, kY - 8 - gap - 10, w, 20); }
    void PoolBelow(double gap) { Pool(kX, kY + 8 + gap + 10, 40, 20); }
    void PoolLeft(double gap) { Pool(kX - 16 - gap - 10, kY, 20, 24); }
    void PoolRight(double gap) { Pool(kX + 16 + gap + 10, kY, 20, 24); }
};

TEST_F(TorvJoinsTest, ASideIsJoinedOnlyWhenAllThreeProbesJustOutsideItMeetAPool)
{
    CInstance* s = Surface(kX, kY, 0, 4, 2);
    EXPECT_EQ(Join(s), 0);
    PoolAbove(1);
    EXPECT_EQ(Join(s), 1);
    PoolBelow(0);
    PoolLeft(0.5);
    PoolRight(1);
    EXPECT_EQ(Join(s), 15);
    Clear();

    s = Surface(kX, kY, 0, 4, 2);
    PoolAbove(3);      // a gap of more than 2 px
    PoolBelow(0);
    EXPECT_EQ(Join(s), 2);
    Clear();

    // A narrow pool meets the middle probe only, not those by the corners.
    s = Surface(kX, kY, 0, 4, 2);
    PoolAbove(0, 10);
    EXPECT_EQ(Join(s), 0);
}

TEST_F(TorvJoinsTest, ANeighbouringTorvSurfaceCountsAsAPoolAndTheSurfaceItselfNever)
{
    CInstance* s = Surface(kX, kY, 0, 4, 2);
    Surface(kX + 32, kY, 0, 4, 2);
    EXPECT_EQ(Join(s), 8);
    // A twin over the surface itself does not reach 2 px beyond it.
    Surface(kX, kY, 0, 4, 2);
    EXPECT_EQ(Join(s), 8);
}

TEST_F(TorvJoinsTest, ABendIsProbedOnItsStraightFrame)
{
    // A pool under the straight frame's bottom, far from where the pieces
    // run along the arc.
    CInstance* s = Surface(kX, kY, 0, 10, 2, {{&T::sweep, 90}, {&T::radius, 64}});
    Pool(kX, kY + 18, 90, 20);
    EXPECT_EQ(Join(s), 2);
}

TEST_F(TorvJoinsTest, TheWarbleMaskDropsTheJoinedSidesAndKeepsTheJoinsOfItsFirstCall)
{
    CInstance* s = Surface(kX, kY, 0, 4, 2);
    CInstance* pool = Place(game::obj_water, kX, kY + 18, {{&T::image_xscale, 5}, {&T::image_yscale, 2.5}});
    On(pool, [] { T::mask_index = T::water_torv_mask; });
    EXPECT_EQ(Flags(s), 13);
    EXPECT_EQ(Get(s, T::wd_join), 2);
    // The pool goes; the surface keeps the mask it had.
    On(Manager(), [&] { instance_destroy(Ref(pool)); });
    EXPECT_EQ(Flags(s), 13);
    CInstance* quiet = Surface(kX, kY - 100, 0, 4, 2, {{&T::warble_top, false}});
    EXPECT_EQ(Flags(quiet), 14);
}

class TorvPhasesTest : public TorvGame {
protected:
    std::vector<double> Phase(CInstance* s)
    {
        std::vector<double> p;
        On(s, [&] { p = Reals(game::water_torv_phase()); });
        return p;
    }
    std::vector<double> Pair(CInstance* s)
    {
        std::vector<double> p;
        On(s, [&] { p = Reals(T::wd_ph); });
        return p;
    }
    // The seed a surface gets on its own: its top-start corner's coordinate
    // along its heading.
    double Seed(CInstance* s)
    {
        double ph = 0;
        On(Manager(), [&] {
            const Value w = Ref(s);
            const std::vector<double> c =
                Reals(game::water_torv_world(w, -T::HalfLength(w), -T::HalfThickness(w)));
            const double a = w[T::image_angle].get().Real() * kPi / 180;
            ph = c[0] * std::cos(a) - c[1] * std::sin(a);
        });
        return ph;
    }
    double Along(CInstance* s, double qx, double qy, bool deep)
    {
        double d = 0;
        On(Manager(), [&] { d = game::water_torv_along(Ref(s), qx, qy, deep).Real(); });
        return d;
    }
};

void ExpectPair(const std::vector<double>& got, double top, double bottom, const char* what)
{
    ASSERT_EQ(got.size(), 2u) << what;
    EXPECT_NEAR(got[0], top, 1e-6) << what;
    EXPECT_NEAR(got[1], bottom, 1e-6) << what;
}

TEST_F(TorvPhasesTest, SurfacesEndToEndRunTheirPhasesOnEitherWay)
{
    CInstance* a = Surface(100, kY, 0, 4, 2);
    ExpectPair(Phase(a), 84, 84, "alone");
    Clear();

    a = Surface(100, kY, 0, 4, 2);
    CInstance* b = Surface(132, kY, 0, 4, 2);
    ExpectPair(Phase(a), 84, 84, "the seed");
    ExpectPair(Pair(b), 116, 116, "the same way");
    Clear();

    a = Surface(100, kY, 0, 4, 2);
    b = Surface(132, kY, 180, 4, 2);
    ExpectPair(Phase(b), -148, -148, "reversed");
    ExpectPair(Pair(a), 84, 84, "the seed");
}

TEST_F(TorvPhasesTest, ABendPassesNoPhaseOnAndTheLimitsThemselvesAreBends)
{
    // Each second surface covers the first's far outside point (118, kY)
    // with its start end, or its far end when it runs back, and the first
    // covers the second's. Whichever the room seeds, the other takes its
    // phases on from it, unless they meet at a bend.
    const struct {
        double angle;
        bool passes;
    } cases[] = {{29, true}, {30, false}, {90, false}, {150, false}, {151, true}};
    for (const auto& c : cases) {
        const double a = c.angle * kPi / 180;
        const double toward = c.angle > 90 ? -1 : 1;
        CInstance* first = Surface(100, kY, 0, 4, 2);
        CInstance* second =
            Surface(118 + toward * 15 * std::cos(a), kY - toward * 15 * std::sin(a), c.angle, 4, 2);
        Phase(first);
        int seeded = 0;
        for (CInstance* s : {first, second}) {
            const std::vector<double> got = Pair(s);
            ASSERT_EQ(got.size(), 2u);
            if (std::abs(got[0] - Seed(s)) < 1e-6 && std::abs(got[1] - Seed(s)) < 1e-6) ++seeded;
        }
        EXPECT_EQ(seeded, c.passes ? 1 : 2) << "angle " << c.angle;
        Clear();
    }
}

TEST_F(TorvPhasesTest, ACurvedSurfaceStandsForItsPiecesAndRunsItsArcsPhaseOn)
{
    // A straight surface going on upwards from a quarter bend's far end.
    CInstance* bend = Surface(kX, kY, 0, 10, 2, {{&T::sweep, 90}, {&T::radius, 64}});
    CInstance* up = Surface(kX + 32, kY - 72 - 16, 90, 4, 2);
    const std::vector<double> b = Phase(bend), u = Pair(up);
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_NEAR(u[0] - b[0], kPi / 2 * 76.5, 1e-6);
    EXPECT_NEAR(u[1] - b[1], kPi / 2 * 68, 1e-6);
    // A piece of the bend answers [0, 0] and keeps no pair of its own.
    CInstance* piece = nullptr;
    On(bend, [&] { piece = InstanceById(Value(T::wd_first).Int()); });
    ExpectPair(Phase(piece), 0, 0, "a piece");
    bool has = true;
    On(piece, [&] { has = T::variable_instance_exists(T::id, "wd_ph"_s).Truth(); });
    EXPECT_FALSE(has);
}

TEST_F(TorvPhasesTest, TheRoomsPairsAreWorkedOutOnceUntilASurfaceWithoutOneAsks)
{
    CInstance* a = Surface(100, kY, 0, 4, 2);
    CInstance* b = Surface(100, kY - 200, 45, 4, 2);
    CInstance* c = Surface(100, kY - 400, -30, 4, 2);
    Phase(a);
    ExpectPair(Pair(b), Seed(b), Seed(b), "b");
    ExpectPair(Pair(c), Seed(c), Seed(c), "c");
    On(b, [] { T::wd_ph = ConstArray(7, 7); });
    Phase(c);
    ExpectPair(Pair(b), 7, 7, "b after c asked");
    // A surface made later has no pair: its request runs the room again.
    CInstance* d = Surface(100, kY - 600, 10, 4, 2);
    ExpectPair(Phase(d), Seed(d), Seed(d), "d");
    ExpectPair(Pair(b), Seed(b), Seed(b), "b again");
}

TEST_F(TorvPhasesTest, APoolBodyHoldsItsOwnSeed)
{
    CInstance* pool = Place(game::obj_water, 100, kY, {{&T::image_xscale, 4}, {&T::image_yscale, 2}});
    ExpectPair(Phase(pool), 84, 84, "a pool");
    On(pool, [] { T::x = 500; });
    ExpectPair(Phase(pool), 84, 84, "a pool moved");
}

} // namespace joins_phases
} // namespace torv_test
