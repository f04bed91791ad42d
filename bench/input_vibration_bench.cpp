// The vibration plug-in's frame with 64 queued events (16 constant, 16
// envelope, 16 curve, 16 pulse events) mixed for the player's pad, against
// a plain C++ loop computing the same motor speeds for the same events, in
// the same run, on a game started headless with the Input library and a
// virtual controller (target within 4x).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "tests/game/input/InputLibraryData.h"

namespace {

constexpr int kEventsPerKind = 16;
constexpr int kFrames = 50;
constexpr int kPasses = 21;
constexpr double kFrameMs = 1000.0 / 60;
// Long enough that no event ends within a pass.
constexpr double kDuration = 100000;

kit::Builtin asset_get_index{"asset_get_index"};
kit::Builtin animcurve_get{"animcurve_get"};
const kit::Var __playerArray{"__playerArray"};
const kit::Var __deviceArray{"__deviceArray"};
const kit::Var __Update{"__Update"};
const kit::Var __eventArray{"__eventArray"};
double Sink = 0;

struct VibrationGame {
    VibrationGame()
    {
        GameDataProject project;
        project.general.gameName = "lh_vibration_bench";
        project.general.fps = 60;
        project.general.roomOrder = {0};
        project.objects = std::vector<ObjectChunkObject>{};
        RoomChunkRoom room;
        room.name = "rm_bench";
        project.rooms = std::vector<RoomChunkRoom>{room};
        CurveChunkChannel channel;
        channel.points = {{0, 0.1f}, {1, 0.9f}};
        project.curves = std::vector<std::optional<CurveChunkCurve>>{CurveChunkCurve{"ac_bench", {channel}}};
        std::string error;
        if (!input_test::AddInputLibrary(project, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        char pattern[] = "/tmp/lh_vibration_bench_XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::exit(1);
        folder = pattern;
        const std::vector<uint8_t> data = GameDataProject_Build(project);
        const std::string file = folder + "/data.win";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                    static_cast<std::streamsize>(data.size()));
        setenv("XDG_DATA_HOME", (folder + "/xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/xdg_config").c_str(), 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        StartHeadlessGame(file.c_str(), 3);

        // A controller, seen once the library looks at pads (past 1 s).
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = 15;
        desc.name = "Virtual Controller";
        pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
        for (int i = 0; i < 70; ++i) MainLoop_Tick();
        InUnit([] { game::InputPlayerSetDevice(0); });
        MainLoop_Tick();
        bool connected = false;
        InUnit([&] { connected = game::InputPlayerUsingGamepad(0).Truth() && game::InputVibrateGetSupported(0).Truth(); });
        if (!connected) {
            std::fprintf(stderr, "the virtual controller did not become the player's pad\n");
            std::exit(1);
        }
    }
    ~VibrationGame() { std::filesystem::remove_all(folder); }

    template <class Work>
    static void InUnit(const Work& work)
    {
        StackTraceFrameGuard frame("qvl_Object_vibration_bench_0", 1);
        CInstance* global = Object_AsInstance(GlobalObject);
        kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
        work();
    }

    std::string folder;
    SDL_Joystick* pad = nullptr;
};

VibrationGame& TheGame()
{
    static VibrationGame game;
    return game;
}

// The events' arguments: strength, pan and a third value for each index.
double StrengthOf(int i) { return 0.2 + 0.05 * (i % 16); }
double PanOf(int i) { return -0.75 + 0.1 * (i % 16); }

void QueueEvents()
{
    using namespace game;
    const kit::Value curve = asset_get_index(kit::Value::String("ac_bench"));
    for (int i = 0; i < kEventsPerKind; ++i) {
        InputVibrateConstant(StrengthOf(i), PanOf(i), kDuration);
        InputVibrateADSR(StrengthOf(i), 0.5, PanOf(i), 40 + i, 30, kDuration, 50);
        InputVibrateCurve(StrengthOf(i), curve, PanOf(i), kDuration);
        InputVibratePulse(StrengthOf(i), PanOf(i), 3 + i, kDuration);
    }
}

// The plug-in's frame, as its update callback runs it: the players mix,
// then the devices send.
void PlugInFrames()
{
    TheGame().InUnit([] {
        QueueEvents();
        const kit::Value system = game::__InputVibrateSystem();
        const kit::Value players = system[__playerArray];
        const kit::Value devices = system[__deviceArray];
        for (int f = 0; f < kFrames; ++f) {
            players[0][__Update]();
            devices[0][__Update]();
        }
        game::InputVibrateStop();
    });
}

// The same outputs from plain C++ state.
struct Event {
    int kind;
    double strengthLeft, strengthRight, sustainLevel, attack, decay, sustain, release, repeats;
    double time = 0, timeInPhase = 0, outLeft = 0, outRight = 0;
    int phase = 0;
};

double Clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

void PlainFrames()
{
    std::vector<Event> events;
    events.reserve(4 * kEventsPerKind);
    for (int i = 0; i < kEventsPerKind; ++i) {
        const double s = StrengthOf(i), l = Clamp01(1 - PanOf(i)), r = Clamp01(1 + PanOf(i));
        events.push_back({0, s * l, s * r, 0, 0, 0, 0, 0, 0, 0, 0, s * l, s * r});
        events.push_back({1, s * l, s * r, 0.5, 40.0 + i, 30, kDuration, 50, 0});
        events.push_back({2, s * l, s * r, 0, 0, 0, 0, 0, 0});
        events.push_back({3, s * l, s * r, 0, 0, 0, 0, 0, 3.0 + i});
    }
    double sentLeft = 0, sentRight = 0;
    for (int f = 0; f < kFrames; ++f) {
        double left = 0, right = 0;
        for (Event& e : events) {
            e.time += kFrameMs;
            switch (e.kind) {
            case 1: {
                e.timeInPhase += kFrameMs;
                const double durations[4] = {e.attack, e.decay, e.sustain, e.release};
                const double starts[4] = {0, 1, e.sustainLevel, e.sustainLevel};
                const double ends[4] = {1, e.sustainLevel, e.sustainLevel, 0};
                const double d = e.phase <= 3 ? durations[e.phase] : INFINITY;
                const double level = e.phase <= 3 ? starts[e.phase] + (ends[e.phase] - starts[e.phase]) *
                                                                          Clamp01(d > 0 ? e.timeInPhase / d : 1)
                                                  : 0;
                e.outLeft = level * e.strengthLeft;
                e.outRight = level * e.strengthRight;
                if (e.timeInPhase > d) {
                    e.timeInPhase -= d;
                    ++e.phase;
                }
                break;
            }
            case 2: {
                const double v = Clamp01(0.1 + 0.8 * Clamp01(e.time / kDuration));
                e.outLeft = v * e.strengthLeft;
                e.outRight = v * e.strengthRight;
                break;
            }
            case 3: {
                const double t = e.time / kDuration;
                const double level = 0.5 + 0.5 * std::sin(t * (360 * e.repeats - 180) * (std::numbers::pi / 180));
                e.outLeft = level * e.strengthLeft;
                e.outRight = level * e.strengthRight;
                break;
            }
            default: break;
            }
            left += e.outLeft;
            right += e.outRight;
        }
        sentLeft = left;
        sentRight = right;
    }
    Sink += sentLeft + sentRight;
}

void BM_VibrationPlugInFrames(benchmark::State& state)
{
    TheGame();
    for (auto _ : state) PlugInFrames();
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_VibrationPlugInFrames);

void BM_VibrationPlainFrames(benchmark::State& state)
{
    for (auto _ : state) PlainFrames();
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_VibrationPlainFrames);

// The shortest of many passes of each, taken in turn.
void BM_VibrationRatio(benchmark::State& state)
{
    TheGame();
    for (auto _ : state) {
        double plugin = 1e30;
        double plain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            plain = std::min(plain, BestSeconds(1, PlainFrames));
            plugin = std::min(plugin, BestSeconds(1, PlugInFrames));
        }
        state.counters["vs_plain_loop"] = plugin / plain;
        std::printf("Vibration plug-in frame, 64 events: %.2fx of a plain C++ loop (target 4x)\n", plugin / plain);
    }
}
BENCHMARK(BM_VibrationRatio)->Iterations(1);

} // namespace
