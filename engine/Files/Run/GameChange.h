#pragma once
// The relaunch of game_change: a new process of the game (or of the given
// program) takes over, inheriting the window state through the shared block
// (Window/SharedRunnerBlock.h); this process frees its subsystems and ends
// once the new one has presented its first frame. Main thread only.

#include <cstdint>

// programPath "" relaunches this program, in the current directory followed
// by workingFolder; otherwise programPath runs in workingFolder. parameters
// are split as a command line is (no shell). Returns only when the new
// process could not be started (logged; the game goes on). Without a take-
// over within the deadline the process logs it and ends with exit code 1.
void GameChange_Launch(const char* programPath, const char* parameters, const char* workingFolder);

// How long the old process waits for the new one (seconds; 60 at start).
void GameChange_SetTakeoverDeadline(int32_t seconds);
