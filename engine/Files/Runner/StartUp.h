#pragma once
// The start-up phases. StartGame opens the game data and reads its header
// (built-in registration and extensions included) before any window phase,
// then runs the phases in this order, logging each by its name on a line of
// its own on the DebugConsole:
//   "Create Error Form", "Get Resolution", "Create Window", "Init Graphics",
//   "Process Messages", "Start Frame", "Part Create Textures",
//   "Debug Init Remote Interface", "Wallpaper Network", "Create Load Form",
//   "Do The Work" (every remaining chunk of the game data),
//   "Variable_Global_Init()", "PrepareGame()", "Run_Start".
// The window and graphics phases are the named functions of
// StartUp_Phases.h. A script exception that escapes StartGame or Run_Start
// ends the process through HandleUncaughtException; any other start-up
// failure is reported, leaves ExitCode at 1 and makes StartGame return false.

#include <cstddef>

// The phase names in the order StartGame runs them ("Run_Start" last).
extern const char* const StartUp_PhaseNames[];
extern const size_t StartUp_PhaseCount;

// Logs a phase name as StartGame does.
void StartUp_LogPhase(const char* name);

// Loads the game and runs every phase before "Run_Start" (which it logs).
// False when the game cannot start; ExitCode says why.
bool StartGame();

// The preparation after the data is read: the scripts are prepared and the
// global initialisation code runs. False, after "Failed to compile the
// scripts.", when that fails; the game does not start then.
bool PrepareGame();

// Starts the game: logs "Entering main loop.", starts the first room and
// runs the main loop until the game ends (MainLoop_Run).
void Run_Start();

// Shows a start-up failure: the text on the OutputConsole and, unless
// headless or without error dialogs, in an error box. Sets ExitCode to 1.
void StartUp_Fail(const char* text);
