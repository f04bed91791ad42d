// The library clock and the tick time.

#include <atomic>

#include "engine/ZQAL/src/ZQOpenAL/Clock.h"
#include "host/os/Clock.h"

namespace {

// Reads time from a replaceable function, or from the host's clock when none is set, and keeps the
// tick time in a separate atomic.
std::atomic<int64_t (*)()> Source{nullptr};
std::atomic<int64_t> TickTime{0};

} // namespace

int64_t Clock_NowNs()
{
    // Loaded once, so the pointer tested for null is the one called.
    int64_t (*now)() = Source.load(std::memory_order_relaxed);
    return now != nullptr ? now() : HostClock_Ticks();
}

void Clock_SetSource(int64_t (*now)()) { Source.store(now); }

int64_t Clock_TickTime() { return TickTime.load(std::memory_order_relaxed); }
void Clock_SetTickTime(int64_t ns) { TickTime.store(ns, std::memory_order_relaxed); }
