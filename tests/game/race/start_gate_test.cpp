// The start line and the gates: their lines stretched towards the nearest
// solid, the start and the claim by overlap or by the line alone, the tear
// and claim counters, the post's facing, the bus's signals and the reset.

#include <gtest/gtest.h>

#include "tests/game/race/RaceGame.h"

namespace race_test {
namespace {

using namespace kit;
using namespace game::race;

Var Update_v{"Update"}, GetSignalStatus_v{"GetSignalStatus"};

class RaceStartGate : public RaceGame {
protected:
    bool SignalOn(CInstance* gate, const char* name)
    {
        bool on = false;
        OnManager([] { static_get(game::Signals)[Update_v](); });
        EXPECT_EQ(RunOn(gate, [&] { on = Value(Value(SignalBus)[GetSignalStatus_v](Value::String(name))).Truth(); }),
                  "");
        return on;
    }
};

// The start area is 32 x 48 from its top-left corner: at (1000, 300) its
// box's centre is (1016, 324) and its half height 24.
TEST_F(RaceStartGate, StartLineReachesTheFloorBelowAndStartsWhenThePlayerTouchesIt)
{
    // A floor whose top is at y 382, 58 pixels below the centre: the
    // probes every 4 pixels find it at 60, so the lower end stops at 56.
    MakeSolid(1016, 390, 4, 1);
    CInstance* start = Place(game::obj_race_start, 1000, 300);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(Get(start, gx1).IsUndefined());
    Call(start, tick);
    EXPECT_DOUBLE_EQ(Num(start, gx1), 1016);
    EXPECT_NEAR(Num(start, gy1), 324 - 24, 1e-9) << "no ceiling within reach: the half height";
    EXPECT_NEAR(Num(start, gy2), 324 + 56, 1e-9);
    EXPECT_FALSE(Get(start, go).Truth()) << "no player yet";

    // A player below the area, on the stretched part of the line only.
    CInstance* p = MakePlayer(1016, 365);
    Call(start, tick);
    EXPECT_TRUE(Get(start, go).Truth());
    EXPECT_EQ(Num(start, snap), 1);
    Call(start, tick, 18);
    EXPECT_EQ(Num(start, snap), 19);
    Call(start, tick, 5);
    EXPECT_EQ(Num(start, snap), 20) << "the tear holds on its last frame";

    // A reset re-arms the line and keeps the segment; the player still on
    // the line starts the race again in the same frame's tick.
    Call(start, reset);
    EXPECT_FALSE(Get(start, go).Truth());
    EXPECT_EQ(Num(start, snap), 0);
    EXPECT_NEAR(Num(start, gy2), 324 + 56, 1e-9);
    Call(start, tick);
    EXPECT_TRUE(Get(start, go).Truth());
    EXPECT_EQ(Num(start, snap), 1);

    // Paused: nothing moves.
    SetPaused(true);
    Call(start, tick, 3);
    EXPECT_EQ(Num(start, snap), 1);
    SetPaused(false);
    Remove({p});
}

TEST_F(RaceStartGate, StartLineTurnedAQuarterRunsLeftFirstAndAPlayerInsideStartsAtOnce)
{
    CInstance* start = Place(game::obj_race_start, 1000, 300, {{&image_angle_v, 90}});
    Call(start, tick);
    const double cx = (Num(start, bbox_left_v) + Num(start, bbox_right_v)) / 2;
    EXPECT_LT(Num(start, gx1), cx) << "the first end lies left of the centre";
    EXPECT_NEAR(Num(start, gy1), Num(start, gy2), 1e-9) << "a horizontal segment";
    EXPECT_FALSE(Get(start, go).Truth());

    CInstance* p = MakePlayer(cx, (Num(start, bbox_top_v) + Num(start, bbox_bottom_v)) / 2);
    Call(start, tick);
    EXPECT_TRUE(Get(start, go).Truth()) << "standing still inside the area";
    Remove({p});
}

// The gate is 16 x 64 about its centre: at (1000, 300) the box's centre is
// (1000, 300) and half the height 32.
TEST_F(RaceStartGate, GateLineEndsShortOfTheFloorAndAtTheHalfHeightAbove)
{
    MakeSolid(1000, 358, 4, 1); // top at 350, 50 below the centre
    CInstance* gate = Place(game::obj_race_gate, 1000, 300);
    Call(gate, tick);
    const double cy = (Num(gate, bbox_top_v) + Num(gate, bbox_bottom_v)) / 2;
    EXPECT_NEAR(Num(gate, gy2) - cy, 48, 1e-9);
    EXPECT_NEAR(cy - Num(gate, gy1), 32, 1e-9);
    EXPECT_NEAR(Num(gate, gx1), Num(gate, gx2), 1e-9);
}

TEST_F(RaceStartGate, GateTurnedAQuarterHasAHorizontalLine)
{
    CInstance* gate = Place(game::obj_race_gate, 1000, 300, {{&image_angle_v, 90}});
    Call(gate, tick);
    const double cx = (Num(gate, bbox_left_v) + Num(gate, bbox_right_v)) / 2;
    EXPECT_NEAR(cx - Num(gate, gx1), 32, 1e-9);
    EXPECT_NEAR(Num(gate, gx2) - cx, 32, 1e-9);
    EXPECT_NEAR(Num(gate, gy1), Num(gate, gy2), 1e-9);
}

TEST_F(RaceStartGate, GateClaimedByThePlayerOnItsLineCountsUpAndFreesOnReset)
{
    MakeSolid(1000, 358, 4, 1);
    CInstance* gate = Place(game::obj_race_gate, 1000, 300);
    Call(gate, tick);
    EXPECT_FALSE(SignalOn(gate, "pressed"));
    // Below the gate's own mask (bottom 332), on the line that reaches 348.
    CInstance* p = MakePlayer(1000, 345);
    Call(gate, tick);
    EXPECT_EQ(Get(gate, first), Tumbo());
    EXPECT_EQ(Num(gate, snap), 1);
    EXPECT_TRUE(SignalOn(gate, "pressed"));
    EXPECT_TRUE(SignalOn(gate, "tumbo_first"));
    EXPECT_FALSE(SignalOn(gate, "shadow_first"));
    Call(gate, tick, 19);
    EXPECT_EQ(Num(gate, snap), 20);
    Call(gate, tick, 3);
    EXPECT_EQ(Num(gate, snap), 20);

    // A second claim changes nothing.
    Set(gate, flip, 1);
    OnManager([&] { Value(integer(gate->m_ID))[pass](Shadow()); });
    EXPECT_EQ(Get(gate, first), Tumbo());
    EXPECT_EQ(Num(gate, snap), 20);

    const double line_end = Num(gate, gy2);
    Set(gate, swapped, true);
    Call(gate, reset);
    EXPECT_EQ(Get(gate, first), ""_s);
    EXPECT_FALSE(Get(gate, swapped).Truth());
    EXPECT_EQ(Num(gate, snap), 0);
    EXPECT_EQ(Num(gate, flip), 1);
    EXPECT_EQ(Num(gate, gy2), line_end);
    EXPECT_FALSE(SignalOn(gate, "pressed"));
    EXPECT_FALSE(SignalOn(gate, "tumbo_first"));
    Remove({p});
}

TEST_F(RaceStartGate, GateTakenByTheRivalFirstStaysTheRivals)
{
    CInstance* gate = Place(game::obj_race_gate, 1000, 300);
    OnManager([&] { Value(integer(gate->m_ID))[pass](Shadow()); });
    EXPECT_EQ(Num(gate, flip), 1) << "no rival instance: the claim keeps flip 1";
    EXPECT_TRUE(SignalOn(gate, "shadow_first"));
    CInstance* p = MakePlayer(1000, 300);
    Call(gate, tick);
    EXPECT_EQ(Get(gate, first), Shadow());
    EXPECT_EQ(Num(gate, snap), 2);
    Remove({p});
}

TEST_F(RaceStartGate, GatePostFacesAwayFromTheClaimersSide)
{
    // The centre column of the gate at (1000, 300) is x 1000.
    const struct {
        double px;
        double flip;
    } cases[] = {{1005, -1}, {1000.01, -1}, {1000, 1}, {995, 1}};
    for (const auto& c : cases) {
        CInstance* gate = Place(game::obj_race_gate, 1000, 300);
        CInstance* p = MakePlayer(c.px, 200);
        OnManager([&] { Value(integer(gate->m_ID))[pass](Tumbo()); });
        EXPECT_EQ(Num(gate, flip), c.flip) << "player at x " << c.px;
        Remove({gate, p});
    }
}

TEST_F(RaceStartGate, GateStandsStillWhilePaused)
{
    CInstance* gate = Place(game::obj_race_gate, 1000, 300);
    OnManager([&] { Value(integer(gate->m_ID))[pass](Tumbo()); });
    SetPaused(true);
    Call(gate, tick, 4);
    EXPECT_EQ(Num(gate, snap), 1);
    EXPECT_TRUE(Get(gate, gx1).IsUndefined()) << "the line waits for the first update that runs";
    SetPaused(false);
}

} // namespace
} // namespace race_test
