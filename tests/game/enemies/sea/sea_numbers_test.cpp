// The sea and sky hunters' numbers in one table: the skeeto's 18-frame
// wind-up and its climb from 1 to 7 pixels a frame in 20 frames, the fish's
// 78.2-pixel leap in 23 frames with its turn from frame 20 and its pass of
// the take-off height on frame 47, and the shark trailing about 50 v behind
// a camera that scrolls at v pixels a frame.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/sea/SeaGame.h"

namespace sea_test {

namespace {

using namespace kit;
using namespace game::enemies::sea;

Builtin camera_set_view_pos{"camera_set_view_pos"};

class SeaNumbers : public SeaGame {
protected:
    // The skeeto's frames from its first sight of the player: the frame of
    // its first dash hitbox, and the frames it took from its last frame at
    // the braked speed to the full dash speed.
    void Skeeto(double* wind_up, double* to_full)
    {
        Player(150, kSky + 110);
        CInstance* s = Place(game::obj_moe_skeeto, 300, kSky + 100);
        ASSERT_NE(s, nullptr);
        int last_braked = -1, full = -1, first_hitbox = -1;
        for (int f = 1; f <= 60 && full < 0; ++f) {
            ASSERT_TRUE(Frame());
            bool boxed = false;
            On(s, [&] { boxed = instance_exists(my_hitbox).Truth(); });
            if (boxed && first_hitbox < 0) first_hitbox = f;
            const double h = Get(s, hspd);
            if (std::abs(h + 1) < 1e-9) last_braked = f;
            if (std::abs(h + 7) < 1e-9) full = f;
        }
        *wind_up = first_hitbox - 1;
        *to_full = full - last_braked;
    }

    // The fish's leap from its take-off, with nothing to touch: the height
    // and frame of its top, the first frame of its turn, the frame its turn
    // is complete and the frame it is back at its take-off height.
    void Fish(double* rise, double* top_frame, double* turn_from, double* turn_frames, double* back_down)
    {
        CInstance* fish = Place(game::obj_phwish, 200, kSky);
        ASSERT_NE(fish, nullptr);
        // The leap as the tremble ends it.
        On(fish, [&] {
            tell_x = x;
            x = tell_x;
            vspd = -7;
            sprite_index = game::spr_phwish_jump;
            state = state_jump;
        });
        const double y0 = Get(fish, y);
        double top = y0;
        int turned = -1, upside_down = -1, back = -1;
        for (int f = 1; f <= 60 && back < 0; ++f) {
            ASSERT_TRUE(Frame());
            const double fy = Get(fish, y), a = Get(fish, iangle);
            if (fy < top - 1e-9) {
                top = fy;
                *top_frame = f;
            }
            if (a != 0 && turned < 0) turned = f;
            if (std::abs(a + 180) < 1e-9 && upside_down < 0) upside_down = f;
            if (fy >= y0 && f > 1) back = f;
        }
        *rise = y0 - top;
        *turn_from = turned;
        *turn_frames = upside_down - turned + 1;
        *back_down = back;
    }

    // How far the shark trails the view's left edge after the camera has
    // scrolled right at v pixels a frame for long enough to settle.
    double SharkGap(double v)
    {
        CInstance* shark = Place(game::obj_shark, 0, 0);
        double gap = -1;
        On(shark, [&] {
            const Value cam = view_camera[Value(0)];
            for (int f = 1; f <= 600; ++f) {
                camera_set_view_pos(cam, v * f, 0);
                main_update();
            }
            gap = v * 600 - Value(x).Real();
            camera_set_view_pos(cam, 0, 0);
        });
        return gap;
    }
};

TEST_F(SeaNumbers, TheHuntersTimingsAndDistances)
{
    struct Row {
        std::string what;
        double expected, measured, tolerance;
    };
    std::vector<Row> rows;
    double wind_up = 0, to_full = 0;
    Skeeto(&wind_up, &to_full);
    rows.push_back({"skeeto wind-up frames before its first dash hitbox", 18, wind_up, 0});
    rows.push_back({"skeeto frames from -1 to -7", 20, to_full, 0});
    Clear();
    double rise = 0, top_frame = 0, turn_from = 0, turn_frames = 0, back_down = 0;
    Fish(&rise, &top_frame, &turn_from, &turn_frames, &back_down);
    Clear();
    rows.push_back({"fish leap height", 78.2, rise, 0.01});
    rows.push_back({"fish frame at the top", 23, top_frame, 0});
    rows.push_back({"fish first frame of the turn", 20, turn_from, 0});
    rows.push_back({"fish frames the turn takes", 18, turn_frames, 0});
    rows.push_back({"fish frame back at its take-off height", 47, back_down, 0});
    // The 0.02 ease settles where 2% of the gap makes up the frame's scroll.
    for (double v : {1.0, 3.0, 8.0}) {
        rows.push_back({"shark trail at v = " + Num(v), 50 * v, SharkGap(v), v * 1.01});
    }
    for (const Row& r : rows) EXPECT_NEAR(r.measured, r.expected, r.tolerance) << r.what;
}

} // namespace

} // namespace sea_test
