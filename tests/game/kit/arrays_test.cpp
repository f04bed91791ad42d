// Lists emptied in place through the kit, against array_resize(list, 0).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/KitWorld.h"

namespace kit_arrays_test {

using namespace kit;
using kit_test::KitSelfWorld;

Builtin array_resize{"array_resize"};
Var emptied_list{"emptied_list"};
Var emptied_copy{"emptied_copy"};

class KitArraysTest : public KitSelfWorld {};

TEST_F(KitArraysTest, AListIsEmptiedForEveryHolderFromAVariableOrAValue)
{
    RunUnit(self_, [&] {
        emptied_list = Array(1, 2, 3);
        emptied_copy = emptied_list;
        array_empty(emptied_list);
        EXPECT_EQ(Value(emptied_copy).ArrayLength(), 0) << "the one array every holder sees";
        const Value held = Array(Struct({}), "x"_s);
        array_empty(held);
        EXPECT_EQ(held.ArrayLength(), 0);
        // Empty already: still an array, and still the same one.
        const Value before = emptied_list;
        array_empty(emptied_list);
        array_empty(before);
        EXPECT_TRUE(Value(emptied_list).IsArray());
        EXPECT_EQ(Value(emptied_list).v.pArray, before.v.pArray);
    });
}

TEST_F(KitArraysTest, WhatTheBuiltInRefusesIsRefusedWithItsError)
{
    const struct {
        const char* name;
        std::function<void()> emptied, resized;
    } cases[] = {
        {"not an array", [] { array_empty(Value(3)); }, [] { array_resize(Value(3), 0); }},
        {"an unset variable", [] { array_empty(emptied_copy); }, [] { array_resize(emptied_copy, 0); }},
        {"an immutable empty array",
         [] {
             const Value frozen = Array();
             frozen.v.pArray->flags |= ARRAY_FLAG_IMMUTABLE;
             array_empty(frozen);
         },
         [] {
             const Value frozen = Array();
             frozen.v.pArray->flags |= ARRAY_FLAG_IMMUTABLE;
             array_resize(frozen, 0);
         }},
    };
    for (const auto& c : cases) {
        const std::string expected = ErrorOf(self_, c.resized);
        EXPECT_FALSE(expected.empty()) << c.name;
        EXPECT_EQ(ErrorOf(self_, c.emptied), expected) << c.name;
    }
}

} // namespace kit_arrays_test
