#pragma once
// The audio library's one clock: CLOCK_MONOTONIC nanoseconds, read by gain
// ramps, the mixer's block times, source play times and the dummy device's
// pacing. Tests may put a clock of their own in its place.

#include <cstdint>

int64_t Clock_NowNs();

// Replaces the clock (null restores the monotonic one). Test support: set it
// while no library thread runs.
void Clock_SetSource(int64_t (*now)());

// The time of the library's last tick: the start reference that sources
// played in the same frame share, so they start on the same sample.
int64_t Clock_TickTime();
void Clock_SetTickTime(int64_t ns);
