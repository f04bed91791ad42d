#pragma once
// The clock the game reads: get_timer, current_time, the seed of randomise,
// and the frame times behind delta_time, fps and the time sources. It is the
// microsecond clock (Timing_GetMicroseconds), except while an input
// recording is made or plays back: then it is stepped, reading 0 when the
// recording starts and advancing by exactly one frame at the game speed at
// the start of each frame, so a recording and each of its playbacks see the
// same times however busy the machine is and however the game is shown. The
// main loop's own pacing keeps the real clock; the collector's budget then
// counts its own work (GC_Now). Main thread only.

#include <cstdint>

// The reading of the clock in microseconds.
int64_t GameClock_Now();

// Steps the clock from 0 (on), or gives it back to the real clock (off).
// seedCount stands in, while stepped, for the clock's start count that
// randomise mixes into its seed.
void GameClock_SetStepped(bool stepped, uint32_t seedCount = 0);
bool GameClock_IsStepped();

// One frame at fps frames a second, in whole microseconds (at least 1); a
// speed that is not a positive number counts as the default game speed.
int64_t GameClock_FrameMicros(double fps);

// The main loop's frame start: while stepped, advances the clock by
// GameClock_StepMicros; returns the reading for the frame.
int64_t GameClock_FrameStart();

// The stepped clock's advance for the frame that starts now: one frame at
// the game-speed target (the default speed when none is set: the measured
// speed would bring the real clock back in).
int64_t GameClock_StepMicros();

// What randomise mixes with the clock's reading.
int64_t GameClock_SeedCount();
