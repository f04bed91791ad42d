// array_sort: a stable bottom-up merge sort of positions.

#include "engine/Files/Function/Array_Sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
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

// Runs this long are sorted by insertion before the merging starts.
constexpr int64_t kInsertionRun = 32;

// A stable bottom-up merge sort: an item moves before an earlier one only
// when before(later, earlier) says so. before may throw: items is then some
// permutation of what it held. scratch is working room (its contents are
// lost).
template <class T, class Before>
void MergeSort(std::vector<T>& items, std::vector<T>& scratch, Before&& before)
{
    const int64_t n = static_cast<int64_t>(items.size());
    for (int64_t lo = 0; lo < n; lo += kInsertionRun) {
        const int64_t hi = std::min(lo + kInsertionRun, n);
        for (int64_t i = lo + 1; i < hi; ++i) {
            T item = items[i];
            int64_t j = i;
            for (; j > lo && before(item, items[j - 1]); --j) items[j] = items[j - 1];
            items[j] = item;
        }
    }
    scratch.resize(items.size());
    for (int64_t width = kInsertionRun; width < n; width *= 2) {
        for (int64_t lo = 0; lo < n; lo += 2 * width) {
            const int64_t mid = std::min(lo + width, n);
            const int64_t hi = std::min(lo + 2 * width, n);
            int64_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) {
                // Ties keep the left run's item, which came earlier.
                scratch[out++] = before(items[b], items[a]) ? items[b++] : items[a++];
            }
            while (a < mid) scratch[out++] = items[a++];
            while (b < hi) scratch[out++] = items[b++];
        }
        items.swap(scratch);
    }
}

template <class T, class Before>
void MergeSort(std::vector<T>& items, Before&& before)
{
    std::vector<T> scratch;
    MergeSort(items, scratch, before);
}

// The positions 0 .. n-1 in sorted order.
template <class Before>
std::vector<int32_t> SortPositions(int32_t n, Before&& before)
{
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    MergeSort(order, before);
    return order;
}

// ---- arrays of one kind, sorted by their keys ------------------------------------------

template <class Key>
struct Keyed {
    Key key;
    int32_t position;
};

bool AllOfKind(const RValueArray* array, uint32_t kind)
{
    for (int32_t i = 0; i < array->length; ++i) {
        const RValue& v = array->elements[i];
        if (v.Kind() != kind) return false;
        if (kind == KIND_STRING && (v.pStr == nullptr || v.pStr->text == nullptr)) return false;
    }
    return true;
}

// The working room of the sorts that call no script code (nothing can sort
// again while they run), kept between calls so a large sort does not fault
// in fresh pages each time.
template <class Key>
struct KeyedWork {
    std::vector<Keyed<Key>> items;
    std::vector<Keyed<Key>> scratch;
};

template <class Key>
KeyedWork<Key>& Work()
{
    static KeyedWork<Key>* work = new KeyedWork<Key>();
    return *work;
}

// Numbers only: the comparison runs on the keys alone, and the sorted keys
// are the result (numbers hold no references). x goes before y when it is
// smaller by more than the epsilon, as the value comparison orders them; a
// NaN difference (NaN, or two infinities of one sign) is no order.
void SortNumbers(RValueArray* array, bool descending)
{
    const int32_t n = array->length;
    KeyedWork<double>& work = Work<double>();
    work.items.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) work.items[i] = {array->elements[i].val, i};
    const double epsilon = g_CompareEpsilon;
    if (descending) {
        MergeSort(work.items, work.scratch,
                  [epsilon](const Keyed<double>& x, const Keyed<double>& y) { return y.key - x.key < -epsilon; });
    } else {
        MergeSort(work.items, work.scratch,
                  [epsilon](const Keyed<double>& x, const Keyed<double>& y) { return x.key - y.key < -epsilon; });
    }
    for (int32_t i = 0; i < n; ++i) array->elements[i].val = work.items[i].key;
}

// Texts only: byte order, the way the value comparison orders two strings;
// the elements are then permuted as they are (no reference changes hands).
void SortTexts(RValueArray* array, bool descending)
{
    const int32_t n = array->length;
    KeyedWork<const char*>& work = Work<const char*>();
    work.items.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) work.items[i] = {array->elements[i].pStr->text, i};
    MergeSort(work.items, work.scratch, [descending](const Keyed<const char*>& x, const Keyed<const char*>& y) {
        return descending ? std::strcmp(y.key, x.key) < 0 : std::strcmp(x.key, y.key) < 0;
    });
    std::vector<RValue> moved(array->elements, array->elements + n);
    for (int32_t i = 0; i < n; ++i) array->elements[i] = moved[static_cast<size_t>(work.items[i].position)];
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
    // Nothing here calls script code, so arrays of one kind sort their keys
    // directly; mixed arrays take the general path, whose comparison may
    // report an error.
    if (AllOfKind(array, KIND_NUMBER)) return SortNumbers(array, descending);
    if (AllOfKind(array, KIND_STRING)) return SortTexts(array, descending);
    GC_FinishElementScan(array->holder);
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
    GC_FinishElementScan(array->holder);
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
