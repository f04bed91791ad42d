// The race rival in segment mode: the sample game started headless with the
// rival's segment course laid out in its room (the fixture manifest and
// takes, its gate claimed by the player, its portcullis open, a hold on the
// way) and 3,600 whole frames run with the rival racing the course again
// every 240 frames, against the same 3,600 frames without the rival, in the
// same run, the scene not rasterized in either (target within 1.3x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/RunAs.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kFrames = 3600, kLap = 240, kPasses = 2;

kit::Var first{"first"}, shut{"shut"}, t_v{"t"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    reset{"reset"}, man{"man"};
kit::Builtin instance_create_layer{"instance_create_layer"}, layer_create{"layer_create"},
    instance_destroy{"instance_destroy"}, room_get_name{"room_get_name"};
kit::Var room_v{"room"};

struct World {
    World()
    {
        folder = StartSampleGame("race_rival_bench", LH_GAME_DATA, 10);
        // The picture is the same with and without the rival (its drawing
        // is not this bench's): the frames run the game without painting it.
        GR_Surface_SkipSceneRasterizing(true);
        const std::string area = folder + "/xdg_data/Lanternhop";
        std::filesystem::create_directories(area);
        const std::string command = "python3 " LH_RIVAL_FIXTURES "/make_fixtures.py " + area;
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "the fixture generator failed\n");
            std::exit(1);
        }
        std::string name;
        OnGlobal([&] { name = kit::Value(room_get_name(room_v)).Text(); });
        std::filesystem::copy_file(area + "/shadow_rm_run_rival.json", area + "/shadow_" + name + ".json",
                                   std::filesystem::copy_options::overwrite_existing);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    template <class Body>
    void OnGlobal(const Body& body)
    {
        RunAs(Object_AsInstance(GlobalObject), "qvl_Object_race_rival_bench_0", body);
    }

    void Build()
    {
        OnGlobal([&] {
            using namespace kit;
            layer = layer_create(0, "race_rival_bench"_s);
            const Value gate = instance_create_layer(260, 280, layer, game::obj_race_gate);
            gate[first] = "tumbo"_s;
            const Value port = instance_create_layer(300, 268, layer, game::obj_portcullis);
            port[image_yscale] = 2;
            port[shut] = false;
            port[t_v] = 0;
            const Value hold = instance_create_layer(360, 280, layer, game::obj_shadow_hold);
            hold[image_xscale] = 2;
            hold[image_yscale] = 3;
        });
    }

    void AddRival()
    {
        OnGlobal([&] { rival = instance_create_layer(10, 300, layer, game::obj_shadow); });
    }
    void DropRival()
    {
        OnGlobal([&] { instance_destroy(rival); });
    }
    bool InSegmentMode()
    {
        bool on = false;
        OnGlobal([&] { on = !kit::Value(rival[man]).IsUndefined(); });
        return on;
    }

    // kFrames frames, the rival (when there is one) put back to race the
    // course again every kLap frames.
    void Run(bool with_rival)
    {
        for (int f = 0; f < kFrames; ++f) {
            if (with_rival && f % kLap == kLap - 1) OnGlobal([&] { rival[reset](); });
            MainLoop_Tick();
        }
    }

    std::string folder;
    kit::Value layer, rival;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_FramesWithRival(benchmark::State& st)
{
    World& w = TheWorld();
    w.AddRival();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Run(true); }));
    w.DropRival();
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_FramesWithRival)->Iterations(1)->UseManualTime();

void BM_FramesWithoutRival(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Run(false); }));
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_FramesWithoutRival)->Iterations(1)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_RivalRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double with = 1e30, without = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            w.AddRival();
            if (pass == 0) std::printf("the rival %s\n", w.InSegmentMode() ? "races in segment mode" : "has no manifest");
            with = std::min(with, BestSeconds(1, [&] { w.Run(true); }));
            w.DropRival();
            without = std::min(without, BestSeconds(1, [&] { w.Run(false); }));
        }
        st.counters["vs_without"] = with / without;
        std::printf("%d frames with the rival racing its segment course: %.2fx of the same frames without it "
                    "(target 1.3x)\n",
                    kFrames, with / without);
    }
}
BENCHMARK(BM_RivalRatio)->Iterations(1);

} // namespace
