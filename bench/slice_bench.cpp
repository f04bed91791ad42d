// The first level as the recorded slice plays it: whole frames of
// rm_w1_l1_00 with the slice's keys pressed from the level's first frame,
// with 500 more actors (crabs and onions, a third of them inside the view at
// the start) against the same frames of the room without them, in the same
// run, headless. It prints the mean and the 99th percentile of the frame
// times of both, and the mean with the actors against the 16.67 ms frame
// (target at most half of it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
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
#include "gen/CodeUnits.h"
#include "tests/game/replays/KeyScript.h"

namespace {

constexpr int kCrabs = 250, kOnions = 250, kPasses = 3;
constexpr double kFrameMs = 1000.0 / 60.0;
// The view's width and the room's: a third of the actors start inside the
// view, the rest further right, where the run takes the camera.
constexpr double kViewW = 256, kRoomW = 512;

kit::Var ini{"ini"};
kit::Builtin instance_create_layer{"instance_create_layer"}, room_goto{"room_goto"}, room_get_name{"room_get_name"};
kit::GlobalVar room{"room"};

// Game code run with the global scope as self.
template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal("slice_bench", unit, body);
}

std::string CurrentRoomName()
{
    std::string name;
    AsGlobal("qvl_Object_slice_bench_0", [&] { name = room_get_name(kit::Value(room)).Text(); });
    return name;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The slice's key changes, their frames counted from the level's first
// frame.
struct LevelKeys {
    std::vector<replay_test::KeyChange> changes;
    int64_t frames = 0; // the level's frames the run plays
};

// The recorded slice's keys from its first frame in the level: the key
// script counts from the title's first frame, its trace names the room of
// every frame and its end state the title's first frame.
LevelKeys SliceLevelKeys()
{
    const std::string run = LH_REPLAYS "/slice_run";
    int64_t titleFrame = -1, levelFrame = -1;
    std::istringstream end(ReadText(run + ".end"));
    for (std::string name, value; end >> name && std::getline(end, value);) {
        if (name == "room_frame") titleFrame = std::stoll(value);
    }
    std::istringstream trace(ReadText(run + ".trace"));
    for (std::string line; levelFrame < 0 && std::getline(trace, line);) {
        std::istringstream in(line);
        int64_t frame = 0;
        std::string roomName;
        if (in >> frame >> roomName && roomName == "rm_w1_l1_00") levelFrame = frame;
    }
    if (titleFrame < 0 || levelFrame < 0) {
        std::fprintf(stderr, "the slice's recorded run in %s cannot be read\n", LH_REPLAYS);
        std::exit(1);
    }
    const int64_t offset = levelFrame - titleFrame;
    replay_test::KeyScript script;
    std::string error;
    if (!replay_test::KeyScript_Parse(ReadText(run + ".keys"), &script, &error)) {
        std::fprintf(stderr, "the slice's key script: %s\n", error.c_str());
        std::exit(1);
    }
    LevelKeys level;
    level.frames = script.end - offset;
    for (const replay_test::KeyChange& change : script.changes) {
        if (change.frame >= offset) level.changes.push_back({change.frame - offset, change.key, change.down});
    }
    return level;
}

struct FrameTimes {
    double mean = 0, p99 = 0;
};

FrameTimes Summary(std::vector<double> ms)
{
    FrameTimes t;
    if (ms.empty()) return t;
    for (double m : ms) t.mean += m;
    t.mean /= double(ms.size());
    std::sort(ms.begin(), ms.end());
    t.p99 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    return t;
}

struct World {
    World()
    {
        folder = StartSampleGame("slice_bench", LH_GAME_DATA, 10);
        keys = SliceLevelKeys();
    }
    ~World() { std::filesystem::remove_all(folder); }

    // Enters the level afresh (the actors of a last pass go with the room),
    // adds the actors or not, and plays the slice's keys over it: each
    // frame's time in milliseconds.
    std::vector<double> Play(bool actors)
    {
        AsGlobal("qvl_Object_slice_bench_1", [] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 600 && (i == 0 || CurrentRoomName() != "rm_w1_l1_00"); ++i) MainLoop_Tick();
        if (actors) AddActors();
        std::vector<double> ms;
        size_t next = 0;
        for (int64_t frame = 0; frame < keys.frames; ++frame) {
            for (; next < keys.changes.size() && keys.changes[next].frame == frame; ++next) {
                if (keys.changes[next].down) {
                    IO_InjectKeyDown(keys.changes[next].key);
                } else {
                    IO_InjectKeyUp(keys.changes[next].key);
                }
            }
            const auto start = std::chrono::steady_clock::now();
            MainLoop_Tick();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        for (const replay_test::KeyChange& change : keys.changes) IO_InjectKeyUp(change.key);
        return ms;
    }

    void AddActors()
    {
        AsGlobal("qvl_Object_slice_bench_2", [&] {
            using namespace kit;
            std::mt19937 rng(5);
            std::uniform_real_distribution<double> inside(0, kViewW), outside(kViewW, kRoomW), high(16, 96);
            for (int i = 0; i < kCrabs + kOnions; ++i) {
                const double x = i % 3 == 0 ? inside(rng) : outside(rng);
                if (i % 2 == 0) {
                    instance_create_layer(x, 88, "Instances"_s, game::obj_crab);
                } else {
                    const Value onion = instance_create_layer(x, high(rng), "Instances"_s, game::obj_onion);
                    onion[ini]();
                }
            }
        });
    }

    std::string folder;
    LevelKeys keys;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_SliceFrames(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        std::vector<double> with, without;
        for (int pass = 0; pass < kPasses; ++pass) {
            const std::vector<double> a = w.Play(true), b = w.Play(false);
            with.insert(with.end(), a.begin(), a.end());
            without.insert(without.end(), b.begin(), b.end());
        }
        const FrameTimes a = Summary(with), b = Summary(without);
        st.counters["mean_ms"] = a.mean;
        st.counters["p99_ms"] = a.p99;
        st.counters["bare_mean_ms"] = b.mean;
        st.counters["bare_p99_ms"] = b.p99;
        std::printf("slice level frames with %d more actors: mean %.2f ms (%.2f of a 60 Hz frame, target 0.5), 99th "
                    "percentile %.2f ms; without them: mean %.2f ms, 99th percentile %.2f ms; %.2fx\n",
                    kCrabs + kOnions, a.mean, a.mean / kFrameMs, a.p99, b.mean, b.p99, a.mean / b.mean);
    }
}
BENCHMARK(BM_SliceFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
