#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/Platform/MergeSort.h"

namespace {

struct Keyed {
    int32_t key;
    int32_t order; // position before sorting
};

int CompareKeys(const Keyed& a, const Keyed& b)
{
    return a.key < b.key ? -1 : (a.key > b.key ? 1 : 0);
}

std::vector<int32_t> Orders(const std::vector<Keyed>& items)
{
    std::vector<int32_t> orders;
    for (const Keyed& k : items) orders.push_back(k.order);
    std::sort(orders.begin(), orders.end());
    return orders;
}

std::vector<int32_t> Iota(size_t n)
{
    std::vector<int32_t> all(n);
    for (size_t i = 0; i < n; ++i) all[i] = static_cast<int32_t>(i);
    return all;
}

std::vector<Keyed> RandomItems(size_t n, int32_t keyRange, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<Keyed> items(n);
    for (size_t i = 0; i < n; ++i) items[i] = {static_cast<int32_t>(random() % keyRange), static_cast<int32_t>(i)};
    return items;
}

} // namespace

// Sizes around the insertion runs and the merge passes, with many ties: the
// result is what a stable sort gives.
TEST(MergeSort, MatchesAStableSort)
{
    for (size_t n : {0, 1, 2, 15, 16, 17, 31, 32, 33, 100, 1000, 4097}) {
        std::vector<Keyed> items = RandomItems(n, 7, static_cast<uint32_t>(n) + 1);
        std::vector<Keyed> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        MergeSort(items.data(), static_cast<int64_t>(items.size()), CompareKeys);
        for (size_t i = 0; i < n; ++i) {
            ASSERT_EQ(items[i].key, expected[i].key) << "n=" << n << " i=" << i;
            ASSERT_EQ(items[i].order, expected[i].order) << "n=" << n << " i=" << i;
        }
    }
}

// Comparisons that are no order at all (random answers, "greater" both
// ways, incomparable -2) still leave every element in the range exactly once;
// AddressSanitizer sees any read outside it.
TEST(MergeSort, InconsistentComparisonsKeepAPermutation)
{
    std::mt19937 random(7);
    const std::vector<int (*)(const Keyed&, const Keyed&)> comparisons = {
        [](const Keyed&, const Keyed&) { return 1; },
        [](const Keyed&, const Keyed&) { return -2; },
        [](const Keyed& a, const Keyed& b) { return (a.key + b.key) % 3 - 1; },
    };
    for (auto compare : comparisons) {
        for (size_t n : {2, 17, 100, 1000}) {
            std::vector<Keyed> items = RandomItems(n, 1000, static_cast<uint32_t>(random()));
            MergeSort(items.data(), static_cast<int64_t>(items.size()), compare);
            EXPECT_EQ(Orders(items), Iota(n));
        }
    }
    std::vector<Keyed> items = RandomItems(500, 1000, 3);
    MergeSort(items.data(), static_cast<int64_t>(items.size()),
              [&](const Keyed&, const Keyed&) { return static_cast<int>(random() % 5) - 2; });
    EXPECT_EQ(Orders(items), Iota(500));
}

// A comparison that throws part way (a script error) leaves every element in
// the range once, wherever it stopped: in an insertion run or a merge pass.
TEST(MergeSort, ThrowingComparisonKeepsAPermutation)
{
    for (int throwAt : {1, 5, 40, 300, 2000, 9000}) {
        std::vector<Keyed> items = RandomItems(1000, 50, static_cast<uint32_t>(throwAt));
        int calls = 0;
        EXPECT_THROW(MergeSort(items.data(), static_cast<int64_t>(items.size()),
                               [&](const Keyed& a, const Keyed& b) {
                                   if (++calls == throwAt) throw std::runtime_error("stop");
                                   return CompareKeys(a, b);
                               }),
                     std::runtime_error)
            << throwAt;
        EXPECT_EQ(Orders(items), Iota(1000)) << throwAt;
    }
}
