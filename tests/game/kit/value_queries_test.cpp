// Built-ins answered where they are declared: array_length, is_struct and
// is_undefined must give the built-in's answer bit for bit for every kind of
// operand (a value, a variable of self, a member read), and the built-in's
// errors for an unset variable and a wrong number of arguments.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "game/kit/ValueQueries.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

const ArrayLengthBuiltin direct_array_length;
const IsStructBuiltin direct_is_struct;
const IsUndefinedBuiltin direct_is_undefined;
const Builtin array_length{"array_length"};
const Builtin is_struct{"is_struct"};
const Builtin is_undefined{"is_undefined"};

Var queried{"queried"};
Var never_queried{"never_queried"};
Var inner{"inner"};

class KitValueQueriesTest : public KitSelfWorld {};

bool SameBits(const Value& a, const Value& b)
{
    return std::memcmp(&a.v, &b.v, sizeof(RValue)) == 0;
}

TEST_F(KitValueQueriesTest, EachAnswerIsTheBuiltInsBitForBit)
{
    RunUnit(self_, [&] {
        const Value operands[] = {Array(1, 2, 3),      Array(),          Value(2),  "text"_s,
                                  Struct({{inner, 1}}), Value::Object(self_), undefined, Value(true)};
        for (const Value& operand : operands) {
            const std::string what = RValue_TextOf(&operand.v);
            EXPECT_TRUE(SameBits(direct_array_length(operand), array_length(operand))) << what;
            EXPECT_TRUE(SameBits(direct_is_struct(operand), is_struct(operand))) << what;
            EXPECT_TRUE(SameBits(direct_is_undefined(operand), is_undefined(operand))) << what;
            // A variable of self, read where it lives, and a member read.
            queried = operand;
            EXPECT_TRUE(SameBits(direct_array_length(queried), array_length(queried))) << what;
            EXPECT_TRUE(SameBits(direct_is_struct(queried), is_struct(queried))) << what;
            const Value holder = Struct({{inner, operand}});
            EXPECT_TRUE(SameBits(direct_is_undefined(holder[inner]), is_undefined(holder[inner]))) << what;
        }
        EXPECT_EQ(direct_array_length(Array(1, 2, 3)).Real(), 3.0);
    });
}

TEST_F(KitValueQueriesTest, AnUnsetVariableOrAWrongCountRaisesTheBuiltInsError)
{
    const std::function<void()> pairs[][2] = {
        {[] { direct_array_length(never_queried); }, [] { array_length(never_queried); }},
        {[] { direct_is_struct(never_queried); }, [] { is_struct(never_queried); }},
        {[] { direct_array_length(Array(), 1); }, [] { array_length(Array(), 1); }},
        {[] { direct_is_undefined(); }, [] { is_undefined(); }},
    };
    for (const auto& pair : pairs) {
        const std::string direct = ErrorOf(self_, pair[0]);
        EXPECT_NE(direct, "<not thrown>");
        EXPECT_EQ(direct, ErrorOf(self_, pair[1]));
    }
}

} // namespace
