// The kit's real-number functions against the built-ins they stand for, on
// reals of every sort (whole, fractional, negative, zero of both signs,
// infinities, NaN, the edges of arccos's and sqrt's domains and just past
// them) and on the kinds the built-ins convert (integers, booleans, text),
// errors included; and clamp, point_distance, merge_colour and
// point_in_rectangle likewise.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "game/kit/Maths.h"
#include "tests/support/KitWorld.h"

namespace kit_maths_test {

using namespace kit;
using kit_test::KitSelfWorld;

Builtin floor_b{"floor"}, round_b{"round"}, frac_b{"frac"}, sqrt_b{"sqrt"}, sin_b{"sin"}, cos_b{"cos"}, arccos_b{"arccos"},
    min_b{"min"}, max_b{"max"}, lerp_b{"lerp"}, sign_b{"sign"}, abs_b{"abs"}, clamp_b{"clamp"},
    point_distance_b{"point_distance"}, merge_colour_b{"merge_colour"}, point_in_rectangle_b{"point_in_rectangle"},
    lengthdir_x_b{"lengthdir_x"}, lengthdir_y_b{"lengthdir_y"}, string_of{"string"};

class KitMathsTest : public KitSelfWorld {
protected:
    // The same answer, or the same error, from both.
    template <class Ours, class Theirs>
    void ExpectSame(const Ours& ours, const Theirs& theirs, const std::string& shown)
    {
        const std::string ourError = ErrorOf(self_, [&] { (void)ours(); });
        const std::string theirError = ErrorOf(self_, [&] { (void)theirs(); });
        EXPECT_EQ(ourError, theirError) << shown;
        if (theirError != "<not thrown>") return;
        RunUnit(self_, [&] {
            const Value a = ours(), b = theirs();
            EXPECT_EQ(a.Kind(), b.Kind()) << shown;
            if (a.Kind() == KIND_NUMBER && std::isnan(b.v.val)) {
                EXPECT_TRUE(std::isnan(a.v.val)) << shown;
            } else if (a.Kind() == KIND_NUMBER) {
                // Bit for bit: a sign of zero included.
                EXPECT_EQ(std::signbit(a.v.val), std::signbit(b.v.val)) << shown;
                EXPECT_EQ(a.v.val, b.v.val) << shown;
            } else {
                EXPECT_EQ(std::string(string_of(a).Text()), string_of(b).Text()) << shown;
            }
        });
    }

    std::string Shown(const Value& v)
    {
        std::string text;
        RunUnit(self_, [&] { text = string_of(v).Text(); });
        return text + " (kind " + std::to_string(v.Kind()) + ")";
    }

