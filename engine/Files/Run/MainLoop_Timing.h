#pragma once
// Frame timing that the main loop keeps for others: when the current frame
// started, how long the previous frame took, and whether frames are paced by
// the game-speed timer. The collector reads them to size an adaptive budget.
// The main loop and the display timing built-ins write them.

#include <cstdint>

// Clock reading (Timing_GetMicroseconds) at the start of the current frame;
// 0 before the first frame.
int64_t MainLoop_GetFrameStartTime();
// Duration of the previous frame in microseconds; 0 before the second frame.
int64_t MainLoop_GetLastFrameDuration();
// Called by the main loop at the start of each frame.
void MainLoop_SetFrameTimes(int64_t frameStart, int64_t lastFrameDuration);

// The display timing method (display_set_timing_method); 0 at start. Every
// method except 2 paces frames by the game-speed timer.
int32_t Display_GetTimingMethod();
void Display_SetTimingMethod(int32_t method);
bool Display_FramesPacedByTimer();
