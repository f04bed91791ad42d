#pragma once
// A game started headless once for a benchmark of the Input library: one
// empty room, the library in its data, a few frames run so that the library
// has its player on the keyboard; and game code run as the body of a unit
// of that game, with the global object as self.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
#include "tests/game/input/InputLibraryData.h"

struct InputGame {
    InputGame()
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

    ~InputGame() { std::filesystem::remove_all(folder); }

    std::string folder;
};

inline InputGame& TheInputGame()
{
    static InputGame game;
    return game;
}

// Runs work as the body of a unit of the game, with the global object as self.
template <class Work>
void InInputGameUnit(const Work& work)
{
    TheInputGame();
    StackTraceFrameGuard frame("qvl_Object_input_bench_0", 1);
    CInstance* global = Object_AsInstance(GlobalObject);
    kit::ScopeGuard scope(global, global, &frame.frame, nullptr);
    work();
}
