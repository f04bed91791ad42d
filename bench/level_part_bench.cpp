// The fullest level part, rm_w1_l3_00 (the most placed instances of any
// part: its rows of onions and blocks and its pieces), played for 600 frames
// from a key script, against 600 frames of the first level's first part
// rm_w1_l1_00 from its own, in the same run, headless with the Draw events
// off: the CPU time of whole frames (the step of every instance, the
// manager's phases, collisions, the room's timing) with nothing drawn: the
// main thread's time, so that a busy machine's other work is not counted. It
// prints the mean frame time of both, the ratio (target at most 3x) and the
// fullest part's mean against the 2 ms of CPU a level room's step may take.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/GameCode.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/IO/IO_KeyInjection.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "tests/game/replays/KeyScript.h"

namespace {

constexpr int kFrames = 600, kPasses = 3;
constexpr double kStepBudgetMs = 2.0, kTarget = 3.0;

kit::Builtin room_goto{"room_goto"}, room_get_name{"room_get_name"}, draw_enable_drawevent{"draw_enable_drawevent"};
kit::GlobalVar room{"room"}, instance_count{"instance_count"};

template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal("level_part_bench", unit, body);
}

std::string CurrentRoomName()
{
    std::string name;
    AsGlobal("qvl_Object_level_part_bench_0", [&] { name = room_get_name(kit::Value(room)).Text(); });
    return name;
}

int LiveInstances()
{
    int count = 0;
    AsGlobal("qvl_Object_level_part_bench_1", [&] { count = static_cast<int>(kit::Value(instance_count).Real()); });
    return count;
}

// The calling thread's CPU time so far, in milliseconds.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

replay_test::KeyScript ReadKeys(const char* name)
{
    // Appended in steps: GCC 12 at -O2 warns falsely (array-bounds) on the
    // chained operator+ of a moved temporary, which -Werror turns into a stop.
    std::string path = LH_BENCH_KEYS;
    path += "/";
    path += name;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    replay_test::KeyScript script;
    std::string error;
    if (!replay_test::KeyScript_Parse(text.str(), &script, &error) || script.end < kFrames) {
        std::fprintf(stderr, "level_part_bench: the key script %s: %s\n", path.c_str(),
                     error.empty() ? "shorter than the frames played" : error.c_str());
        std::exit(1);
    }
    return script;
}

struct Part {
    const char* room;
    kit::RoomAsset asset;
    replay_test::KeyScript keys;
    int instances = 0; // live once its first frame has run
};

struct World {
    World()
        : full{"rm_w1_l3_00", game::rm_w1_l3_00, ReadKeys("level_part_rm_w1_l3_00.keys")},
          first{"rm_w1_l1_00", game::rm_w1_l1_00, ReadKeys("level_part_rm_w1_l1_00.keys")}
    {
        folder = StartSampleGame("level_part_bench", LH_GAME_DATA, 10);
        AsGlobal("qvl_Object_level_part_bench_2", [] { draw_enable_drawevent(false); });
    }
    ~World() { std::filesystem::remove_all(folder); }

    // Enters the part afresh and plays its keys: each frame's CPU time in
    // milliseconds.
    std::vector<double> Play(Part& part)
    {
        AsGlobal("qvl_Object_level_part_bench_3", [&] { room_goto(part.asset); });
        for (int i = 0; i < 600 && (i == 0 || CurrentRoomName() != part.room); ++i) MainLoop_Tick();
        if (CurrentRoomName() != part.room) {
            std::fprintf(stderr, "level_part_bench: the game never entered %s\n", part.room);
            std::exit(1);
        }
        part.instances = LiveInstances();
        std::vector<double> ms;
        size_t next = 0;
        const std::vector<replay_test::KeyChange>& changes = part.keys.changes;
        for (int64_t frame = 0; frame < kFrames; ++frame) {
            for (; next < changes.size() && changes[next].frame == frame; ++next) {
                if (changes[next].down) {
                    IO_InjectKeyDown(changes[next].key);
                } else {
                    IO_InjectKeyUp(changes[next].key);
                }
            }
            const double start = CpuMs();
            MainLoop_Tick();
            ms.push_back(CpuMs() - start);
        }
        for (const replay_test::KeyChange& change : changes) IO_InjectKeyUp(change.key);
        return ms;
    }

    std::string folder;
    Part full, first;
};

double Mean(const std::vector<double>& ms)
{
    double sum = 0;
    for (double m : ms) sum += m;
    return ms.empty() ? 0 : sum / double(ms.size());
}

void BM_FullestPartFrames(benchmark::State& st)
{
    static World world;
    for (auto _ : st) {
        // Each part's passes in turn, so that the machine's load falls on both
        // alike; the lower mean of each part's passes is its figure.
        double full = 1e30, first = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            full = std::min(full, Mean(world.Play(world.full)));
            first = std::min(first, Mean(world.Play(world.first)));
        }
        st.counters["full_mean_ms"] = full;
        st.counters["first_mean_ms"] = first;
        st.counters["vs_first"] = full / first;
        std::printf("%d frames with Draw off, CPU per frame: %s (%d instances) mean %.3f ms, %.2f of the %.0f ms step budget; "
                    "%s (%d instances) mean %.3f ms; %.2fx (target %.0fx)\n",
                    kFrames, world.full.room, world.full.instances, full, full / kStepBudgetMs, kStepBudgetMs,
                    world.first.room, world.first.instances, first, full / first, kTarget);
    }
}
BENCHMARK(BM_FullestPartFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
