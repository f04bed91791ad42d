// The camera zones' cases outside the model's runs: bad data (a trigger
// without a signal bus, a followed instance that is gone, a return without
// a camera follower, a direction outside 0-3), riding along with a followed
// instance, a one-frame slide, and a look-at state removed by other code.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/core/camera_zones/ZonesGame.h"
#include "tests/support/ConsoleCapture.h"

namespace camera_zones_cases_test {

namespace {

using namespace kit;
using camera_zones_test::Step;
using camera_zones_test::ZonesGame;

Var x{"x"}, y{"y"}, amt{"amt"}, st{"st"}, cs{"cs"}, variable_follow{"variable_follow"},
    trigger_inst{"trigger_inst"}, frame{"frame"},
    qv_cam_state_stack{"qv_cam_state_stack"}, fixed_pos{"fixed_pos"}, cam_deadzone_left{"cam_deadzone_left"},
    cam_deadzone_right{"cam_deadzone_right"}, cam_deadzone_top{"cam_deadzone_top"},
    cam_deadzone_bottom{"cam_deadzone_bottom"};
Builtin instance_destroy{"instance_destroy"}, array_length{"array_length"}, array_get_index{"array_get_index"},
    array_delete{"array_delete"};

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class ZonesCases : public ZonesGame {
protected:
    // n frames of the player standing at (px, py).
    void StandFor(double px, double py, int n)
    {
        for (int i = 0; i < n; ++i) Frame(Step(px, py));
    }
    double Of(CInstance* i, const Var& v)
    {
        double out = 0;
        EXPECT_EQ(RunOn(i, [&] { out = Value(v).Real(); }), "");
        return out;
    }
    std::string Margins()
    {
        std::string out;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      out = std::to_string(Value(cam_deadzone_left).Int()) + " " +
                            std::to_string(Value(cam_deadzone_right).Int()) + " " +
                            std::to_string(Value(cam_deadzone_top).Int()) + " " +
                            std::to_string(Value(cam_deadzone_bottom).Int());
                  }),
                  "");
        return out;
    }
};

// A trigger without a signal bus is no trigger: the arming zone takes the
// player at once, and the debug output says so once, not every frame.
TEST_F(ZonesCases, ATriggerWithoutASignalBusIsNoTriggerAndSaysSoOnce)
{
    ASSERT_NE(MakePlayer(432, 264), nullptr);
    CInstance* plain = PlaceObject(game::obj_shadow, -300, -300);
    ASSERT_NE(plain, nullptr);
    CInstance* zone = Place({"lock", 400, 240, 64, 48, {{"trigger_turns_on", 1}}});
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(RunOn(zone, [&] { trigger_inst = instance_ref(plain->m_ID); }), "");
    ConsoleCapture console;
    StandFor(432, 264, 41);
    EXPECT_DOUBLE_EQ(Of(zone, amt), 1) << "weight 1 on the 40th frame inside, as without a trigger";
    EXPECT_EQ(Count(console.Text(), "has no SignalBus"), 1u) << console.Text();
}

