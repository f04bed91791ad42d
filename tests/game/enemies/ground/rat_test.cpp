// The surface-crawling rat through whole frames: a mirrored placement moves
// exactly as the half turn with a flip it stands for, and at the room's
// edge the engine's boundary event turns it on its surface; a respawn then
// brings back the placed orientation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/enemies/ground/GroundGame.h"

namespace ground_test {

namespace {

using namespace kit;
using namespace game::enemies::ground;

Var image_angle_{"image_angle"}, direction_{"direction"};

double Heading(double degrees)
{
    const double h = std::fmod(degrees, 360);
    return h < 0 ? h + 360 : h;
}

struct Pose {
    double x, y, direction;
};

TEST_F(GroundGame, AMirroredRatMovesExactlyAsTheHalfTurnWithAFlip)
{
    // One floor; each placement walks it alone from the same spot, far
    // enough to pass the floor's left corner and go round it.
    const double top = CamY() + 60, rx = CamX() + 120;
    constexpr int kFrames = 70;
    auto walk = [&](double xs, double angle, double ys) {
        std::vector<Pose> poses;
        MakeFloor(CamX() + 32, top, 10);
        CInstance* rat = Place(game::obj_rat, rx, top - 8, {{&image_xscale, xs}, {&image_angle_, angle}, {&image_yscale, ys}});
        EXPECT_NE(rat, nullptr);
        if (rat == nullptr) return poses;
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (!RunFrames(1)) break;
            poses.push_back({Get(rat, x), Get(rat, y), Heading(Get(rat, direction_))});
        }
        RemoveAll();
        return poses;
    };
    const std::vector<Pose> mirrored = walk(-1, 0, 1), turned = walk(1, 180, -1);
    ASSERT_EQ(mirrored.size(), size_t(kFrames));
    ASSERT_EQ(turned.size(), size_t(kFrames));
    bool cornered = false;
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(mirrored[i].x, turned[i].x) << "frame " << i + 1;
        ASSERT_EQ(mirrored[i].y, turned[i].y) << "frame " << i + 1;
        ASSERT_EQ(mirrored[i].direction, turned[i].direction) << "frame " << i + 1;
        cornered = cornered || mirrored[i].direction != 180;
    }
    EXPECT_TRUE(cornered);
}

TEST_F(GroundGame, AtTheRoomsEdgeTheRatTurnsOnItsSurfaceAndARespawnRestoresItsPlacement)
{
    // A floor that runs on past the room's left edge; the rat walks left
    // along its top.
    const double top = CamY() + 80;
    MakeFloor(-64, top, 12);
    CInstance* rat = Place(game::obj_rat, 40, top - 8, {{&image_xscale, 1}, {&image_angle_, 180}, {&image_yscale, -1}});
    ASSERT_NE(rat, nullptr);
    const double surface_y = Get(rat, y);
    double least_x = 1e9;
    bool turned = false;
    for (int frame = 1; frame <= 60 && !turned; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        least_x = std::min(least_x, Get(rat, x));
        turned = Heading(Get(rat, direction_)) == 0;
        // Still on the floor's top: the turn keeps it on its surface.
        ASSERT_EQ(Get(rat, y), surface_y) << "frame " << frame;
    }
    ASSERT_TRUE(turned);
    EXPECT_GT(least_x, -8);
    EXPECT_EQ(Get(rat, image_yscale), 1);
    // It walks off to the right on the same surface.
    const double at_turn = Get(rat, x);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_NEAR(Get(rat, x), at_turn + 15, 1e-4);
    EXPECT_EQ(Get(rat, y), surface_y);

    // A respawn: the placement's orientation, not the turned one.
    On(rat, [] { ini(); });
    EXPECT_EQ(Heading(Get(rat, direction_)), 180);
    EXPECT_EQ(Heading(Get(rat, image_angle_)), 180);
    EXPECT_EQ(Get(rat, image_yscale), -1);
}

} // namespace

} // namespace ground_test
