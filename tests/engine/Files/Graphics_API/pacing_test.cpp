// Frame pacing and presenting against a clock of the test's own: the period
// follows the compose rate near the game speed, late frames are not delayed
// and pull the next target in by at most a refresh period, and each timing
// method presents with its interval and flags.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/SharedRunnerBlock.h"
#include "graphics_test_support.h"

namespace {

using namespace gfx_test;

int64_t Clock = 1000000;
std::vector<int64_t> Sleeps;
int64_t QueuedBudget = 0;
bool VBlankOutput = false;
int64_t VBlankWait = 0;

int64_t FakeNow() { return Clock; }
void FakeSleep(int64_t micros)
{
    Sleeps.push_back(micros);
    Clock += micros;
}
int64_t FakeQueuedWork(int64_t budget)
{
    QueuedBudget += budget;
    return budget; // the work took none of it
}
bool FakeHasOutput() { return VBlankOutput; }
bool FakeWaitForVBlank()
{
    Clock += VBlankWait;
    return true;
}

const GR_PacingHooks FakeHooks = {&FakeNow, &FakeSleep, &FakeQueuedWork, &FakeHasOutput, &FakeWaitForVBlank};

class Pacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock = 1000000;
        Sleeps.clear();
        QueuedBudget = 0;
        VBlankOutput = false;
        GR_FrameTiming() = GR_FrameTimingRecord{};
        GR_Device() = GR_DeviceRecord{};
        GR_SetPacingHooks(&FakeHooks);
        Display_SetTimingMethod(1);
        Display_ResetCounter = 0;
        GameSpeed::SetFPS(60);
    }
    void TearDown() override
    {
        GR_SetPacingHooks(nullptr);
        GameSpeed::SetFPS(0);
        Display_SetTimingMethod(1);
        Display_ResetCounter = 0;
    }

    // Frames whose work takes `work` microseconds; the clock after each.
    std::vector<int64_t> RunFrames(int n, int64_t work)
    {
        std::vector<int64_t> ends;
        for (int i = 0; i < n; ++i) {
            Clock += work;
            GR_D3D_PaceFrame();
            ends.push_back(Clock);
        }
        return ends;
    }
};

TEST_F(Pacing, ThePeriodFollowsTheComposeRateNearTheGameSpeed)
{
    GR_Device().composeRate = 59.94f;
    GR_Device().refreshRate = 59.94f;
    const std::vector<int64_t> ends = RunFrames(101, 1000);
    // 1,000,000 / 59.94 = 16,683.35 us: 100 periods without drift.
    EXPECT_NEAR(static_cast<double>(ends[100] - ends[0]), 1668335.0, 2.0);
    EXPECT_NEAR(static_cast<double>(ends[2] - ends[1]), 16683.0, 1.0);
}

TEST_F(Pacing, AGameSpeedFarFromTheComposeRateKeepsItsOwnPeriod)
{
    GameSpeed::SetFPS(30);
    GR_Device().composeRate = 59.94f;
    GR_Device().refreshRate = 59.94f;
    const std::vector<int64_t> ends = RunFrames(31, 2000);
    EXPECT_NEAR(static_cast<double>(ends[30] - ends[0]), 1000000.0, 2.0);
}

TEST_F(Pacing, ALateFrameIsNotDelayedAndPullsTheNextTargetInByAtMostARefreshPeriod)
{
    GR_Device().composeRate = 60.0f;
    GR_Device().refreshRate = 60.0f;
    RunFrames(3, 1000);
    Sleeps.clear();
    Clock += 50000; // far past its target
    EXPECT_TRUE(GR_D3D_PaceFrame());
    EXPECT_TRUE(Sleeps.empty());
    EXPECT_EQ(GR_FrameTiming().correction, -16666);
    // The next frame is due a period after the late one, less the clamped
    // correction: at once.
    Clock += 1000;
    EXPECT_TRUE(GR_D3D_PaceFrame());
    EXPECT_TRUE(Sleeps.empty());
    // Then pacing resumes.
    Clock += 1000;
    EXPECT_FALSE(GR_D3D_PaceFrame());
    ASSERT_EQ(Sleeps.size(), 1u);
    EXPECT_GT(Sleeps[0], 0);
    EXPECT_LT(Sleeps[0], 16667);
}

