#pragma once
// Monotonic clock and sleeping, on CLOCK_MONOTONIC.

#include <cstdint>

// Nanosecond ticks of the monotonic clock; counts from an arbitrary point that
// never moves while the process runs.
int64_t HostClock_Ticks();

// Ticks per second of HostClock_Ticks (1,000,000,000), or 0 when the system
// has no monotonic clock, in which case HostClock_Milliseconds is the fallback.
int64_t HostClock_TicksPerSecond();

// A coarse millisecond count that needs no high-resolution clock.
int64_t HostClock_Milliseconds();

// Microseconds of the monotonic clock, from the same origin as HostClock_Ticks.
int64_t HostClock_Microseconds();

// Converts a tick difference to microseconds, exactly as ticks * 1e6 / freq
// with the product taken in 128 bits so that it never overflows.
// freq <= 0 gives 0.
int64_t HostClock_TicksToMicroseconds(int64_t ticks, int64_t freq);

// Blocks the calling thread for at least us microseconds (nothing for us <= 0).
// Sleeps to an absolute deadline, so a signal that interrupts the sleep does
// not stretch or shorten it.
void HostClock_SleepMicroseconds(int64_t us);

// One step of a busy wait: tells the processor that the thread is spinning.
void HostClock_SpinPause();
