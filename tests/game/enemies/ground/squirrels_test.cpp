// The squirrels beyond the table of their numbers: the plain squirrel's
// patrol set-up, the ground squirrel's values from a room's settings and
// from negative coordinates, and the standing squirrel that never moves and
// turns round on its own timer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/ground/GroundGame.h"

namespace ground_test {

namespace {

using namespace kit;
using namespace game::enemies::ground;

// The position hash as the squirrel's design gives it: the remainder keeps
// the dividend's sign.
double Hash(double px, double py)
{
    return std::fmod(7 * px + 13 * py, 97);
}

TEST_F(GroundGame, TheSquirrelsTakeTheirBoundsPauseAndPhaseFromTheRoomAndTheirPlace)
{
    CInstance* plain = Place(game::obj_squirrel, 50, 40);
    EXPECT_TRUE(Holds(plain, state, Value(game::enemy_state_patrol)));
    EXPECT_EQ(Get(plain, wlkspd), 1);
    EXPECT_EQ(Get(plain, tar_left), 150);
    EXPECT_EQ(Get(plain, tar_right), 50);
    EXPECT_EQ(Get(plain, game::core::update::wait), 100);
    EXPECT_EQ(Get(plain, vspd), 0);
    RemoveAll();

    struct Case {
        const char* name;
        double px, py, wait_time, walk_dist;
        double wait_base, timr_start, left_from_start;
    };
    const Case cases[] = {
        {"the room's pause", 10, 20, 30, -1, 30, std::fmod(Hash(10, 20), 30), 76},
        {"a pause of 0", 10, 20, 0, -1, 0, 0, 76},
        {"a walking distance", 10, 20, -1, 40, 99, 39, -40},
        // h = -39: the pause comes out short, the phase negative and the
        // bound moved right.
        {"negative coordinates", -10, -20, -1, -1, 21, -18, 124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* q = Place(game::obj_squirrel_ground, c.px, c.py, {{&wait_time, c.wait_time}, {&walk_dist, c.walk_dist}});
        EXPECT_EQ(Get(q, wait_base), c.wait_base);
        EXPECT_EQ(Get(q, timr_start), c.timr_start);
        EXPECT_EQ(Get(q, tar_left) - Get(q, tar_start), c.left_from_start);
        EXPECT_TRUE(Holds(q, state, Value(game::enemy_state_patrol)));
        RemoveAll();
    }
}

TEST_F(GroundGame, AStandingSquirrelNeverMovesAndTurnsRoundOnItsOwnTimer)
{
    struct Case {
        double px, py, wait_time;
    };
    // Pauses of 5 and 0 frames; the phase from the place.
    const Case cases[] = {{CamX() + 40, CamY() + 40, 5}, {CamX() + 90, CamY() + 40, 0}, {CamX() + 140, CamY() + 50, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wait_time));
        CInstance* q = Place(game::obj_squirrel_ground, c.px, c.py, {{&wait_time, c.wait_time}, {&walk_dist, 0}});
        ASSERT_TRUE(InState(q, stand_flip));
        const double start = std::fmod(Hash(c.px, c.py), std::max(c.wait_time, 1.0));
        std::vector<int> turns;
        double facing = Get(q, xscale);
        for (int frame = 1; frame <= 20; ++frame) {
            ASSERT_TRUE(RunFrames(1));
            const double now = Get(q, xscale);
            if (now != facing) turns.push_back(frame);
            facing = now;
            ASSERT_EQ(Get(q, x), c.px);
            ASSERT_EQ(Get(q, hspd), 0);
        }
        ASSERT_FALSE(turns.empty());
        EXPECT_EQ(turns[0], c.wait_time - start + 1);
        for (size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] - turns[i - 1], c.wait_time + 1);
        RemoveAll();
    }
}

} // namespace

} // namespace ground_test
