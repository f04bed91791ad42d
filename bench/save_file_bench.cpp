// SaveFile.Save() of a full save document (three slots, a record for every
// level of the sample game in each, with game carts and records) in the
// sample game run in this process, against json-c building the same
// document as json-c objects and writing it pretty-printed (target within
// 3x). Save does what the game's room end does: the slot in play encoded,
// the document written as text into the buffer and handed to the
// asynchronous save. The files the saves queue are written between passes,
// outside the measurement.

#include <benchmark/benchmark.h>

#include <json-c/json.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kPasses = 31;
constexpr int kSavesPerPass = 10;

using namespace kit;

Var save{"save"}, active_slot{"active_slot"}, level_data{"level_data"}, GetSlots{"GetSlots"}, Save{"Save"},
    OnLoad{"OnLoad"}, Encode{"Encode"};
Var total_game_carts{"total_game_carts"}, total_thumbs_up{"total_thumbs_up"}, completed{"completed"},
    game_carts_found{"game_carts_found"}, best_thumbs_up{"best_thumbs_up"}, no_hit{"no_hit"},
    record_blocks_destroyed{"record_blocks_destroyed"}, record_onions_collected{"record_onions_collected"},
    record_highest_combo{"record_highest_combo"}, record_level_time{"record_level_time"}, subzone{"subzone"},
    x_pos{"x_pos"}, y_pos{"y_pos"};

Builtin static_get{"static_get"};
Builtin struct_get_names{"struct_get_names"};
Builtin variable_struct_get{"variable_struct_get"};
Builtin array_length{"array_length"};

// Runs game code with the global object as self.
template <class Work>
void InUnit(const Work& work)
{
    StackTraceFrameGuard frame("qvl_Object_save_file_bench_0", 1);
    CInstance* global = Object_AsInstance(GlobalObject);
    kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
    work();
}

Value SaveFile()
{
    return static_get(game::SaveFile);
}

// The sample game started in a folder of its own, its save data filled in.
struct World {
    std::string folder;

    World()
    {
        char pattern[] = "/tmp/lh_save_bench_XXXXXX";
        folder = mkdtemp(pattern);
        namespace fs = std::filesystem;
        fs::copy_file(LH_GAME_DATA, folder + "/data.win");
        fs::copy_file(LH_GAME_LOCALISATION, folder + "/localization.csv");
        fs::copy_file(LH_STEAM_STANDIN, folder + "/lanternhop_steam.so");
        setenv("XDG_DATA_HOME", (folder + "/xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/xdg_config").c_str(), 1);
        const std::string data = folder + "/data.win";
        const char* argv[] = {"lanternhop", "-game", data.c_str(), "-headless", "-noaudio"};
        RunnerState_MarkMainThread();
        PlatformInit();
        Timing_Init();
        ParseCommandLine(5, argv);
        std::string error;
        if (!Runner_OpenWindowSystem(&error)) {
            std::fprintf(stderr, "save_file_bench: no headless window system: %s\n", error.c_str());
            std::abort();
        }
        InitRunner();
        GameClock_SetStepped(true, 0);
        Timing_FrameLimiter.store(0);
        if (!StartGame() || !Run_StartFirstRoom()) {
            std::fprintf(stderr, "save_file_bench: the sample game did not start\n");
            std::abort();
        }
        InUnit(Fill);
        // One save, written, to give the peer the same document.
        InUnit([] { SaveFile()[Save](); });
        ProcessHTTPResults();
        document = json_object_from_file((folder + "/xdg_data/Lanternhop/default/tumbosave.onion").c_str());
        if (document == nullptr) {
            std::fprintf(stderr, "save_file_bench: the save was not written\n");
            std::abort();
        }
    }

    // Fresh save data, then every level record of every slot played: two
    // carts, records, a rating.
    static void Fill()
    {
        SaveFile()[OnLoad](false);
        const Value slots = SaveFile()[save][GetSlots]();
        for (int s = 0; s < 3; ++s) {
            const Value slot = slots[Value(s)];
            slot[total_game_carts] = 20 + s;
            slot[total_thumbs_up] = 40 + s;
            const Value levels = slot[level_data];
            const Value names = struct_get_names(levels);
            for (Value i = 0; i < array_length(names); ++i) {
                const Value record = variable_struct_get(levels, names[i]);
                const Value cart = New(game::GameCartData);
                cart[subzone] = integer(1);
                cart[x_pos] = integer(320 + i.Int());
                cart[y_pos] = integer(96);
                const Value other = New(game::GameCartData);
                other[subzone] = integer(2);
                other[x_pos] = integer(1344);
                other[y_pos] = integer(608 + i.Int());
                record[completed] = true;
                record[game_carts_found] = Array(cart, other);
                record[best_thumbs_up] = 7;
                record[no_hit] = true;
                record[record_blocks_destroyed] = 40 + i.Real();
                record[record_onions_collected] = 210;
                record[record_highest_combo] = 33;
                record[record_level_time] = integer(83456789);
            }
            slot[Encode]();
        }
    }

    json_object* document = nullptr;
};

World& TheWorld()
{
    static World world;
    return world;
}

void SaveInGame()
{
    InUnit([] {
        for (int i = 0; i < kSavesPerPass; ++i) SaveFile()[Save]();
    });
}

void WriteWithJsonC()
{
    for (int i = 0; i < kSavesPerPass; ++i) {
        json_object* copy = nullptr;
        json_object_deep_copy(TheWorld().document, &copy, nullptr);
        benchmark::DoNotOptimize(json_object_to_json_string_ext(copy, JSON_C_TO_STRING_PRETTY));
        json_object_put(copy);
    }
}

void BM_SaveFileSave(benchmark::State& state)
{
    TheWorld();
    for (auto _ : state) {
        SaveInGame();
        state.PauseTiming();
        ProcessHTTPResults();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSavesPerPass);
}
BENCHMARK(BM_SaveFileSave)->Unit(benchmark::kMillisecond);

void BM_JsonCWrite(benchmark::State& state)
{
    TheWorld();
    for (auto _ : state) WriteWithJsonC();
    state.SetItemsProcessed(state.iterations() * kSavesPerPass);
}
BENCHMARK(BM_JsonCWrite)->Unit(benchmark::kMillisecond);

// The ratio, measured once: the shortest of many passes of each, taken in
// turn so that a change in the machine's load falls on both.
void BM_SaveFileRatio(benchmark::State& state)
{
    TheWorld();
    for (auto _ : state) {
        double save_best = 1e30, peer_best = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            save_best = std::min(save_best, BestSeconds(1, SaveInGame, [] { ProcessHTTPResults(); }));
            peer_best = std::min(peer_best, BestSeconds(1, WriteWithJsonC));
        }
        const double ratio = save_best / peer_best;
        state.counters["vs_json_c"] = ratio;
        std::printf("SaveFile.Save() of a full document: %.2fx of json-c building and writing it (target 3x)\n", ratio);
    }
}
BENCHMARK(BM_SaveFileRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
