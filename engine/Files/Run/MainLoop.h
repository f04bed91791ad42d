#pragma once
// The main loop: waits for each frame, measures it and runs it under the
// frame lock, then applies the pending room change. Every call into another
// subsystem goes through the frame stage table (FrameStages.h).
//
// One iteration (MainLoop_Tick):
//   Profiler::BeginFrame (and Profiler::EndFrame on every way out). While the
//   debugger holds the game paused: the debugger link is polled, the window
//   messages pumped, and no frame runs.
//   With the frame limiter on: the wait until the frame is due at the game
//   speed (marker "TimingWait"; profiler stage "RoomSpeedSync" while the
//   profiler records), main-thread jobs run in the wait.
//   Nursery_Reset; the frame's start and the previous frame's duration; fps,
//   fps_real and delta_time; the system pause state.
//   Display reset counter: 1 resets the graphics device; above 1 it counts
//   down and applies the pending window size. The touch slots' snapshot.
//   Under "g_pBufferMutex": Run_Frame (between Profiler::BeginStep and
//   EndStep while the profiler records), the virtual keys drawn, the frame
//   presented.
//   Audio_Tick, vector-sprite cache pruning, the frame counter, the debugger
//   link; the "-exit" time; the room change; the window messages.
// A script exception that escapes ends the process through
// HandleUncaughtException.
//
// Main thread only.

#include <cstdint>

struct Mutex;

// The frame lock, held while a frame runs; the buffer functions that the
// runner interface offers to extension libraries take it as well.
extern Mutex* g_pBufferMutex;

// One iteration of the main loop.
void MainLoop_Tick();

// Runs iterations until the game ends (a room change that ends or aborts it,
// or a quit request), with the main-loop-running flag set; logs "Main loop
// ended after <n> frames: fps <fps>, fps_real <rate>, delta_time <us>" on the
// DebugConsole, then runs the end of the game (Run_EndGame). The "-exit <seconds>" command-line option ends
// the game once that much time has passed since the loop started.
void MainLoop_Run();

// True once an iteration decided that the loop ends.
bool MainLoop_StopRequested();
// Clears the stop request (MainLoop_Run does at its start; tests).
void MainLoop_ResetStop();

// The time after which the game ends (microseconds since the loop started);
// -1 for none (at start). MainLoop_Run sets it from "-exit" when given.
void MainLoop_SetExitAfter(int64_t micros);
int64_t MainLoop_GetExitAfter();
// "-exit <seconds>" of the command line (a decimal number, 0 or more): the
// time in microseconds, or -1 when the option is not given or its value is no
// such number (which is reported).
int64_t MainLoop_ReadExitOption();
