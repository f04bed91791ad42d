// One table of the numbers the ground patrollers' timings come to: the
// skunk's first stink cloud, the phases of the snake's and the swordfish's
// dashes from the tile width and the sprite, and the ground squirrel's
// pause, timer phase and left bound from where it stands.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/ground/GroundGame.h"

namespace ground_test {

namespace {

using namespace kit;
using namespace game::enemies::ground;


struct Row {
    std::string what;
    double expected, measured;
};

TEST_F(GroundGame, TheTimingsComeToTheirNumbers)
{
    std::vector<Row> rows;
    double tile = 0;
    On(Manager(), [&] { tile = game::TileToDist(1).Real(); });
    ASSERT_GT(tile, 0);

    // The skunk notices the player on one frame and runs from the next;
    // its first cloud comes on its sixth running frame (in view: a skunk
    // outside the camera makes none).
    {
        const double floor_top = CamY() + 120;
        MakeFloor(CamX() + 16, floor_top, 20);
        CInstance* skunk = Place(game::obj_skunk, CamX() + 120, floor_top - 8);
        MakePlayer(CamX() + 60, floor_top - 16);
        int noticed = -1, cloud = -1;
        for (int frame = 1; frame <= 20 && cloud < 0; ++frame) {
            ASSERT_TRUE(RunFrames(1));
            double clouds = 0;
            On(Manager(), [&] { clouds = instance_number_of(game::obj_dust_stinky).Real(); });
            bool running = false;
            On(skunk, [&] { running = Value(state) == Value(run_state); });
            if (noticed < 0 && running) noticed = frame;
            if (clouds > 0) cloud = frame;
        }
        rows.push_back({"skunk: running frames to its first cloud", 6, double(cloud - noticed)});
        RemoveAll();
    }

    // The dashes: full speed for the nominal distance, then the slow-down.
    struct Dasher {
        const char* name;
        kit::ObjectAsset object;
        kit::SpriteAsset idle;
        double tiles, speed, slow;
        double player; // where the player stands from the enemy, inside its watch
    };
    const Dasher dashers[] = {
        {"snake", game::obj_snake, game::spr_snake_idle, 14, 1.2, 4, -60},
        {"swordfish", game::obj_swordfish, game::spr_swordfish_idle, 8, 4, 15, 60},
    };
    for (const Dasher& d : dashers) {
        const double floor_top = CamY() + 200, ex = CamX() + 120;
        MakeFloor(CamX(), floor_top, 30);
        CInstance* enemy = Place(d.object, ex, floor_top - 8);
        double off = 0;
        On(Manager(), [&] {
            off = sprite_get_width(d.idle).Real() - sprite_get_xoffset(d.idle).Real();
        });
        // Seen, the player leaves, so that the dash runs its course unhit.
        CInstance* player = MakePlayer(ex + d.player, floor_top - 16);
        const int32_t player_id = IdOf(player);
        ASSERT_TRUE(RunFrames(1));
        ASSERT_TRUE(InState(enemy, enemy_dash_charge_up)) << d.name;
        On(Manager(), [&] { instance_destroy(instance_ref(player_id)); });
        const DashPhases p = MeasureDash(enemy, 400);
        rows.push_back({std::string(d.name) + ": full-speed frames", std::ceil((d.tiles * tile + off) / d.speed),
                        double(p.full)});
        rows.push_back({std::string(d.name) + ": slow-down frames", d.slow, double(p.slow)});
        RemoveAll();
    }

    // The ground squirrel from its position, with the room's defaults.
    struct Squirrel {
        double px, py, wait_base, timr_start, left_from_start;
    };
    const Squirrel squirrels[] = {
        {0, 0, 60, 0, 100},
        {10, 20, 99, 39, 76},
        {96, 32, 81, 21, 92},
        {48, 160, 88, 0, 100},
    };
    for (const Squirrel& s : squirrels) {
        CInstance* q = Place(game::obj_squirrel_ground, s.px, s.py);
        const std::string at = "squirrel at (" + std::to_string(int(s.px)) + ", " + std::to_string(int(s.py)) + "): ";
        rows.push_back({at + "wait_base", s.wait_base, Get(q, wait_base)});
        rows.push_back({at + "timr_start", s.timr_start, Get(q, timr_start)});
        rows.push_back({at + "tar_left - tar_start", s.left_from_start, Get(q, tar_left) - Get(q, tar_start)});
        rows.push_back({at + "wait after ini", s.wait_base, Get(q, game::core::update::wait)});
        rows.push_back({at + "timr after ini", s.timr_start, Get(q, timr)});
        RemoveAll();
    }

    for (const Row& r : rows) EXPECT_NEAR(r.measured, r.expected, 1e-9) << r.what;
}

} // namespace

} // namespace ground_test
