// The waiting onions' helper in its other modes and at its mask's edge, on
// the program's one game: mode 0 and an unknown mode set no delay, an onion
// partly under the mask is converted and an empty mask converts nothing.
// The time out, the helper's delays by distance and the stack's 500 onions
// are rows of the collectibles' numbers table
// (tests/game/level/collectibles_numbers).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/level/onions/collect/CollectGame.h"

namespace collect_test {

namespace {

using namespace kit;
using namespace game::level::collect_onions;


class CollectNumbersTest : public CollectGame {};

struct DelayCase {
    const char* what;
    double mode;
    // The source point about the stage's middle.
    double sx, sy;
    // The onions about the stage's middle, and the delays they get.
    std::vector<std::pair<double, double>> onions;
    std::vector<double> delays;
};

TEST_F(CollectNumbersTest, HelperSetsNoDelayInModeZeroOrAnUnknownMode)
{
    const double t = kTile;
    const std::vector<DelayCase> cases = {
        {"mode 0 sets none", 0, 0, 0, {{0, 3 * t}}, {0}},
        {"an unknown mode sets none", 7, 0, 0, {{0, 3 * t}}, {0}},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [ox, oy] : c.onions) ASSERT_NE(Place(game::obj_onion, Sx + ox, Sy + oy), nullptr);
        // One plain onion beside the helper's mask stays as it is.
        ASSERT_NE(Place(game::obj_onion, Sx + 200, Sy), nullptr);
        // The mask: 16 x 16 from the top left, scaled over the group.
        CInstance* helper = Place(game::obj_triggered_onion_helper, Sx - 64, Sy - 64,
                                  {{&image_xscale_v, 8}, {&image_yscale_v, 8}, {&reveal_mode, c.mode},
                                   {&source_x, Sx + c.sx}, {&source_y, Sy + c.sy}, {&reveal_signal, "sig_a"_s},
                                   {&hide_signal, "sig_b"_s}, {&duration, 2}});
        ASSERT_NE(helper, nullptr);
        RoomStartOf(helper);
        EXPECT_EQ(Count(game::obj_onion), 1) << "the plain onions under the mask are gone";
        std::map<std::pair<double, double>, CInstance*> at;
        for (CInstance* o : All(game::obj_onion_triggered)) at[{Num(o, x) - Sx, Num(o, y) - Sy}] = o;
        ASSERT_EQ(at.size(), c.onions.size());
        for (size_t i = 0; i < c.onions.size(); ++i) {
            CInstance* o = at[c.onions[i]];
            ASSERT_NE(o, nullptr) << "a triggered onion where the plain one lay";
            EXPECT_NEAR(Num(o, reveal_delay), c.delays[i], 1e-9) << i;
            On(o, [] {
                EXPECT_EQ(Value(reveal_signal), Value("sig_a"_s));
                EXPECT_EQ(Value(hide_signal), Value("sig_b"_s));
                EXPECT_EQ(Value(duration_max_seconds), Value(2));
                // Its ini ran again with the helper's time out.
                EXPECT_EQ(Value(max_anim_duration), Value(120));
                EXPECT_EQ(Value(state), Value(hidden_state));
            });
        }
        On(Manager(), [] {
            instance_destroy(game::obj_onion_triggered);
            instance_destroy(game::obj_onion);
        });
        ASSERT_TRUE(Frames(1));
    }
}

TEST_F(CollectNumbersTest, HelperConvertsAnOnionPartlyUnderItsMaskAndNothingWhenNoneLies)
{
    CInstance* edge = Place(game::obj_onion, Sx - 2, Sy + 8);
    ASSERT_NE(edge, nullptr);
    CInstance* helper = Place(game::obj_triggered_onion_helper, Sx, Sy);
    CInstance* empty = Place(game::obj_triggered_onion_helper, Sx + 300, Sy);
    RoomStartOf(helper);
    RoomStartOf(empty);
    EXPECT_EQ(Count(game::obj_onion), 0);
    ASSERT_EQ(Count(game::obj_onion_triggered), 1);
    // Defaults: the global "off" signal, which keeps the onion hidden.
    CInstance* o = All(game::obj_onion_triggered)[0];
    On(o, [] { EXPECT_EQ(Value(reveal_signal), Value("off"_s)); });
    EXPECT_NEAR(Num(o, reveal_delay), 12 * 8 / kTile, 1e-9);
    ASSERT_TRUE(Frames(30));
    EXPECT_EQ(StateName(o), "hidden");
}

} // namespace

} // namespace collect_test
