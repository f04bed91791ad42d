#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "tests/engine/Files/Function/collection_test_support.h"

namespace {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

class ArraySortTest : public CollectionTest::Fixture {
protected:
    // The test callback as a method value, as scripts pass comparators.
    RValue Comparator()
    {
        RValue method = With("method", {Undefined(), Callback()});
        EXPECT_EQ(method.Kind(), KIND_STRUCT);
        return method;
    }
};

TEST_F(ArraySortTest, OrdersByValueWithEqualElementsKeepingTheirPlaces)
{
    // Within the comparison epsilon 1.000001 and 1.000002 are equal: they
    // keep their order in both directions.
    ScopedRValue array;
    array.v = Reals({3, 1.000002, 2, 1.000001, 0.5});
    With("array_sort", {array.v, RuntimeTest::Real(1)});
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{0.5, 1.000002, 1.000001, 2, 3}));
    RValue descending = Undefined();
    descending.InitBool(false);
    With("array_sort", {array.v, descending});
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{3, 2, 1.000002, 1.000001, 0.5}));
}

TEST_F(ArraySortTest, TextsSortByTheirBytes)
{
    ScopedRValue array;
    RValueArray* body = ArrayValue_New(&array.v, 4);
    const char* texts[] = {"pear", "Apple", "apple", "äpfel"};
    for (int i = 0; i < 4; ++i) RValue_MakeString(&body->elements[i], texts[i]);
    RValue ascending = Undefined();
    ascending.InitBool(true);
    With("array_sort", {array.v, ascending});
    std::vector<std::string> got;
    for (int i = 0; i < 4; ++i) got.push_back(body->elements[i].pStr->text);
    EXPECT_EQ(got, (std::vector<std::string>{"Apple", "apple", "pear", "äpfel"}));
}

// NaN compares with nothing: every order ends with the same elements, and the
// numbers around the NaNs stay sorted among themselves where they met.
TEST_F(ArraySortTest, NaNNeverLosesOrDuplicatesElements)
{
    const double nan = std::nan("");
    ScopedRValue array;
    array.v = Reals({4, nan, 1, nan, 3, 2});
    With("array_sort", {array.v, Real(1)});
    std::vector<double> got = RealsOf(array.v);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](double d) { return std::isnan(d); }), 2);
    std::vector<double> numbers;
    for (double d : got) {
        if (!std::isnan(d)) numbers.push_back(d);
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(ArraySortTest, AComparatorSortsStablyAndItsResultIsCutToAnInteger)
{
    // Whole parts differ by at most 2 here, so every result lies within
    // (-1, 1): cut to 0, all elements are equal and stay where they are.
    CollectionTest::CallbackBody = [](RValue& result, int, RValue* args) {
        result.InitReal((std::floor(args[0].val) - std::floor(args[1].val)) * 0.4);
    };
    ScopedRValue array;
    array.v = Reals({2.1, 1.5, 2.2, 1.1, 0.9});
    With("array_sort", {array.v, Comparator()});
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{2.1, 1.5, 2.2, 1.1, 0.9}));

    CollectionTest::CallbackBody = [](RValue& result, int, RValue* args) {
        result.InitReal(std::floor(args[0].val) - std::floor(args[1].val));
    };
    With("array_sort", {array.v, Comparator()});
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{0.9, 1.5, 1.1, 2.1, 2.2}));

    // Results beyond the int32 range saturate rather than wrap.
    CollectionTest::CallbackBody = [](RValue& result, int, RValue* args) {
        result.InitReal((args[0].val - args[1].val) * 1e30);
    };
    With("array_sort", {array.v, Comparator()});
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{0.9, 1.1, 1.5, 2.1, 2.2}));
}

// A comparator that answers at random, or resizes the array, still leaves
// every element exactly once inside the array (ASan sees every access).
TEST_F(ArraySortTest, AnInconsistentOrMeddlingComparatorEndsInsideTheArray)
{
    std::mt19937 random(7);
    std::vector<double> values;
    for (int i = 0; i < 500; ++i) values.push_back(i);
    ScopedRValue array;
    array.v = Reals(values);
    CollectionTest::CallbackBody = [&](RValue& result, int, RValue*) {
        result.InitReal(std::uniform_int_distribution<int>(-3, 3)(random));
    };
    With("array_sort", {array.v, Comparator()});
    std::vector<double> got = RealsOf(array.v);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, values);

    int calls = 0;
    CollectionTest::CallbackBody = [&](RValue& result, int, RValue* args) {
        if (++calls == 10) {
            ScopedRValue ignored;
            int32_t id = -1;
            Function_Find("array_resize", &id);
            RValue resizeArgs[2] = {array.v, Real(3)};
            RValue* pointers[2] = {&resizeArgs[0], &resizeArgs[1]};
            CallBuiltin(nullptr, nullptr, &ignored.v, 2, id, pointers);
        }
        result.InitReal(args[1].val - args[0].val);
    };
    With("array_sort", {array.v, Comparator()});
    EXPECT_EQ(array.v.pArray->length, 3) << "only positions the array still has are written";
}

TEST_F(ArraySortTest, AThrowingComparatorLeavesTheArrayAsItWas)
{
    ScopedRValue array;
    array.v = Reals({5, 3, 9, 1});
    int calls = 0;
    CollectionTest::CallbackBody = [&](RValue& result, int, RValue* args) {
        if (++calls == 3) ReportRuntimeError("no order");
        result.InitReal(args[0].val - args[1].val);
    };
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("array_sort", {array.v, Comparator()}); }), "no order");
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{5, 3, 9, 1}));
}

} // namespace
