// The camera zones against zones_model.py, frame by frame for 300 frames a
// run: the camera, the dead-zone margins after the manager's step, and each
// zone's weight or state. The player's box is the 16 x 16 solid's, centred.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/core/camera_zones/ZonesGame.h"

namespace camera_zones_test {

namespace {

constexpr int kSteps = 300;

// Field k (from 0) of every frame's line, as a number.
std::vector<double> Column(const std::vector<std::string>& lines, size_t k)
{
    std::vector<double> out;
    for (const std::string& l : lines) {
        std::istringstream in(l);
        std::string w;
        for (size_t i = 0; i <= k && in >> w; ++i) {
        }
        out.push_back(w == "-" ? -1 : std::stod(w));
    }
    return out;
}

// The margins' columns: left right top bottom.
std::string MarginsAt(const std::vector<std::string>& lines, size_t step)
{
    std::string out;
    for (size_t k = 2; k < 6; ++k) out += (k > 2 ? " " : "") + std::to_string(static_cast<int>(Column(lines, k)[step - 1]));
    return out;
}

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
    path.Wait(30).Move(50, 2, 0);   // the box meets the zone on the 47th frame
    path.Wait(40);                  // weight 1 on the 40th frame inside
    path.Move(10, 3, 0).Move(10, -3, 0).Move(10, 3.5, 0).Move(5, -4, 0);  // fast, inside
    path.Pause(4).Wait(8);          // a hit-stop while held
    path.Move(30, 3, 0).Wait(26);   // out, the weight falls over 25 frames
    path.Move(30, -3, 0).Wait(26);  // back in
    path.Death(1).Wait(8);          // dying inside counts as outside
    path.Death(3).Wait(6);          // respawning inside: every reset gives 1
    path.Death(0).Wait(10);
    const std::vector<Step> steps = path.Until(kSteps);
    std::vector<std::string> model;
    const std::vector<std::string> game = Play(zones, steps, &model);
    ExpectSame(game, model);
    // The weights themselves, from the game's own lines.
    const std::vector<double> w = Column(game, 6);
    size_t in = 0;
    while (in < w.size() && w[in] <= 0) ++in;
    ASSERT_LT(in + 40, w.size());
    EXPECT_NEAR(w[in + 19], 0.5, 1e-9) << "frame 20 inside";
    EXPECT_LT(w[in + 38], 1);
    EXPECT_EQ(w[in + 39], 1) << "frame 40 inside";
    size_t out = in + 40;
    while (out < w.size() && w[out] >= 1) ++out;
    ASSERT_LT(out + 25, w.size());
    EXPECT_GT(w[out + 23], 0);
    EXPECT_EQ(w[out + 24], 0) << "frame 25 out";
    for (size_t i = 0; i < steps.size(); ++i) {
        // The zone sees the life state the frame before set.
        if (i > 0 && steps[i - 1].death == 3) EXPECT_EQ(w[i], 1) << "respawning inside, step " << i + 1;
    }
    EXPECT_EQ(w.back(), 1);
    // Held at full weight while moving fast inside: on the view centred on
    // the zone's box (400-464 by 240-288), to within the 1 pixel the
    // two-pixel dead zone leaves.
    EXPECT_NEAR(Column(game, 0)[154], 432 - 128, 1.5);
    EXPECT_NEAR(Column(game, 1)[154], 264 - 72, 1.5);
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
    path.Move(32, -5, 0).Wait(41);        // into the zone the trigger switches off: full
    path.Press(true).Wait(1).Press(false);
    path.Wait(26);                        // it fades out and stays off
    path.Move(32, 5, 0).Wait(15);         // back in the armed zone
    path.Move(32, 5, 0).Wait(25);         // into the zone that goes off when left
    path.Move(6, 4, 0).Wait(4).Move(6, -4, 0).Wait(10);  // out and back before it is 0
    path.Move(12, 4, 0).Wait(30);         // out for good
    std::vector<std::string> model;
    const std::vector<std::string> game = Play(zones, path.Until(kSteps), &model);
    ExpectSame(game, model);
    const std::vector<double> arming = Column(game, 6), switched = Column(game, 7), leaving = Column(game, 8);
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(arming[i], 0) << "not armed yet, step " << i + 1;
    EXPECT_EQ(switched.back(), 0) << "switched off for good";
    EXPECT_EQ(leaving.back(), 0);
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
    path.Wait(15).Wait(15, 0, 3.5).Wait(15, 0, 3.6).Wait(10, 0, -2);
    path.Move(50, 4, 0);             // to the leftward look, running right
    path.Wait(20).Wait(10, 2, 0).Wait(10, -2, 0);
    path.Move(50, 4, 0);             // to the overlapping pair
    path.Wait(15).Wait(15, -2, 0).Wait(15, -2, -1).Wait(10, 0, 1);
    path.Move(40, 5, 0).Wait(10);    // to the sideways look with vertical offsets
    std::vector<std::string> model;
    const std::vector<std::string> game = Play(zones, path.Until(kSteps), &model);
    ExpectSame(game, model);
    // Each zone sees the speeds of the frame before.
    EXPECT_EQ(MarginsAt(game, 15), "16 16 -16 56") << "the upward look at rest";
    EXPECT_EQ(MarginsAt(game, 30), "16 16 -16 56") << "holds at 3.5";
    EXPECT_EQ(MarginsAt(game, 45), "16 16 0 24") << "lets go at 3.6";
    EXPECT_EQ(MarginsAt(game, 125), "-64 112 0 24") << "the leftward look with its offset, standing";
    EXPECT_EQ(MarginsAt(game, 135), "16 16 0 24") << "not while running right";
    EXPECT_EQ(MarginsAt(game, 210), "48 0 0 24") << "the first of the pair made acts";
    EXPECT_EQ(MarginsAt(game, 225), "16 16 40 -24") << "its test fails: the second acts";
    EXPECT_EQ(MarginsAt(game, 240), "16 16 0 24") << "neither while rising to the left";
    EXPECT_EQ(MarginsAt(game, 250), "48 0 0 24") << "the first again while falling";
    EXPECT_EQ(MarginsAt(game, 300), "0 48 -8 32") << "the sideways look's vertical offsets";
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
    path.Op("push").Wait(12).Op("pop").Wait(10);  // another state over the framing zone
    path.Death(1).Wait(8).Death(0).Wait(8);       // a dying player is outside
    path.Spawn(true).Wait(8).Spawn(false).Wait(8);
    path.Move(30, 3, 0).Wait(25);      // into the overlap: the second is locked out
    path.Move(10, 3, 0).Wait(40);      // into the second only: the first returns and holds
    path.Move(30, 3, 0).Wait(25);      // out of both: the second lets go, the first goes on
    path.Move(14, 8, 0);               // on to the blended zone
    std::vector<std::string> model;
    std::vector<Step> steps = path.Until(kSteps - 10);
    // The player's x 8 pixels inside the blended zone's left edge.
    for (int i = 0; i < 10; ++i) steps.push_back(Step(620 + 8, 260));
    const std::vector<std::string> game = Play(zones, steps, &model);
    ExpectSame(game, model);
    // The hand-over, from the game's own lines: the second zone locked out
    // while the first frames, then framing over the first's held return.
    const std::vector<double> st1 = Column(game, 6), t1 = Column(game, 7), st2 = Column(game, 8);
    bool locked_out = false, held = false, first_after = false;
    for (size_t i = 0; i < game.size(); ++i) {
        if (steps[i].x >= 380 - 8 && steps[i].x < 396 + 8 && st1[i] == 1 && st2[i] == 0) locked_out = true;
        if (st1[i] == 2 && t1[i] == 0 && st2[i] == 1) held = true;
        if (held && st2[i] == 0 && st1[i] == 2 && t1[i] > 0) first_after = true;
    }
    EXPECT_TRUE(locked_out);
    EXPECT_TRUE(held);
    EXPECT_TRUE(first_after) << "the first finishes its return after the second let go";
    EXPECT_NEAR(Column(game, 10).back(), 0.25, 1e-9) << "blend 32, 8 pixels in";
}

} // namespace

} // namespace camera_zones_test
