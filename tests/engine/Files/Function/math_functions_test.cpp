#include <cmath>
#include <limits>

#include "engine/Files/Function/Math_Functions.h"
#include "tests/engine/Files/Function/builtin_test_support.h"

namespace {

using BuiltinTest::Value;

class MathFunctionsTest : public BuiltinTest::Fixture {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One float step at the value's size: the single-precision functions are
// compared with a reference that rounds to float32 at every step, where the
// platform's float sine and cosine may still differ in the last bit.
double FloatStep(double v)
{
    const float f = static_cast<float>(v);
    return std::fabs(std::nextafter(f, 2.0f * f + 1.0f) - f);
}

// Computed independently in Python, rounding to float32 after each step
// (direction x float(pi/180), cos or sin, times length, then the snap).
struct LengthDirCase {
    double length, direction, x, y;
};
constexpr LengthDirCase kLengthDir[] = {
    {1, 0, 1.0, 0.0},
    {1, 90, 0.0, -1.0},
    {1, 180, -1.0, 0.0},
    {1, 270, 0.0, 1.0},
    {5, 90, 0.0, -5.0},
    {2, -90, 0.0, 2.0},
    // Not within 0.0001 of zero in its fractional part: stays below 1.
    {1, 0.8, 0.9999025464057922, -0.013962180353701115},
    {10, 45, 7.071067810058594, -7.071067810058594},
    {-3, 30, -2.598076105117798, 1.5},
    {100, 123.4, -55.04807662963867, -83.48477935791016},
    // The fraction 0.00004 is cut toward zero, and so is a tiny negative y.
    {3.00004, 0, 3.0, 0.0},
    {7, 180.00001, -7.0, 0.0},
};

TEST_F(MathFunctionsTest, LengthDirMatchesTheSinglePrecisionTable)
{
    for (const LengthDirCase& c : kLengthDir) {
        const double x = Number("lengthdir_x", {c.length, c.direction});
        const double y = Number("lengthdir_y", {c.length, c.direction});
        EXPECT_NEAR(x, c.x, FloatStep(c.x)) << c.length << ", " << c.direction;
        EXPECT_NEAR(y, c.y, FloatStep(c.y)) << c.length << ", " << c.direction;
        // Whole results are exact, and never -0 (which would print "-0").
        if (c.x == std::trunc(c.x)) {
            EXPECT_EQ(x, c.x);
            EXPECT_FALSE(std::signbit(x) && x == 0.0);
        }
        if (c.y == std::trunc(c.y)) {
            EXPECT_EQ(y, c.y);
        }
    }
}

struct PointCase {
    double x1, y1, x2, y2, direction, distance;
};
constexpr PointCase kPoints[] = {
    // Equal x: straight down, straight up, and equal points.
    {0, 0, 0, 5, 270.0, 5.0},
    {0, 0, 0, -5, 90.0, 5.0},
    {3, 3, 3, 3, 0.0, 0.0},
    {0, 0, 1, -1, 45.0, 1.4142135381698608},
    {0, 0, 1, 1, 315.0, 1.4142135381698608},
    {0, 0, -1, 0, 180.0, 1.0},
    {10, 10, 4, 2, 126.86990356445312, 10.0},
    {0, 0, 1, 1e-6, 359.99993896484375, 1.0},
    // Just below the axis 360 - a rounds to 360 in float: the range ends before it.
    {0, 0, 1, 1e-8, 0.0, 1.0},
};

TEST_F(MathFunctionsTest, PointDirectionAndDistanceMatchTheSinglePrecisionTable)
{
    for (const PointCase& c : kPoints) {
        const double direction = Number("point_direction", {c.x1, c.y1, c.x2, c.y2});
        EXPECT_NEAR(direction, c.direction, FloatStep(c.direction)) << c.x2 << ", " << c.y2;
        EXPECT_LT(direction, 360.0);
        EXPECT_EQ(Number("point_distance", {c.x1, c.y1, c.x2, c.y2}), c.distance);
    }
}

TEST_F(MathFunctionsTest, AngleDifferenceFoldsIntoTheHalfOpenRange)
{
    struct Case {
        double a, b, expected;
    };
    const Case cases[] = {
        {0, 180, -180}, {180, 0, -180}, {90, -90, -180}, // opposites give -180
        {10, 350, 20},  {350, 10, -20}, {-720.5, 0, -0.5}, {45.25, 10.5, 34.75},
    };
    for (const Case& c : cases) EXPECT_EQ(Number("angle_difference", {c.a, c.b}), c.expected) << c.a << " " << c.b;
}

TEST_F(MathFunctionsTest, RoundingFunctionsFollowTheirTies)
{
    struct Case {
        const char* name;
        double x, expected;
    };
    const Case cases[] = {
        {"round", 0.5, 0}, {"round", 1.5, 2},     {"round", 2.5, 2},     {"round", 3.5, 4},
        {"round", -2.5, -2}, {"round", -0.4, -0.0}, {"floor", -0.5, -1}, {"ceil", -0.5, -0.0},
        {"frac", -1.25, -0.25}, {"frac", 3.75, 0.75}, {"sqr", -3, 9},    {"log2", 256, 8},
        {"ln", 1, 0},      {"exp", 0, 1},         {"abs", -2.5, 2.5},    {"sign", -7, -1},
        {"sign", 0, 0},    {"sign", kNaN, 1},     {"degtorad", 180, M_PI}, {"radtodeg", M_PI, 180},
    };
    for (const Case& c : cases) EXPECT_EQ(Number(c.name, {c.x}), c.expected) << c.name << "(" << c.x << ")";
    for (double special : {kNaN, kInf, -kInf}) {
        const double r = Number("round", {special});
        EXPECT_TRUE(std::isnan(special) ? std::isnan(r) : r == special);
    }
    EXPECT_EQ(Number("power", {-2, 3}), -8);
    EXPECT_EQ(Number("dsin", {90}), 1);
    EXPECT_EQ(Number("darctan2", {0, 0}), 0);
    EXPECT_EQ(Number("darctan2", {0, -1}), 180);
    EXPECT_EQ(Number("dot_product", {1, 2, 3, 4}), 11);
    EXPECT_EQ(Number("lerp", {10, 20, 1.5}), 25) << "the amount is not clamped";
}

TEST_F(MathFunctionsTest, MinMaxAndClampKeepTheirRules)
{
    // A copy of the chosen argument itself: min of "3" and 5 is the string.
    EXPECT_EQ(Text("min", {"3", 5}), "3");
    EXPECT_EQ(Number("max", {1, 7, 7, 2}), 7);
    EXPECT_EQ(Number("max", {}), 0);
    EXPECT_EQ(Number("min", {}), 0);
    // Of equal values the first: -0 before 0 keeps its sign.
    EXPECT_TRUE(std::signbit(Number("max", {-0.0, 0.0})));
    // hi wins when lo lies above it.
    EXPECT_EQ(Number("clamp", {5, 10, 2}), 2);
    EXPECT_EQ(Number("clamp", {-3, 0, 10}), 0);
    EXPECT_EQ(Math_Clamp(15, 0, 10), 10);
    EXPECT_EQ(Math_Sign(kNaN), 1);
    EXPECT_EQ(Math_Max(2, 3), 3);
    EXPECT_TRUE(Call("point_in_rectangle", {5, 5, 0, 0, 5, 5}).Kind() == KIND_BOOL);
    EXPECT_EQ(Call("point_in_rectangle", {5, 5, 0, 0, 5, 5}).val, 1.0);
    EXPECT_EQ(Call("point_in_rectangle", {5.1, 5, 0, 0, 5, 5}).val, 0.0);
}

TEST_F(MathFunctionsTest, DomainErrorsAndClamps)
{
    EXPECT_EQ(Error("sqrt", {kNaN}), "Cannot apply sqrt to NaN");
    EXPECT_EQ(Error("sqrt", {-0.001}), "Cannot apply sqrt to negative number.");
    // Within the epsilon below zero the root is 0.
    EXPECT_EQ(Number("sqrt", {-0.000001}), 0.0);
    EXPECT_EQ(Number("sqrt", {16}), 4);

    EXPECT_EQ(Number("darcsin", {1.000005}), 90.0);
    EXPECT_EQ(Number("darcsin", {-1.000005}), -90.0);
    EXPECT_EQ(Error("darcsin", {1.0001}), "Error in function arcsin().");
    EXPECT_EQ(Error("arcsin", {kNaN}), "Error in function arcsin().");
    EXPECT_EQ(Number("arccos", {1.000005}), 0.0);
    EXPECT_EQ(Error("arccos", {-1.1}), "Error in function arccos().");

    // A wrong count is reported before anything is read.
    EXPECT_EQ(Error("lengthdir_x", {1}), "lengthdir_x() - wrong number of arguments");
    EXPECT_EQ(Error("point_in_rectangle", {1, 2, 3, 4, 5}), "point_in_rectangle() - wrong number of arguments");
}

TEST_F(MathFunctionsTest, EpsilonTakesValuesFromZeroBelowOne)
{
    Call("math_set_epsilon", {0.25});
    EXPECT_EQ(Number("math_get_epsilon"), 0.25);
    for (double ignored : {1.0, -0.5, 2.0, kNaN}) {
        Call("math_set_epsilon", {ignored});
        EXPECT_EQ(Number("math_get_epsilon"), 0.25) << ignored;
    }
    Call("math_set_epsilon", {0});
    EXPECT_EQ(Number("math_get_epsilon"), 0.00000000001);
    EXPECT_EQ(g_CompareEpsilon, 0.00000000001) << "the comparisons read the same epsilon";
}

TEST_F(MathFunctionsTest, NanAndInfinityTestsLookAtRealsOnly)
{
    EXPECT_EQ(Call("is_nan", {kNaN}).val, 1.0);
    EXPECT_EQ(Call("is_nan", {"nan"}).val, 0.0);
    EXPECT_EQ(Call("is_infinity", {-kInf}).val, 1.0);
    EXPECT_EQ(Call("is_infinity", {1e308}).val, 0.0);
}

} // namespace
