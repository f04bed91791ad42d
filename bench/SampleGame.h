#pragma once
// The sample game started in this process as the benchmarks need it:
// headless and silent, on a stepped clock with no frame limiter or pacing, its save
// and settings areas in a fresh temporary folder, then run for a number of
// frames so its boot rooms are behind it. A benchmark cannot run without it,
// so a failure ends the process with the reason.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Support/Support_Various.h"

// Starts the game of a data file headless in this process, on the stepped
// clock with frames back to back (no presenter pacing to the real clock
// either), and runs settleFrames frames; ends the process when it cannot.
inline void StartHeadlessGame(const char* data, int settleFrames)
{
    const char* argv[] = {"lanternhop", "-game", data, "-headless", "-noaudio"};
    std::string error;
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
    Display_SetTimingMethod(0);
    MainLoop_ResetStop();
    for (int i = 0; i < settleFrames; ++i) MainLoop_Tick();
}

// Returns the temporary folder, which the caller removes when it is done.
inline std::string StartSampleGame(const char* name, const char* data, int settleFrames)
{
    std::string pattern = std::string("/tmp/lh_") + name + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    const std::string folder = pattern;
    setenv("XDG_DATA_HOME", (folder + "/xdg_data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/xdg_config").c_str(), 1);
    // The game reads its texts from the included file that ships beside the
    // data file. A game looks for included files in its save area before its
    // own folder, and a benchmark's own folder is not the game's: the file
    // goes into the save area.
    const std::filesystem::path texts = std::filesystem::path(data).parent_path() / "localization.csv";
    if (std::filesystem::exists(texts)) {
        const std::filesystem::path area = std::filesystem::path(folder) / "xdg_data" / "Lanternhop";
        std::filesystem::create_directories(area);
        std::filesystem::copy_file(texts, area / "localization.csv");
    }
    StartHeadlessGame(data, settleFrames);
    return folder;
}
