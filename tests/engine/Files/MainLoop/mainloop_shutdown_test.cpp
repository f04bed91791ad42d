// The shutdown sequence: its fixed order, and a script exception in one step
// that still lets the later steps (the thread joins among them) run.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Run/Shutdown.h"
#include "stage_recorder.h"

using namespace stage_test;

namespace {

const std::vector<std::string> ShutdownOrder = {
    "ioShutdown",        "gestureShutdown",      "fontShutdown",        "textReset",
    "spriteShutdown",    "spritesFreeAll",       "audioQuit",            "asyncWorkStop",       "dsFreeAll",           "buffersFreeAll",
    "tempDirectoryDelete", "filesCloseAll",      "sequenceShutdown",    "socketsFreeAll",
    "particleShutdown",  "profilerShutdown",     "flexPanelFreeConfig", "gcReleaseGlobalRoots",
    "gcCollectAll",      "gcReset",              "gcStop",              "functionsFreeAll",
    "builtInVariablesFree", "codeVariablesFree", "scriptsFree",         "gameDataFree",
    "jobsShutdown",      "vertexFormatsFreeAll", "vertexBuffersRelease", "graphicsShutdown",
    "displayShutdown",   "windowDestroy",
};

TEST(Shutdown, RunsEveryStepOnceInItsOrder)
{
    StageRecorder recorder;
    ShutdownRunner();
    EXPECT_EQ(Log, ShutdownOrder);

    // A call from inside a step (the collector's dispose methods could reach
    // the error path) does not start the sequence again.
    Log.clear();
    OnCall = [](const std::string& entry) {
        if (entry == "gcCollectAll") ShutdownRunner();
    };
    ShutdownRunner();
    EXPECT_EQ(Log, ShutdownOrder);
}

TEST(ShutdownDeathTest, ScriptExceptionInAStepEndsTheProcessAfterTheRemainingSteps)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StageRecorder recorder;
            Runner_SetHeadless(true);
            ConsoleOutputHook = [](const char* text) { std::fputs(text, stderr); };
            OnCall = [](const std::string& entry) {
                std::fprintf(stderr, "<%s>\n", entry.c_str());
                if (entry != "dsFreeAll") return;
                RValue thrown;
                thrown.flags = 0;
                RValue_MakeString(&thrown, "free failed");
                throw ZQQVLException(thrown);
            };
            ShutdownRunner();
        },
        ::testing::ExitedWithCode(1), "<dsFreeAll>.*free failed.*<buffersFreeAll>.*<gcStop>.*<jobsShutdown>.*<windowDestroy>");
}

} // namespace
