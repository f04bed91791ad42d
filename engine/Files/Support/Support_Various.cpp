/*
 * Keeps the process-wide clock state in atomics and derives elapsed time and sleeps from it,
 * beside small helpers for paths, numbers and text. Timing_Init picks the time source, and later
 * clock reads follow that choice by testing the stored frequency. Timing_Sleep takes its split
 * between system sleep and spin from Timing_PlanSleep, which reads no clock. Helpers that return
 * text allocate it from the memory manager and give null when that fails.
 */
#include "engine/Files/Support/Support_Various.h"

#include <cstring>

#include "engine/Files/Support/UTF8.h"
#include "engine/Platform/MemoryManager.h"
#include "host/os/Clock.h"
#include "host/os/Env.h"

namespace {

constexpr const char* kTag = "Files/Support/Support_Various";

// Written once by Timing_Init before other threads start; atomics keep the
// reads defined should a test or a late start-up call it again.
std::atomic<int64_t> g_TimingFrequency{0};
std::atomic<int64_t> g_TimingStartCount{0};
std::atomic<int64_t> g_TimingSeedCount{0};

char* NewText(const char* bytes, size_t length)
{
    auto* text = static_cast<char*>(MemoryManager_Alloc(length + 1, kTag, __LINE__, false));
    if (text == nullptr)
        return nullptr;
    // With length 0 the source is never touched, so Path_GetDirectory may pass a null path.
    if (length > 0)
        std::memcpy(text, bytes, length);
    text[length] = '\0';
    return text;
}

} // namespace

std::atomic<int32_t> Timing_SleepMargin{10};

// ---- clock -----------------------------------------------------------------

void Timing_Init()
{
    const int64_t frequency = HostClock_TicksPerSecond();
    // The unit depends on the source: counter ticks when there is a frequency, otherwise
    // microseconds. Timing_GetMicroseconds must subtract in the same unit.
    const int64_t start = frequency > 0 ? HostClock_Ticks() : HostClock_Milliseconds() * 1000;
    g_TimingFrequency.store(frequency, std::memory_order_relaxed);
    g_TimingStartCount.store(start, std::memory_order_relaxed);
    g_TimingSeedCount.store(start, std::memory_order_relaxed);
}

int64_t Timing_GetMicroseconds()
{
    const int64_t frequency = g_TimingFrequency.load(std::memory_order_relaxed);
    const int64_t start = g_TimingStartCount.load(std::memory_order_relaxed);
    if (frequency > 0)
        return HostClock_TicksToMicroseconds(HostClock_Ticks() - start, frequency);
    return HostClock_Milliseconds() * 1000 - start;
}

int64_t Timing_GetFrequency() { return g_TimingFrequency.load(std::memory_order_relaxed); }
int64_t Timing_GetStartCount() { return g_TimingStartCount.load(std::memory_order_relaxed); }
int64_t Timing_GetSeedCount() { return g_TimingSeedCount.load(std::memory_order_relaxed); }

// ---- sleeping --------------------------------------------------------------

TimingSleepPlan Timing_PlanSleep(int64_t micros, bool precise, int32_t marginMillis)
{
    TimingSleepPlan plan{0, 0};
    if (micros <= 0)
        return plan;
    plan.micros = micros < Timing_MaxSleepMicroseconds ? micros : Timing_MaxSleepMicroseconds;
    if (precise) {
        // A negative margin would hand the system more than was asked for and
        // oversleep the deadline; it counts as no margin.
        const int64_t margin = marginMillis > 0 ? static_cast<int64_t>(marginMillis) * 1000 : 0;
        // 16600 microseconds with a margin of 10 gives (16600 - 10000) / 1000 = 6 milliseconds of
        // system sleep and about 10.6 of spinning. A request of 4000 goes negative and is spun
        // entirely.
        const int64_t millis = (plan.micros - margin) / 1000;
        plan.timerMillis = millis > 0 ? millis : 0;
    }
    return plan;
}

void Timing_Sleep(int64_t micros, bool precise)
{
    const TimingSleepPlan plan =
        Timing_PlanSleep(micros, precise, Timing_SleepMargin.load(std::memory_order_relaxed));
    if (plan.micros == 0)
        return;
    if (!precise) {
        HostClock_SleepMicroseconds(plan.micros);
        return;
    }
    const int64_t start = Timing_GetMicroseconds();
    // The deadline is fixed before the system sleep, so a late wake-up shortens the spin instead
    // of adding to the total.
    const int64_t end = start + plan.micros;
    if (plan.timerMillis > 0)
        HostClock_SleepMicroseconds(plan.timerMillis * 1000);
    for (;;) {
        const int64_t now = Timing_GetMicroseconds();
        if (now >= end || now < start)
            break;
        HostClock_SpinPause();
    }
}

void Timing_SleepWrapper(int64_t micros, bool precise) { Timing_Sleep(micros, precise); }

// ---- environment and paths ---------------------------------------------------

char* Env_GetUTF8(const char* name)
{
    // The environment is already UTF-8 here; no conversion to 16-bit text is needed.
    std::optional<std::string> value = HostEnv_Get(name);
    if (!value)
        return nullptr;
    // A variable that is set but empty gives an empty text, so null always means unset or a failed
    // allocation.
    return NewText(value->data(), value->size());
}

char* Path_GetDirectory(const char* path, bool keepSeparator)
{
    const char* separator = path != nullptr ? UTF8_FindLast(path, '\\', '/') : nullptr;
    // In "a/b.txt" the separator is at byte 1: the length is 1 for "a", or 2 for "a/".
    size_t length = 0;
    if (separator != nullptr)
        length = static_cast<size_t>(separator - path) + (keepSeparator ? 1 : 0);
    return NewText(path, length);
}

// ---- numbers and text --------------------------------------------------------

uint32_t NextPowerOfTwo(uint32_t n)
{
    // Unsigned arithmetic: 0 - 1 smears to all ones and wraps back to 0, as
    // does every value above 2^31.
    uint32_t v = n - 1;
    // Each step doubles the run of ones below the top bit until all lower bits are set: 20 becomes
    // 19, then 31, and returns 32. Subtracting one first lets 16 stay 16.
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

char* Text_WideToNarrow(const char16_t* text)
{
    if (text == nullptr)
        return nullptr;
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    auto* out = static_cast<char*>(MemoryManager_Alloc(n + 1, kTag, __LINE__, false));
    if (out == nullptr)
        return nullptr;
    // One byte per unit, with the high byte dropped: 0x0141 becomes 0x41, the letter A. This is no
    // UTF-8 conversion, so only units up to 0xFF keep their value.
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>(text[i] & 0xFF);
    out[n] = '\0';
    return out;
}

bool Stub_ReturnFalse() { return false; }
