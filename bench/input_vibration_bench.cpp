// The vibration plug-in's frame with 64 queued events (16 constant, 16
// envelope, 16 curve, 16 pulse events) mixed for the player's pad and sent
// to it, against a plain C++ loop computing the same motor speeds for the
// same events (the curve read through the engine's own curve evaluation)
// and sending them to the same pad, in the same run, on a game started
// headless with the Input library and a virtual controller (target within
// 4x). Only the frames are timed: queueing the events, and building the
// plain loop's, happens before each pass. Both sides step by the same
// frame time, and the speeds both mixed are checked to agree before
// anything is timed.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "tests/game/input/InputLibraryData.h"

namespace {

constexpr int kEventsPerKind = 16;
constexpr int kFrames = 50;
constexpr int kPasses = 21;
// The frame time both sides step by: delta_time is held at it.
constexpr int64_t kFrameMicros = 16667;
constexpr double kFrameMs = kFrameMicros / 1000.0;
// Long enough that no event ends within a pass.
constexpr double kDuration = 100000;
constexpr int32_t kPad = 0;

kit::Builtin asset_get_index{"asset_get_index"};
const kit::Var __playerArray{"__playerArray"};
const kit::Var __deviceArray{"__deviceArray"};
const kit::Var __left{"__left"};
const kit::Var __right{"__right"};
const kit::Var __device{"__device"};
const kit::Var __calibrationStrength{"__calibrationStrength"};
const kit::Var __strength{"__strength"};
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
        // No frame runs from here on: delta_time keeps this value.
        MainLoop_SetFrameRates(60, kFrameMicros);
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

// The speeds a pass mixed for the pad, before its calibration.
struct Mixed {
    double left = 0, right = 0;
};

// kFrames runs of the plug-in's frame, its update callback as the library
// runs it (the players mix, then the devices send), over freshly queued
// events; only the frames are timed. Returns the seconds they took.
double PlugInPass(Mixed* mixed)
{
    double seconds = 0;
    TheGame().InUnit([&] {
        QueueEvents();
        const kit::Value system = game::__InputVibrateSystem();
        const kit::Value frame = kit::method(system, game::anon_40_4_40_qvl_Script___InputVibrateSystem);
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) frame();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (mixed != nullptr) {
            const kit::Value device = system[__deviceArray][0];
            mixed->left = device[__left].get().Real();
            mixed->right = device[__right].get().Real();
        }
        game::InputVibrateStop();
    });
    return seconds;
}

// The same events as plain C++ state.
struct Event {
    int kind;
    double strengthLeft, strengthRight, sustainLevel, attack, decay, sustain, release, repeats;
    double time = 0, timeInPhase = 0, outLeft = 0, outRight = 0;
    int phase = 0;
};

double Clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

struct PlainState {
    std::vector<Event> events;
    CAnimCurveChannel* curve = nullptr;
    CGamepadDevice* pad = nullptr;
    double calibration = 1, strength = 1;
};

PlainState MakePlainState()
{
    PlainState state;
    state.events.reserve(4 * kEventsPerKind);
    for (int i = 0; i < kEventsPerKind; ++i) {
        const double s = StrengthOf(i), l = Clamp01(1 - PanOf(i)), r = Clamp01(1 + PanOf(i));
        state.events.push_back({0, s * l, s * r, 0, 0, 0, 0, 0, 0, 0, 0, s * l, s * r});
        state.events.push_back({1, s * l, s * r, 0.5, 40.0 + i, 30, kDuration, 50, 0});
        state.events.push_back({2, s * l, s * r, 0, 0, 0, 0, 0, 0});
        state.events.push_back({3, s * l, s * r, 0, 0, 0, 0, 0, 3.0 + i});
    }
    const CAnimCurve* curve = CAnimCurveManager::Get(CAnimCurveManager::FindByName("ac_bench"));
    state.curve = curve != nullptr && curve->channelCount > 0 ? curve->channels[0] : nullptr;
    state.pad = Gamepad_Get(kPad);
    if (state.curve == nullptr || state.pad == nullptr) {
        std::fprintf(stderr, "the plain loop found no curve channel or no pad\n");
        std::exit(1);
    }
    return state;
}

// kFrames frames of the same events: each advanced, mixed, and the sum sent
// to the pad with its calibration, as the plug-in does. Returns the seconds
// the frames took.
double PlainPass(Mixed* mixed)
{
    PlainState state = MakePlainState();
    double left = 0, right = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        left = 0;
        right = 0;
        for (Event& e : state.events) {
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
                const double t = e.time / kDuration;
                const double v = Clamp01(state.curve->Evaluate(static_cast<float>(t)));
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
        left *= state.strength;
        right *= state.strength;
        state.pad->SetVibration(static_cast<float>(state.calibration * left),
                                static_cast<float>(state.calibration * right));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.pad->SetVibration(0, 0);
    if (mixed != nullptr) *mixed = {left, right};
    Sink += left + right;
    return seconds;
}

// Both sides must mix the same speeds, and the plain loop must stand where
// the plug-in's pad record does (calibration, strength), or the ratio
// compares different work.
void CheckSameOutputs()
{
    TheGame().InUnit([] {
        const kit::Value system = game::__InputVibrateSystem();
        const kit::Value device = system[__deviceArray][0];
        const kit::Value player = system[__playerArray][0];
        if (device[__device].get().Real() != kPad || device[__calibrationStrength].get().Real() != 1 ||
            player[__strength].get().Real() != 1) {
            std::fprintf(stderr, "the pad record is not the one the plain loop stands for\n");
            std::exit(1);
        }
    });
    Mixed plugin, plain;
    PlugInPass(&plugin);
    PlainPass(&plain);
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
    if (plain.left <= 0 || plain.right <= 0 || !near(plugin.left, plain.left) || !near(plugin.right, plain.right)) {
        std::fprintf(stderr, "the plug-in mixed %.12f, %.12f; the plain loop %.12f, %.12f\n", plugin.left, plugin.right,
                     plain.left, plain.right);
        std::exit(1);
    }
}

void BM_VibrationPlugInFrames(benchmark::State& state)
{
    TheGame();
    CheckSameOutputs();
    for (auto _ : state) state.SetIterationTime(PlugInPass(nullptr));
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_VibrationPlugInFrames)->UseManualTime();

void BM_VibrationPlainFrames(benchmark::State& state)
{
    TheGame();
    CheckSameOutputs();
    for (auto _ : state) state.SetIterationTime(PlainPass(nullptr));
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_VibrationPlainFrames)->UseManualTime();

// The shortest of many passes of each, taken in turn.
void BM_VibrationRatio(benchmark::State& state)
{
    TheGame();
    CheckSameOutputs();
    for (auto _ : state) {
        double plugin = 1e30;
        double plain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            plain = std::min(plain, PlainPass(nullptr));
            plugin = std::min(plugin, PlugInPass(nullptr));
        }
        state.counters["vs_plain_loop"] = plugin / plain;
        std::printf("Vibration plug-in frame, 64 events: %.2fx of a plain C++ loop (target 4x)\n", plugin / plain);
    }
}
BENCHMARK(BM_VibrationRatio)->Iterations(1);

} // namespace
