// The seagull against its python3 model (seagull_model.py) frame by frame:
// the scan rectangle below and ahead, the tipping wind-up, the 45-degree
// dive to the player's height, the lunge and the flapping climb back, on
// position, speeds, frame, sprite and state, facing right over far ground
// and mirrored over near ground; and the scans that must not fire.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/enemies/sea/SeaGame.h"

namespace sea_test {

namespace {

using namespace kit;
using namespace game::enemies::sea;

Var gull_xscale{"image_xscale"}, gull_bbox_right{"bbox_right"};

class SeagullTest : public SeaGame {
protected:
    std::string StateName(CInstance* g)
    {
        for (const auto& [name, v] : std::vector<std::pair<std::string, const Var*>>{
                 {"fly", &fly_state}, {"pre_dive", &pre_dive_state}, {"dive", &dive_state},
                 {"lunge", &lunge_state}, {"return", &return_to_start_height}}) {
            if (StateIs(g, *v)) return name;
        }
        return "other";
    }
    std::string SpriteName(CInstance* g)
    {
        const double s = Get(g, sprite_index);
        if (s == game::spr_seagull_fly.index) return "fly";
        if (s == game::spr_seagull_dive.index) return "dive";
        if (s == game::spr_seagull_lunge.index) return "lunge";
        return "other";
    }
};

struct Flight {
    std::string what;
    double x, y, xscale, ground_top, player_x, player_y;
    int frames;
    // States the flight must pass through, so a case cannot agree by
    // never diving.
    bool dives;
};

TEST_F(SeagullTest, FlightAgreesWithTheModelFrameByFrame)
{
    const std::vector<Flight> flights = {
        {"facing right, ground five tiles down, the player ahead", 100, 100, 1, 180, 200, 160, 260, true},
        {"mirrored, ground a tile down, the player far to the left", 500, 100, -1, 128, 300, 140, 200, true},
        {"the player standing high above the ground line", 100, 100, 1, 180, 190, 140, 120, true},
        {"no ground within eight tiles", 100, 100, 1, 260, 150, 250, 60, false},
    };
    for (Flight c : flights) {
        SCOPED_TRACE(c.what);
        c.y += kSky;
        c.ground_top += kSky;
        c.player_y += kSky;
        Solid(0, c.ground_top, 60, 1);
        CInstance* p = Player(c.player_x, c.player_y);
        CInstance* g = Place(game::obj_seagull, c.x, c.y, {{&gull_xscale, c.xscale}});
        ASSERT_NE(g, nullptr);
        std::ostringstream box;
        box << ShownNumber(Get(p, bbox_left)) << "," << ShownNumber(Get(p, bbox_top)) << "," << ShownNumber(Get(p, gull_bbox_right)) << ","
            << ShownNumber(Get(p, bbox_bottom)) << "," << ShownNumber(Get(p, y));
        const std::vector<std::string> arguments = {"x=" + ShownNumber(c.x), "y=" + ShownNumber(c.y), "xscale=" + ShownNumber(c.xscale), "frames=" + std::to_string(c.frames),
             "ground=" + ShownNumber(c.ground_top), "box_bottom=" + ShownNumber(Get(g, bbox_bottom) - Get(g, y)),
             "player=" + box.str(), "tile=16", "fly_frames=4", "dive_frames=2", "lunge_frames=2",
             "speed=" + ShownNumber(Get(g, ispeed))};
        const std::vector<std::string> model = Model("seagull_model.py", arguments);
        std::string call;
        for (const std::string& a : arguments) call += a + " ";
        SCOPED_TRACE("seagull_model.py " + call);
        ASSERT_EQ(model.size(), static_cast<size_t>(c.frames));
        bool dived = false;
        for (int f = 0; f < c.frames; ++f) {
            ASSERT_TRUE(Frame());
            std::istringstream m(model[f]);
            std::string state, sprite;
            double mx, my, mvspd, mdive, mangle, mindex;
            m >> state >> mx >> my >> mvspd >> mdive >> mangle >> mindex >> sprite;
            SCOPED_TRACE("frame " + std::to_string(f + 1) + ": " + model[f]);
            ASSERT_EQ(StateName(g), state);
            ASSERT_EQ(SpriteName(g), sprite);
            ASSERT_NEAR(Get(g, x), mx, 1e-3);
            ASSERT_NEAR(Get(g, y), my, 1e-3);
            ASSERT_NEAR(Get(g, vspd), mvspd, 1e-6);
            ASSERT_NEAR(Get(g, dive_speed), mdive, 1e-6);
            ASSERT_NEAR(Get(g, iangle), mangle, 1e-6);
            ASSERT_NEAR(Get(g, iindex), mindex, 1e-6);
            dived = dived || state == "dive";
        }
        EXPECT_EQ(dived, c.dives);
        Clear();
    }
}

// Inside a solid the seagull keeps flying through it and does not scan,
// however plainly the player stands in its watch rectangle.
TEST_F(SeagullTest, InsideASolidItFliesOnWithoutScanning)
{
    Solid(0, kSky + 180, 60, 1);
    Solid(0, kSky + 60, 60, 5);
    Player(150, kSky + 160);
    CInstance* g = Place(game::obj_seagull, 100, kSky + 100);
    for (int f = 0; f < 30; ++f) ASSERT_TRUE(Frame());
    EXPECT_TRUE(StateIs(g, fly_state));
    EXPECT_DOUBLE_EQ(Get(g, x), 130);
    EXPECT_DOUBLE_EQ(Get(g, y), kSky + 100);
}

} // namespace

} // namespace sea_test
