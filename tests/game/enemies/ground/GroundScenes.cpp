// The scenes more than one test reads: the snake's run for its model and
// the count of a dash's two phases.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/game/enemies/ground/GroundGame.h"

namespace ground_test {

using namespace kit;
using namespace game::enemies::ground;

// Reads the model's inputs from the running game before the first frame, then records one line a
// frame. If either instance is missing, lines stays empty, which the calling test asserts against.
GroundGame::SnakeRun GroundGame::RunSnakeScene(int frames)
{
    SnakeRun run;
    const double floor_left = CamX(), floor_top = CamY() + 200;
    constexpr int kTiles = 30;
    MakeFloor(floor_left, floor_top, kTiles);
    const double sx = CamX() + 100, sy = floor_top - 8;
    CInstance* snake = Place(game::obj_snake, sx, sy);
    CInstance* player = MakePlayer(CamX() + 40, floor_top - 16);
    if (snake == nullptr || player == nullptr) return run;
    double tile = 0, off = 0, pl = 0, pt = 0, pr = 0, pb = 0;
    EXPECT_EQ(RunOn(snake, [&] {
                  tile = game::TileToDist(1).Real();
                  off = Value(orig_off).Real();
              }),
              "");
    EXPECT_EQ(RunOn(player, [&] {
                  pl = Value(bbox_left).Real();
                  pt = Value(bbox_top).Real();
                  pr = Value(bbox_right).Real();
                  pb = Value(bbox_bottom).Real();
              }),
              "");
    // The test hands these to the model in this order. With 30 tiles of 16 the floor's right edge
    // is 480 past its left; the player's box is given once, as it was before the first frame.
    run.model_args = {sx, sy, tile, off, floor_left, floor_left + 16 * kTiles, pl, pt, pr, pb,
                      static_cast<double>(frames)};
    for (int frame = 0; frame < frames; ++frame) {
        // A stopped game leaves fewer lines than frames, which shows when the count is compared
        // with the model's.
        if (!RunFrames(1)) break;
        char line[160] = {};
        EXPECT_EQ(RunOn(snake, [&] {
                      const Value s = state;
                      const char* name = s == Value(game::enemy_state_patrol) ? "patrol"
                                         : s == Value(enemy_dash_charge_up) ? "charge"
                                         : s == Value(enemy_dash)           ? "dash"
                                                                            : "other";
                      const Value sprite = sprite_index;
                      const char* look = sprite == Value(game::spr_snake_idle)   ? "idle"
                                         : sprite == Value(game::spr_snake_walk) ? "walk"
                                                                                 : "other";
                      // The test compares these lines as text, so field order, spaces and the four
                      // decimals must match what the model prints.
                      std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.4f %s %s %.4f", Value(x).Real(),
                                    Value(y).Real(), Value(hspd).Real(), Value(vspd).Real(), look, name,
                                    Value(dash_dist).Real());
                  }),
                  "");
        run.lines.push_back(line);
    }
    EXPECT_EQ(RunOn(snake, [&] { run.hitbox_after = game::hitbox_exists().Truth(); }), "");
    return run;
}

// Tells the two phases apart by comparing dash_dist from one frame to the next. A dash that
// max_frames cuts off gives the counts so far; no dash gives zeros.
GroundGame::DashPhases GroundGame::MeasureDash(CInstance* enemy, int max_frames)
{
    DashPhases phases;
    bool dashing = false, done = false;
    double last_dist = 0;
    for (int frame = 0; frame < max_frames && !done; ++frame) {
        if (!RunFrames(1)) break;
        EXPECT_EQ(RunOn(enemy, [&] {
                      const double dist = Value(dash_dist).Real();
                      if (dashing) {
                          // A dash frame: the distance grew, or the speed eased.
                          if (dist > last_dist) {
                              ++phases.full;
                          } else {
                              ++phases.slow;
                          }
                      }
                      // The state is read after the count, so the frame that enters the dash is
                      // not counted and the one that leaves it is. Distances 0, 4, 8, 8, with the
                      // dash entered on the first and left on the last, give full 2 and slow 1.
                      const bool now = Value(state) == Value(enemy_dash);
                      if (dashing && !now) done = true;
                      dashing = now;
                      last_dist = dist;
                  }),
                  "");
    }
    return phases;
}

} // namespace ground_test
