// The camera zones against zones_model.py, frame by frame for 300 frames a
// run: the camera, the dead-zone margins after the manager's step, and each
// zone's weight or state. The player's box is the 16 x 16 solid's, centred.

#include <gtest/gtest.h>

#include "tests/game/core/camera_zones/ZonesGame.h"

namespace camera_zones_test {

namespace {

constexpr int kSteps = 300;

using ZonesModelTest = ZonesGame;

// One lock zone with a shift zone over it: entering from idle (weight 0.5
// on frame 20, 1 on frame 40), moving fast inside (the view rests on the
// zone's view), a hit-stop inside (no look-ahead while it runs), leaving
// (0 on frame 25 out, the shift zone free to act then), coming back, dying
// inside (fading), and a respawn inside (back to 1 with every reset).
TEST_F(ZonesModelTest, ALockZoneFadesInHoldsTheViewFadesOutAndComesBackOnARespawn)
{
    ASSERT_NE(MakePlayer(300, 264), nullptr);
    const std::vector<Zone> zones = {
        {"lock", 400, 240, 64, 48, {}},
        {"shift", 380, 232, 112, 64, {{"view_direction", 1}}},
    };
    Path path(300, 264);
    path.Wait(30).Move(46, 2, 0);   // the box's right edge meets the zone on the last frame
    path.Wait(40);                  // weight 1 on the 40th frame inside
    path.Move(10, 3, 0).Move(10, -3, 0).Move(10, 3.5, 0).Move(5, -4, 0);
    path.Pause(4).Wait(8);          // a hit-stop while held
    path.Move(30, 3, 0).Wait(30);   // out, the weight falls over 25 frames
    path.Move(30, -3, 0).Wait(30);  // back in
    path.Death(1).Wait(8);          // dying inside counts as outside
    path.Death(3).Wait(6);          // respawning inside: every reset gives 1
    path.Death(0).Wait(10);
    std::vector<std::string> model;
    const std::vector<std::string> game = Play(zones, path.Until(kSteps), &model);
    ExpectSame(game, model);
}

// Lock zones with a trigger: one that the trigger arms (no weight until
// "pressed", weight at once inside after it), one that the trigger switches
// off while the player is inside (it fades out and stays off), and one that
// switches itself off once left (coming back before its weight is 0 keeps
// it on; leaving for good puts it off on the frame its weight is 0).
TEST_F(ZonesModelTest, TriggersArmAndSwitchOffLockZonesAndAZoneLeftForGoodGoesOff)
{
    ASSERT_NE(MakePlayer(432, 264), nullptr);
    const std::vector<Zone> zones = {
        {"lock", 400, 240, 64, 48, {{"trigger", 1}, {"trigger_turns_on", 1}}},
        {"lock", 240, 240, 64, 48, {{"trigger", 1}}},
        {"lock", 560, 240, 64, 48, {{"destroy_on_exit", 1}}},
    };
    Path path(432, 264);
    path.Wait(15);                        // in the arming zone, not armed
    path.Move(40, -4, 0).Wait(42);        // into the zone the trigger switches off: full
    path.Press(true).Wait(1).Press(false);
    path.Wait(28);                        // it fades out and stays off
    path.Move(40, 4, 0).Wait(20);         // back in the armed zone
    path.Move(40, 4, 0).Wait(30);         // into the zone that goes off when left
    path.Move(6, 4, 0).Wait(4).Move(6, -4, 0).Wait(10);  // out and back before it is 0
    path.Move(12, 4, 0).Wait(30);         // out for good
    std::vector<std::string> model;
    const std::vector<std::string> game = Play(zones, path.Until(kSteps), &model);
    ExpectSame(game, model);
}

// Shift zones: the upward look holding at a fall of 3.5 and letting go at
// 3.6; the leftward look with a 64 pixel offset acting while standing and
// not while running right; two overlapping zones where the first made acts
// and, when its test fails, the second; a downward look that lets go while
// the player rises; the vertical offsets of a sideways look.
TEST_F(ZonesModelTest, ShiftZonesShiftWhileTheirTestsHoldAndTheFirstToActClaimsTheFrame)
{
    ASSERT_NE(MakePlayer(140, 260), nullptr);
    const std::vector<Zone> zones = {
        {"shift", 100, 200, 96, 96, {{"view_direction", 3}}},
        {"shift", 300, 200, 96, 96, {{"view_direction", 0}, {"variable_x_offset", 64}}},
        {"shift", 500, 200, 96, 96, {{"view_direction", 2}}},
        {"shift", 500, 200, 96, 96, {{"view_direction", 1}}},
        {"shift", 700, 200, 96, 96, {{"view_direction", 0}, {"variable_up_offset", -8}, {"variable_down_offset", 8}}},
    };
    Path path(140, 260);
    path.Wait(20).Wait(20, 0, 3.5).Wait(20, 0, 3.6).Wait(10, 0, -2);
    path.Move(50, 4, 0);             // to the leftward look, running right
    path.Wait(25).Wait(10, 2, 0).Wait(10, -2, 0);
    path.Move(50, 4, 0);             // to the overlapping pair
    path.Wait(20).Wait(20, -2, 0).Wait(15, -2, -1).Wait(10, 0, 1);
    path.Move(50, 4, 0).Wait(30);    // to the sideways look with vertical offsets
    std::vector<std::string> model;
    const std::vector<std::string> game = Play(zones, path.Until(kSteps), &model);
    ExpectSame(game, model);
}

// Look-at zones: a slide of 1.5 s onto the framed view and back; a second
// look-at zone overlapping the first (locked out while the first frames,
// taking the camera over when the first returns, the first holding until
// it lets go); a camera state pushed over a framing zone (it holds at t 0
// and resumes from the camera at rest when the state is popped); a player
// who dies or spawns inside counting as outside; a blended zone with blend
// 32 giving a quarter of the shift 8 pixels inside its left edge.
TEST_F(ZonesModelTest, LookAtZonesSlideInAndOutAndHandTheCameraOverInTurn)
{
    ASSERT_NE(MakePlayer(250, 260), nullptr);
    const std::vector<Zone> zones = {
        {"torv", 300, 220, 96, 72, {{"lock", 1}, {"lock_time", 1.5}, {"view_direction", 2}, {"variable_down_offset", 24}}},
        {"torv", 380, 220, 96, 72, {{"lock", 1}, {"lock_time", 0.5}, {"view_direction", 0}}},
        {"torv", 620, 200, 96, 96, {{"blend", 32}, {"view_direction", 0}}},
    };
    Path path(250, 260);
    path.Wait(10).Move(20, 3, 0);      // into the first look-at zone
    path.Wait(30);
    path.Op("push").Wait(12).Op("pop").Wait(20);  // another state over the framing zone
    path.Move(15, 3, 0).Wait(25);      // into the overlap: the second is locked out
    path.Move(15, 3, 0).Wait(40);      // into the second only: the first returns, the second frames
    path.Move(20, -3, 0).Wait(50);     // back into the first
    path.Death(1).Wait(10).Death(0);   // a dying player is outside
    path.Spawn(true).Wait(10).Spawn(false).Wait(10);
    path.Move(30, 8, 0).Wait(5);       // out, on to the blended zone's edge
    std::vector<std::string> model;
    std::vector<Step> steps = path.Until(kSteps - 10);
    // The player's x 8 pixels inside the blended zone's left edge.
    for (int i = 0; i < 10; ++i) steps.push_back(Step(620 + 8, 260));
    const std::vector<std::string> game = Play(zones, steps, &model);
    ExpectSame(game, model);
}

} // namespace

} // namespace camera_zones_test
