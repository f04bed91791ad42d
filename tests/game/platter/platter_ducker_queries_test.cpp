// The ducker queries: a name no ducker has, a ducker without voices, equal
// top priorities, and the answers one frame after the top voice ends.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/platter/PlatterFixture.h"

namespace platter_ducker_queries_test {

using namespace kit;
using namespace platter_test;

// Follows one ducker's answers as voices join and leave it: first with no ducker of that name,
// then with an empty one, then with three voices at priorities 1, 3 and 3, and last with the low
// voice alone. The voice references are kept outside the two Runs because the final answers are
// read after a frame has passed.
class PlatterDuckerQueriesTest : public PlatterTest {
protected:
    void SetUp() override
    {
        AddNumberedSounds(153, 1.0);
        ASSERT_TRUE(StartPlatter());
    }
};

TEST_F(PlatterDuckerQueriesTest, TheQueriesFollowTheVoicesOfTheDucker)
{
    Value low, first, second;
    EXPECT_EQ(Run([&] {
                  EXPECT_EQ(game::PlatterDuckerGetMaxPriority("none"_s).Real(), -INFINITY);
                  EXPECT_TRUE(game::PlatterDuckerGetMaxVoice("none"_s) == undefined);
                  EXPECT_TRUE(game::PlatterDuckerGetVoice("none"_s, 1) == undefined);
                  EXPECT_TRUE(game::PlatterDuckerCheck("none"_s, 1) == undefined);

                  game::PlatterSetupDucker("d"_s, 0.5, 2, false);
                  EXPECT_EQ(game::PlatterDuckerGetMaxPriority("d"_s).Real(), -INFINITY);
                  EXPECT_TRUE(game::PlatterDuckerGetMaxVoice("d"_s) == undefined);
                  // With no voices the top priority is minus infinity, so even -1000 lies above it
                  // and gets 2.
                  EXPECT_EQ(game::PlatterDuckerCheck("d"_s, -1000).Real(), 2);
                  EXPECT_EQ(game::PlatterDuckerCheck("d"_s).Real(), 0);

                  game::PlatterSetupAbstract("low"_s, 1, 1, undefined, "d"_s, 1);
                  game::PlatterSetupAbstract("high"_s, 1, 1, undefined, "d"_s, 3);
                  low = game::PlatterPlay("low"_s);
                  first = game::PlatterPlay("high"_s);
                  second = game::PlatterPlay("high"_s);
                  EXPECT_EQ(game::PlatterDuckerGetMaxPriority("d"_s).Real(), 3);
                  // The second voice has the same priority 3 but does not take the top place from
                  // the first.
                  EXPECT_EQ(game::PlatterDuckerGetMaxVoice("d"_s).Int64(), first.Int64());
                  EXPECT_EQ(game::PlatterDuckerGetVoice("d"_s, 1).Int64(), low.Int64());
                  EXPECT_TRUE(game::PlatterDuckerGetVoice("d"_s, 2) == undefined);
                  // Against the top priority 3, a higher one answers 2, an equal one 1 and a lower
                  // one 0. The 3.000001 counts as equal, because the comparison allows a small
                  // tolerance. Leaving the priority out gives 0, with or without voices.
                  EXPECT_EQ(game::PlatterDuckerCheck("d"_s, 4).Real(), 2);
                  EXPECT_EQ(game::PlatterDuckerCheck("d"_s, 3.000001).Real(), 1);
                  EXPECT_EQ(game::PlatterDuckerCheck("d"_s, 2).Real(), 0);
                  EXPECT_EQ(game::PlatterDuckerCheck("d"_s).Real(), 0);
                  // Both voices at 3 have to stop, or the top priority would stay at 3.
                  game::PlatterStop(first);
                  game::PlatterStop(second);
              }),
              "");
    // The ducker is asked again after a frame, when the stopped voices have left it and the low
    // one has moved up to the top.
    Frames(1);
    EXPECT_EQ(Run([&] {
                  EXPECT_EQ(game::PlatterDuckerGetMaxPriority("d"_s).Real(), 1);
                  EXPECT_EQ(game::PlatterDuckerGetMaxVoice("d"_s).Int64(), low.Int64());
                  EXPECT_EQ(game::PlatterDuckerCheck("d"_s, 1).Real(), 1);
              }),
              "");
}

} // namespace platter_ducker_queries_test
