// array_sort against std::stable_sort in the same run: 100,000 shuffled
// numbers (ascending) against std::vector<double>, 100,000 shuffled texts
// (ascending) against std::vector<std::string>, and the comparator form (a
// native function returning a - b, called as a method value) against the
// same numbers. Each row carries "vs_std", the best sort time over the
// peer's best (target: 2 or less for the true orders; the comparator form is
// reported for what it costs). Arrays are refilled between passes, untimed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Array_Functions.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Both Fill loops and the script array's size use this count, and Fill indexes its source by it
// with no bounds check, so a source must hold at least this many values.
constexpr int kCount = 100000;
constexpr int kPasses = 7;

RValue Undefined()
{
    return RValue{{0.0}, 0, KIND_UNDEFINED};
}

// Reads both arguments as reals. The sign of the difference gives the order: 2 and 5 give -3, so 2
// comes first, the same ascending order as the peer's.
void Compare(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(args[0].val - args[1].val);
}

// The memory manager starts first and the function table is emptied before the registrations, so
// that clearing it cannot drop the names added here.
struct Registry {
    Registry()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Function_FreeAll();
        ArrayFunctions_Register();
        CallFunctions_Register();
        Function_Add("bench_compare", Compare, 2, true);
    }
};

// The static local runs the set-up once, on first use. Both ScriptArray and CallBuiltinByName come
// through here, so neither depends on the other having run first.
const Registry& TheRegistry()
{
    static const Registry registry;
    return registry;
}

// Takes the arguments by value, so the vector owns the RValues the builtin is pointed at; it must
// not grow once the pointers are taken. The name lookup falls inside the timed sort, once per
// call.
RValue CallBuiltinByName(const char* name, std::vector<RValue> args)
{
    TheRegistry();
    int32_t id = -1;
    Function_Find(name, &id);
    std::vector<RValue*> pointers;
    for (RValue& a : args) pointers.push_back(&a);
    RValue result = Undefined();
    CallBuiltin(nullptr, nullptr, &result, static_cast<int>(args.size()), id, pointers.data());
    return result;
}

const std::vector<double>& Numbers()
{
    static const std::vector<double> numbers = [] {
        std::vector<double> out;
        // A fixed seed repeats the same input in each run, which keeps runs comparable.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> d(-1e6, 1e6);
        for (int i = 0; i < kCount; ++i) out.push_back(d(random));
        return out;
    }();
    return numbers;
}

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        std::mt19937 random(12);
        // The numbers are not padded, so text order differs from numeric order: name_10 sorts
        // before name_9. The shared prefix makes each comparison pass five equal characters first.
        for (int i = 0; i < kCount; ++i) out.push_back("name_" + std::to_string(random() % 1000000));
        return out;
    }();
    return texts;
}

// A script array holding the values, refilled before each timed sort.
class ScriptArray {
public:
    ScriptArray()
    {
        TheRegistry();
        ArrayValue_New(&value_, kCount);
    }
    void Fill(const std::vector<double>& numbers)
    {
        for (int i = 0; i < kCount; ++i) value_.pArray->elements[i].AssignReal(numbers[static_cast<size_t>(i)]);
    }
    void Fill(const std::vector<std::string>& texts)
    {
        for (int i = 0; i < kCount; ++i) {
            RValue_AssignString(&value_.pArray->elements[i], texts[static_cast<size_t>(i)].c_str());
        }
    }
    RValue& Value() { return value_; }

private:
    RValue value_ = Undefined();
};

// Best of the passes, in seconds, of work() after an untimed prepare().
double Best(const std::function<void()>& prepare, const std::function<void()>& work)
{
    // Prepares the first pass; BestSeconds then prepares after each pass, off the clock. Seven
    // passes therefore take eight prepares.
    prepare();
    return BestSeconds(kPasses, work, prepare);
}

template <class T>
double PeerSeconds(const std::vector<T>& source)
{
    std::vector<T> copy;
    return Best([&] { copy = source; }, [&] {
        std::stable_sort(copy.begin(), copy.end());
        // Keeps the compiler from dropping a sort whose result nothing reads.
        benchmark::DoNotOptimize(copy.data());
    });
}

template <class T>
void SortBench(benchmark::State& state, const std::vector<T>& source, bool comparator)
{
    ScriptArray array;
    RValue order = Undefined();
    if (comparator) {
        int32_t id = -1;
        Function_Find("bench_compare", &id);
        // Wraps the function index as a method value with an undefined self, made once here so its
        // creation is not timed.
        order = CallBuiltinByName("method", {Undefined(), RValue{{static_cast<double>(id)}, 0, KIND_NUMBER}});
    } else {
        order.InitBool(true);
    }
    // The argument is a copy of the RValue but holds the same array pointer, so the sort reorders
    // the array that Fill rewrites.
    auto sort = [&] { CallBuiltinByName("array_sort", {array.Value(), order}); };
    for (auto _ : state) {
        state.PauseTiming();
        // Without the refill, each iteration after the first would sort input already in order.
        array.Fill(source);
        state.ResumeTiming();
        sort();
    }
    // Measured apart from the loop above, with seven passes a side: 30 ms against 15 ms gives 2.
    state.counters["vs_std"] = Best([&] { array.Fill(source); }, sort) / PeerSeconds(source);
}

void BM_ArraySortNumbers(benchmark::State& state)
{
    SortBench(state, Numbers(), false);
}
BENCHMARK(BM_ArraySortNumbers)->Unit(benchmark::kMillisecond);

void BM_ArraySortTexts(benchmark::State& state)
{
    SortBench(state, Texts(), false);
}
BENCHMARK(BM_ArraySortTexts)->Unit(benchmark::kMillisecond);

void BM_ArraySortComparator(benchmark::State& state)
{
    // The peer still compares plain doubles, so the ratio includes the cost of calling the
    // comparator.
    SortBench(state, Numbers(), true);
}
BENCHMARK(BM_ArraySortComparator)->Unit(benchmark::kMillisecond);

void BM_StdStableSortNumbers(benchmark::State& state)
{
    std::vector<double> copy;
    for (auto _ : state) {
        state.PauseTiming();
        // The first use may also generate the numbers, which the pause keeps out of the time.
        copy = Numbers();
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end());
    }
}
BENCHMARK(BM_StdStableSortNumbers)->Unit(benchmark::kMillisecond);

void BM_StdStableSortTexts(benchmark::State& state)
{
    std::vector<std::string> copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy = Texts();
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end());
    }
}
BENCHMARK(BM_StdStableSortTexts)->Unit(benchmark::kMillisecond);

} // namespace
