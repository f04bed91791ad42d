// The pigeon general: waiting for the player, the climb, the choice between
// a coop and an egg, the flight to a perch and its pulses, the lift-off,
// the orders it passes on and its facing. Coops here are plain stand-ins
// (solid squares with a coop's variables): the general only reads and
// writes those variables. Its adoption of real coops is in the large
// enemies' numbers table and the chain of command.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/enemies/pigeon/PigeonGame.h"

namespace pigeon_test {

namespace {

using namespace kit;
using namespace game::enemies::pigeon;

const kit::Script& Facing = game::anon_40_10_40_qvl_Object_obj_pigeonnier_general_Create_0;

} // namespace

TEST_F(PigeonTest, ItWaitsForThePlayerClimbsAndTurnsToThePlayer)
{
    // The seven-tile circle against the player's box (16 wide about its x):
    // a pixel short of touching it, and a pixel into it.
    struct Case {
        double gap;
        bool wakes;
    };
    for (const Case c : {Case{1, false}, Case{-1, true}}) {
        SCOPED_TRACE(c.gap);
        CInstance* g = General(Sx, Sy);
        ASSERT_NE(g, nullptr);
        CInstance* p = Player(Sx + 7 * tile_ + 8 + c.gap, Sy);
        Call(g);
        EXPECT_EQ(StateIs(g, roost_liftoff_state), c.wakes);
        EXPECT_EQ(Num(g, y), Sy) << "it does not move while it waits";
        On(Manager(), [&] { instance_destroy(Id(g)); instance_destroy(Id(p)); });
    }

    // The first climb: half a pixel a frame to four tiles above its start,
    // then a choice in the frame after.
    CInstance* g = General(Sx, Sy);
    ASSERT_NE(g, nullptr);
    CInstance* p = Player(Sx - 30, Sy);
    Call(g);
    ASSERT_TRUE(StateIs(g, roost_liftoff_state));
    const int climb = static_cast<int>(4 * tile_ / 0.5);
    for (int i = 1; i <= climb; ++i) {
        Call(g);
        EXPECT_EQ(Num(g, y), Sy - 0.5 * i) << "frame " << i;
        EXPECT_EQ(StateIs(g, pick_action_state), i == climb) << "frame " << i;
    }
    EXPECT_EQ(Num(g, x), Sx);
    EXPECT_EQ(Num(g, sprite_index), game::spr_pigeonnier_general_fly.index);
    EXPECT_NEAR(Num(g, ispeed), 0.7, 1e-12);

    // Facing: 1 right of the player, -1 left of it, 0 right above it; and
    // left as it was when there is no player to face.
    struct Face {
        double player_dx;
        double xscale;
    };
    for (const Face f : {Face{-30, 1}, Face{30, -1}, Face{0, 0}}) {
        On(p, [&] { x = Num(g, x) + f.player_dx; });
        On(g, [] { Facing(); });
        EXPECT_EQ(Num(g, xscale), f.xscale) << f.player_dx;
    }
    On(g, [] { xscale = -1; });
    On(Manager(), [&] { instance_destroy(Id(p)); });
    On(g, [] { Facing(); });
    EXPECT_EQ(Num(g, xscale), -1);
}

TEST_F(PigeonTest, ItChoosesACoopInNeedOrLaysAnEgg)
{
    struct Case {
        const char* name;
        std::vector<bool> reloading;
        bool roosts;
    };
    const std::vector<Case> cases = {
        {"no coop at all", {}, false},
        {"no coop needs its reload", {false, false, false}, false},
        {"every coop needs its reload", {true, true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CInstance*> coops;
        for (size_t i = 0; i < c.reloading.size(); ++i) {
            coops.push_back(CoopStandIn(Sx + 40.0 * static_cast<double>(i), Sy, c.reloading[i]));
        }
        CInstance* g = General(Sx, Sy - 100, coops);
        ASSERT_NE(g, nullptr);
        for (int trial = 0; trial < 12; ++trial) {
            On(g, [] {
                x = xstart + 3;
                y = ystart - 5;
                roost_at = noone;
                state = pick_action_state;
                state();
            });
            if (c.roosts) {
                ASSERT_TRUE(StateIs(g, roost_at_pigeonnier_state));
                // The first of the freshly shuffled roosts.
                bool first = false;
                On(g, [&] { first = Value(roost_at) == Value(roosts)[0]; });
                EXPECT_TRUE(first);
            } else {
                ASSERT_TRUE(StateIs(g, make_egg_state));
                EXPECT_EQ(Num(g, egg_lay_x), Sx + 3);
                EXPECT_EQ(Num(g, egg_lay_y), Sy - 105);
            }
        }
        On(Manager(), [&] { instance_destroy(Id(g)); });
        for (CInstance* s : coops) On(Manager(), [&] { instance_destroy(Id(s)); });
    }
}

TEST_F(PigeonTest, ItPerchesPulsesAnEighthOfAChargeAndLiftsOffOnceTheCoopHasReloaded)
{
    CInstance* coop = CoopStandIn(Sx + 30, Sy, true);
    CInstance* g = General(Sx, Sy - 100, {coop});
    ASSERT_NE(g, nullptr);
    On(g, [&] {
        roost_at = Id(coop);
        state = roost_at_pigeonnier_state;
    });
    // The perch: 12 pixels below the top of the coop's 16-pixel square,
    // reached at 1.5 pixels a frame on each axis on its own.
    const double px = Sx + 30, py = Sy - 8 + 12;
    double gx = Sx, gy = Sy - 100;
    int frames = 0;
    while ((gx != px || gy != py) && frames < 200) {
        Call(g);
        ++frames;
        gx = std::abs(px - gx) <= 1.5 ? px : gx + std::copysign(1.5, px - gx);
        gy = std::abs(py - gy) <= 1.5 ? py : gy + std::copysign(1.5, py - gy);
        ASSERT_EQ(Num(g, x), gx) << "frame " << frames;
        ASSERT_EQ(Num(g, y), gy) << "frame " << frames;
        if (gx != px || gy != py) {
            EXPECT_EQ(Num(g, sprite_index), game::spr_pigeonnier_general_fly.index);
            EXPECT_EQ(Num(coop, charge_percent), 0);
        }
    }
    EXPECT_EQ(frames, 70);
    EXPECT_EQ(Num(g, target_y_pos), Sy);
    EXPECT_EQ(Num(g, sprite_index), game::spr_pigeonnier_general_perch.index);
    EXPECT_EQ(Num(coop, charge_percent), 0.125) << "the first pulse in the frame it arrives";

    // Perched through the game's frames: each pulse, wide then tall, adds an
    // eighth, and the next starts once the last has played out.
    LookAt(px, py);
    std::vector<int> pulses;
    double charge = Num(coop, charge_percent);
    for (int f = 1; f <= 90; ++f) {
        ASSERT_TRUE(Frames(1));
        const double now = Num(coop, charge_percent);
        if (now != charge) {
            EXPECT_NEAR(now - charge, 0.125, 1e-12) << "frame " << f;
            pulses.push_back(f);
            charge = now;
        }
    }
    ASSERT_GE(pulses.size(), 3u);
    for (size_t i = 1; i < pulses.size(); ++i) {
        const int period = pulses[i] - pulses[i - 1];
        EXPECT_GE(period, 20);
        EXPECT_LE(period, 22);
        EXPECT_EQ(period, pulses[1] - pulses[0]) << "a steady pulse";
    }

    // The coop has its charge: the general lifts off from the perch and
    // climbs to 4 tiles above the coop's y.
    On(coop, [] { needs_reload = false; });
    Call(g);
    EXPECT_TRUE(StateIs(g, roost_liftoff_state));
    EXPECT_EQ(Ref(g, roost_at), nullptr);
    int climb = 0;
    while (StateIs(g, roost_liftoff_state) && climb < 300) {
        Call(g);
        ++climb;
    }
    EXPECT_EQ(Num(g, y), Sy - 4 * tile_);
    EXPECT_EQ(climb, static_cast<int>((py - (Sy - 4 * tile_)) / 0.5));
}

TEST_F(PigeonTest, ACoopThatReloadsOnItsWayStopsTheFlightWhereTheGeneralIs)
{
    CInstance* coop = CoopStandIn(Sx + 30, Sy, true);
    CInstance* g = General(Sx, Sy - 100, {coop});
    ASSERT_NE(g, nullptr);
    On(g, [&] {
        roost_at = Id(coop);
        state = roost_at_pigeonnier_state;
    });
    Call(g, 10);
    On(coop, [] { needs_reload = false; });
    Call(g);
    EXPECT_TRUE(StateIs(g, roost_liftoff_state));
    EXPECT_EQ(Num(g, y), Sy - 100 + 15);
    EXPECT_EQ(Num(coop, charge_percent), 0);
    // A coop destroyed on the way ends the flight the same way.
    CInstance* gone = CoopStandIn(Sx - 30, Sy, true);
    On(g, [&] {
        roost_at = Id(gone);
        state = roost_at_pigeonnier_state;
    });
    On(Manager(), [&] { instance_destroy(Id(gone)); });
    Call(g);
    EXPECT_TRUE(StateIs(g, roost_liftoff_state));
}

TEST_F(PigeonTest, OrdersReachOnlyTheLoadedCoops)
{
    CInstance* a = CoopStandIn(Sx, Sy, false);
    CInstance* b = CoopStandIn(Sx + 40, Sy, true);
    CInstance* c = CoopStandIn(Sx + 80, Sy, false);
    CInstance* p = Player(Sx, Sy - 60);
    CInstance* g = General(Sx, Sy - 100, {a, b, c});
    ASSERT_NE(g, nullptr);
    On(g, [] { fire_at_point(123, 456); });
    On(g, [&] { fire_at_target(Id(p)); });
    for (CInstance* loaded : {a, c}) {
        EXPECT_EQ(Num(loaded, target_x), 123);
        EXPECT_EQ(Num(loaded, target_y), 456);
        EXPECT_TRUE(Names(Get(loaded, target), p));
    }
    EXPECT_EQ(Num(b, target_x), Sx + 40);
    EXPECT_EQ(Num(b, target_y), Sy);
    EXPECT_EQ(Ref(b, target), nullptr) << "a coop awaiting its reload takes no order";
}

} // namespace pigeon_test