// A zone rides along with the instance it follows, one frame behind; once
// that instance is gone the zone stays where it was, follows nothing, and
// says so once. Both the shift zone and the look-at zone.
TEST_F(ZonesCases, AZoneRidesAlongWithItsInstanceAndStaysPutOnceItIsGone)
{
    ASSERT_NE(MakePlayer(100, 100), nullptr);
    CInstance* carrier = PlaceObject(game::obj_shadow, 500, 300);
    ASSERT_NE(carrier, nullptr);
    for (const char* kind : {"shift", "torv"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(RunOn(carrier, [&] { x = 500; }), "");
        CInstance* zone = Place({kind, 0, 0, 64, 32, {}});
        ASSERT_NE(zone, nullptr);
        ASSERT_EQ(RunOn(zone, [&] { variable_follow = instance_ref(carrier->m_ID); }), "");
        StandFor(100, 100, 1);
        EXPECT_DOUBLE_EQ(Of(zone, x), 500 - 32);
        EXPECT_DOUBLE_EQ(Of(zone, y), 300 - 16);
        ASSERT_EQ(RunOn(carrier, [&] { x = 540; }), "");
        StandFor(100, 100, 1);
        EXPECT_DOUBLE_EQ(Of(zone, x), 540 - 32);
    }
    ConsoleCapture console;
    ASSERT_EQ(RunOn(Manager(), [&] { instance_destroy(instance_ref(carrier->m_ID)); }), "");
    StandFor(100, 100, 3);
    EXPECT_EQ(Count(console.Text(), "the instance it follows is gone"), 2u) << console.Text();
}

// A look-at zone returning without a camera follower to ask for rates keeps
// its follow position, says so once, and still hands the camera back.
TEST_F(ZonesCases, AReturnWithoutACameraFollowerKeepsItsPlaceAndLetsGo)
{
    ASSERT_NE(MakePlayer(432, 264), nullptr);
    CInstance* zone = Place({"torv", 400, 240, 64, 48, {{"lock", 1}, {"lock_time", 0.25}}});
    ASSERT_NE(zone, nullptr);
    StandFor(432, 264, 20);
    ASSERT_DOUBLE_EQ(Of(zone, st), 1);
    ASSERT_EQ(RunOn(Manager(), [&] { instance_destroy(game::obj_tumbo_cam); }), "");
    ConsoleCapture console;
    StandFor(600, 264, 20);
    EXPECT_DOUBLE_EQ(Of(zone, st), 0) << "the return ran its 15 frames and let go";
    EXPECT_EQ(Count(console.Text(), "no camera follower"), 1u) << console.Text();
}

// A direction outside 0-3 matches no row: the zone says so when made and
// never shifts; as a look-at zone it frames with no offsets.
TEST_F(ZonesCases, ADirectionOutsideTheFourSaysSoAndNeverShifts)
{
    ASSERT_NE(MakePlayer(432, 264), nullptr);
    ConsoleCapture console;
    ASSERT_NE(Place({"shift", 400, 240, 64, 48, {{"view_direction", 7}}}), nullptr);
    CInstance* look = Place({"torv", 600, 240, 64, 48, {{"view_direction", 7}, {"lock", 1}}});
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(Count(console.Text(), "is none of 0-3"), 2u) << console.Text();
    StandFor(432, 264, 3);
    EXPECT_EQ(Margins(), "16 16 0 24");
    StandFor(632, 264, 3);
    EXPECT_DOUBLE_EQ(Of(look, st), 1);
}

// A slide with lock_time 0 takes one frame: the camera lands on the framed
// view on the frame the player enters.
TEST_F(ZonesCases, ALockTimeOfZeroSlidesInOneFrame)
{
    ASSERT_NE(MakePlayer(300, 264), nullptr);
    CInstance* zone = Place({"torv", 400, 240, 64, 48, {{"lock", 1}, {"lock_time", 0}}});
    ASSERT_NE(zone, nullptr);
    StandFor(300, 264, 5);
    StandFor(432, 264, 2);  // the zone sees the player on the second frame
    double fx = 0, fy = 0;
    ASSERT_EQ(RunOn(zone, [&] {
                  const Value view = frame();
                  fx = view[x].get().Real();
                  fy = view[y].get().Real();
              }),
              "");
    EXPECT_NEAR(Number(Manager(), "cam_x"), fx, 1e-9);
    EXPECT_NEAR(Number(Manager(), "cam_y"), fy, 1e-9);
}

// Other code removing a framing zone's camera state: the zone goes idle and
// leaves the look-at points alone.
TEST_F(ZonesCases, ALookAtStateRemovedElsewhereLeavesTheZoneIdleAndThePointsAlone)
{
    ASSERT_NE(MakePlayer(432, 264), nullptr);
    CInstance* zone = Place({"torv", 400, 240, 64, 48, {{"lock", 1}}});
    ASSERT_NE(zone, nullptr);
    StandFor(432, 264, 5);
    ASSERT_DOUBLE_EQ(Of(zone, st), 1);
    double points = 0;
    ASSERT_EQ(RunOn(zone, [&] {
                  const Value qv = game::QV;
                  const Value states = qv[qv_cam_state_stack];
                  array_delete(states, array_get_index(states, cs), 1);
                  points = array_length(qv[fixed_pos]).Real();
              }),
              "");
    // The player is out before the zone's next look.
    ASSERT_EQ(RunOn(Player(), [&] { x = 600; }), "");
    StandFor(600, 264, 1);
    EXPECT_DOUBLE_EQ(Of(zone, st), 0);
    double after = 0;
    ASSERT_EQ(RunOn(Manager(), [&] { after = array_length(Value(game::QV)[fixed_pos]).Real(); }), "");
    EXPECT_EQ(after, points);
}

} // namespace

} // namespace camera_zones_cases_test
