// Operators of compiled code on values against the same work on native
// types. Numbers: the value forms must stay within twice the time of plain
// doubles (one kind test and one floating-point instruction on the fast
// path). Strings: concatenation against std::string.
//
// Script code runs one operation at a time on variables that live in memory,
// so the plain baselines are kept scalar (no auto-vectorisation) and their
// accumulators live in memory as a script variable does. A sum the code
// keeps in a number local (kit::Number) is measured beside the one kept in a
// value.

#include <benchmark/benchmark.h>

#include "bench/BestOf.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Platform/MemoryManager.h"
#include "game/kit/Number.h"

namespace {

constexpr int kCount = 1024;

// Operand arrays start at different offsets within their pages: arrays that
// all start at the same page offset make stores and later loads look related
// to the processor (4K aliasing), which would distort both sides.
template <class T>
struct Operands {
    std::vector<T> storage;
    T* data;
    Operands(int offsetElements, T init, double step, double start)
        : storage(kCount + 64, init), data(storage.data() + offsetElements)
    {
        for (int i = 0; i < kCount; ++i) Set(data[i], start + i * step);
    }
    static void Set(double& d, double x) { d = x; }
    static void Set(RValue& v, double x) { v.InitReal(x); }
};

RValue Zero()
{
    RValue v{};
    v.InitReal(0);
    return v;
}

// The peer loops stay scalar, as a script's loop over values is. clang has no
// such switch per function; its builds (the sanitizer builds) only compile the
// benchmarks, never measure them.
#if defined(__clang__)
#define LH_SCALAR
#else
#define LH_SCALAR __attribute__((optimize("no-tree-vectorize")))
#endif

// result[i] = a[i] + b[i]
LH_SCALAR void BM_AddDoubles(benchmark::State& state)
{
    const Operands<double> a(0, 0.0, 0.5, 1.0);
    const Operands<double> b(21, 0.0, 0.5, 3.0);
    Operands<double> r(42, 0.0, 0.0, 0.0);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) r.data[i] = a.data[i] + b.data[i];
        benchmark::DoNotOptimize(r.data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AddDoubles);

void BM_AddValues(benchmark::State& state)
{
    const Operands<RValue> a(0, Zero(), 0.5, 1.0);
    const Operands<RValue> b(21, Zero(), 0.5, 3.0);
    Operands<RValue> r(42, Zero(), 0.0, 0.0);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) RValue_Add(r.data[i], a.data[i], b.data[i]);
        benchmark::DoNotOptimize(r.data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AddValues);

// total += a[i], total a variable in memory (a dependency chain, as in a
// script loop's accumulator)
LH_SCALAR void AddAssignDoubles(double* total, const double* a)
{
    *total = 0;
    for (int i = 0; i < kCount; ++i) *total += a[i];
    benchmark::DoNotOptimize(*total);
}

void AddAssignValues(RValue* total, const RValue* a)
{
    total->InitReal(0);
    for (int i = 0; i < kCount; ++i) RValue_AddAssign(*total, a[i]);
    benchmark::DoNotOptimize(*total);
}

// The same sum in a local the code declares a number (var total = 0; total
// += a[i]; ... stored once the loop is done): the sum stays in a register
// and each value on the right has its kind tested once.
void AddAssignNumberLocal(RValue* total, const RValue* a)
{
    kit::Number sum = 0;
    for (int i = 0; i < kCount; ++i) sum += a[i];
    total->InitReal(sum.get());
    benchmark::DoNotOptimize(*total);
}

LH_SCALAR void BM_AddAssignDoubles(benchmark::State& state)
{
    Operands<double> a(0, 0.0, 0.5, 1.0);
    double* total = &a.data[kCount + 7]; // in memory beside the operands, as script variables are
    for (auto _ : state) AddAssignDoubles(total, a.data);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AddAssignDoubles);

// Carry `vs_doubles`: the time over that of the doubles' loop, both
// measured in this run (target 2x). Both sums live in memory and are stored
// on every add; each loop's compiler carries the sum in a register from one
// add to the next, so neither add waits for its last store to be read back
// (a wait that took a value's add-assign to about 6x here).
constexpr int kSumCalls = 2000;
void SumOfValues(benchmark::State& state, void (*sum)(RValue*, const RValue*))
{
    Operands<RValue> a(0, Zero(), 0.5, 1.0);
    RValue* total = &a.data[kCount + 7];
    for (auto _ : state) sum(total, a.data);
    state.SetItemsProcessed(state.iterations() * kCount);
    Operands<double> d(0, 0.0, 0.5, 1.0);
    state.counters["vs_doubles"] = BestNanos([&] { sum(total, a.data); }, kSumCalls) /
                                   BestNanos([&] { AddAssignDoubles(&d.data[kCount + 7], d.data); }, kSumCalls);
}

void BM_AddAssignValues(benchmark::State& state) { SumOfValues(state, AddAssignValues); }
BENCHMARK(BM_AddAssignValues);

void BM_AddAssignNumberLocal(benchmark::State& state) { SumOfValues(state, AddAssignNumberLocal); }
BENCHMARK(BM_AddAssignNumberLocal);

// count of a[i] < b[i]; the value form compares within the epsilon.
LH_SCALAR void BM_LessDoubles(benchmark::State& state)
{
    const Operands<double> a(0, 0.0, 0.5, 1.0);
    Operands<double> b(21, 0.0, 0.5, 1.0);
    for (int i = 0; i < kCount; i += 2) b.data[i] += 1.0;
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < kCount; ++i) n += a.data[i] < b.data[i] ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LessDoubles);

