// Frame timing: the frames-per-second count, the measured rate and delta
// time, when the next frame is due, the jobs run while waiting, and the
// "-exit" option.

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/JobManager.h"

namespace {

TEST(FrameRateMeter, SteadyFramesGiveTheRateAndTheirTime)
{
    for (const int64_t period : {33333, 16667}) {
        SCOPED_TRACE(period);
        FrameRateMeter meter;
        int64_t now = 5000000;
        // The first frame has no earlier one to measure from, so it only sets the starting point
        // and all figures stay zero.
        meter.FrameStarted(now, 0);
        EXPECT_EQ(meter.FramesPerSecond(), 0);
        EXPECT_EQ(meter.DeltaTime(), 0);
        EXPECT_EQ(meter.MeasuredRate(), 0.0f);

        // Until the first whole second has passed there is no count.
        while (now + period < 5000000 + 1000000) {
            now += period;
            meter.FrameStarted(now, 0);
        }
        // With a period of 33333 the loop makes 30 steps and stops at 5999990, 10 microseconds
        // short of the second.
        EXPECT_EQ(meter.FramesPerSecond(), 0);

        for (int i = 0; i < 200; ++i) {
            now += period;
            meter.FrameStarted(now, 0);
        }
        // Integer division gives 30 for 33333 and 59 for 16667. A one-second window can hold one
        // frame more, depending on where it begins, hence the upper bound of expected + 1.
        const int32_t expected = static_cast<int32_t>(1000000 / period);
        EXPECT_GE(meter.FramesPerSecond(), expected);
        EXPECT_LE(meter.FramesPerSecond(), expected + 1);
        EXPECT_EQ(meter.DeltaTime(), period);
        EXPECT_NEAR(meter.MeasuredRate(), 1000000.0 / static_cast<double>(period), 0.01);
    }
}

TEST(FrameRateMeter, OverheadAndOddClocksNeverMakeNegativeTimes)
{
    FrameRateMeter meter;
    meter.FrameStarted(1000000, 0);
    meter.FrameStarted(1020000, 5000);
    // 20000 microseconds passed, less 5000 of overhead.
    EXPECT_EQ(meter.DeltaTime(), 15000);
    meter.FrameStarted(1021000, 5000); // overhead above the time passed
    // 1000 - 5000 would be -4000; it is held at 0, and the rate then reads 0 instead of dividing
    // by zero.
    EXPECT_EQ(meter.DeltaTime(), 0);
    EXPECT_EQ(meter.MeasuredRate(), 0.0f);
    meter.FrameStarted(900000, 0); // a clock that went back
    EXPECT_EQ(meter.DeltaTime(), 0);
    // A measured time replaces the delta and the rate together: 1000000 / 25000 = 40.
    meter.UseMeasuredFrameTime(25000);
    EXPECT_EQ(meter.DeltaTime(), 25000);
    EXPECT_NEAR(meter.MeasuredRate(), 40.0, 1e-3);
    // A negative figure is ignored, so the previous 25000 stays.
    meter.UseMeasuredFrameTime(-1); // the device has no figure
    EXPECT_EQ(meter.DeltaTime(), 25000);
}

TEST(FrameRateMeter, AStallStartsTheCountAgain)
{
    FrameRateMeter meter;
    int64_t now = 0;
    for (int i = 0; i < 90; ++i) meter.FrameStarted(now += 33333, 0);
    EXPECT_GE(meter.FramesPerSecond(), 30);
    meter.FrameStarted(now += 5000000, 0); // five seconds without a frame
    // The stall shows in full in the delta time; it is not capped.
    EXPECT_EQ(meter.DeltaTime(), 5000000);
    // 45 frames last about 1.5 seconds, enough for one fresh whole second. A count still spread
    // over the stall would come out far below 29.
    for (int i = 0; i < 45; ++i) meter.FrameStarted(now += 33333, 0);
    EXPECT_GE(meter.FramesPerSecond(), 29);
    EXPECT_LE(meter.FramesPerSecond(), 31);
}

TEST(MainLoopTiming, NextFrameDue)
{
    struct Case {
        const char* name;
        double lastDue;
        int64_t now;
        double frame;
        double expected;
    };
    // A negative lastDue means no frame has been scheduled yet. Otherwise the next is due at
    // lastDue + frame: 100000 + 33333.3 = 133333.3. At 140000 that is late by less than a frame,
    // so the time stands; at 200000 it is 66666.7 late, so the schedule starts again from now
    // instead of rushing to catch up.
    const Case cases[] = {
        {"first frame is due now", -1.0, 1000, 33333.3, 1000.0},
        {"one frame after the last", 100000.0, 110000, 33333.3, 133333.3},
        {"a little late keeps the rhythm", 100000.0, 140000, 33333.3, 133333.3},
        {"more than a frame behind starts from now", 100000.0, 200000, 33333.3, 200000.0},
        {"never more than three seconds ahead", 100000.0, 100000, 10000000.0, 3100000.0},
        {"no frame time is due now", 100000.0, 150000, 0.0, 150000.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MainLoop_NextFrameDue(c.lastDue, c.now, c.frame), c.expected, 1e-6) << c.name;
    }
}

TEST(MainLoopTiming, MainThreadJobsRunWhileWaiting)
{
    JobManager manager;
    manager.Init(1);
    JobManager* saved = g_pJobManager;
    g_pJobManager = &manager;

    std::atomic<int> ran{0};
    // The lambda captures nothing, so the counter reaches it through the void pointer.
    manager.SubmitTask([](void* count) { ++*static_cast<std::atomic<int>*>(count); }, &ran, -1, nullptr, 0, true);
    const int32_t margin = Timing_SleepMargin.load();
    // The margin is a global setting, so it is saved and put back around the wait.
    Timing_SleepMargin.store(1);
    MainLoop_WaitUntil(Timing_GetMicroseconds() + 20000);
    Timing_SleepMargin.store(margin);
    EXPECT_EQ(ran.load(), 1);

    // Without a job manager the whole budget is left.
    g_pJobManager = nullptr;
    // The result is the part of the budget still left; a negative budget comes back as 0.
    EXPECT_EQ(MainLoop_RunQueuedWork(500), 500);
    EXPECT_EQ(MainLoop_RunQueuedWork(-5), 0);
    // The global pointer is put back before the local manager shuts down and goes out of scope.
    g_pJobManager = saved;
    manager.Shutdown();
}

TEST(MainLoopExitOption, ReadsSecondsAndRejectsOtherValues)
{
    struct Case {
        std::vector<const char*> arguments;
        int64_t expected;
    };
    // The option's name matches in either case, and fractions count: 0.25 becomes 250000
    // microseconds. Zero is a valid time, which is why -1 stands for no usable value. Trailing
    // text, as in 2s, rejects the whole value.
    const Case cases[] = {
        {{"-exit", "2"}, 2000000},
        {{"-headless", "-EXIT", "0.25"}, 250000},
        {{"-exit", "0"}, 0},
        {{"-exit"}, -1},
        {{"-exit", "soon"}, -1},
        {{"-exit", "-1"}, -1},
        {{"-exit", "2s"}, -1},
        {{"-exit", "1e9"}, -1},
        {{"-headless"}, -1},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"lanternhop"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // MainLoop_ReadExitOption takes no arguments; it reads what the latest parse left behind,
        // so each case parses its own command line first.
        ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(MainLoop_ReadExitOption(), c.expected) << (c.arguments.empty() ? "" : c.arguments.back());
    }
    // The parsed command line is shared state; parsing a bare program name keeps the last case's
    // options from reaching later tests.
    const char* none[] = {"lanternhop"};
    ParseCommandLine(1, none);
}

} // namespace
