/*
 * Checks the array builtins, called by name through the collection fixture, and Array_SetValue,
 * called directly, against expected values, error texts and log lines. The largest test makes each
 * random edit twice, on a script array and on a std::vector of Cell, and compares the two after
 * every step; ModelRange supplies the vector side's reading of offset and length. Tests that need
 * a script callback assign CollectionTest::CallbackBody and pass Callback(), so the body must be
 * set before the call that uses it. In-place edits are read back through the value that holds the
 * array.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "tests/engine/Files/Function/collection_test_support.h"

namespace {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

class ArrayFunctionsTest : public CollectionTest::Fixture {};

// ---- the differential test against std::vector ------------------------------------------

// An element of the model: a real or undefined.
struct Cell {
    // When this is set, v must stay 0.0: the defaulted comparison looks at both fields, and two
    // undefined cells have to compare equal.
    bool undefined = false;
    double v = 0.0;
    bool operator==(const Cell&) const = default;
};

using Model = std::vector<Cell>;

// Copies the script array into model form. A value that is no array, or an array without a body,
// gives an empty model. An element that is neither a real nor undefined becomes -1, a number the
// random edits never store, so it makes the comparison fail.
Model ModelOf(const RValue& array)
{
    Model out;
    if (array.Kind() != KIND_ARRAY || array.pArray == nullptr) return out;
    for (int32_t i = 0; i < array.pArray->length; ++i) {
        const RValue& e = array.pArray->elements[i];
        out.push_back(e.Kind() == KIND_UNDEFINED ? Cell{true, 0.0} : Cell{false, e.Kind() == KIND_NUMBER ? e.val : -1.0});
    }
    return out;
}

// The model's form of a range argument pair (offset, length) on n elements;
// false when the offset lies outside.
bool ModelRange(int64_t n, int64_t offset, bool hasLength, int64_t length, int64_t* first, int64_t* count,
                int64_t* step)
{
    // A negative offset counts from the end: with n = 5, -1 becomes 4. One that is still negative
    // afterwards, such as -4 on two elements, is outside. Offset 0 is let through even for an
    // empty array, where the test against n alone would refuse it.
    if (offset < 0) offset += n;
    if (offset != 0 && (offset < 0 || offset >= n)) return false;
    *first = offset;
    *step = 1;
    *count = n - offset;
    if (hasLength && length >= 0) *count = std::min(*count, length);
    // A negative length walks backwards and includes the offset itself. With n = 5, offset 4 and
    // length -3 the count is min(3, 5) = 3 and the indices are 4, 3, 2; from offset 1 at most two
    // elements remain.
    if (hasLength && length < 0) {
        *step = -1;
        *count = std::min(-length, offset + 1);
    }
    // Needed for negative lengths: on an empty array offset 0 with length -3 has just given a
    // count of min(3, 1) = 1, though there is nothing to visit.
    if (n == 0) *count = 0;
    return true;
}

TEST_F(ArrayFunctionsTest, RandomEditsMatchAVectorModel)
{
    // Even numbers pass the filter.
    CollectionTest::CallbackBody = [](RValue& result, int argc, RValue* args) {
        // The kind is tested before val is read, so undefined elements, which array_resize adds,
        // fail the filter. Case 9 repeats this rule on the model, and the two must stay alike.
        result.InitBool(argc > 0 && args[0].Kind() == KIND_NUMBER && std::fmod(args[0].val, 2.0) == 0.0);
    };
    // Fixed seeds make a failure repeatable, and the text in what names the seed, step and
    // operation that led to it.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        ScopedRValue array;
        array.v = Reals({});
        ScopedRValue other;
        other.v = Reals({7, 8, 9});
        Model model;
        const Model otherModel = ModelOf(other.v);
        for (int step = 0; step < 400; ++step) {
            const int op = pick(0, 9);
            // The length before the edit. The cases below use it to resolve negative indices,
            // after the builtin has already changed the array but before the model follows.
            const int64_t n = static_cast<int64_t>(model.size());
            std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " +
                               std::to_string(op);
            switch (op) {
            case 0: {
                const double v = pick(0, 9);
                With("array_push", {array.v, Real(v), Real(v + 1)});
                model.push_back({false, v});
                model.push_back({false, v + 1});
                break;
            }
            case 1: {
                // Popping an empty array gives undefined and leaves it empty; otherwise the result
                // must be the last cell, which may itself be undefined after a resize.
                const RValue& r = With("array_pop", {array.v});
                if (model.empty()) {
                    EXPECT_EQ(r.Kind(), KIND_UNDEFINED) << what;
                } else {
                    const Cell got = r.Kind() == KIND_UNDEFINED ? Cell{true, 0} : Cell{false, r.val};
                    EXPECT_EQ(got, model.back()) << what;
                    model.pop_back();
                }
                break;
            }
            case 2: {
                const RValue& r = With("array_shift", {array.v});
                // What a shift of an empty array returns is not checked here; the comparison after
                // the switch still requires the array to stay empty.
                if (!model.empty()) {
                    const Cell got = r.Kind() == KIND_UNDEFINED ? Cell{true, 0} : Cell{false, r.val};
                    EXPECT_EQ(got, model.front()) << what;
                    model.erase(model.begin());
                }
                break;
            }
            case 3: {
                // The range reaches past both ends of a short array, so refused indices and growth
                // both occur.
                int64_t index = pick(-12, 12);
                const double v = pick(0, 9);
                With("array_insert", {array.v, Real(static_cast<double>(index)), Real(v)});
                if (index < 0) index += n;
                // An index still negative after adding n inserts nothing: with n = 3, -5 becomes
                // -2 and the array stays as it was.
                if (index >= 0) {
                    // Inserting past the end fills the gap with zeros, not undefined. With n = 3
                    // and index 5, slots 3 and 4 become 0, the value lands in slot 5 and the
                    // length is 6.
                    if (index > n) model.resize(static_cast<size_t>(index), Cell{false, 0.0});
                    model.insert(model.begin() + index, Cell{false, v});
                }
                break;
            }
            case 4: {
                int64_t index = pick(-12, 12);
                int64_t count = pick(-5, 5);
                With("array_delete", {array.v, Real(static_cast<double>(index)), Real(static_cast<double>(count))});
                if (index < 0) index += n;
                if (index >= 0 && index < n) {
                    int64_t first = index;
                    // A negative count deletes backwards, the indexed element included. With n =
                    // 6, index 4 and count -3, first is 4 - 3 + 1 = 2 and elements 2, 3 and 4 go.
                    // The clamp to index + 1 stops it at the front of the array.
                    if (count < 0) {
                        count = std::min(-count, index + 1);
                        first = index - count + 1;
                    } else {
                        count = std::min(count, n - index);
                    }
                    model.erase(model.begin() + first, model.begin() + first + count);
                }
                break;
            }
            case 5: {
                const int64_t size = pick(-3, 14);
                With("array_resize", {array.v, Real(static_cast<double>(size))});
                // A negative size empties the array. Growth here adds undefined cells, unlike
                // array_insert and array_copy, which fill with zeros.
                model.resize(static_cast<size_t>(std::max<int64_t>(size, 0)), Cell{true, 0.0});
                break;
            }
            case 6:
            case 7: {
                const bool same = op == 6;
                // A copy, not a reference: when the array is copied onto itself, the values
                // written must be those from before the call, even where source and destination
                // overlap or the walk runs backwards.
                const Model source = same ? model : otherModel;
                const int64_t destIndex = pick(-2, 10);
                const int64_t srcIndex = pick(-4, 4);
                const int64_t length = pick(-4, 6);
                With("array_copy", {array.v, Real(static_cast<double>(destIndex)), same ? array.v : other.v,
                                    Real(static_cast<double>(srcIndex)), Real(static_cast<double>(length))});
                int64_t first = 0, count = 0, stepBy = 1;
                // When the source offset is outside or nothing is to be copied, the destination
                // must not grow, even if destIndex lies past its end.
                if (ModelRange(static_cast<int64_t>(source.size()), srcIndex, true, length, &first, &count, &stepBy) &&
                    count > 0) {
                    // A negative destination is taken as 0 and does not count from the end, unlike
                    // the source offset.
                    const int64_t at = std::max<int64_t>(destIndex, 0);
                    // Growth covers the whole target and zeroes the gap. With n = 3, destination 5
                    // and two elements, the length becomes 7 and slots 3 and 4 are 0.
                    if (at + count > n) model.resize(static_cast<size_t>(at + count), Cell{false, 0.0});
                    for (int64_t k = 0; k < count; ++k) model[at + k] = source[first + k * stepBy];
                }
                break;
            }
            case 8: {
                const RValue& r = With("array_unique_ext", {array.v});
                Model kept;
                for (const Cell& c : model) {
                    if (std::find(kept.begin(), kept.end(), c) == kept.end()) kept.push_back(c);
                }
                // The builtin works in place: kept elements move to the front, the tail stays and
                // the length does not change. From 1, 2, 1, 3 the array becomes 1, 2, 3, 3 and the
                // result is 3.
                std::copy(kept.begin(), kept.end(), model.begin());
                EXPECT_EQ(r.val, static_cast<double>(kept.size())) << what;
                break;
            }
            case 9: {
                const RValue& r = With("array_filter_ext", {array.v, Callback()});
                Model kept;
                for (const Cell& c : model) {
                    if (!c.undefined && std::fmod(c.v, 2.0) == 0.0) kept.push_back(c);
                }
                // The same layout as for array_unique_ext: 1, 2, 3, 4 becomes 2, 4, 3, 4 with the
                // result 2. The old tail is part of what is compared, so it must not be cleared.
                std::copy(kept.begin(), kept.end(), model.begin());
                EXPECT_EQ(r.val, static_cast<double>(kept.size())) << what;
                break;
            }
            }
            // Compares the whole array and stops at the first difference, because each later step
            // would build on arrays that already disagree.
            ASSERT_EQ(ModelOf(array.v), model) << what;
            // Both sides are cut back together. On a short array, indices up to 12 again reach
            // past the end, which long arrays would hardly ever exercise.
            if (model.size() > 60) {
                With("array_resize", {array.v, Real(10)});
                model.resize(10);
            }
        }
    }
}

// ---- element access of compiled code --------------------------------------------------------

TEST_F(ArrayFunctionsTest, ElementReadsRefuseEveryIndexOutsideTheArray)
{
    ScopedRValue array;
    array.v = Reals({10, 11, 12});
    EXPECT_EQ(With("@@array_get@@", {array.v, Real(1)}).val, 11);
    EXPECT_EQ(With("array_get", {array.v, Real(2)}).val, 12);
    struct Case {
        double index;
        const char* message;
    };
    // -2147483647 is 0x80000001: with its sign bit cleared it would read element 1.
    for (const Case& c : {Case{-2147483647.0, "array_get :: Index [-2147483647] out of range [3]"},
                          Case{-1, "array_get :: Index [-1] out of range [3]"},
                          Case{3, "array_get :: Index [3] out of range [3]"}}) {
        // The error text says array_get although the call goes through @@array_get@@, and it shows
        // the index as passed together with the length.
        EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("@@array_get@@", {array.v, Real(c.index)}); }), c.message);
    }
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("array_get", {Undefined(), Real(0)}); }),
              "array_get :: argument 0 is not an array 5(00000005)");
}

TEST_F(ArrayFunctionsTest, StoresThroughArraySetValueGrowTheArrayEveryHolderSees)
{
    ScopedRValue array;
    array.v = Reals({1});
    RValue holder = array.v; // a second holder of the same body
    const RValue seven = Real(7);
    // Storing at index 3 of a one-element array grows it to four and zeroes the slots between. The
    // result is read through array.v although the store went through holder, so growing must not
    // leave the two with different bodies.
    Array_SetValue(&holder, 3, &seven);
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{1, 0, 0, 7}));
    RValue empty = Undefined();
    // An array value without a body is a case of its own: it must raise a different error from a
    // value that is no array, and must not be dereferenced.
    empty.kind = KIND_ARRAY;
    empty.pArray = nullptr;
    RValue number = Real(1);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Array_SetValue(&number, 0, &seven); }),
              "array_set :: argument 0 is not an array");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Array_SetValue(&empty, 0, &seven); }), "array_set :: takes 3 arguments");
    // Unlike array_insert, a negative index does not count from the end here. The 4 in the message
    // is the length after the growth above.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Array_SetValue(&holder, -1, &seven); }),
              "array_set :: variable Index [-1] out of range [4]");
}

// ---- making, sizes and messages ----------------------------------------------------------------

TEST_F(ArrayFunctionsTest, CreateFillsZeroOrTheValueAndRefusesSizesNoArrayCanHave)
{
    EXPECT_EQ(RealsOf(With("array_create", {Real(3)})), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(RealsOf(With("array_create", {Real(2), Real(5)})), (std::vector<double>{5, 5}));
    EXPECT_EQ(RealsOf(With("array_create", {Real(-4)})), std::vector<double>{});
    // 2147483648 is one more than an int32_t can hold, so the size has to be judged before it is
    // narrowed; the last value is just one past the limit itself.
    for (double size : {1e12, 2147483648.0, static_cast<double>(ARRAY_MAX_LENGTH) + 1}) {
        EXPECT_NE(RuntimeTest::ErrorOf([&] { With("array_create", {Real(size)}); }).find("too large"),
                  std::string::npos)
            << size;
    }
    ScopedRValue array;
    array.v = Reals({1, 2});
    EXPECT_NE(RuntimeTest::ErrorOf([&] { With("array_resize", {array.v, Real(1e15)}); }).find("too large"),
              std::string::npos);
    EXPECT_NE(RuntimeTest::ErrorOf([&] {
                  // The start alone is at the limit, so two elements would need ARRAY_MAX_LENGTH +
                  // 2 slots. The sum has to be checked, not just the index.
                  With("array_copy", {array.v, Real(ARRAY_MAX_LENGTH), array.v, Real(0), Real(2)});
              }).find("at most"),
              std::string::npos);
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{1, 2})) << "a refused size changes nothing";

    // array_create_ext hands the callback the index of each slot, hence 0, 10, 20, 30.
    CollectionTest::CallbackBody = [](RValue& result, int, RValue* args) { result.InitReal(args[0].val * 10); };
    EXPECT_EQ(RealsOf(With("array_create_ext", {Real(4), Callback()})), (std::vector<double>{0, 10, 20, 30}));
}

TEST_F(ArrayFunctionsTest, ErrorsAndWarningsCarryTheirTexts)
{
    ScopedRValue array;
    array.v = Reals({1, 2, 3});
    struct ErrorCase {
        const char* name;
        std::vector<RValue> args;
        const char* message;
    };
    // Wrong argument counts and kinds raise an error. The texts are compared in full, so even the
    // final full stop, which array_delete's message has and the others lack, is part of the
    // expectation.
    const std::vector<ErrorCase> errors = {
        {"array_delete", {array.v, Real(0)}, "array_delete :: takes 3 arguments."},
        {"array_push", {Real(1), Real(2)}, "array_push :: argument 0 is not an array"},
        {"array_concat", {array.v}, "array_concat :: needs at least 2 arguments to operate on"},
        {"array_union", {array.v}, "array_union :: needs at least 2 arguments to operate on"},
        {"array_intersection", {array.v}, "array_intersection :: needs at least 2 arguments to operate on"},
        {"array_foreach", {array.v, Real(-5)}, "array_foreach :: argument 1 is neither a method or a function"},
    };
    for (const ErrorCase& c : errors) {
        std::vector<RValue> args = c.args;
        EXPECT_EQ(RuntimeTest::ErrorOf([&] { CallValues(c.name, args); }), c.message) << c.name;
    }
    ScopedRValue empty;
    empty.v = Reals({});
    // With no elements and no initial value a fold has nothing to return, so this is an error and
    // not undefined.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("array_reduce", {empty.v, Callback()}); }),
              "array_reduce :: called with both empty array and no initial value");

    struct WarningCase {
        const char* name;
        std::vector<RValue> args;
        const char* line;
    };
    // A start outside the array logs a line and raises no error. For three elements, 3 is the
    // first index past the end and -4 resolves to -1. The line for array_foreach spells the name
    // array_for_each, and scripts' logs are matched on exactly that.
    const std::vector<WarningCase> warnings = {
        {"array_delete", {array.v, Real(3), Real(1)}, "array_delete :: index is not within the array bounds.\n"},
        {"array_contains", {array.v, Real(1), Real(7)}, "array_contains :: index is not within the array bounds.\n"},
        {"array_unique_ext", {array.v, Real(-4)}, "array_unique_ext :: index is not within the array bounds.\n"},
        {"array_foreach", {array.v, Callback(), Real(3)}, "array_for_each :: index is not within the array bounds.\n"},
    };
    for (const WarningCase& c : warnings) {
        // Capture surrounds a single call, and the comparison with the whole captured text also
        // fails if a call logs a second line.
        RuntimeTest::BeginLogCapture();
        std::vector<RValue> args = c.args;
        CallValues(c.name, args);
        RuntimeTest::EndLogCapture();
        EXPECT_EQ(RuntimeTest::Logged, c.line) << c.name;
    }
    // Covers both tables above: neither a raised error nor a warning may have changed the array,
    // though array_delete and array_unique_ext normally edit it in place.
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{1, 2, 3}));
}

// ---- searching and sets -------------------------------------------------------------------------

TEST_F(ArrayFunctionsTest, SearchesHonourRangesAndTheComparisonEpsilon)
{
    ScopedRValue array;
    array.v = Reals({5, 6, 7, 6, 5});
    struct Case {
        std::vector<double> args; // value, then offset and length when given
        double index;
    };
    // Results are positions in the whole array, not in the range. {6, 2} skips the 6 at index 1
    // and finds 3; {6, -1, -3} starts at index 4, walks back over 4, 3, 2 and also finds 3; {6, 2,
    // 1} sees only the 7 at index 2. 6.000001 counts as equal to 6.
    for (const Case& c : {Case{{6}, 1}, Case{{6.000001}, 1}, Case{{6, 2}, 3}, Case{{6, -1, -3}, 3},
                          Case{{6, 2, 1}, -1}, Case{{9}, -1}}) {
        std::vector<RValue> args = {array.v};
        for (double a : c.args) args.push_back(Real(a));
        EXPECT_EQ(CallValues("array_get_index", args).val, c.index);
        // array_contains takes the same arguments and must agree with the search: true exactly
        // when an index was found.
        EXPECT_EQ(CallValues("array_contains", args).val != 0.0, c.index >= 0);
    }
    ScopedRValue same;
    same.v = Reals({5, 6, 7, 6, 5.000001});
    ScopedRValue shorter;
    shorter.v = Reals({5, 6});
    // The last elements differ by 0.000001, which the comparison still accepts; arrays of
    // different length are unequal even where one is the start of the other.
    EXPECT_TRUE(With("array_equals", {array.v, same.v}).val != 0.0);
    EXPECT_FALSE(With("array_equals", {array.v, shorter.v}).val != 0.0);
}

TEST_F(ArrayFunctionsTest, UniqueTellsApartTextsWhoseChecksumsCollide)
{
    // "plumless" and "buckeroo" share the CRC-32 0x4DDB0C25.
    ScopedRValue array;
    RValueArray* body = ArrayValue_New(&array.v, 4);
    const char* texts[] = {"plumless", "buckeroo", "plumless", "buckeroo"};
    for (int i = 0; i < 4; ++i) RValue_MakeString(&body->elements[i], texts[i]);
    // The precondition of the test: unless the two hashes are equal, the checks below would not
    // show that a hash match is followed by a comparison of the texts.
    EXPECT_EQ(RValue_ToHash(&body->elements[0]), RValue_ToHash(&body->elements[1]));
    EXPECT_EQ(With("array_unique_ext", {array.v}).val, 2);
    EXPECT_STREQ(body->elements[0].pStr->text, "plumless");
    EXPECT_STREQ(body->elements[1].pStr->text, "buckeroo");
    // The array still has four elements after array_unique_ext, namely the same two texts twice,
    // while array_unique returns a separate array holding just the distinct ones.
    EXPECT_EQ(With("array_unique", {array.v}).pArray->length, 2);
}

TEST_F(ArrayFunctionsTest, SetOperationsKeepFirstOccurrences)
{
    ScopedRValue a, b, c;
    a.v = Reals({1, 2, 2, 3});
    b.v = Reals({3, 4, 1});
    c.v = Reals({1, 3, 9});
    EXPECT_EQ(RealsOf(With("array_concat", {a.v, b.v, c.v})), (std::vector<double>{1, 2, 2, 3, 3, 4, 1, 1, 3, 9}));
    EXPECT_EQ(RealsOf(With("array_union", {a.v, b.v})), (std::vector<double>{1, 2, 3, 4}));
    // The order follows the first array: b has 3 before 1, yet the result is 1, 3. The 2 drops out
    // because b lacks it. A union likewise takes a's values first and then appends the 4 that only
    // b has.
    EXPECT_EQ(RealsOf(With("array_intersection", {a.v, b.v, c.v})), (std::vector<double>{1, 3}));
    EXPECT_EQ(RealsOf(a.v), (std::vector<double>{1, 2, 2, 3})) << "the arguments are unchanged";
}

// ---- walks ----------------------------------------------------------------------------------------

TEST_F(ArrayFunctionsTest, WalksPassElementAndIndexAndFoldInOrder)
{
    ScopedRValue array;
    array.v = Reals({3, 4, 5});
    std::vector<std::pair<double, double>> seen;
    // Records what each call received; -1 in the second place would mean that no index was passed.
    CollectionTest::CallbackBody = [&](RValue& result, int argc, RValue* args) {
        seen.emplace_back(args[0].val, argc > 1 ? args[1].val : -1);
        result.InitReal(args[0].val * 2);
    };
    With("array_foreach", {array.v, Callback()});
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{3, 0}, {4, 1}, {5, 2}}));
    seen.clear();
    // Offset -1 resolves to index 2 and length -2 walks backwards over 2 and 1. The callback gets
    // the real positions, not a counter from 0.
    With("array_foreach", {array.v, Callback(), Real(-1), Real(-2)});
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{5, 2}, {4, 1}}));
    EXPECT_EQ(RealsOf(With("array_map", {array.v, Callback()})), (std::vector<double>{6, 8, 10}));
    // Maps in place from index 1, so 4 and 5 become 8 and 10, and returns how many elements it
    // replaced. The checks that follow use the changed array 3, 8, 10.
    EXPECT_EQ(With("array_map_ext", {array.v, Callback(), Real(1)}).val, 2);
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{3, 8, 10}));

    // A fold passes the accumulator, the element and its index. Weighting them by 10, 1 and 1/100
    // makes a wrong order or index visible in the result.
    CollectionTest::CallbackBody = [](RValue& result, int argc, RValue* args) {
        ASSERT_EQ(argc, 3);
        result.InitReal(args[0].val * 10 + args[1].val + args[2].val / 100);
    };
    // (((3) * 10 + 8 + 0.01) * 10 + 10 + 0.02)
    EXPECT_NEAR(With("array_reduce", {array.v, Callback()}).val, 390.12, 1e-9);
    // With an initial value the fold starts at index 0 instead of 1: 1 * 10 + 3 + 0 = 13, then 130
    // + 8 + 0.01 = 138.01, then 1380.1 + 10 + 0.02 = 1390.12.
    EXPECT_NEAR(With("array_reduce", {array.v, Callback(), Real(1)}).val, 1390.12, 1e-9);

    CollectionTest::CallbackBody = [](RValue& result, int, RValue* args) { result.InitBool(args[0].val > 5); };
    EXPECT_EQ(With("array_find_index", {array.v, Callback()}).val, 1);
    EXPECT_TRUE(With("array_any", {array.v, Callback()}).val != 0.0);
    EXPECT_FALSE(With("array_all", {array.v, Callback()}).val != 0.0);
    EXPECT_EQ(RealsOf(With("array_filter", {array.v, Callback()})), (std::vector<double>{8, 10}));
    ScopedRValue empty;
    empty.v = Reals({});
    // With no elements there is none that fails, so array_all is true for an empty array.
    EXPECT_TRUE(With("array_all", {empty.v, Callback()}).val != 0.0);
}

// Callbacks that change the array being walked: the walk visits at most the
// count it started with, never reads past the end, and nothing it passed is
// freed under the callback.
TEST_F(ArrayFunctionsTest, CallbacksThatEditTheWalkedArrayAreSafe)
{
    ScopedRValue array;
    array.v = Reals({1, 2, 3, 4});
    int calls = 0;
    struct Case {
        const char* edit;
        int expectedCalls;
    };
    // Pushing never lengthens the walk beyond its starting four. With pop, the length is 2 after
    // the second call, so index 2 is no longer there and the walk ends after two. Resizing to 0
    // leaves nothing after the first call.
    for (const Case& c : {Case{"array_push", 4}, Case{"array_pop", 2}, Case{"array_resize", 1}}) {
        ScopedRValue fresh;
        fresh.v = Reals({1, 2, 3, 4});
        calls = 0;
        CollectionTest::CallbackBody = [&](RValue& result, int, RValue*) {
            ++calls;
            ScopedRValue ignored;
            int32_t id = -1;
            Function_Find(c.edit, &id);
            // The second argument is the value to push or the new size, 0 in both cases; array_pop
            // takes the array alone, so it is dropped there. The arguments name the very array
            // that is being walked.
            std::vector<RValue> args = {fresh.v, Real(0)};
            if (std::string(c.edit) == "array_pop") args.pop_back();
            std::vector<RValue*> pointers = {&args[0]};
            if (args.size() > 1) pointers.push_back(&args[1]);
            CallBuiltin(nullptr, nullptr, &ignored.v, static_cast<int>(args.size()), id, pointers.data());
            result.InitBool(true);
        };
        With("array_foreach", {fresh.v, Callback()});
        // Checked before the next two walks, which run the same callback and would raise the
        // count. Those two have no expected result; they just have to get through an array that
        // changes under their in-place writes.
        EXPECT_EQ(calls, c.expectedCalls) << c.edit;
        With("array_filter_ext", {fresh.v, Callback()});
        With("array_map_ext", {fresh.v, Callback()});
    }
    EXPECT_EQ(RealsOf(array.v), (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(ArrayFunctionsTest, ACallbackThatThrowsLeavesTheRuntimeStateAsItWas)
{
    // The element is the first argument, or the second of a fold.
    CollectionTest::CallbackBody = [](RValue&, int argc, RValue* args) {
        // Folds pass three arguments with the element second; the other walks pass it first. For
        // array_create_ext the first argument is the index, so size 3 reaches the refused 2 on its
        // last call.
        const RValue& element = args[argc >= 3 ? 1 : 0];
        if (element.Kind() == KIND_NUMBER && element.val == 2) ReportRuntimeError("callback refused %g", element.val);
    };
    // Taken before any walk starts. An error that leaves a builtin midway must still restore the
    // current builtin, the array owner and the depth of the root stack, or later calls would run
    // with stale state.
    RFunction* const builtinBefore = CurrentBuiltin;
    const uint64_t ownerBefore = g_CurrentArrayOwner;
    const int depthBefore = GCRoots_Depth();
    for (const char* walk : {"array_foreach", "array_map", "array_filter", "array_filter_ext", "array_map_ext",
                             "array_any", "array_reduce", "array_create_ext", "array_sort"}) {
        ScopedRValue array;
        array.v = Reals({1, 2, 3});
        std::vector<RValue> args = {array.v, Callback()};
        // Two walks need other arguments: array_create_ext takes a size where the others take an
        // array, and array_sort gets its callback wrapped by the method builtin.
        if (std::string(walk) == "array_create_ext") args[0] = Real(3);
        if (std::string(walk) == "array_sort") args[1] = With("method", {Undefined(), Callback()});
        EXPECT_EQ(RuntimeTest::ErrorOf([&] { CallValues(walk, args); }), "callback refused 2") << walk;
        EXPECT_EQ(GCRoots_Depth(), depthBefore) << walk;
        EXPECT_EQ(CurrentBuiltin, builtinBefore) << walk;
        EXPECT_EQ(g_CurrentArrayOwner, ownerBefore) << walk;
        // The in-place walks changed only what they had finished with.
        const std::vector<double> after = RealsOf(array.v);
        // Element 0 is left out because array_map_ext may already have replaced it when the
        // callback refuses the 2. The refused element and the one after it must still hold their
        // old values.
        EXPECT_EQ(std::vector<double>(after.begin() + 1, after.end()), (std::vector<double>{2, 3})) << walk;
    }
}

TEST_F(ArrayFunctionsTest, ShuffleKeepsTheElementsAndStaysInItsRange)
{
    ScopedRValue array;
    array.v = Reals({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Offset 2 with length 5 covers indices 2 to 6, so the first two and the last three elements
    // must not move. Sorting then shows that nothing was lost or doubled. That the order changed
    // is not asserted, since a shuffle may return the order it was given.
    With("array_shuffle_ext", {array.v, Real(2), Real(5)});
    std::vector<double> got = RealsOf(array.v);
    EXPECT_EQ(std::vector<double>(got.begin(), got.begin() + 2), (std::vector<double>{0, 1}));
    EXPECT_EQ(std::vector<double>(got.begin() + 7, got.end()), (std::vector<double>{7, 8, 9}));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ScopedRValue empty;
    empty.v = Reals({});
    // An empty array has no valid position to pick from, so the call must simply return.
    With("array_shuffle_ext", {empty.v});
}

} // namespace
