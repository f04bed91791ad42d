// The waiting onions' numbers in one table test, on the program's one
// game: a revealed onion out for 300 updates at 5 seconds and never timed
// out at 0; the helper's reveal delays by distance (12, 24, 36 frames at
// one to three tiles in its default vertical mode, one delay for a column
// in the horizontal mode, one for a circle in the straight-line mode, none
// set in mode 0); and the stack's 500 onions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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


class CollectNumbersTest : public CollectGame {
protected:
    // Frames until the onion's state is name (at most limit); how many ran.
    int RunUntil(CInstance* onion, const std::string& name, int limit)
    {
        for (int n = 1; n <= limit; ++n) {
            if (!Frames(1)) return -1;
            if (StateName(onion) == name) return n;
        }
        return limit + 1;
    }
};

TEST_F(CollectNumbersTest, TimeOutIsThreeHundredUpdatesAtFiveSecondsAndNoneAtZero)
{
    CInstance* timed = PlaceActor(game::obj_onion_triggered, Sx - 40, Sy);
    CInstance* endless = PlaceActor(game::obj_onion_triggered, Sx + 40, Sy);
    ASSERT_NE(timed, nullptr);
    ASSERT_NE(endless, nullptr);
    On(endless, [] { duration_max_seconds = 0; });
    for (CInstance* o : {timed, endless}) On(o, [] { reveal_signal = "on"_s; });
    ASSERT_LE(RunUntil(timed, "poof", 2), 2);
    // One reveal each: the signal goes off while the poofs play.
    for (CInstance* o : {timed, endless}) On(o, [] { reveal_signal = "off"_s; });
    ASSERT_LE(RunUntil(timed, "normal", 60), 60);
    ASSERT_EQ(StateName(endless), "normal");
    // The out phase counts its own updates: the 300th hides the onion,
    // still drawn in that frame.
    EXPECT_EQ(RunUntil(timed, "hidden", 400), 300);
    EXPECT_TRUE(Truth(timed, visible));
    EXPECT_EQ(Num(timed, duration), 0);
    // No limit: out all the while, the curve read at its end.
    ASSERT_TRUE(Frames(100));
    EXPECT_EQ(StateName(endless), "normal");
    EXPECT_EQ(Num(endless, duration), -400);
    EXPECT_NEAR(Num(endless, frequency) / Num(endless, frequency_base), 4, 1e-6) << "the curve's value at 1";
}

struct DelayCase {
    const char* what;
    double mode;
    // The source point about the stage's middle.
    double sx, sy;
    // The onions about the stage's middle, and the delays they get.
    std::vector<std::pair<double, double>> onions;
    std::vector<double> delays;
};

TEST_F(CollectNumbersTest, HelperDelaysGrowWithTheDistanceTheModeMeasures)
{
    const double t = kTile;
    const std::vector<DelayCase> cases = {
        {"vertical, 1-3 tiles above and below, and level", 1, 0, 0,
         {{0, -t}, {0, 2 * t}, {0, -3 * t}, {0, 0}},
         {12, 24, 36, 0}},
        {"horizontal: a column shares its delay", 2, 0, 0,
         {{2 * t, -3 * t}, {2 * t, 0}, {2 * t, 2 * t}},
         {24, 24, 24}},
        {"straight line: a circle of 40 pixels shares its delay", 3, 0, 0,
         {{40, 0}, {0, -40}, {-24, 32}, {32, -24}},
         {30, 30, 30, 30}},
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

TEST_F(CollectNumbersTest, StackPaysFiveHundredAndSwumboOnlyInALevelStillPlayed)
{
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "level complete" : "level playing");
        On(Manager(), [&] { game::core::manager::level_complete = complete; });
        CInstance* p = MakePlayer(Sx, Sy);
        ASSERT_NE(p, nullptr);
        CInstance* stack = PlaceActor(game::obj_onion_stack, Sx + 4, Sy);
        ASSERT_NE(stack, nullptr);
        const std::vector<double> before = Tally();
        std::vector<double> played = SoundsOf([&] { ASSERT_TRUE(Frames(1)); });
        EXPECT_FALSE(Exists(stack));
        EXPECT_EQ(Since(before), "500 500 0 0");
        EXPECT_EQ(Count(game::obj_onion_collect_big), 1);
        EXPECT_NE(std::find(played.begin(), played.end(), double(game::snd_coin.index)), played.end());
        EXPECT_EQ(Truth(p, is_swole_v), !complete);
        On(Manager(), [] {
            const Value run = Value(game::QV)[data];
            run[onions] = 0;
            instance_destroy(game::obj_onion_collect_big);
            instance_destroy(game::obj_tumbo);
            game::core::manager::pause_frames = 0;
        });
        ASSERT_TRUE(Frames(1));
    }
}

} // namespace

} // namespace collect_test
