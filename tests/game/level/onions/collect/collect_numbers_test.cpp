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

TEST_F(CollectNumbersTest, HelperSetsNoDelayInModeZeroOrAnUnknownMode)
{
    const double t = kTile;
    const std::vector<HelperDelayCase> cases = {
        {"mode 0 sets none", 0, 0, 0, {{0, 3 * t}}, {0}},
        {"an unknown mode sets none", 7, 0, 0, {{0, 3 * t}}, {0}},
    };
    ExpectHelperDelays(cases);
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
