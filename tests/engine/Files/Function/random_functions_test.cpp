#include <cmath>
#include <limits>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Function/Random_Functions.h"
#include "tests/engine/Files/Function/builtin_test_support.h"

namespace {

using BuiltinTest::Value;

class RandomFunctionsTest : public BuiltinTest::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Random_SeedReadOnly = false;
        Random_Seed(0);
    }
    void TearDown() override
    {
        Random_SeedReadOnly = false;
        Random_Seed(0);
        Fixture::TearDown();
    }
};

// Worked from seed 0 by an independent WELL512a written in Python: each line
// gives the generator steps the built-in takes and what it makes of them.
TEST_F(RandomFunctionsTest, GoldenSequenceFromSeedZero)
{
    Call("random_set_seed", {0});
    EXPECT_EQ(Number("irandom", {99}), 0);  // step 1 % 100
    EXPECT_EQ(Number("irandom", {99}), 34); // step 2 % 100
    EXPECT_EQ(Number("irandom", {99.9}), 6) << "the bound is cut toward zero";
    EXPECT_EQ(Number("irandom", {-5}), 0) << "-5 + step 4 % 6";
    EXPECT_EQ(Number("irandom_range", {10, 3.9}), 3) << "3 + step 5 % 8";
    EXPECT_DOUBLE_EQ(Number("random", {1}), 0.32779881404712796);
    EXPECT_DOUBLE_EQ(Number("random_range", {5, 3}), 3.936695701442659);
    EXPECT_EQ(Text("choose", {"a", "b", "c"}), "a") << "argument step 8 % 3";
    // 2^40 + 1 values need two steps, the first giving the high word.
    EXPECT_EQ(Number("irandom", {1099511627776.0}), 780742894137.0);
    EXPECT_EQ(Number("random_get_seed"), 0);
}

TEST_F(RandomFunctionsTest, SeedingFormsAndTheReadOnlySeed)
{
    Call("random_set_seed", {12345, 1});
    EXPECT_EQ(Random_Next(), 1867585156u) << "two arguments seed the masked way";
    EXPECT_EQ(Number("random_get_seed"), 12345);

    const double seed = Number("randomise");
    EXPECT_EQ(Number("random_get_seed"), seed);
    // Two statements: the order in which one expression's arguments run is unspecified.
    const double reseeded = Number("randomize");
    EXPECT_EQ(reseeded, Number("random_get_seed")) << "both spellings are one function";

    Random_SeedReadOnly = true;
    EXPECT_EQ(Error("random_set_seed", {7}), "The random number seed is set to be read-only");
    EXPECT_EQ(Error("randomize"), "The random number seed is set to be read-only");
    Random_SeedReadOnly = false;
}

TEST_F(RandomFunctionsTest, ChooseWithoutArgumentsDrawsNothing)
{
    RandomState before;
    Random_SaveState(before);
    EXPECT_EQ(Number("choose"), 0);
    RandomState after;
    Random_SaveState(after);
    EXPECT_EQ(before.index, after.index);
    EXPECT_EQ(before.words[before.index], after.words[after.index]);
}

// 100,000 rounds of draws stay inside their bounds and reach both ends; the
// smallest of 100,000 uniform draws lies below 0.001 except with a chance of
// about e^-100.
TEST_F(RandomFunctionsTest, BoundsHoldOverManyDraws)
{
    bool sawLow = false;
    bool sawHigh = false;
    double lowest = 1.0;
    for (int i = 0; i < 100000; ++i) {
        const double n = Number("irandom_range", {-3, 4});
        ASSERT_TRUE(n >= -3 && n <= 4 && n == std::trunc(n)) << n;
        sawLow |= n == -3;
        sawHigh |= n == 4;
        const double r = Number("random_range", {2, -1});
        ASSERT_TRUE(r >= -1 && r < 2) << r;
        lowest = std::min(lowest, Number("random", {1}));
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_LT(lowest, 0.001);
}

TEST_F(RandomFunctionsTest, ExtremeBoundsNeitherOverflowNorLeaveTheRange)
{
    // 2147483647 + 1 values would overflow an int; the full 64-bit span wraps a count.
    for (int i = 0; i < 1000; ++i) {
        const double n = Number("irandom", {2147483647.0});
        ASSERT_TRUE(n >= 0 && n <= 2147483647.0) << n;
        const double huge = Number("irandom_range", {-1e300, 1e300});
        ASSERT_TRUE(huge >= -9.3e18 && huge <= 9.3e18) << huge;
    }
    EXPECT_EQ(Number("irandom", {std::numeric_limits<double>::quiet_NaN()}), 0) << "NaN counts as 0";
    EXPECT_EQ(Number("irandom_range", {5, 5}), 5);
}

} // namespace
