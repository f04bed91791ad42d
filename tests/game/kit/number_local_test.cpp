// A local declared a number computes what the same local held in a value
// computes: each compound assignment, comparison and step against every
// kind of right operand, the conversions and errors of a real left operand
// included, and refuses what would leave it holding no number.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "game/kit/Kit.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using namespace kit;

class KitNumberLocalTest : public ::testing::Test {
protected:
    // Started before each test body, which makes strings and catches raised errors through the
    // runtime.
    void SetUp() override { RuntimeTest::StartOnMainThread(); }
};

// Puts the kind name before the text, so an int64 3 and a real 3 differ in a failure message and
// in the comparison of mixed operands at the end of the steps test.
std::string Shown(const Value& v)
{
    return std::string(RValue_KindName(&v.v)) + " " + RValue_TextOf(&v.v);
}

// The right operands a local meets: reals near and far, the other number
// kinds, a text that reads as a number and the kinds that convert to none.
std::vector<Value> RightOperands()
{
    return {Value(2.5),     Value(-0.25),     Value(0),           Value(5.000001),   integer(3),
            integer(-7),    Value(true),      Value(false),       Value(infinity),   Value("4"_s),
            Value("x"_s),   Value(undefined), Value(std::nan(""))};
}

TEST_F(KitNumberLocalTest, CompoundAssignmentsGiveWhatAValueLocalGivesErrorsIncluded)
{
    // Spells each operator twice, once per type of left operand. The lambdas capture nothing, so
    // they convert to plain function pointers and one table can drive both sides.
    struct Op {
        const char* name;
        void (*onNumber)(Number&, const Value&);
        void (*onValue)(Value&, const Value&);
    };
    const Op ops[] = {
        {"+=", [](Number& n, const Value& r) { n += r; }, [](Value& v, const Value& r) { v += r; }},
        {"-=", [](Number& n, const Value& r) { n -= r; }, [](Value& v, const Value& r) { v -= r; }},
        {"*=", [](Number& n, const Value& r) { n *= r; }, [](Value& v, const Value& r) { v *= r; }},
        {"/=", [](Number& n, const Value& r) { n /= r; }, [](Value& v, const Value& r) { v /= r; }},
    };
    for (const Op& op : ops) {
        for (const Value& right : RightOperands()) {
            // Both locals are made anew for each operand, because the operators change them in
            // place and an earlier result would carry over.
            Number n = 6;
            Value v = 6;
            const std::string numberError = RuntimeTest::ErrorOf([&] { op.onNumber(n, right); });
            const std::string valueError = RuntimeTest::ErrorOf([&] { op.onValue(v, right); });
            const std::string what = std::string("6 ") + op.name + " " + Shown(right);
            // The value local decides which case applies: once its result is no number, the number
            // local must have raised instead and must still hold 6.
            if (v.Kind() != KIND_NUMBER) {
                // A real times a text repeats the text: no number to hold.
                EXPECT_EQ(numberError, "a number local would hold a value of kind string") << what;
                EXPECT_EQ(n.get(), 6.0) << what << ": left as it was";
                continue;
            }
            // Both strings come from the same helper, so one side raising alone fails here just as
            // two different messages do.
            EXPECT_EQ(numberError, valueError) << what;
            // A NaN equals nothing, itself included, so two NaN results need their own test to
            // count as the same.
            EXPECT_TRUE(n.get() == v.v.val || (std::isnan(n.get()) && std::isnan(v.v.val)))
                << what << ": " << n.get() << " against " << v.v.val;
        }
    }
}

