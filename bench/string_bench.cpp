// The string built-ins against the standard library doing the same work, in
// the same run: string_replace_all and string_split over 1 MiB of UTF-8
// against std::string find/append and a split into std::vector<std::string>,
// and string_concat_ext of 100,000 pieces against std::string +=. Each
// built-in's row carries "vs_std", its time over the peer's (target: 2 or
// less). The built-ins are called through the registry, as scripts call them,
// and their results are real script values (reference-counted strings and a
// collected array).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/String_Functions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr size_t kTextBytes = 1u << 20;
constexpr int kPieces = 100000;

// Words of the game's own texts: ASCII, two-, three- and four-byte UTF-8.
const std::string& Text()
{
    static const std::string text = [] {
        const char* const words[] = {"lantern", "h\xc3\xb6p", "t\xc3\xbc" "mbo", "\xe2\x82\xac" "12",
                                     "\xe6\x97\xa5\xe6\x9c\xac", "sw\xc3\xbcmbo", "\xf0\x9f\x98\x80", "rail"};
        std::string out;
        for (size_t i = 0; out.size() < kTextBytes; ++i) {
            out += words[(i * 7 + i / 3) % 8];
            out += ' ';
        }
        out.resize(kTextBytes);
        return out;
    }();
    return text;
}

const std::vector<std::string>& Pieces()
{
    static const std::vector<std::string> pieces = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kPieces; ++i) out.push_back("piece" + std::to_string(i));
        return out;
    }();
    return pieces;
}

// The engine's pools keep the memory they once took, while glibc hands large
// freed blocks back to the kernel and faults in fresh pages on the next pass.
// Letting the peers keep their memory too makes the ratio compare the work
// rather than the page faults, whatever ran before.
const bool kPeerHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

// The string family on a registry of its own, on the main thread.
struct Registry {
    Registry()
    {
        // Pools on, as the game runs: small strings come from them.
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Function_FreeAll();
        StringFunctions_Register();
    }
};

RValue Undefined()
{
    return RValue{{0.0}, 0, KIND_UNDEFINED};
}

RValue StringValue(const std::string& text)
{
    RValue v = Undefined();
    RValue_MakeString(&v, text.c_str());
    return v;
}

// Calls a built-in by name and releases its result.
void CallAndDrop(const char* name, std::vector<RValue>& args)
{
    static const Registry registry;
    int32_t id = -1;
    Function_Find(name, &id);
    std::vector<RValue*> pointers;
    for (RValue& a : args) pointers.push_back(&a);
    RValue result = Undefined();
    CallBuiltin(nullptr, nullptr, &result, static_cast<int>(args.size()), id, pointers.data());
    benchmark::DoNotOptimize(result.v64);
    result.Free();
}

void Run(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& peer,
         bool collect = false)
{
    for (auto _ : state) {
        ours();
        if (collect) {
            state.PauseTiming();
            GC_CollectAll();
            state.ResumeTiming();
        }
    }
    // The collector frees what a pass left behind (a split's array) before
    // the next one, untimed, as a frame's collector step would; the other
    // built-ins leave only strings, released at once.
    const std::function<void()> collector = collect ? std::function<void()>(GC_CollectAll) : nullptr;
    state.counters["vs_std"] = BestSeconds(15, ours, collector) / BestSeconds(15, peer);
}

// ---- replace all ----------------------------------------------------------------------------

const char* const kFind = "t\xc3\xbcmbo";
const char* const kWith = "Swumbo!";

void StdReplaceAll()
{
    const std::string& text = Text();
    const std::string find = kFind;
    std::string out;
    size_t pos = 0;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, pos)) {
        out.append(text, pos, at - pos);
        out += kWith;
        pos = at + find.size();
    }
    out.append(text, pos);
    benchmark::DoNotOptimize(out.data());
}

void BM_StringReplaceAll(benchmark::State& state)
{
    std::vector<RValue> args{StringValue(Text()), StringValue(kFind), StringValue(kWith)};
    Run(state, [&] { CallAndDrop("string_replace_all", args); }, StdReplaceAll);
    for (RValue& a : args) a.Free();
}
BENCHMARK(BM_StringReplaceAll)->Unit(benchmark::kMillisecond);

void BM_StdReplaceAll(benchmark::State& state)
{
    for (auto _ : state) StdReplaceAll();
}
BENCHMARK(BM_StdReplaceAll)->Unit(benchmark::kMillisecond);

// ---- split ------------------------------------------------------------------------------------

void StdSplit()
{
    const std::string& text = Text();
    std::vector<std::string> pieces;
    size_t pos = 0;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', pos)) {
        pieces.emplace_back(text, pos, at - pos);
        pos = at + 1;
    }
    pieces.emplace_back(text, pos);
    benchmark::DoNotOptimize(pieces.data());
}

void BM_StringSplit(benchmark::State& state)
{
    std::vector<RValue> args{StringValue(Text()), StringValue(" ")};
    Run(state, [&] { CallAndDrop("string_split", args); }, StdSplit, true);
    for (RValue& a : args) a.Free();
}
BENCHMARK(BM_StringSplit)->Unit(benchmark::kMillisecond);

void BM_StdSplit(benchmark::State& state)
{
    for (auto _ : state) StdSplit();
}
BENCHMARK(BM_StdSplit)->Unit(benchmark::kMillisecond);

// ---- concat ------------------------------------------------------------------------------------

void StdConcat()
{
    std::string out;
    for (const std::string& piece : Pieces()) out += piece;
    benchmark::DoNotOptimize(out.data());
}

void BM_StringConcatExt(benchmark::State& state)
{
    static const Registry registry;
    // The pieces as one script array, made once.
    RValue array = Undefined();
    array.kind = KIND_ARRAY;
    array.pArray = Array_Create();
    for (int i = 0; i < kPieces; ++i) {
        RValue piece = StringValue(Pieces()[static_cast<size_t>(i)]);
        RValue_SetIndexed(&array, &piece, nullptr, i);
        piece.Free();
    }
    std::vector<RValue> args{array};
    Run(state, [&] { CallAndDrop("string_concat_ext", args); }, StdConcat);
    array.Free();
}
BENCHMARK(BM_StringConcatExt)->Unit(benchmark::kMillisecond);

void BM_StdConcat(benchmark::State& state)
{
    for (auto _ : state) StdConcat();
}
BENCHMARK(BM_StdConcat)->Unit(benchmark::kMillisecond);

} // namespace
