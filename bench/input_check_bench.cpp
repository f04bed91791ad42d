// InputCheck as the player's input script calls it every frame, against the
// engine's keyboard_check of the key behind the verb, each called the way
// compiled game code calls it (the game's own script directly, the built-in
// by its registry index) in the same run, on a game started headless with
// the Input library in its data (target within 1.5x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "tests/game/input/InputLibraryData.h"

namespace {

constexpr int kCalls = 1000;
constexpr int kPasses = 101;
constexpr double kJump = 9;
constexpr double kSpace = 32;

kit::Builtin keyboard_check{"keyboard_check"};

// The game, started once: one empty room, the library in the data, a few
// frames run so that the library has its player on the keyboard.
struct Game {
    Game()
    {
        GameDataProject project;
        project.general.gameName = "lh_input_bench";
        project.general.fps = 60;
        project.general.roomOrder = {0};
        project.objects = std::vector<ObjectChunkObject>{};
        RoomChunkRoom room;
        room.name = "rm_bench";
        project.rooms = std::vector<RoomChunkRoom>{room};
        std::string error;
        if (!input_test::AddInputLibrary(project, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        char pattern[] = "/tmp/lh_input_bench_XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::exit(1);
        folder = pattern;
        const std::vector<uint8_t> data = GameDataProject_Build(project);
        const std::string file = folder + "/data.win";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                    static_cast<std::streamsize>(data.size()));
        setenv("XDG_DATA_HOME", (folder + "/xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/xdg_config").c_str(), 1);
        const char* argv[] = {"lanternhop", "-game", file.c_str(), "-headless", "-noaudio"};
        RunnerState_MarkMainThread();
        PlatformInit();
        Timing_Init();
        ParseCommandLine(static_cast<int>(std::size(argv)), argv);
        if (!Runner_OpenWindowSystem(&error)) {
            std::fprintf(stderr, "no headless window system: %s\n", error.c_str());
            std::exit(1);
        }
        InitRunner();
        GameClock_SetStepped(true, 0);
        Timing_FrameLimiter.store(0);
        if (!StartGame() || !Run_StartFirstRoom()) {
            std::fprintf(stderr, "the game did not start\n");
            std::exit(1);
        }
        MainLoop_ResetStop();
        for (int i = 0; i < 3; ++i) MainLoop_Tick();
    }

    ~Game() { std::filesystem::remove_all(folder); }

    std::string folder;
};

Game& TheGame()
{
    static Game game;
    return game;
}

// Runs work as the body of a unit of the game, with the global object as self.
template <class Work>
void InUnit(const Work& work)
{
    TheGame();
    StackTraceFrameGuard frame("qvl_Object_input_bench_0", 1);
    CInstance* global = Object_AsInstance(GlobalObject);
    kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
    work();
}

bool Sink = false;

void Verbs()
{
    InUnit([] {
        bool held = false;
        for (int i = 0; i < kCalls; ++i) held ^= game::InputCheck(kJump).Truth();
        Sink = held;
    });
}

void Keys()
{
    InUnit([] {
        bool held = false;
        for (int i = 0; i < kCalls; ++i) held ^= keyboard_check(kSpace).Truth();
        Sink = held;
    });
}

void BM_InputCheck(benchmark::State& state)
{
    for (auto _ : state) Verbs();
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_InputCheck);

void BM_KeyboardCheck(benchmark::State& state)
{
    for (auto _ : state) Keys();
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_KeyboardCheck);

// The shortest of many passes of each, taken in turn.
void BM_InputCheckRatio(benchmark::State& state)
{
    for (auto _ : state) {
        double verbs = 1e30;
        double keys = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            keys = std::min(keys, BestSeconds(1, Keys));
            verbs = std::min(verbs, BestSeconds(1, Verbs));
        }
        state.counters["vs_keyboard_check"] = verbs / keys;
        std::printf("InputCheck: %.2fx of keyboard_check (target 1.5x)\n", verbs / keys);
    }
}
BENCHMARK(BM_InputCheckRatio)->Iterations(1);

} // namespace