TEST_F(KitNumberLocalTest, ComparisonsAreTheValueComparisonsOfTheSameReal)
{
    // 1.000001 lies a millionth from what true converts to, and 0.999 a thousandth. Whatever
    // tolerance the value comparison has, the number's must have the same.
    const double lefts[] = {1, 1.000001, 0.999, -4, 0, std::numeric_limits<double>::infinity(), std::nan("")};
    std::vector<Value> rights = RightOperands();
    // Order against a text that reads as no number raises: equality alone
    // meets it.
    for (const double l : lefts) {
        const Number n = l;
        const Value v = l;
        for (const Value& r : rights) {
            const std::string what = std::to_string(l) + " against " + Shown(r);
            EXPECT_EQ(n == r, v == r) << what;
            EXPECT_EQ(r == n, r == v) << what;
            EXPECT_EQ(n != r, v != r) << what;
            if (r.IsString() && r == "x"_s) continue;
            EXPECT_EQ(n < r, v < r) << what;
            EXPECT_EQ(n > r, v > r) << what;
            EXPECT_EQ(n <= r, v <= r) << what;
            EXPECT_EQ(n >= r, v >= r) << what;
            EXPECT_EQ(r < n, r < v) << what;
            EXPECT_EQ(r >= n, r >= v) << what;
            // Making a Number from another kind raises, so only real right operands go on to the
            // comparisons of two numbers and of a number with the plain real from get().
            if (r.Kind() != KIND_NUMBER) continue;
            const Number m(r);
            EXPECT_EQ(n == m, v == r) << what;
            EXPECT_EQ(n < m, v < r) << what;
            EXPECT_EQ(n >= m.get(), v >= r) << what;
        }
    }
    // The ordering skipped in the loop is checked here by its error: both left operands must raise
    // the same text.
    EXPECT_EQ(RuntimeTest::ErrorOf([] { (void)(Number(1) < Value("x"_s)); }),
              RuntimeTest::ErrorOf([] { (void)(Value(1) < Value("x"_s)); }));
}

TEST_F(KitNumberLocalTest, StepsTruthAndStoresAreThoseOfAReal)
{
    Number n = 0.5;
    EXPECT_FALSE(n.Truth()) << "a real is true above 0.5";
    // 0.5 itself is false, and 0.50001 is already true, so the threshold is exclusive.
    EXPECT_TRUE((n + 0.00001).Truth());
    // n goes 0.5, 1.5, 2.5, 1.5, 0.5 through the four steps. The postfix forms return the value
    // from before the step, the prefix form the one after it.
    EXPECT_EQ((n++).get(), 0.5);
    EXPECT_EQ((++n).get(), 2.5);
    --n;
    EXPECT_EQ((n--).get(), 1.5);
    EXPECT_EQ(n.get(), 0.5);
    // 0.5 * 4 - 1 is 1, and the result becomes a Value of the real kind when stored.
    const Value stored = n * 4 - 1;
    EXPECT_EQ(stored.Kind(), KIND_NUMBER);
    EXPECT_EQ(stored.Real(), 1.0);
    // The minus applies to 3 before the division, which keeps its fraction: -3 / 2 is -1.5, not
    // -1.
    EXPECT_EQ((-Number(3) / 2).get(), -1.5);
    const Value mixed = Number(2) + integer(3);
    EXPECT_EQ(Shown(mixed), Shown(Value(2) + integer(3))) << "with a value: the value's operator";
}

TEST_F(KitNumberLocalTest, AValueOfAnotherKindIsRefusedWithItsKindNamed)
{
    const std::vector<std::pair<Value, std::string>> cases = {
        {integer(3), "a number local was given a value of kind int64"},
        {Value(true), "a number local was given a value of kind bool"},
        {Value("3"_s), "a number local was given a value of kind string"},
        {Value(undefined), "a number local was given a value of kind undefined"},
    };
    for (const auto& c : cases) {
        const Value& value = c.first;
        // Construction and assignment are tried apart, as each has to refuse the value by itself
        // with the same message.
        EXPECT_EQ(RuntimeTest::ErrorOf([&] { Number n(value); }), c.second) << Shown(value);
        Number n = 7;
        EXPECT_EQ(RuntimeTest::ErrorOf([&] { n = value; }), c.second) << Shown(value);
    }
    Number n = 0;
    // The accepted case: a Value that holds a real is taken over unchanged.
    n = Value(2.25);
    EXPECT_EQ(n.get(), 2.25);
}

} // namespace
