// Lists emptied, grown and cut in place through the kit, against
// array_resize(list, 0), array_push and array_delete.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/kit/ArrayEdits.h"
#include "game/kit/Cells.h"
#include "tests/support/KitWorld.h"

namespace kit_arrays_test {

using namespace kit;
using kit_test::KitSelfWorld;

// Holds the kit's list edits, chained reads, element walk and copy with another real to their
// rules, in many cases by doing the same thing through a built-in or a copied value and comparing
// contents and error texts. Arrays are shared: several variables and C++ values can hold one
// array, and an edit through one must reach the others. The work runs with self_ as self, so the
// Vars below name variables of self_. ErrorOf turns a raised error into its text, or into "<not
// thrown>" when there is none, which lets success and failure be compared alike.
Builtin array_resize{"array_resize"};
// The suffix keeps the built-ins apart from kit::array_push and kit::array_delete, which the tests
// set against them.
Builtin array_push_b{"array_push"};
Builtin array_delete_b{"array_delete"};
Var emptied_list{"emptied_list"};
Var emptied_copy{"emptied_copy"};
Var twin_list{"twin_list"};
Var walked_list{"walked_list"};

class KitArraysTest : public KitSelfWorld {};

TEST_F(KitArraysTest, AListIsEmptiedForEveryHolderFromAVariableOrAValue)
{
    RunUnit(self_, [&] {
        emptied_list = Array(1, 2, 3);
        emptied_copy = emptied_list;
        array_empty(emptied_list);
        EXPECT_EQ(Value(emptied_copy).ArrayLength(), 0) << "the one array every holder sees";
        const Value held = Array(Struct({}), "x"_s);
        // held is const, yet its array can be emptied: const covers the handle, not the shared
        // array behind it.
        array_empty(held);
        EXPECT_EQ(held.ArrayLength(), 0);
        // Empty already: still an array, and still the same one.
        const Value before = emptied_list;
        array_empty(emptied_list);
        array_empty(before);
        EXPECT_TRUE(Value(emptied_list).IsArray());
        // Comparing addresses catches an implementation that puts a fresh empty array in place;
        // its length would look right here, but other holders would be cut off.
        EXPECT_EQ(Value(emptied_list).v.pArray, before.v.pArray);
    });
}

TEST_F(KitArraysTest, WhatTheBuiltInRefusesIsRefusedWithItsError)
{
    // Each case pairs array_empty with array_resize to 0 on the same kind of target. The
    // built-in's error text is the measure, so no message is written out here.
    const struct {
        const char* name;
        std::function<void()> emptied, resized;
    } cases[] = {
        {"not an array", [] { array_empty(Value(3)); }, [] { array_resize(Value(3), 0); }},
        {"an unset variable", [] { array_empty(emptied_copy); }, [] { array_resize(emptied_copy, 0); }},
        {"an immutable empty array",
         [] {
             // There is nothing to remove from this array, yet array_empty must answer as
             // array_resize does; a shortcut for length 0 placed before the check of the flag
             // could break that.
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

// The text of a list of numbers, strings and lists, for comparing two lists.
std::string Contents(const Value& list)
{
    // A text of its own keeps what is no array from looking like an empty list, whose text is
    // empty.
    if (!list.IsArray()) return "(no array)";
    std::string out;
    for (int32_t i = 0; i < list.ArrayLength(); ++i) {
        const Value e = list[i];
        // Nested lists recurse in brackets and numbers print with six decimals, so 1, "a", [2]
        // becomes 1.000000,a,[2.000000,], in full. An integer and a real of equal value read the
        // same, and differences beyond the sixth decimal do not show.
        out += e.IsArray() ? "[" + Contents(e) + "]" : e.IsString() ? std::string(e.Text()) : std::to_string(e.Real());
        out += ",";
    }
    return out;
}

// An element of an element (list[i][1]) reads what the element's copy
// gives (e = list[i]; e[1]), its error included, for a list held in a value
// and in a variable of self.
TEST_F(KitArraysTest, AnElementOfAnElementIsTheElementOfItsCopy)
{
    const struct {
        const char* name;
        int32_t outer, inner;
        bool fails;
    } cases[] = {
        {"in range", 0, 1, false},
        {"an array in range", 0, 2, false},
        {"the last of the last", 2, 0, false},
        {"past the inner end", 0, 3, true},
        {"a negative inner index", 0, -1, true},
        {"an element that is no array", 1, 0, true},
        {"past the outer end", 3, 0, true},
    };
    // Outer 0 is an array of three, outer 1 the number 5, outer 2 an array of one. Indexes 0, 1
    // read "onion", 0, 2 the array [7] and 2, 0 "x", while 1, 0 tries to index a number. The list
    // is built anew for each read, so neither form sees what the other left.
    const auto list = [] { return Array(Array(4, "onion"_s, Array(7)), 5, ConstArray("x"_s)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool inVariable : {false, true}) {
            Value copied, read;
            const std::string copyError = ErrorOf(self_, [&] {
                twin_list = list();
                const Value held = twin_list;
                // Wrapping the outer element in a Value takes it out of the list before the inner
                // index is applied; this is the form the chain has to match.
                const Value e = inVariable ? Value(twin_list[c.outer]) : Value(held[c.outer]);
                copied = e[c.inner];
            });
            const std::string chainError = ErrorOf(self_, [&] {
                twin_list = list();
                const Value held = twin_list;
                read = inVariable ? twin_list[c.outer][c.inner] : held[c.outer][c.inner];
            });
            // Ties each case to its expected outcome. Without it, two forms that failed alike on a
            // valid index would pass.
            EXPECT_EQ(copyError != "<not thrown>", c.fails) << copyError;
            EXPECT_EQ(chainError, copyError) << (inVariable ? "variable" : "value");
            if (!c.fails) {
                // Each result is put into a one-element array so that Contents can take plain
                // elements and arrays alike: "onion" gives onion, and the array [7] gives
                // [7.000000,], with its brackets.
                EXPECT_EQ(Contents(Array(read)), Contents(Array(copied))) << (inVariable ? "variable" : "value");
            }
        }
    }
}

// Each edit made on one list through the kit and on a twin through the
// built-in: the same elements after, the same error (or none), and a second
// holder of the kit's list sees the change.
TEST_F(KitArraysTest, PushesAndCutsMatchTheBuiltInsForEveryHolder)
{
    // Both lists start as 1, 2, "three", 4, so index 4 is one past the last element. Negative
    // indexes, negative counts and counts past the end go to both sides unchanged, and the kit has
    // to read them as the built-in does.
    const struct {
        const char* name;
        bool immutable;
        std::function<void(const Value&)> kit, builtin;
    } cases[] = {
        {"push", false, [](const Value& l) { kit::array_push(l, "x"_s); },
         [](const Value& l) { array_push_b(l, "x"_s); }},
        {"push an array", false, [](const Value& l) { kit::array_push(l, Array(7, 8)); },
         [](const Value& l) { array_push_b(l, Array(7, 8)); }},
        {"cut the last", false, [](const Value& l) { kit::array_delete(l, 3, 1); },
         [](const Value& l) { array_delete_b(l, 3, 1); }},
        {"cut the first two", false, [](const Value& l) { kit::array_delete(l, 0, 2); },
         [](const Value& l) { array_delete_b(l, 0, 2); }},
        {"cut past the end", false, [](const Value& l) { kit::array_delete(l, 2, 10); },
         [](const Value& l) { array_delete_b(l, 2, 10); }},
        {"cut nothing", false, [](const Value& l) { kit::array_delete(l, 1, 0); },
         [](const Value& l) { array_delete_b(l, 1, 0); }},
        {"cut from the end back", false, [](const Value& l) { kit::array_delete(l, -1, 1); },
         [](const Value& l) { array_delete_b(l, -1, 1); }},
        {"cut backwards", false, [](const Value& l) { kit::array_delete(l, 2, -2); },
         [](const Value& l) { array_delete_b(l, 2, -2); }},
        {"cut outside", false, [](const Value& l) { kit::array_delete(l, 4, 1); },
         [](const Value& l) { array_delete_b(l, 4, 1); }},
        {"push on an immutable list", true, [](const Value& l) { kit::array_push(l, 5); },
         [](const Value& l) { array_push_b(l, 5); }},
        {"cut an immutable list", true, [](const Value& l) { kit::array_delete(l, 0, 1); },
         [](const Value& l) { array_delete_b(l, 0, 1); }},
    };
    for (const auto& c : cases) {
        RunUnit(self_, [&] {
            emptied_list = Array(1, 2, "three"_s, 4);
            twin_list = Array(1, 2, "three"_s, 4);
            if (c.immutable) {
                // The flag sits in the array itself and not in the variable, so it also binds the
                // second holder taken below.
                Value(emptied_list).v.pArray->flags |= ARRAY_FLAG_IMMUTABLE;
                Value(twin_list).v.pArray->flags |= ARRAY_FLAG_IMMUTABLE;
            }
            emptied_copy = emptied_list;
        });
        // The two calls may be evaluated in either order, which does no harm because they edit
        // separate lists.
        EXPECT_EQ(ErrorOf(self_, [&] { c.kit(emptied_list); }), ErrorOf(self_, [&] { c.builtin(twin_list); }))
            << c.name;
        RunUnit(self_, [&] {
            // Compared after refused edits too: the kit must leave the list just as the built-in
            // leaves its twin.
            EXPECT_EQ(Contents(emptied_list), Contents(twin_list)) << c.name;
            EXPECT_EQ(Contents(emptied_copy), Contents(twin_list)) << c.name << ": the one array every holder sees";
        });
    }
}

TEST_F(KitArraysTest, PushesAndCutsOfWhatIsNoArrayAreTheBuiltInsErrors)
{
    const struct {
        const char* name;
        std::function<void()> kit, builtin;
    } cases[] = {
        {"push on a number", [] { kit::array_push(Value(3), 1); }, [] { array_push_b(Value(3), 1); }},
        {"cut a string", [] { kit::array_delete("list"_s, 0, 1); }, [] { array_delete_b("list"_s, 0, 1); }},
        {"cut undefined", [] { kit::array_delete(Value(), 0, 1); }, [] { array_delete_b(Value(), 0, 1); }},
    };
    for (const auto& c : cases) {
        // With no list to look at afterwards, the error text is the whole result.
        const std::string expected = ErrorOf(self_, c.builtin);
        EXPECT_EQ(ErrorOf(self_, c.kit), expected) << c.name;
    }
}

// A list grown by many pushes keeps every element in order across the
// body's reallocations.
TEST_F(KitArraysTest, ManyPushesKeepTheirOrder)
{
    RunUnit(self_, [&] {
        const Value list = Array();
        for (int i = 0; i < 1000; ++i) kit::array_push(list, Array(i, i * 2));
        ASSERT_EQ(list.ArrayLength(), 1000);
        for (int i = 0; i < 1000; i += 97) EXPECT_EQ(Value(Value(list[i])[1]).Int(), i * 2);
        // Cuts indexes 999, 997 and so on down to 1. Going down matters: a cut moves the elements
        // after it, so the lower odd indexes still name odd values. The 500 even ones remain, and
        // index 499 holds [998, 1996].
        for (int i = 999; i >= 0; i -= 2) kit::array_delete(list, i, 1);
        ASSERT_EQ(list.ArrayLength(), 500);
        EXPECT_EQ(Value(Value(list[499])[0]).Int(), 998);
    });
}

// An array's elements walked through the body found once see every store
// and resize made after; anything but an array is a walk of none.
TEST_F(KitArraysTest, AWalkReadsTheArrayAsItIsNowThroughEveryHolder)
{
    RunUnit(self_, [&] {
        walked_list = Array(1, "two"_s, 3);
        const Value list = walked_list;
        // Made once and not rebuilt after the store and the resize below.
        const ArrayElements walk(list);
        ASSERT_TRUE(walk.valid());
        EXPECT_EQ(walk.length(), 3);
        EXPECT_TRUE(walk.holds_real(0));
        EXPECT_FALSE(walk.holds_real(1)) << "a string is no real";
        EXPECT_FALSE(walk.holds_real(-1));
        EXPECT_FALSE(walk.holds_real(3)) << "past the end";
        EXPECT_EQ(walk.at(3), nullptr);
        // first_reals(n) asks whether elements 0 to n - 1 exist and are all reals: 1 passes, 2
        // meets the string at index 1, and 4 exceeds the length of 3.
        EXPECT_FALSE(walk.first_reals(2));
        EXPECT_TRUE(walk.first_reals(1));
        EXPECT_FALSE(walk.first_reals(4)) << "more than the array holds";

        // Stores and a resize through the variable after the walk was made.
        array_set(list, Value(1), Value(2.5));
        // Growing an array can move its elements, so the walk has to reach them where they are now
        // and not through an element address kept from before. The store above made index 1 a
        // real, which is why first_reals(3) holds from here on.
        array_resize(walked_list, 5);
        EXPECT_EQ(walk.length(), 5);
        EXPECT_TRUE(walk.first_reals(3));
        EXPECT_EQ(walk.real(1), 2.5);
        EXPECT_NE(walk.at(4), nullptr) << "the grown end";

        EXPECT_TRUE(walk.same_array(ArrayElements(Value(walked_list))));
        const Value other = Array(1, 2.5, 3, 0, 0);
        EXPECT_FALSE(walk.same_array(ArrayElements(other))) << "equal elements, another array";
    });
}

TEST_F(KitArraysTest, WhatHoldsNoArrayIsAWalkOfNone)
{
    RunUnit(self_, [&] {
        const Value others[] = {Value(), Value(4), "list"_s, Struct({}), Value(true)};
        for (const Value& v : others) {
            const ArrayElements walk(v);
            EXPECT_FALSE(walk.valid());
            EXPECT_EQ(walk.length(), 0);
            EXPECT_EQ(walk.at(0), nullptr);
            // Asking for no reals at all still fails, so a true answer also tells that there is an
            // array.
            EXPECT_FALSE(walk.first_reals(0));
            // Both sides lack an array; taking two missing bodies as equal would report a shared
            // one.
            EXPECT_FALSE(walk.same_array(ArrayElements(v))) << "no body is no array to share";
        }
    });
}

TEST_F(KitArraysTest, ACopyWithAnotherRealKeepsTheCellsFlags)
{
    RunUnit(self_, [&] {
        Value held(3.0);
        // A flag is set so that keeping the flags can be told from resetting them: the copy takes
        // everything from the cell but the number.
        held.v.flags = RVALUE_FLAG_DELETABLE;
        const Value changed = copy_with_real(held.v, 7.5);
        EXPECT_EQ(changed.Number(), 7.5);
        EXPECT_EQ(changed.v.flags, held.v.flags);
        EXPECT_EQ(held.Number(), 3.0) << "the cell itself is left";
    });
}

} // namespace kit_arrays_test
