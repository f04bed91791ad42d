// array_sort: a stable bottom-up merge sort of positions.

#include "engine/Files/Function/Array_Sort.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Function_Callback.h"

namespace {

// Counted copies of the elements being sorted, released on every exit.
class Snapshot {
public:
    explicit Snapshot(const RValueArray* array)
    {
        const int32_t n = array->length;
        values_.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            values_[i].flags = 0;
            values_[i].CopyConstruct(array->elements[i]);
        }
    }
    ~Snapshot()
    {
        for (RValue& v : values_) v.Free();
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    int32_t Count() const { return static_cast<int32_t>(values_.size()); }
    RValue& operator[](int32_t i) { return values_[static_cast<size_t>(i)]; }

private:
    std::vector<RValue> values_;
};

// Sorts the positions 0 .. n-1 so that no position moves before an earlier
// one unless before(later, earlier) said so. before may throw: the positions
// are then some permutation, which nothing reads.
template <class Before>
std::vector<int32_t> SortPositions(int32_t n, Before&& before)
{
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::vector<int32_t> merged(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    for (int64_t width = 1; width < n; width *= 2) {
        for (int64_t lo = 0; lo < n; lo += 2 * width) {
            const int64_t mid = std::min<int64_t>(lo + width, n);
            const int64_t hi = std::min<int64_t>(lo + 2 * width, n);
            int64_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) {
                // The right run's element goes first only when it must: ties
                // keep the left one, which came earlier.
                merged[out++] = before(order[b], order[a]) ? order[b++] : order[a++];
            }
            while (a < mid) merged[out++] = order[a++];
            while (b < hi) merged[out++] = order[b++];
        }
        order.swap(merged);
    }
    return order;
}

// Writes the snapshot back in sorted order. A comparator may have resized
// the array meanwhile: only positions it still has are written.
void WriteBack(RValueArray* array, Snapshot& values, const std::vector<int32_t>& order)
{
    GCRootsGuard root(array->holder);
    const int32_t n = std::min(array->length, values.Count());
    for (int32_t i = 0; i < n; ++i) array->elements[i].AssignValue(values[order[i]]);
}

int32_t ComparatorResult(const RValue& v)
{
    double d = 0.0;
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
        d = RValue_AsReal(v);
        break;
    default:
        return 0;
    }
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

} // namespace

void ArraySort_ByValue(RValueArray* array, bool descending)
{
    if (array == nullptr || array->length < 2) return;
    Snapshot values(array);
    std::vector<int32_t> order = SortPositions(values.Count(), [&](int32_t x, int32_t y) {
        const int code = descending ? RValue_CompareOrd(values[y], values[x]) : RValue_CompareOrd(values[x], values[y]);
        return code == RVALUE_COMPARE_LESS;
    });
    WriteBack(array, values, order);
}

void ArraySort_ByCallback(RValueArray* array, BuiltinCallback& comparator)
{
    if (array == nullptr || array->length < 2) return;
    Snapshot values(array);
    bool unwinding = false;
    std::vector<int32_t> order = SortPositions(values.Count(), [&](int32_t x, int32_t y) {
        if (unwinding) return false;
        ScopedRValue returned;
        RValue pair[2] = {values[x], values[y]};
        if (!comparator.Call(&returned.v, 2, pair)) {
            unwinding = true;
            return false;
        }
        return ComparatorResult(returned.v) < 0;
    });
    if (!unwinding) WriteBack(array, values, order);
}
