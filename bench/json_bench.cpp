// The JSON readers a script reaches against json-c alone on the same 4 MiB
// document, in the same run: json_parse (plain JSON read straight into
// script structs, arrays and strings) and json_decode (json-c's tokener,
// then ds_maps and ds_lists), each against json_tokener_parse_ex plus
// json_object_put of the text. Each built-in's row carries "vs_json_c", its
// time over the peer's (target: 3 or less); json_parse's row also carries
// "with_free_vs_json_c", with the collector's freeing of the pass counted.
//
// The built-ins are called through the registry, as scripts call them.
// json_decode's pass includes destroying the map it made (ds_map_destroy
// frees the nested containers at once); json_parse's structs and arrays are
// freed by the collector after each pass, untimed, as a frame's collector
// step would.

#include <benchmark/benchmark.h>
#include <json-c/json.h>

#include <string>

#include "bench/BestOf.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Json.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr size_t kDocumentBytes = 4u << 20;
constexpr int kPasses = 7;

// A save-game-like document: an array of records with names, numbers of
// both kinds, booleans, escapes and small nested arrays and objects.
const std::string& Document()
{
    static const std::string text = [] {
        std::string out = "[";
        for (int i = 0; out.size() < kDocumentBytes; ++i) {
            if (i > 0) out += ',';
            const std::string n = std::to_string(i);
            out += "{\"id\":" + n + ",\"name\":\"lantern_" + n + "\",\"x\":" + std::to_string(i * 0.37) +
                   ",\"y\":-" + std::to_string(i % 977) + ".25,\"alive\":" + (i % 3 != 0 ? "true" : "false") +
                   ",\"score\":" + std::to_string(3000000000LL + i) +
                   ",\"tags\":[\"hop\",\"glow\",null],\"note\":\"a \\\"quoted\\\" caf\\u00e9\\/" + n +
                   "\",\"inventory\":[{\"item\":\"key\",\"count\":" + std::to_string(i % 5) +
                   "},{\"item\":\"oil\",\"count\":1.5}]}";
        }
        out += "]";
        return out;
    }();
    return text;
}

// The JSON family on a registry of its own, on the main thread.
struct Registry {
    Registry()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        // The collector keeps the prototypes alive through it.
        Variable_Global_CreateObject(0);
        Function_FreeAll();
        Json_RegisterBuiltins();
    }
};

int32_t BuiltinId(const char* name)
{
    static const Registry registry;
    int32_t id = -1;
    Function_Find(name, &id);
    return id;
}

// Calls a built-in with the document and gives its result.
RValue CallWithDocument(int32_t id, RValue& text)
{
    RValue* args[1] = {&text};
    RValue result{};
    CallBuiltin(nullptr, nullptr, &result, 1, id, args);
    return result;
}

RValue DocumentValue()
{
    RValue v{};
    RValue_MakeString(&v, Document().c_str());
    return v;
}

void JsonC()
{
    json_tokener* tokener = json_tokener_new_ex(JSON_MAX_DEPTH);
    json_object* json = json_tokener_parse_ex(tokener, Document().c_str(), -1);
    benchmark::DoNotOptimize(json);
    json_object_put(json);
    json_tokener_free(tokener);
}

void Run(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& between)
{
    for (auto _ : state) {
        ours();
        state.PauseTiming();
        if (between) between();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
    const double peer = BestSeconds(kPasses, JsonC);
    state.counters["vs_json_c"] = BestSeconds(kPasses, ours, between) / peer;
    // With the collector's work counted in, for what a single parse costs
    // in all.
    if (between) {
        state.counters["with_free_vs_json_c"] = BestSeconds(kPasses, [&] {
                                                    ours();
                                                    between();
                                                }) / peer;
    }
}

void BM_JsonParse(benchmark::State& state)
{
    const int32_t id = BuiltinId("json_parse");
    RValue text = DocumentValue();
    Run(
        state,
        [&] {
            RValue value = CallWithDocument(id, text);
            benchmark::DoNotOptimize(value.v64);
            value.Free();
        },
        GC_CollectAll);
    text.Free();
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

void BM_JsonDecode(benchmark::State& state)
{
    const int32_t id = BuiltinId("json_decode");
    RValue text = DocumentValue();
    Run(
        state,
        [&] {
            RValue map = CallWithDocument(id, text);
            DsTable_Destroy(DS_KIND_MAP, static_cast<int32_t>(map.v64));
        },
        {});
    text.Free();
}
BENCHMARK(BM_JsonDecode)->Unit(benchmark::kMillisecond);

void BM_JsonC(benchmark::State& state)
{
    for (auto _ : state) JsonC();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_JsonC)->Unit(benchmark::kMillisecond);

} // namespace
