// The solid-hugging crawl on the sample game: a crawler lapping a stepped
// block (two outer corners on the step, four on the block, two inner ones
// where they meet), frame by frame against a python3 model of the crawl;
// and a mask whose bottom lies on the origin.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"
#include "tests/game/enemies/core/EnemyGame.h"

namespace enemy_test {

namespace {

using namespace kit;
using namespace game::enemies;

Var bbox_left_v{"bbox_left"}, bbox_top_v{"bbox_top"}, bbox_right_v{"bbox_right"}, bbox_bottom_v{"bbox_bottom"};
Builtin sprite_get_yoffset_b{"sprite_get_yoffset"};

class HugTest : public EnemyGame {
protected:
    // A ground block: one solid stretched to w x h about (cx, cy); its box
    // as the engine has it.
    std::string Block(double cx, double cy, double w, double h)
    {
        CInstance* s = Make(game::obj_solid, cx, cy);
        EXPECT_NE(s, nullptr);
        std::string box;
        On(s, [&] {
            image_xscale = w / 16;
            image_yscale = h / 16;
            char text[96];
            std::snprintf(text, sizeof text, "[%g,%g,%g,%g]", Value(bbox_left_v).Real(), Value(bbox_top_v).Real(),
                          Value(bbox_right_v).Real(), Value(bbox_bottom_v).Real());
            box = text;
        });
        return box;
    }

    CInstance* Crawler(double px, double py, const kit::SpriteAsset& sprite, double speed)
    {
        CInstance* e = MakeEnemy(px, py, sprite);
        if (e == nullptr) return nullptr;
        On(e, [&] {
            wlkspd = speed;
            direction = 0;
            state = game::enemy_move_and_hug_solid;
        });
        return e;
    }
};

// The frames of a crawl as the model prints them: x y direction.
std::string ModelRun(double speed, int frames, const std::string& block, const std::string& step)
{
    char head[160];
    std::snprintf(head, sizeof head, "{\"x\":90,\"y\":40,\"direction\":0,\"wlkspd\":%g,\"frames\":%d,", speed,
                  frames);
    const std::string spec = std::string(head) +
                             "\"mask\":{\"bbox_left\":0,\"bbox_top\":0,\"bbox_right\":15,\"bbox_bottom\":15,"
                             "\"xoffset\":8,\"yoffset\":8},\"solids\":[" +
                             block + "," + step + "]}";
    std::string model = config_test::RunPython({TestFile("hug_model.py"), spec});
    while (!model.empty() && (model.back() == '\n' || model.back() == '\r')) model.pop_back();
    return model;
}

TEST_F(HugTest, CrawlersLapASteppedBlockTurningAtEachCornerAsTheModelDoes)
{
    // The block spans x 80..176, y 48..80; the step on it x 104..136, y 32..48.
    const std::string block = Block(128, 64, 96, 32), step = Block(120, 40, 32, 16);
    ASSERT_EQ(block, "[80,48,176,80]");
    ASSERT_EQ(step, "[104,32,136,48]");
    // Two crawlers from the same place: at 2 a frame their steps meet the
    // corners on whole pixels; at 3 the walls are met part-way into a step.
    const double speeds[] = {2, 3};
    CInstance* rats[] = {Crawler(90, 40, game::spr_solid, speeds[0]), Crawler(90, 40, game::spr_solid, speeds[1])};
    ASSERT_TRUE(rats[0] != nullptr && rats[1] != nullptr);

    const int frames = 140;
    std::ostringstream seen[2];
    std::vector<double> directions;
    for (int f = 1; f <= frames; ++f) {
        ASSERT_TRUE(RunFrames(1));
        for (int r = 0; r < 2; ++r) {
            double px = 0, py = 0, pd = 0, gap = 0;
            On(rats[r], [&] {
                px = Value(x).Real();
                py = Value(y).Real();
                pd = Value(direction).Real();
                gap = distance_to_object(game::obj_solid).Real();
            });
            char text[96];
            std::snprintf(text, sizeof text, "%.4f %.4f %.4f", px, py, pd);
            seen[r] << (f > 1 ? "\n" : "") << text;
            if (r == 0) {
                directions.push_back(pd);
                EXPECT_LT(gap, 0.001) << "frame " << f;
            }
        }
    }
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(seen[r].str(), ModelRun(speeds[r], frames, block, step)) << "speed " << speeds[r];
    }

    // Every turn is a quarter. From its first turn until it is back there,
    // a lap, the first crawler takes the two inner corners (turning
    // anticlockwise) and the six outer ones, in contact all the way.
    std::vector<std::string> states;
    std::istringstream lines(seen[0].str());
    for (std::string l; std::getline(lines, l);) states.push_back(l);
    size_t first = 1;
    while (first < directions.size() && directions[first] == directions[first - 1]) ++first;
    size_t back = first + 1;
    while (back < states.size() && states[back] != states[first]) ++back;
    ASSERT_LT(back, states.size()) << "no lap within " << frames << " frames";
    int inner = 0, outer = 0;
    for (size_t i = first + 1; i <= back; ++i) {
        const double turn = std::fmod(directions[i] - directions[i - 1] + 360, 360);
        if (turn == 90) ++inner;
        if (turn == 270) ++outer;
        EXPECT_TRUE(turn == 0 || turn == 90 || turn == 270) << "frame " << i + 1;
    }
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 6);
}

TEST_F(HugTest, AMaskWhoseBottomIsTheOriginStillProbesTheGroundBeneath)
{
    // The lives icon's origin sits on its mask's bottom row.
    double bottom = 0, yoffset = -1;
    On(Manager(), [&] {
        bottom = sprite_get_bbox_bottom(game::tumbo_lives).Real();
        yoffset = sprite_get_yoffset_b(game::tumbo_lives).Real();
    });
    ASSERT_EQ(bottom, yoffset);
    // At the end of a ledge (x 40..136, top 60), its feet just above it:
    // the probe behind still finds the ledge, so it turns down round the
    // edge rather than walking off into the air.
    MakeFloor(40, 60, 6);
    CInstance* rat = Crawler(136, 59, game::tumbo_lives, 2);
    ASSERT_NE(rat, nullptr);
    ASSERT_EQ(RunOn(rat, [&] { game::enemy_move_and_hug_solid(); }), "");
    EXPECT_EQ(Get(rat, direction), 270);
    EXPECT_GT(Get(rat, y), 59);
}

} // namespace

} // namespace enemy_test
