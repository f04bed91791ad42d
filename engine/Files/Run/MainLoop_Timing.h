#pragma once
// Frame timing: when the current frame started, how long the previous frame
// took (the collector reads both to size an adaptive budget), whether frames
// are paced by the game-speed timer, and the wait for the next frame.

#include <atomic>
#include <cstdint>

#include "engine/Files/Base/RunnerState.h"

// The frame's start time and the previous frame's duration are kept with the
// runner's state (Base/RunnerState.h), beneath the collector that reads them.

// The display timing method (display_set_timing_method); 1 at start. Every
// method except 2 paces frames by the game-speed timer.
int32_t Display_GetTimingMethod();
void Display_SetTimingMethod(int32_t method);
bool Display_FramesPacedByTimer();

// The sync interval of the present: for timing methods 1 and 3 the vsync
// switch as 0 or 1, or, when a game speed is set and the refresh rate over
// it rounds to below 5, that quotient but at least the vsync switch; 0 at
// start. Updated once a frame, before the present reads it.
extern int32_t g_SyncInterval;
// Soft vsync (on at start); only reported when the present overrides vsync.
extern bool g_AllowSoftVSync;
void MainLoop_UpdateSyncInterval(bool vsync, float refreshRate);

// 1 (at start): the main loop waits until the next frame is due at the game
// speed; 0: frames run back to back. Written with an atomic exchange.
extern std::atomic<uint8_t> Timing_FrameLimiter;

// The longest the main loop waits for one frame.
constexpr int64_t MainLoop_MaxFrameWait = 3000000;

// When the frame after one due at lastDue is due: frameMicros later, or now
// when the loop has fallen more than a frame behind (so it does not run a
// burst of frames to catch up), and never more than MainLoop_MaxFrameWait
// after now. A lastDue below 0 (no frame yet) makes the frame due now.
double MainLoop_NextFrameDue(double lastDue, int64_t now, double frameMicros);

// Waits until the clock reads due: the main-thread jobs get the time that is
// left beyond the sleep margin, the rest is a precise sleep (a system sleep
// up to the margin, then a spin on the clock). Returns at once when due has
// passed, and never waits more than MainLoop_MaxFrameWait.
void MainLoop_WaitUntil(int64_t due);

// Runs queued main-thread jobs within the budget (microseconds) and returns
// what is left of it; with no job manager the whole budget is left.
int64_t MainLoop_RunQueuedWork(int64_t budgetMicros);
