#pragma once
// The time sources' stage of the step, between the timelines and the alarms
// (TimeSource.h holds the tree). Main thread only.

#include <cstdint>

// Hands the roots' time to their sources and runs the callbacks that are due.
void TimeSource_Tick();

// Adds the main loop's frame time (microseconds) to roots 0 and 2.
void TimeSource_Accumulate(int64_t micros);

// Destroys every source scripts made (game end and restart: the game's
// start-up code makes its sources again).
void TimeSource_FreeAll();
