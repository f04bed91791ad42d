// Operators of compiled code on values against the same work on native
// types. Numbers: the value forms must stay within twice the time of plain
// doubles (one kind test and one floating-point instruction on the fast
// path). Strings: concatenation against std::string.
//
// Script code runs one operation at a time on variables that live in memory,
// so the plain baselines are kept scalar (no auto-vectorisation) and their
// accumulators live in memory as a script variable does.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Code_Operators.h"
#include "engine/Files/Code/RValueString.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kCount = 1024;

std::vector<double> Doubles(double start)
{
    std::vector<double> v(kCount);
    for (int i = 0; i < kCount; ++i) v[i] = start + i * 0.5;
    return v;
}

std::vector<RValue> Numbers(double start)
{
    std::vector<RValue> v(kCount);
    for (int i = 0; i < kCount; ++i) {
        v[i] = RValue{};
        v[i].InitReal(start + i * 0.5);
    }
    return v;
}

#define LH_SCALAR __attribute__((optimize("no-tree-vectorize")))

// result[i] = a[i] + b[i]
LH_SCALAR void BM_AddDoubles(benchmark::State& state)
{
    const std::vector<double> a = Doubles(1.0);
    const std::vector<double> b = Doubles(3.0);
    std::vector<double> r(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) r[i] = a[i] + b[i];
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AddDoubles);

void BM_AddValues(benchmark::State& state)
{
    const std::vector<RValue> a = Numbers(1.0);
    const std::vector<RValue> b = Numbers(3.0);
    std::vector<RValue> r(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) RValue_Add(r[i], a[i], b[i]);
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AddValues);

// total += a[i], total a variable in memory (a dependency chain, as in a
// script loop's accumulator)
LH_SCALAR void BM_AddAssignDoubles(benchmark::State& state)
{
    std::vector<double> a = Doubles(1.0);
    a.push_back(0.0);
    double* total = &a[kCount]; // in memory beside the operands, as script variables are
    for (auto _ : state) {
        *total = 0;
        for (int i = 0; i < kCount; ++i) *total += a[i];
        benchmark::DoNotOptimize(*total);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AddAssignDoubles);

void BM_AddAssignValues(benchmark::State& state)
{
    std::vector<RValue> a = Numbers(1.0);
    a.push_back(RValue{});
    RValue* total = &a[kCount];
    for (auto _ : state) {
        total->InitReal(0);
        for (int i = 0; i < kCount; ++i) RValue_AddAssign(*total, a[i]);
        benchmark::DoNotOptimize(*total);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AddAssignValues);

// count of a[i] < b[i]; the value form compares within the epsilon.
LH_SCALAR void BM_LessDoubles(benchmark::State& state)
{
    const std::vector<double> a = Doubles(1.0);
    std::vector<double> b = Doubles(1.0);
    for (int i = 0; i < kCount; i += 2) b[i] += 1.0;
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < kCount; ++i) n += a[i] < b[i] ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LessDoubles);

void BM_LessValues(benchmark::State& state)
{
    const std::vector<RValue> a = Numbers(1.0);
    std::vector<RValue> b = Numbers(1.0);
    for (int i = 0; i < kCount; i += 2) b[i].val += 1.0;
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < kCount; ++i) n += RValue_Less(a[i], b[i]) ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LessValues);

// left + right of short strings, the result dropped each time.
void BM_ConcatStdString(benchmark::State& state)
{
    const std::string left = "player_name_";
    const std::string right = "42";
    for (auto _ : state) {
        std::string joined = left + right;
        benchmark::DoNotOptimize(joined.data());
    }
}
BENCHMARK(BM_ConcatStdString);

void BM_ConcatValues(benchmark::State& state)
{
    MemoryManager_Init();
    RValue left{};
    RValue right{};
    RValue_MakeString(&left, "player_name_");
    RValue_MakeString(&right, "42");
    for (auto _ : state) {
        RValue joined{};
        RValue_Add(joined, left, right);
        benchmark::DoNotOptimize(joined.pStr);
        joined.Free();
    }
    left.Free();
    right.Free();
}
BENCHMARK(BM_ConcatValues);

} // namespace
