#include "host/os/Clock.h"

#include <gtest/gtest.h>

#include <climits>

TEST(HostClock, TicksAndMicrosecondsNeverGoBack)
{
    int64_t lastTicks = HostClock_Ticks();
    int64_t lastUs = HostClock_Microseconds();
    for (int i = 0; i < 10000; ++i) {
        int64_t ticks = HostClock_Ticks();
        int64_t us = HostClock_Microseconds();
        ASSERT_GE(ticks, lastTicks);
        ASSERT_GE(us, lastUs);
        lastTicks = ticks;
        lastUs = us;
    }
    EXPECT_EQ(HostClock_TicksPerSecond(), 1000000000);
}

TEST(HostClock, TickConversionIsExactAndDoesNotOverflow)
{
    struct Case {
        int64_t ticks, freq, us;
    };
    const Case cases[] = {
        {0, 1000000000, 0},
        {999, 1000000000, 0},
        {1000, 1000000000, 1},
        {-1000, 1000000000, -1},
        // Ten days of nanosecond ticks: ticks * 1e6 is far beyond 64 bits.
        {864000LL * 1000000000, 1000000000, 864000LL * 1000000},
        // A 10 MHz counter (the common Windows frequency) after a year.
        {315360000000000LL, 10000000, 31536000000000LL},
        {3, 3, 1000000},
        {INT64_MAX, 1, INT64_MAX}, // clamped, not wrapped
        {INT64_MIN, 1, INT64_MIN},
        {12345, 0, 0},
        {12345, -5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostClock_TicksToMicroseconds(c.ticks, c.freq), c.us) << c.ticks << " / " << c.freq;
}

TEST(HostClock, SleepLastsAtLeastTheRequestAndIgnoresNonPositive)
{
    int64_t start = HostClock_Microseconds();
    HostClock_SleepMicroseconds(2000);
    EXPECT_GE(HostClock_Microseconds() - start, 2000);

    start = HostClock_Microseconds();
    HostClock_SleepMicroseconds(0);
    HostClock_SleepMicroseconds(-1);
    HostClock_SleepMicroseconds(INT64_MIN);
    // "at once" with room for a loaded, sanitised machine; a real sleep of
    // the magnitudes above would be endless.
    EXPECT_LT(HostClock_Microseconds() - start, 1000000);
}