void BM_LessValues(benchmark::State& state)
{
    const Operands<RValue> a(0, Zero(), 0.5, 1.0);
    Operands<RValue> b(21, Zero(), 0.5, 1.0);
    for (int i = 0; i < kCount; i += 2) b.data[i].val += 1.0;
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < kCount; ++i) n += RValue_Less(a.data[i], b.data[i]) ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LessValues);

// left + right, the result dropped each time: a short pair that std::string
// keeps inline and a pair long enough that both sides allocate.
constexpr const char* kShortLeft = "player_";
constexpr const char* kShortRight = "42";
constexpr const char* kLongLeft = "the quick brown fox jumps over the lazy dog, ";
constexpr const char* kLongRight = "and then it jumps over the lazy dog again";

void JoinStd(const std::string& left, const std::string& right)
{
    std::string joined = left + right;
    benchmark::DoNotOptimize(joined.data());
}

void JoinValues(const RValue& left, const RValue& right)
{
    RValue joined{};
    RValue_Add(joined, left, right);
    benchmark::DoNotOptimize(joined.pStr);
    joined.Free();
}

void ConcatStdString(benchmark::State& state, const char* l, const char* r)
{
    const std::string left = l;
    const std::string right = r;
    for (auto _ : state) JoinStd(left, right);
}

// Carries `vs_std`: the time over that of std::string's + on the same texts,
// both measured in this run.
void ConcatValues(benchmark::State& state, const char* l, const char* r)
{
    MemoryManager_Init();
    RValue left{};
    RValue right{};
    RValue_MakeString(&left, l);
    RValue_MakeString(&right, r);
    for (auto _ : state) JoinValues(left, right);
    const std::string stdLeft = l;
    const std::string stdRight = r;
    state.counters["vs_std"] =
        BestNanos([&] { JoinValues(left, right); }) / BestNanos([&] { JoinStd(stdLeft, stdRight); });
    left.Free();
    right.Free();
}

void BM_ConcatShortStdString(benchmark::State& state) { ConcatStdString(state, kShortLeft, kShortRight); }
void BM_ConcatShortValues(benchmark::State& state) { ConcatValues(state, kShortLeft, kShortRight); }
void BM_ConcatLongStdString(benchmark::State& state) { ConcatStdString(state, kLongLeft, kLongRight); }
void BM_ConcatLongValues(benchmark::State& state) { ConcatValues(state, kLongLeft, kLongRight); }
BENCHMARK(BM_ConcatShortStdString);
BENCHMARK(BM_ConcatShortValues);
BENCHMARK(BM_ConcatLongStdString);
BENCHMARK(BM_ConcatLongValues);

} // namespace