    std::vector<Value> Operands()
    {
        const double inf = std::numeric_limits<double>::infinity();
        return {Value(0.0),   Value(-0.0),        Value(2.5),          Value(-2.5),     Value(7.0),
                Value(1.0),   Value(-1.0),        Value(1.000001),     Value(-1.000001), Value(1.5),
                Value(-1e-7), Value(-0.001),      Value(inf),          Value(-inf),     Value(std::nan("")),
                integer(3),   integer(-4),        Value(true),         "2.5"_s,         "text"_s,
                // Halves, which round to the even neighbour.
                Value(0.5),   Value(-0.5),        Value(3.5),          Value(4.5)};
    }
};

TEST_F(KitMathsTest, OneArgumentFunctionsAnswerAsTheBuiltIns)
{
    struct Function {
        const char* name;
        Value (*ours)(const Value&);
        const Builtin& theirs;
    };
    const Function functions[] = {{"floor", &kit::floor, floor_b}, {"round", &kit::round, round_b},
                                  {"frac", &kit::frac, frac_b},
                                  {"sqrt", &kit::sqrt, sqrt_b},    {"sin", &kit::sin, sin_b},
                                  {"cos", &kit::cos, cos_b},       {"arccos", &kit::arccos, arccos_b},
                                  {"sign", &kit::sign, sign_b},    {"abs", &kit::abs, abs_b}};
    for (const Function& f : functions) {
        for (const Value& x : Operands()) {
            ExpectSame([&] { return f.ours(x); }, [&] { return f.theirs(x); }, std::string(f.name) + " " + Shown(x));
        }
    }
}

TEST_F(KitMathsTest, MinMaxAndLerpAnswerAsTheBuiltIns)
{
    const std::vector<Value> operands = Operands();
    for (const Value& a : operands) {
        for (const Value& b : operands) {
            const std::string shown = Shown(a) + ", " + Shown(b);
            // The chosen argument itself: equal reals of either sign give the first.
            ExpectSame([&] { return kit::min(a, b); }, [&] { return min_b(a, b); }, "min " + shown);
            ExpectSame([&] { return kit::max(a, b); }, [&] { return max_b(a, b); }, "max " + shown);
            for (const Value& t : {Value(0.5), Value(-2.0), integer(2), Value("text"_s)}) {
                ExpectSame([&] { return kit::lerp(a, b, t); }, [&] { return lerp_b(a, b, t); },
                           "lerp " + shown + ", " + Shown(t));
            }
        }
    }
}

TEST_F(KitMathsTest, ClampAndPointDistanceAnswerAsTheBuiltIns)
{
    // Every operand as the value, and as either bound against a real one:
    // bounds the wrong way round, NaN anywhere, and the kinds the built-ins
    // convert or refuse.
    const std::vector<Value> operands = Operands();
    for (const Value& a : operands) {
        for (const Value& b : operands) {
            const std::string shown = Shown(a) + ", " + Shown(b);
            ExpectSame([&] { return kit::clamp(a, b, Value(2.0)); }, [&] { return clamp_b(a, b, Value(2.0)); },
                       "clamp " + shown + ", 2");
            ExpectSame([&] { return kit::clamp(Value(1.5), a, b); }, [&] { return clamp_b(Value(1.5), a, b); },
                       "clamp 1.5, " + shown);
            ExpectSame([&] { return kit::point_distance(a, b, Value(3.0), Value(-4.0)); },
                       [&] { return point_distance_b(a, b, Value(3.0), Value(-4.0)); }, "point_distance " + shown);
            ExpectSame([&] { return kit::point_distance(Value(0.5), Value(1.0), a, b); },
                       [&] { return point_distance_b(Value(0.5), Value(1.0), a, b); }, "point_distance 0.5, 1, " + shown);
        }
    }
}

TEST_F(KitMathsTest, DistancesAndDirectionsAnswerAsTheBuiltIns)
{
    // The built-ins work in floats: reals past the float range, fractions
    // a float rounds, lengths whose products snap to whole numbers, and the
    // kinds the built-ins convert or refuse.
    const double inf = std::numeric_limits<double>::infinity();
    const Value values[] = {Value(0.0),  Value(-0.0),     Value(3.0),        Value(-4.0),         Value(0.1),
                            Value(90.0), Value(45.00001), Value(1e39),       Value(-123456.789),  Value(inf),
                            Value(std::nan("")), integer(7), Value(true),    "2"_s,               "text"_s};
    for (const Value& a : values) {
        for (const Value& b : values) {
            const std::string shown = Shown(a) + ", " + Shown(b);
            ExpectSame([&] { return kit::lengthdir_x(a, b); }, [&] { return lengthdir_x_b(a, b); },
                       "lengthdir_x " + shown);
            ExpectSame([&] { return kit::lengthdir_y(a, b); }, [&] { return lengthdir_y_b(a, b); },
                       "lengthdir_y " + shown);
            // From the origin and from a point of each kind.
            ExpectSame([&] { return kit::point_distance(0, 0, a, b); },
                       [&] { return point_distance_b(0, 0, a, b); }, "point_distance 0, 0, " + shown);
            ExpectSame([&] { return kit::point_distance(a, b, Value(2.5), Value(-1.5)); },
                       [&] { return point_distance_b(a, b, Value(2.5), Value(-1.5)); },
                       "point_distance " + shown + ", 2.5, -1.5");
        }
    }
}

TEST_F(KitMathsTest, MergedColoursAreTheBuiltInsColours)
{
    // Reals past the int32 and int64 ranges and past the float range
    // convert as the built-in converts them.
    const double nan = std::nan("");
    const Value colours[] = {Value(0.0),   Value(16777215.0), Value(0x123456 + 0.75), Value(-1.0),
                             Value(1e12),  Value(4294967301.7), Value(-2147483649.5), Value(1e19),
                             Value(nan),   integer(0xFF00FF), Value(true),            "255"_s,
                             "no colour"_s};
    const Value amounts[] = {Value(0.0),  Value(1.0),     Value(0.3),     Value(-0.5),
                             Value(2.0),  Value(0.1234567891), Value(3.5e38), Value(-1e39),
                             Value(nan),  integer(1),     "0.5"_s};
    for (const Value& a : colours) {
        for (const Value& b : colours) {
            for (const Value& t : amounts) {
                ExpectSame([&] { return kit::merge_colour(a, b, t); }, [&] { return merge_colour_b(a, b, t); },
                           Shown(a) + ", " + Shown(b) + ", " + Shown(t));
            }
        }
    }
}

TEST_F(KitMathsTest, PointInRectangleAnswersAsTheBuiltIn)
{
    // Each coordinate of a point inside, on the edges of and outside the
    // rectangle (10, 20)-(30, 40), and each of the rectangle's in turn
    // replaced by values the comparison treats apart: zero of both signs,
    // infinities, NaN and the kinds the built-in converts or refuses.
    const double inf = std::numeric_limits<double>::infinity();
    const Value others[] = {Value(0.0),  Value(-0.0),         Value(inf), Value(-inf), Value(std::nan("")),
                            integer(20), Value(true),         "25"_s,    "text"_s};
    const Value xs[] = {Value(20.0), Value(10.0), Value(30.0), Value(9.999999), Value(30.000001), Value(-25.0)};
    const Value ys[] = {Value(30.0), Value(20.0), Value(40.0), Value(19.5), Value(40.5)};
    for (const Value& px : xs) {
        for (const Value& py : ys) {
            Value args[] = {px, py, Value(10.0), Value(20.0), Value(30.0), Value(40.0)};
            auto expect = [&] {
                std::string shown;
                for (const Value& a : args) shown += Shown(a) + " ";
                ExpectSame([&] { return kit::point_in_rectangle(args[0], args[1], args[2], args[3], args[4], args[5]); },
                           [&] { return point_in_rectangle_b(args[0], args[1], args[2], args[3], args[4], args[5]); },
                           "point_in_rectangle " + shown);
            };
            expect();
            for (Value& slot : args) {
                const Value kept = slot;
                for (const Value& other : others) {
                    slot = other;
                    expect();
                }
                slot = kept;
            }
        }
    }
}

} // namespace kit_maths_test
