/*
 * Wraps the POSIX clock calls behind one helper that turns failure into false, so that each reader
 * picks its own fallback. Tick readings give 0 without a monotonic clock, while microsecond
 * readings drop to the millisecond count, which itself can end up on wall time. Sleeping turns the
 * duration into a point on the monotonic clock and waits for that.
 */
#include "host/os/Clock.h"

#include <cerrno>
#include <ctime>

namespace {

constexpr int64_t kNanosPerSecond = 1000000000;

bool ReadClock(clockid_t id, timespec& ts) { return clock_gettime(id, &ts) == 0; }

bool MonotonicAvailable()
{
    // Probed once, on the first call; later calls reuse the stored answer.
    static const bool available = [] {
        timespec ts{};
        return ReadClock(CLOCK_MONOTONIC, ts);
    }();
    return available;
}

} // namespace

int64_t HostClock_Ticks()
{
    timespec ts{};
    if (!ReadClock(CLOCK_MONOTONIC, ts))
        return 0;
    return static_cast<int64_t>(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
}

int64_t HostClock_TicksPerSecond() { return MonotonicAvailable() ? kNanosPerSecond : 0; }

int64_t HostClock_Milliseconds()
{
    timespec ts{};
    if (!ReadClock(CLOCK_MONOTONIC_COARSE, ts) && !ReadClock(CLOCK_REALTIME, ts))
        return 0;
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t HostClock_Microseconds()
{
    timespec ts{};
    if (!ReadClock(CLOCK_MONOTONIC, ts))
        return HostClock_Milliseconds() * 1000;
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int64_t HostClock_TicksToMicroseconds(int64_t ticks, int64_t freq)
{
    if (freq <= 0)
        return 0;
    // |ticks| * 1e6 fits easily in 128 bits; the quotient fits in 64 bits for
    // every frequency of at least 1 tick per microsecond, and is clamped
    // otherwise so the conversion stays defined.
    __int128 us = static_cast<__int128>(ticks) * 1000000 / freq;
    if (us > INT64_MAX)
        return INT64_MAX;
    if (us < INT64_MIN)
        return INT64_MIN;
    return static_cast<int64_t>(us);
}

void HostClock_SleepMicroseconds(int64_t us)
{
    if (us <= 0)
        return;
    timespec deadline{};
    if (!ReadClock(CLOCK_MONOTONIC, deadline)) {
        // No monotonic clock: a relative sleep, restarted with what remains.
        timespec req{static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000)};
        timespec rem{};
        while (nanosleep(&req, &rem) != 0 && errno == EINTR)
            req = rem;
        return;
    }
    // Microseconds below a second can push the nanoseconds past one second, so the excess is
    // carried. With tv_nsec 999,999,000 and us 1,500,002, nanos is 1,500,001,000: tv_sec grows by
    // 2 and tv_nsec becomes 500,001,000.
    int64_t nanos = deadline.tv_nsec + (us % 1000000) * 1000;
    deadline.tv_sec += static_cast<time_t>(us / 1000000 + nanos / kNanosPerSecond);
    deadline.tv_nsec = static_cast<long>(nanos % kNanosPerSecond);
    // clock_nanosleep returns its error instead of setting errno. The deadline is absolute, so a
    // retry needs no remainder.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

void HostClock_SpinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