TEST_F(Pacing, NoGameSpeedOrAResetPendingMeansNoWait)
{
    GameSpeed::SetFPS(0);
    EXPECT_TRUE(GR_D3D_PaceFrame());
    Clock += 100;
    EXPECT_TRUE(GR_D3D_PaceFrame());
    EXPECT_TRUE(Sleeps.empty());
    EXPECT_EQ(GR_FrameTiming().correction, 0);

    GameSpeed::SetFPS(60);
    GR_Device().refreshRate = 0.0f; // unknown rates divide by nothing
    GR_Device().composeRate = 0.0f;
    Display_ResetCounter = 1;
    Clock += 100;
    EXPECT_FALSE(GR_D3D_PaceFrame());
    EXPECT_TRUE(Sleeps.empty());
    Display_ResetCounter = 0;
    Clock += 100;
    EXPECT_FALSE(GR_D3D_PaceFrame());
    ASSERT_EQ(Sleeps.size(), 1u);
    EXPECT_GT(Sleeps[0], 0);
}

int64_t Step = 0;
int64_t SteppingNow()
{
    Clock += Step;
    return Clock;
}

TEST_F(Pacing, ATargetPassedWhileDecidingToWaitIsNotSleptFor)
{
    GR_Device().composeRate = 60.0f;
    GR_Device().refreshRate = 60.0f;
    RunFrames(2, 1000);
    // Each clock reading is 10 ms later: the frame starts before its target
    // and the target has passed by the time the wait is worked out.
    const GR_PacingHooks stepping = {&SteppingNow, &FakeSleep, &FakeQueuedWork, &FakeHasOutput, &FakeWaitForVBlank};
    GR_SetPacingHooks(&stepping);
    Step = 10000;
    Sleeps.clear();
    GR_D3D_PaceFrame();
    Step = 0;
    for (int64_t sleep : Sleeps) EXPECT_GT(sleep, 0);
}

TEST_F(Pacing, VBlankCountingHandsItsWaitToQueuedWorkAndFallsBackWithoutAnOutput)
{
    Display_SetTimingMethod(3);
    GR_Device().refreshRate = 60.0f;
    const std::vector<int64_t> ends = RunFrames(4, 1000);
    // The wait to each target went to the queued work first, then to sleep.
    EXPECT_GT(QueuedBudget, 0);
    EXPECT_NEAR(static_cast<double>(ends[3] - ends[1]), 2 * 16666.0, 2.0);

    Logged().clear();
    ConsoleOutputHook = &CollectLine;
    EXPECT_TRUE(GR_D3D_WaitForVBlanks(1));
    ConsoleOutputHook = nullptr;
    EXPECT_TRUE(GR_Device().vblankFallback);
    EXPECT_NE(Logged().find("Vsync timing not supported in this output configuration - reverting to sleep-based "
                            "timing\n"),
              std::string::npos);
    EXPECT_EQ(GR_D3D_GetMeasuredFrameTime(), -1);
}

TEST_F(Pacing, OverlongVBlankWaitsSwitchToSleeping)
{
    Display_SetTimingMethod(3);
    GR_Device().refreshRate = 60.0f;
    VBlankOutput = true;
    VBlankWait = 20000; // above 1.1 refresh periods
    ConsoleOutputHook = &CollectLine;
    Logged().clear();
    EXPECT_TRUE(GR_D3D_WaitForVBlanks(9));
    EXPECT_FALSE(GR_Device().vblankFallback);
    EXPECT_EQ(GR_FrameTiming().overlongCount, 9);
    GR_D3D_WaitForVBlanks(1);
    ConsoleOutputHook = nullptr;
    EXPECT_TRUE(GR_Device().vblankFallback);
    EXPECT_EQ(GR_FrameTiming().overlongCount, 0);
    EXPECT_NE(Logged().find("Vsync wait times out of bounds - reverting to sleep based timing\n"), std::string::npos);
}

TEST_F(Pacing, TheRingOfWaitsForgetsItsOldestEntries)
{
    GR_Device().refreshRate = 60.0f;
    VBlankOutput = true;
    VBlankWait = 20000;
    GR_D3D_WaitForVBlanks(5);
    VBlankWait = 1000;
    GR_D3D_WaitForVBlanks(VBlankRing_Size);
    EXPECT_EQ(GR_FrameTiming().overlongCount, 0);
    EXPECT_FALSE(GR_Device().vblankFallback);
}

class Presenting : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        GR_SetPacingHooks(&FakeHooks);
        GameSpeed::SetFPS(0);
        g_SyncInterval = 0;
    }
    void TearDown() override
    {
        GR_SetPacingHooks(nullptr);
        Display_SetTimingMethod(1);
        GraphicsTest::TearDown();
    }
    void PresentOnce()
    {
        BeginFrame();
        GR_D3D_EndFrame();
        GR_D3D_Present();
    }
};

