// The processor's part of a frame of the real game: the world-1 whole-game
// segment (title, world 1's three levels with their punching minigames and
// clear screens, the Shrewy fight, the level select) played back from its
// committed recording in this process, headless, with rasterising skipped
// as the replay tests skip it, and each frame's step plus draw submission (the
// frame body, from the collector's step to the last draw handed to the
// device) timed on the main thread's own processor clock, so the software
// rasteriser's threads, which a GPU would replace, are not counted. Prints
// the mean and the 99th percentile against 1 ms and 2 ms, the wall-clock
// figures beside them, and the rooms that cost most. Run it on one core:
//   taskset -c 3 build/bench/world_frame_bench
// LH_WORLD_FRAMES=<n> plays only the first n frames (for profiling a part);
// LH_WORLD_RASTERISE=1 keeps the rasterising, for a look at what the
// software rasteriser adds to each room (its threads then count in the
// wall-clock figures only).

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Sound/Audio_Frame.h"
#include "engine/Files/Support/Support_Various.h"

namespace {

constexpr const char* kSegment = "game_w1_run";
constexpr double kMeanTargetMs = 1.0, kP99TargetMs = 2.0;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "world_frame_bench: %s\n", why.c_str());
    std::exit(1);
}

std::string Committed(const char* suffix)
{
    std::string path = LH_REPLAYS_DIR;
    path += '/';
    path += kSegment;
    path += suffix;
    return path;
}

std::string ReadGzip(const std::string& path)
{
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) Fail("cannot open " + path);
    std::string bytes;
    char block[1 << 16];
    int got = 0;
    while ((got = gzread(in, block, sizeof block)) > 0) bytes.append(block, static_cast<size_t>(got));
    const bool ok = got == 0;
    gzclose(in);
    if (!ok) Fail("cannot unpack " + path);
    return bytes;
}

// The rooms the committed trace passes through, in order, each once per
// visit: a playback that follows its recording visits the same.
std::vector<std::string> TraceRooms(int64_t frames)
{
    std::ifstream trace(Committed(".trace"));
    if (!trace) Fail("no committed trace at " + Committed(".trace"));
    std::vector<std::string> rooms;
    std::string line;
    while (std::getline(trace, line)) {
        if (std::atoll(line.c_str()) > frames) break;
        const size_t at = line.rfind("| room ");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 7));
        std::string room;
        words >> room;
        if (rooms.empty() || rooms.back() != room) rooms.push_back(room);
    }
    return rooms;
}

double ThreadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double WallMicros()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct FrameTime {
    double cpu = 0, wall = 0;
    double tick = 0; // the whole main-loop iteration, presenting included, on the wall clock
    int32_t room = -1; // the room the frame ran in
};
std::vector<FrameTime>* Times = nullptr;

// The frame body timed: the hook steps aside while the engine's own frame
// runs, so the frame is exactly the one the game runs without it.
bool TimedFrame()
{
    Run_SetFrameHook(nullptr);
    FrameTime t;
    t.room = Room_GetCurrent();
    const double cpu = ThreadMicros(), wall = WallMicros();
    const bool drawn = Run_Frame();
    t.cpu = ThreadMicros() - cpu;
    t.wall = WallMicros() - wall;
    Times->push_back(t);
    Run_SetFrameHook(TimedFrame);
    return drawn;
}

struct Summary {
    double mean = 0, p50 = 0, p99 = 0, max = 0;
};

Summary Summarise(std::vector<double> v)
{
    Summary s;
    if (v.empty()) return s;
    double sum = 0;
    for (double x : v) sum += x;
    s.mean = sum / static_cast<double>(v.size());
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
    s.p50 = at(0.5);
    s.p99 = at(0.99);
    s.max = v.back();
    return s;
}

