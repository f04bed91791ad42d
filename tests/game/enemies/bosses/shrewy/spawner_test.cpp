// The boulder spawner: its range (144 pixels, not above it), its period
// (the first boulder on the 60th frame in range), its cap on live boulders,
// its stillness when culled, and a period of no length.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/bosses/shrewy/ShrewyGame.h"

namespace shrewy_test {
namespace {

using namespace kit;
using namespace game::enemies::bosses::shrewy;

class ShrewySpawner : public ShrewyGame {
protected:
    // A spawner in the view's middle and a player at (dx, dy) from it; the
    // frames until its first boulder (0: none within the frames).
    int FirstBoulderAfter(double dx, double dy, int frames, const Vars& before = {})
    {
        const double sx = ViewX() + ViewW() / 2, sy = ViewY() + 60;
        CInstance* player = Player(sx + dx, sy + dy);
        Set(player, pause_frames, 10000);
        Place(game::obj_boulder_spawner, sx, sy, before);
        for (int f = 1; f <= frames; ++f) {
            RunFrames(1);
            if (Count(game::obj_boss_shrewy_boulder) > 0) return f;
        }
        return 0;
    }
};

TEST_F(ShrewySpawner, RangeAndPeriod)
{
    struct Case {
        const char* name;
        double dx, dy;
        bool makes;
    };
    const double along = 144 / std::sqrt(2.0);
    for (const Case c : {Case{"at 144 pixels, level", 144, 0, true}, Case{"at 144 pixels, below", along, along, true},
                         Case{"at 144.01 pixels", 144.01, 0, false}, Case{"a pixel above", 10, -1, false}}) {
        SCOPED_TRACE(c.name);
        const int f = FirstBoulderAfter(c.dx, c.dy, 70);
        if (c.makes) {
            EXPECT_EQ(f, 60);
        } else {
            EXPECT_EQ(f, 0);
        }
        Clear();
    }
}

// One boulder alive at most: the next comes on the first period's end after
// it broke, not on the frame it broke.
TEST_F(ShrewySpawner, CapOnLiveBoulders)
{
    ASSERT_EQ(FirstBoulderAfter(0, 20, 70), 60);
    RunFrames(60);
    EXPECT_EQ(Count(game::obj_boss_shrewy_boulder), 1) << "the cap holds through a period's end";
    OnManager([] { instance_destroy(game::obj_boss_shrewy_boulder); });
    int f = 0;
    for (; f < 80 && Count(game::obj_boss_shrewy_boulder) == 0; ++f) RunFrames(1);
    EXPECT_GT(f, 1);
    EXPECT_LE(f, 60);
}

// Culled (outside the view and its margins, in a level) it stands still.
TEST_F(ShrewySpawner, CulledSpawnerStandsStill)
{
    // The camera held on the stage, as the arena's is.
    OnManager([&] {
        game::core::manager::in_level = true;
        LookatStart();
    });
    const double sx = ViewX() - 4000, sy = ViewY() + 60;
    CInstance* player = Player(sx, sy + 10);
    Set(player, pause_frames, 10000);
    CInstance* spawner = Place(game::obj_boulder_spawner, sx, sy);
    for (int f = 0; f < 70; ++f) {
        // The title room is no level: the manager says so again each frame.
        Set(Manager(), game::core::manager::in_level, true);
        RunFrames(1);
        ASSERT_TRUE(Flag(spawner, skip_update));
    }
    EXPECT_EQ(Count(game::obj_boss_shrewy_boulder), 0);
    double ticks = -1;
    EXPECT_EQ(RunOn(spawner, [&] { ticks = Value(Value(game::enemies::bosses::shrewy::clock)[current_val]).Real(); }), "");
    EXPECT_EQ(ticks, 0);
    OnManager([&] {
        game::core::manager::in_level = false;
        PopCameraState();
    });
}

// A period of no length is a boulder each frame it may make one, not a
// division by zero.
TEST_F(ShrewySpawner, PeriodOfNoLength)
{
    EXPECT_EQ(FirstBoulderAfter(0, 20, 5, {{&period_seconds, 0}, {&max_boulders_alive, 3}}), 1);
    RunFrames(4);
    EXPECT_EQ(Count(game::obj_boss_shrewy_boulder), 3);
}

} // namespace
} // namespace shrewy_test