TEST_F(Presenting, EachTimingMethodPresentsWithItsIntervalAndFlags)
{
    GR_DeviceRecord& d = GR_Device();
    struct Case {
        int32_t method;
        bool vsync;
        bool vblankOutput;
        int32_t interval;
        uint32_t flags;
    };
    const Case cases[] = {
        {0, true, false, 1, 0x4 | 0x8},
        {0, false, false, 0, 0x4 | 0x8 | 0x200},
        // Waits for the vertical blank, then presents at once without flags.
        {2, true, true, 0, 0},
        // Without an output to wait on, as with vsync off.
        {2, true, false, 0, 0x200},
        {2, false, false, 0, 0x200},
        // Method 1 without a game speed does not wait, and a sync interval of
        // 0 then overrides vsync.
        {1, true, false, 0, 0x4 | 0x8 | 0x200},
        {1, false, false, 0, 0x4 | 0x8 | 0x200},
    };
    for (const Case& c : cases) {
        Display_SetTimingMethod(c.method);
        d.vsync = c.vsync;
        VBlankOutput = c.vblankOutput;
        const uint64_t presents = GR_D3D_Device->Stats().presents;
        PresentOnce();
        EXPECT_EQ(GR_D3D_Device->Stats().presents, presents + 1) << c.method << c.vsync;
        EXPECT_EQ(GR_FrameTiming().lastPresentInterval, c.interval) << c.method << c.vsync;
        EXPECT_EQ(GR_FrameTiming().lastPresentFlags, c.flags) << c.method << c.vsync;
    }
    // No tearing while exclusive full screen is active.
    SharedRunnerBlock_Get().exclusiveFullscreenActive = 1;
    Display_SetTimingMethod(0);
    d.vsync = false;
    PresentOnce();
    EXPECT_EQ(GR_FrameTiming().lastPresentFlags, 0x4u | 0x8u);
    SharedRunnerBlock_Get().exclusiveFullscreenActive = 0;
}

TEST_F(Presenting, AFrameThatIsNotDrawnIsPacedButNotPresented)
{
    GameSpeed::SetFPS(60);
    Display_SetTimingMethod(1);
    const uint64_t presents = GR_D3D_Device->Stats().presents;
    for (int i = 0; i < 3; ++i) {
        GR_StartFrame();
        Clock += 1000;
        GR_EndFrame(false);
    }
    EXPECT_EQ(GR_D3D_Device->Stats().presents, presents);
    EXPECT_FALSE(Sleeps.empty());
    EXPECT_EQ(GR_FrameTiming().presentationCost, 0);
}

TEST_F(Presenting, ANewDevicePacesFromItsOwnFirstFrame)
{
    GameSpeed::SetFPS(60);
    Display_SetTimingMethod(1);
    // A game that ran for a while, then ends; the next starts its clock again.
    Clock = 50000000;
    for (int i = 0; i < 3; ++i) {
        Clock += 1000;
        GR_D3D_PaceFrame();
    }
    GR_D3D_ReleaseDevice();
    Clock = 1000;
    GR_D3D_CreateDevice();
    ASSERT_NE(GR_D3D_Device, nullptr);
    Sleeps.clear();
    GR_D3D_PaceFrame();
    Clock += 1000;
    GR_D3D_PaceFrame();
    ASSERT_FALSE(Sleeps.empty());
    for (const int64_t sleep : Sleeps) EXPECT_LE(sleep, 16667);
}

TEST(SyncInterval, FollowsVsyncAndSlowGameSpeeds)
{
    Display_SetTimingMethod(1);
    GameSpeed::SetFPS(0);
    MainLoop_UpdateSyncInterval(true, 60.0f);
    EXPECT_EQ(g_SyncInterval, 1);
    GameSpeed::SetFPS(30);
    MainLoop_UpdateSyncInterval(false, 60.0f);
    EXPECT_EQ(g_SyncInterval, 2);
    GameSpeed::SetFPS(10);
    MainLoop_UpdateSyncInterval(false, 60.0f);
    EXPECT_EQ(g_SyncInterval, 0);
    GameSpeed::SetFPS(120);
    MainLoop_UpdateSyncInterval(true, 60.0f);
    EXPECT_EQ(g_SyncInterval, 1);
    GameSpeed::SetFPS(0);
}

} // namespace
