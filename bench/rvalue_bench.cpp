// Value copies, assignments and releases: the operations every compiled
// script function runs. Numbers must cost one mask test and no call; strings
// one reference-count change per copy and one locked decrement per release.

#include <benchmark/benchmark.h>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Platform/MemoryManager.h"

namespace {

void BM_NumberCopyAssignRelease(benchmark::State& state)
{
    RValue src{};
    src.InitReal(1.25);
    RValue dst{};
    for (auto _ : state) {
        RValue copy{};
        copy.CopyConstruct(src);
        dst.AssignValue(copy);
        dst.AssignReal(2.0);
        copy.FreeCounted();
        benchmark::DoNotOptimize(dst);
    }
}
BENCHMARK(BM_NumberCopyAssignRelease);

void BM_StringCopyRelease(benchmark::State& state)
{
    MemoryManager_Init();
    RValue src{};
    RValue_MakeString(&src, "a shared text");
    for (auto _ : state) {
        RValue copy{};
        copy.CopyConstruct(src);
        benchmark::DoNotOptimize(copy);
        copy.Free();
    }
    src.Free();
}
BENCHMARK(BM_StringCopyRelease);

void BM_StringAssignOverString(benchmark::State& state)
{
    MemoryManager_Init();
    RValue a{};
    RValue b{};
    RValue_MakeString(&a, "first");
    RValue_MakeString(&b, "second");
    RValue dst{};
    dst.CopyConstruct(a);
    for (auto _ : state) {
        dst.AssignValue(b);
        dst.AssignValue(a);
        benchmark::DoNotOptimize(dst);
    }
    dst.Free();
    a.Free();
    b.Free();
}
BENCHMARK(BM_StringAssignOverString);

void BM_StringMakeRelease(benchmark::State& state)
{
    MemoryManager_Init();
    for (auto _ : state) {
        RValue v{};
        RValue_MakeString(&v, "a new text of some length");
        benchmark::DoNotOptimize(v);
        v.Free();
    }
}
BENCHMARK(BM_StringMakeRelease);

} // namespace