void BM_WorldOneSegmentFrame(benchmark::State& st)
{
    namespace fs = std::filesystem;
    for (auto _ : st) {
        char pattern[] = "/tmp/lh_world_frame_bench_XXXXXX";
        if (mkdtemp(pattern) == nullptr) Fail("no temporary folder");
        const std::string folder = pattern;
        fs::copy_file(LH_GAME_DATA, folder + "/data.win");
        fs::copy_file(LH_GAME_LOCALISATION, folder + "/localization.csv");
        fs::copy_file(LH_STEAM_STANDIN, folder + "/lanternhop_steam.so");
        const std::string recording = folder + "/" + kSegment + ".rec";
        const std::string bytes = ReadGzip(Committed(".rec.gz"));
        std::ofstream(recording, std::ios::binary) << bytes;
        fs::copy_file(Committed(".rec.seed"), recording + ".seed");
        setenv("XDG_DATA_HOME", (folder + "/xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/xdg_config").c_str(), 1);
        // As the replay tests play it: the language the system reports fixed,
        // the audio library on, its output SDL's dummy driver.
        setenv("LANG", "C", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);

        const int64_t whole = static_cast<int64_t>(bytes.size() / IO_RawFrameBytes);
        int64_t frames = whole;
        if (const char* limit = std::getenv("LH_WORLD_FRAMES")) frames = std::clamp<int64_t>(std::atoll(limit), 1, whole);

        const std::string data = folder + "/data.win";
        const char* argv[] = {"lanternhop", "-game", data.c_str(), "-headless", "-playback",
                              recording.c_str()};
        RunnerState_MarkMainThread();
        PlatformInit();
        Timing_Init();
        ParseCommandLine(static_cast<int>(std::size(argv)), argv);
        std::string error;
        if (!Runner_OpenWindowSystem(&error)) Fail("no headless window system: " + error);
        InitRunner();
        GameClock_SetStepped(true, 0);
        Timing_FrameLimiter.store(0);
        if (!StartGame()) Fail("the game did not start");
        Audio_PostSystemStatusEvent();
        if (!Run_StartFirstRoom()) Fail("the game did not start");
        Display_SetTimingMethod(0);
        MainLoop_ResetStop();
        // As the replay tests have it: the scene is never rasterised, and
        // once the game manager's Create has baked its fonts (read back
        // from surfaces), no surface is either; the segment reads no pixel
        // of a draw left out (its replay test holds that).
        const char* rasterise = std::getenv("LH_WORLD_RASTERISE");
        const bool skip = rasterise == nullptr || std::string(rasterise) != "1";
        GR_Surface_SkipSceneRasterizing(skip);
        const CObject* manager = Object_Find(Object_FindByName("QV"));
        if (manager == nullptr) Fail("the game has no manager object");
        bool skippingSurfaces = false;

        std::vector<FrameTime> times;
        times.reserve(static_cast<size_t>(frames));
        Times = &times;
        Run_SetFrameHook(TimedFrame);
        std::vector<std::string> rooms;
        for (int64_t f = 0; f < frames && !MainLoop_StopRequested(); ++f) {
            const size_t before = times.size();
            const double start = WallMicros();
            MainLoop_Tick();
            if (times.size() > before) times.back().tick = WallMicros() - start;
            if (skip && !skippingSurfaces && manager->m_InstancesRecursive.count > 0) {
                GR_Surface_SkipSurfaceRasterizing(true);
                skippingSurfaces = true;
            }
            const std::string room = Room_GetName(Room_GetCurrent());
            if (rooms.empty() || rooms.back() != room) rooms.push_back(room);
        }
        Run_SetFrameHook(nullptr);
        Times = nullptr;

        const std::vector<std::string> expected = TraceRooms(frames);
        if (rooms != expected) {
            std::string seen, want;
            for (const auto& r : rooms) seen += " " + r;
            for (const auto& r : expected) want += " " + r;
            std::fprintf(stderr, "rooms visited:%s\nthe recording's:%s\n", seen.c_str(), want.c_str());
            st.SkipWithError("the playback left its recording's way");
        }

        std::vector<double> cpu, wall, tick;
        std::map<int32_t, std::vector<double>> byRoom, wallByRoom;
        for (const FrameTime& t : times) {
            cpu.push_back(t.cpu / 1000.0);
            wall.push_back(t.wall / 1000.0);
            tick.push_back(t.tick / 1000.0);
            byRoom[t.room].push_back(t.cpu / 1000.0);
            wallByRoom[t.room].push_back(t.tick / 1000.0);
        }
        const Summary c = Summarise(cpu), w = Summarise(wall), k = Summarise(tick);
        std::printf("%zu frames of %s, step plus draw submission on the main thread, rasterising %s\n",
                    times.size(), kSegment, skip ? "skipped" : "kept");
        std::printf("  thread CPU: mean %.3f ms (target %.0f ms: %.2fx), p99 %.3f ms (target %.0f ms: %.2fx), "
                    "median %.3f, max %.3f\n",
                    c.mean, kMeanTargetMs, c.mean / kMeanTargetMs, c.p99, kP99TargetMs, c.p99 / kP99TargetMs, c.p50,
                    c.max);
        std::printf("  wall clock: mean %.3f ms, p99 %.3f ms, median %.3f, max %.3f\n", w.mean, w.p99, w.p50, w.max);
        std::printf("  whole iteration (presenting, audio), wall clock: mean %.3f ms, p99 %.3f ms\n", k.mean, k.p99);
        std::vector<std::pair<double, int32_t>> costs;
        for (const auto& [room, v] : byRoom) {
            double sum = 0;
            for (double x : v) sum += x;
            costs.emplace_back(sum, room);
        }
        std::sort(costs.rbegin(), costs.rend());
        for (size_t i = 0; i < costs.size() && i < 8; ++i) {
            const int32_t room = costs[i].second;
            const Summary r = Summarise(byRoom[room]), rw = Summarise(wallByRoom[room]);
            std::printf("  %-28s %6zu frames, %5.1f%% of the time, mean %.3f ms, p99 %.3f ms (iteration %.3f, %.3f)\n",
                        Room_GetName(room), byRoom[room].size(),
                        100.0 * costs[i].first / (c.mean * static_cast<double>(cpu.size())), r.mean, r.p99, rw.mean,
                        rw.p99);
        }
        st.counters["mean_ms"] = c.mean;
        st.counters["p99_ms"] = c.p99;
        st.counters["mean_vs_1ms"] = c.mean / kMeanTargetMs;
        st.counters["p99_vs_2ms"] = c.p99 / kP99TargetMs;
        st.counters["wall_mean_ms"] = w.mean;
        st.counters["wall_p99_ms"] = w.p99;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}
BENCHMARK(BM_WorldOneSegmentFrame)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
