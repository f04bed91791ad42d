#pragma once
// The runner's process entry and the steps it takes before the game data is
// read: platform and clock set-up, the main-thread mark, the command line,
// the process priority, the crash handler, the window system and the
// runner's own state.

#include <string>

// Runs the whole program and returns the process exit code (ExitCode).
int Runner_Main(int argc, char** argv);

// Switches the memory manager's pools on (they are off before this).
void PlatformInit();

// Runner state that must exist before the game data is read: the
// interpreter's reference counter seeded from the clock, and the built-in
// variables (registered once per runner start).
void InitRunner();

// Raises the process priority a little, best effort (a refusal is ignored);
// nothing with "-normalprocesspriority". True when the priority was raised.
bool Runner_RaisePriority();

// Ends what start-up began so the process can exit cleanly: stops the
// collector thread and runs the shutdown sequence.
void Runner_End();

// The window system of the run: the SDL one, or the headless one with
// "-headless". Starts it and hands it to the window module. False, with the
// reason in *error, when the system cannot be started (no display to
// connect to); nothing is installed then.
bool Runner_OpenWindowSystem(std::string* error);
// Takes the window system away from the window module after the shutdown
// (pending dialogs forgotten, then the system and its video stopped).
void Runner_CloseWindowSystem();
