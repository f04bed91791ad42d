#pragma once
// A fuzz target's game: the runner started headless in the target's own
// process, as the game executable starts it, with the clock stepped.

#include <string>
#include <vector>

#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Support/Support_Various.h"

// Starts the game with the executable's arguments, up to the end of its
// first room's start; false, with the reason in *error, when it did not.
inline bool FuzzGame_Start(const std::vector<std::string>& arguments, std::string* error)
{
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    RunnerState_MarkMainThread();
    PlatformInit();
    Timing_Init();
    ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!Runner_OpenWindowSystem(error)) {
        *error = "no headless window system: " + *error;
        return false;
    }
    InitRunner();
    GameClock_SetStepped(true, 0);
    if (!StartGame() || !Run_StartFirstRoom()) {
        *error = "the game did not start";
        return false;
    }
    return true;
}

