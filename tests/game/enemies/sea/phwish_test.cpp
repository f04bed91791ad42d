// The jumping fish against its python3 model (phwish_model.py) frame by
// frame in a pool of water: the tail beats once per swim loop, the tremble
// after the fourth, the leap with its turn-over and its two splashes, the
// fish that may not jump and the one that only rises from below; then
// what the model leaves out: a solid within a tile stopping the jump, and
// the stranded fish's flop and hop.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/enemies/sea/SeaGame.h"

namespace sea_test {

namespace {

using namespace kit;
using namespace game::enemies::sea;

Var fish_bbox_right{"bbox_right"};

class PhwishTest : public SeaGame {
protected:
    std::string StateName(CInstance* f)
    {
        if (StateIs(f, state_swim)) return "swim";
        if (StateIs(f, state_prejump)) return "prejump";
        if (StateIs(f, state_jump)) return "jump";
        return "other";
    }
    std::string SpriteName(CInstance* f)
    {
        const double s = Get(f, sprite_index);
        if (s == game::spr_phwish_swim.index) return "swim";
        if (s == game::spr_phwish_stranded.index) return "stranded";
        if (s == game::spr_phwish_jump.index) return "jump";
        return "other";
    }
    std::string Box(CInstance* c, double ox, double oy)
    {
        return ShownNumber(Get(c, bbox_left) - ox) + "," + ShownNumber(Get(c, bbox_top) - oy) + "," +
               ShownNumber(Get(c, fish_bbox_right) - ox) + "," + ShownNumber(Get(c, bbox_bottom) - oy);
    }
};

struct Swim {
    std::string what;
    double y;
    double pulse, min;
    bool can_jump, from_below;
    int frames;
    int splashes;
};

TEST_F(PhwishTest, SwimmingAndLeapingAgreeWithTheModelFrameByFrame)
{
    const std::vector<Swim> cases = {
        {"four beats, the tremble and a leap out and back", 100, 2, 0.5, true, false, 300, 2},
        {"a fish that may not jump pulses on", 100, 2, 0.5, false, false, 200, 0},
        {"no beats and no drift: it only rises to a tile under the surface", 180, 0, 0, true, true, 200, 0},
    };
    for (const Swim& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* pool = Liquid(game::obj_water, 0, kSky + 60, 40, 9);
        CInstance* fish = Place(game::obj_phwish, 200, kSky + c.y,
                                {{&pulse_spd, c.pulse}, {&min_spd, c.min}, {&can_jump, c.can_jump},
                                 {&enter_from_below, c.from_below}});
        ASSERT_NE(fish, nullptr);
        const std::vector<std::string> arguments = {
            "x=200", "y=" + ShownNumber(kSky + c.y), "water=" + Box(pool, 0, 0), "box=" + Box(fish, 200, kSky + c.y),
            "frames=" + std::to_string(c.frames), "pulse=" + ShownNumber(c.pulse), "min=" + ShownNumber(c.min),
            std::string("can_jump=") + (c.can_jump ? "1" : "0"), std::string("from_below=") + (c.from_below ? "1" : "0"),
            "swim_frames=4", "jump_frames=2", "stranded_frames=2", "speed=" + ShownNumber(Get(fish, ispeed))};
        std::string call;
        for (const std::string& a : arguments) call += a + " ";
        SCOPED_TRACE("phwish_model.py " + call);
        const std::vector<std::string> model = Model("phwish_model.py", arguments);
        ASSERT_EQ(model.size(), static_cast<size_t>(c.frames));
        int splashes = 0, model_splashes = 0;
        for (int f = 0; f < c.frames; ++f) {
            const double nodes = Count(game::obj_water_node);
            ASSERT_TRUE(Frame());
            std::istringstream m(model[f]);
            std::string state, sprite;
            double mx, my, mh, mv, ma, mi, wag, tell, splash;
            m >> state >> mx >> my >> mh >> mv >> ma >> mi >> wag >> tell >> sprite >> splash;
            SCOPED_TRACE("frame " + std::to_string(f + 1) + ": " + model[f]);
            ASSERT_EQ(StateName(fish), state);
            ASSERT_EQ(SpriteName(fish), sprite);
            ASSERT_NEAR(Get(fish, x), mx, 1e-3);
            ASSERT_NEAR(Get(fish, y), my, 1e-3);
            ASSERT_NEAR(Get(fish, hspd), mh, 1e-6);
            ASSERT_NEAR(Get(fish, vspd), mv, 1e-6);
            ASSERT_NEAR(Get(fish, iangle), ma, 1e-6);
            ASSERT_NEAR(Get(fish, iindex), mi, 1e-6);
            ASSERT_EQ(Get(fish, wag_count), wag);
            ASSERT_EQ(Get(fish, tell_t), tell);
            // A splash throws water debris where the fish crosses.
            if (Count(game::obj_water_node) > nodes) ++splashes;
            model_splashes += static_cast<int>(splash);
        }
        EXPECT_EQ(model_splashes, c.splashes);
        EXPECT_EQ(splashes, c.splashes);
        Clear();
    }
}

// Four beats counted with a solid less than a tile away: the count starts
// again from 0 and the fish swims on instead of trembling.
TEST_F(PhwishTest, ASolidWithinATileCancelsTheJump)
{
    Liquid(game::obj_water, 0, kSky + 60, 40, 9);
    Solid(0, kSky + 118, 40, 1);
    CInstance* fish = Place(game::obj_phwish, 200, kSky + 100);
    double most = 0;
    for (int f = 0; f < 200; ++f) {
        ASSERT_TRUE(Frame());
        ASSERT_TRUE(StateIs(fish, state_swim)) << "frame " << f + 1;
        most = std::max(most, Get(fish, wag_count));
        if (f + 1 == 170) {
            EXPECT_EQ(Get(fish, wag_count), 0) << "the count starts again";
        }
    }
    EXPECT_EQ(most, 4);
}

// Out of liquid the fish falls under gravity and flops; each landing hops
// it up at 3 pixels a frame with its wobble back at 5 degrees a frame,
// which then decays by 0.05 a frame; it counts no beats.
TEST_F(PhwishTest, AStrandedFishHopsWhereItLands)
{
    Solid(0, kSky + 140, 40, 2);
    CInstance* fish = Place(game::obj_phwish, 200, kSky + 100);
    int landed = -1;
    for (int f = 1; f <= 60 && landed < 0; ++f) {
        ASSERT_TRUE(Frame());
        EXPECT_EQ(SpriteName(fish), "stranded");
        if (Get(fish, vspd) == -3) landed = f;
    }
    ASSERT_GT(landed, 0) << "it never landed";
    EXPECT_DOUBLE_EQ(Get(fish, oscillation_spd), 5);
    ASSERT_TRUE(Frame());
    EXPECT_NEAR(Get(fish, oscillation_spd), 4.95, 1e-9);
    EXPECT_NEAR(Get(fish, vspd), -2.7, 1e-9);
    EXPECT_EQ(Get(fish, wag_count), 0);
    EXPECT_TRUE(StateIs(fish, state_swim));
}

} // namespace

} // namespace sea_test
