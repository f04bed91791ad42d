// Saving a segment take: world_take_save of a raw take of 36,000 rows (ten
// minutes of frames, its start box on the first row and its end box on the
// last, so every row is cut into the segment file), against rec_rows_load
// of the same file, in the same run, on the sample game started headless
// (target within 2x). The raw take is written afresh, untimed, before each
// save, since the save deletes it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/RunAs.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kRows = 36000, kPasses = 3;

kit::Var rec{"rec"}, active{"active"}, path{"path"}, file{"file"}, cell{"cell"}, seg_box{"seg_box"}, ends{"ends"},
    base{"base"}, id{"id"}, key{"key"}, rows{"rows"};
kit::GlobalVar world{"world"};
kit::Builtin file_text_open_read{"file_text_open_read"}, array_length{"array_length"};

struct World {
    World()
    {
        folder = StartSampleGame("world_take_save_bench", LH_GAME_DATA, 10);
        area = folder + "/xdg_data/Lanternhop";
        std::filesystem::create_directories(area + "/recs");
        // A raw take as the recorder writes it: two header lines, a data row
        // a frame, an event now and then.
        text = "#seg,rm,3,*\n#boost,1.15,1.15,1.15\n";
        for (int f = 0; f < kRows; ++f) {
            const double x = 100 + f * 0.5, y = 400 + (f % 40);
            text += std::to_string(f) + "," + std::to_string(x) + "," + std::to_string(y) +
                    ",3.45,0,actor_state_normal,0,0,0,0,0,0,spr_run," + std::to_string(f % 10) + ",1\n";
            if (f % 500 == 0)
                text += "E," + std::to_string(f) + ",0,0,hit_block,obj_button,1,2\n";
        }
    }
    ~World() { std::filesystem::remove_all(folder); }

    template <class Body> void OnGlobal(const Body& body)
    {
        RunAs(Object_AsInstance(GlobalObject), "qvl_Object_world_take_save_bench_0", body);
    }
    void WriteRaw() { std::ofstream(area + "/recs/raw.csv", std::ios::binary) << text; }

    // One save, the raw take put in place and the recorder pointed at it
    // first, untimed; the seconds of the save alone.
    double Save()
    {
        WriteRaw();
        OnGlobal([&] {
            using namespace kit;
            const Value manager = Value(game::QV);
            manager[rec] =
                Struct({{active, true}, {path, "recs/raw.csv"_s}, {file, file_text_open_read("recs/raw.csv"_s)}});
            const Value w = world;
            w[cell] = Struct({{id, "3"_s}, {key, "*"_s}});
            w[seg_box] = Array(0, 0, 200, 1000);
            w[ends] = Array(Array(100 + (kRows - 1) * 0.5, 0, 1e9, 1000));
            w[base] = "recs/raw.csv"_s;
        });
        const auto start = std::chrono::steady_clock::now();
        OnGlobal([&] { reply = kit::Value(game::world_take_save()).Text(); });
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double Load()
    {
        WriteRaw();
        double n = 0;
        const auto start = std::chrono::steady_clock::now();
        OnGlobal([&] {
            using namespace kit;
            n = array_length(Value(Value(game::rec_rows_load("recs/raw.csv"_s))[rows])).Real();
        });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        loaded = static_cast<int>(n);
        return seconds;
    }

    std::string folder, area, text, reply;
    int loaded = 0;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_TakeSave(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st)
        st.SetIterationTime(w.Save());
    st.SetItemsProcessed(st.iterations() * kRows);
}
BENCHMARK(BM_TakeSave)->Iterations(1)->UseManualTime();

void BM_RowsLoad(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st)
        st.SetIterationTime(w.Load());
    st.SetItemsProcessed(st.iterations() * kRows);
}
BENCHMARK(BM_RowsLoad)->Iterations(1)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_TakeSaveRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double save = 1e30, load = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            save = std::min(save, w.Save());
            load = std::min(load, w.Load());
        }
        st.counters["vs_load"] = save / load;
        std::printf("world_take_save of %d rows (%s): %.2fx of rec_rows_load of the same take (%d rows) "
                    "(target <= 2x)\n",
                    kRows, w.reply.c_str(), save / load, w.loaded);
    }
}
BENCHMARK(BM_TakeSaveRatio)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
