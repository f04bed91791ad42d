#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

std::string Captured;
void CaptureHook(const char* text) { Captured += text; }

struct HookScope {
    HookScope() { Captured.clear(); ConsoleOutputHook = CaptureHook; }
    ~HookScope() { ConsoleOutputHook = nullptr; }
};

TEST(RunnerState, MainThreadMarkFollowsTheMarkingThread)
{
    RunnerState_MarkMainThread();
    EXPECT_TRUE(IsMainThread());

    bool otherSees = true;
    std::thread([&] { otherSees = IsMainThread(); }).join();
    EXPECT_FALSE(otherSees);

    // Moving the mark to another thread takes it away from this one.
    bool markedThreadSees = false;
    std::thread([&] {
        RunnerState_MarkMainThread();
        markedThreadSees = IsMainThread();
    }).join();
    EXPECT_TRUE(markedThreadSees);
    EXPECT_FALSE(IsMainThread());

    RunnerState_MarkMainThread();
    EXPECT_TRUE(IsMainThread());
}

TEST(RunnerState, ThreadSafetyCheckLogsOnlyOffTheMainThread)
{
    RunnerState_MarkMainThread();
    HookScope hook;
    ThreadSafety_Check("ObjectTable_Add");
    EXPECT_EQ(Captured, "");

    std::thread([] { ThreadSafety_Check("ObjectTable_Add"); }).join();
    EXPECT_EQ(Captured, "THREAD SAFETY ERROR, this code can only be executed on the main thread:\nObjectTable_Add\n");
}

TEST(RunnerState, GameOptionBits)
{
    struct Case {
        uint64_t word;
        bool copyOnWrite, strictParsing, methodOtherIsCaller, allFatal;
    };
    const Case cases[] = {
        {0, false, true, true, false},
        {1ull << 29, true, true, true, false},
        {1ull << 31, false, false, true, false},
        {1ull << 32, false, true, false, false},
        {1ull << 21, false, true, true, true},
        {~0ull, true, false, false, true},
    };
    for (const Case& c : cases) {
        GameOptions_Set(c.word);
        SCOPED_TRACE(c.word);
        EXPECT_EQ(GameOptions_Get(), c.word);
        EXPECT_EQ(GameOptions_ArrayCopyOnWrite(), c.copyOnWrite);
        EXPECT_EQ(GameOptions_StrictNumberParsing(), c.strictParsing);
        EXPECT_EQ(GameOptions_MethodOtherIsCaller(), c.methodOtherIsCaller);
        EXPECT_EQ(GameOptions_AllErrorsFatal(), c.allFatal);
    }
    GameOptions_Set(0);
}

TEST(RunnerState, GameSpeedIsTheTargetElseTheMeasuredFrame)
{
    GameSpeed::SetFPS(0.0);
    MainLoop_SetFrameTimes(0, 0);
    EXPECT_EQ(GameSpeed::GetFPS(), 30.0); // nothing measured yet
    MainLoop_SetFrameTimes(0, 20000);
    EXPECT_EQ(GameSpeed::GetFPS(), 50.0);
    GameSpeed::SetFPS(60.0);
    EXPECT_EQ(GameSpeed_GetFPS(), 60.0);
    // A rate of 0 or below (or NaN) cannot pace frames: it removes the target.
    GameSpeed::SetFPS(-5.0);
    EXPECT_EQ(GameSpeed::GetFPS(), 50.0);
    GameSpeed::SetFPS(std::nan(""));
    EXPECT_FALSE(GameSpeed::HasTarget());
    MainLoop_SetFrameTimes(0, 0);
}

} // namespace
