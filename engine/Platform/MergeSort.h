#pragma once
// A stable merge sort for comparisons that need not be a strict weak order.
//
// Script value comparisons are not one: a string that is no number compares
// "greater" against a number whichever side it is on, undefined compares as
// incomparable (-2), and equality within an epsilon is not transitive.
// std::sort and qsort may read outside the range under such a comparison;
// this sort only ever asks compare(left, right) of two elements inside the
// range and only tests the answer for > 0, so whatever it answers the range
// ends up holding the same elements, each once. Equal elements keep their
// order (the comparison "> 0" takes the left one on a tie).
//
// Elements move as plain bytes (T must be trivially copyable): values that
// hold references (script values) move without reference count changes.
// When compare throws (a script error), the range still holds every element
// exactly once, in some order, and the exception passes on.
//
// The work area comes from the memory manager. Any thread; the caller owns
// the range.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/Platform/MemoryManager.h"

namespace MergeSortDetail {

// Runs this short are sorted by insertion before merging starts.
constexpr int64_t kInsertionRun = 16;

template <class T, class Compare>
void InsertionSort(T* items, int64_t count, Compare& compare)
{
    for (int64_t i = 1; i < count; ++i) {
        const T moving = items[i];
        int64_t j = i;
        // items[j] is the hole: its element lives on in items[j + 1] or in
        // moving, so filling it with moving restores the permutation.
        try {
            while (j > 0 && compare(items[j - 1], moving) > 0) {
                items[j] = items[j - 1];
                --j;
            }
        } catch (...) {
            items[j] = moving;
            throw;
        }
        items[j] = moving;
    }
}

template <class T, class Compare>
void Merge(const T* left, int64_t leftCount, const T* right, int64_t rightCount, T* out, Compare& compare)
{
    int64_t i = 0;
    int64_t j = 0;
    while (i < leftCount && j < rightCount) {
        if (compare(left[i], right[j]) > 0) {
            *out++ = right[j++];
        } else {
            *out++ = left[i++];
        }
    }
    if (i < leftCount) std::memcpy(static_cast<void*>(out), left + i, static_cast<size_t>(leftCount - i) * sizeof(T));
    if (j < rightCount)
        std::memcpy(static_cast<void*>(out), right + j, static_cast<size_t>(rightCount - j) * sizeof(T));
}

// Frees the work area however the sort ends.
struct WorkArea {
    void* block = nullptr;
    ~WorkArea() { MemoryManager_Free(block); }
};

} // namespace MergeSortDetail

// Sorts items[0 .. count) so that compare(a, b) > 0 never holds for an
// element a before an element b, as far as a consistent comparison allows.
// compare(a, b) returns an int: > 0 means a belongs after b.
template <class T, class Compare>
void MergeSort(T* items, int64_t count, Compare&& compare)
{
    static_assert(std::is_trivially_copyable_v<T>, "elements move as plain bytes");
    using namespace MergeSortDetail;
    if (items == nullptr || count < 2) return;

    for (int64_t start = 0; start < count; start += kInsertionRun) {
        const int64_t run = count - start < kInsertionRun ? count - start : kInsertionRun;
        InsertionSort(items + start, run, compare);
    }
    if (count <= kInsertionRun) return;

    WorkArea work;
    work.block = MemoryManager_Alloc(static_cast<uint64_t>(count) * sizeof(T), "Platform/MergeSort", __LINE__, false);
    if (work.block == nullptr) return; // out of memory, already reported: the runs stay sorted
    T* source = items;
    T* target = static_cast<T*>(work.block);

    // Each pass merges pairs of runs from source into target; the source of
    // a pass is left untouched, so it always holds the complete range.
    try {
        for (int64_t width = kInsertionRun; width < count; width *= 2) {
            for (int64_t low = 0; low < count; low += 2 * width) {
                const int64_t middle = low + width < count ? low + width : count;
                const int64_t high = low + 2 * width < count ? low + 2 * width : count;
                Merge(source + low, middle - low, source + middle, high - middle, target + low, compare);
            }
            T* passed = source;
            source = target;
            target = passed;
        }
    } catch (...) {
        if (source != items) std::memcpy(static_cast<void*>(items), source, static_cast<size_t>(count) * sizeof(T));
        throw;
    }
    if (source != items) std::memcpy(static_cast<void*>(items), source, static_cast<size_t>(count) * sizeof(T));
}
