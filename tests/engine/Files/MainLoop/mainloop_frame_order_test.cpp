// The order of work in one frame, recorded through the frame stage table:
// the collector step first, input, the step's stages each followed by a
// flush, the early return on a room change, and the draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Display.h"
#include "engine/Platform/Mutex.h"
#include "stage_recorder.h"

using namespace stage_test;

namespace {

using Lines = std::vector<std::string>;

// The step of a frame with no timeline, no physics world and the window
// visible, each stage with its flush.
const Lines StepStages = {
    "animateInstances", "layerAnimate", "sequenceEventMethods(3,1)", "performStepEvents(1)", "flush",
    "networkPoll", "flush",
    "timeSourceTick", "flush",
    "alarmEvents", "flush",
    "keyboardEvents", "flush", "joystickEvents", "flush", "windowVisible", "mouseEvents", "flush",
    "effectsStep", "sequenceUpdate", "sequenceEventMethods(3,0)", "performStepEvents(0)", "flush",
    "dispatchBroadcasts", "clearBroadcasts", "flush",
    "roomHasPhysicsWorld", "stage:HandleInstanceMovement", "instanceMotion", "stage end", "flush",
    "boundaryEvents", "flush",
    "httpResults", "flush",
    "collisionEvents", "flush",
    "sequenceEventMethods(3,2)", "performStepEvents(2)", "flush",
    "particlesUpdate", "flush",
};

// Joins the parts in the order given, so that a test can state a whole frame as start, step and
// draw.
Lines Concat(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// What a frame logs before its step. The Update marker opened by the last entry is closed by the
// first entry of DrawPart, so the step's stages belong between the two lists.
const Lines FrameStart = {
    "marker:Garbage Collector", "collect(-1)", "marker end",
    "resendRenderStates", "loadPending", "startFrame",
    "marker:IO&Zoquin", "pollInput", "marker end",
    "marker:Update",
};
const Lines DrawPart = {
    "marker end", // Update
    "marker:Draw", "completeAsyncJobs", "removeDestroyed", "textureLoadUpdate", "drawPass", "flush", "videoUpdate",
    "marker end",
};

bool Contains(const Lines& lines, const std::string& entry)
{
    return std::find(lines.begin(), lines.end(), entry) != lines.end();
}

// Gives the position of the first match, or lines.size() when there is none. That value is no
// valid index, so check that the entry is present before using the result to look at its
// neighbours.
size_t IndexOf(const Lines& lines, const std::string& entry)
{
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), entry) - lines.begin());
}

TEST(FrameOrder, OneFrameRunsEveryStageInOrderWithAFlushAfterEach)
{
    StageRecorder recorder;
    // The counter is global and carries on from earlier tests, so only its change can be checked.
    const int32_t framesBefore = Run_FrameCounter;
    EXPECT_TRUE(Run_Frame());
    // Comparing the whole log also catches an extra stage or a missing flush, which a search for
    // single entries would not. A stage added to the step has to be added to StepStages as well.
    EXPECT_EQ(Compressed(Log), Concat({FrameStart, StepStages, DrawPart}));
    EXPECT_EQ(Run_FrameCounter, framesBefore + 1);
}

TEST(FrameOrder, FlushRunsItsStepsInOrderInsideItsProfilerStage)
{
    StageRecorder recorder;
    Run_FlushPending();
    // The raw log is compared here because this is the sequence the other tests see shortened to
    // one "flush" entry.
    EXPECT_EQ(Log, (Lines{"stage:UpdateActiveLists", "applyActivation", "applyObjectChanges", "updateInstanceDepths",
                          "removePendingElements", "particleApplyDepths", "audioSubTick", "stage end"}));
}

TEST(FrameOrder, ConditionalStagesFollowTheirConditions)
{
    {
        SCOPED_TRACE("a running timeline adds its stage between network and time sources");
        // Each block makes its own recorder. No block puts back the answers it changes, so the
        // next one depends on the new recorder for its starting state.
        StageRecorder recorder;
        Answers.anyTimeline = true;
        Run_Frame();
        const Lines log = Compressed(Log);
        ASSERT_TRUE(Contains(log, "runTimelines"));
        // The entry directly before the timelines is the network stage's flush, so the poll itself
        // is two back.
        EXPECT_EQ(log[IndexOf(log, "runTimelines") - 2], "networkPoll");
        EXPECT_EQ(log[IndexOf(log, "runTimelines") + 1], "flush");
        EXPECT_EQ(log[IndexOf(log, "runTimelines") + 2], "timeSourceTick");
    }
    {
        SCOPED_TRACE("a physics world steps in place of motion, and collision events are left to it");
        StageRecorder recorder;
        Answers.physicsWorld = true;
        Answers.anyPath = true;
        // The fraction shows how the speed is passed on: 59.9 reaches the physics step as 59. The
        // 1 beside it comes from anyPath, and is 0 in the room change test, which leaves that
        // answer alone.
        GameSpeed::SetFPS(59.9);
        Run_Frame();
        // The speed is global, so it is reset once the frame has run.
        GameSpeed::SetFPS(0);
        const Lines log = Compressed(Log);
        ASSERT_TRUE(Contains(log, "physicsUpdate(59,1)"));
        EXPECT_EQ(log[IndexOf(log, "physicsUpdate(59,1)") - 1], "roomHasPhysicsWorld");
        EXPECT_FALSE(Contains(log, "instanceMotion"));
        EXPECT_FALSE(Contains(log, "collisionEvents"));
        // Only the flush of httpResults lies between the two entries, so the collision stage is
        // missing together with its own flush.
        EXPECT_EQ(log[IndexOf(log, "httpResults") + 2], "sequenceEventMethods(3,2)");
    }
    {
        SCOPED_TRACE("a hidden window gets key and pad events but no mouse events");
        StageRecorder recorder;
        Answers.windowVisible = false;
        Run_Frame();
        const Lines log = Compressed(Log);
        EXPECT_TRUE(Contains(log, "keyboardEvents"));
        EXPECT_TRUE(Contains(log, "joystickEvents"));
        EXPECT_FALSE(Contains(log, "mouseEvents"));
        // The question about the window is still asked and the stage's flush still runs; only the
        // mouse events drop out.
        EXPECT_EQ(log[IndexOf(log, "windowVisible") + 1], "flush");
        EXPECT_EQ(log[IndexOf(log, "windowVisible") + 2], "effectsStep");
    }
    {
        SCOPED_TRACE("with drawing switched off the draw step runs without the draw pass");
        StageRecorder recorder;
        Run_DrawEnabled = false;
        const int32_t framesBefore = Run_FrameCounter;
        EXPECT_TRUE(Run_Frame());
        // Only drawPass is missing compared with DrawPart. The frame still returns true and is
        // counted.
        EXPECT_EQ(From(Compressed(Log), "marker:Draw"),
                  (Lines{"marker:Draw", "completeAsyncJobs", "removeDestroyed", "textureLoadUpdate", "flush",
                         "videoUpdate", "marker end"}));
        EXPECT_EQ(Run_FrameCounter, framesBefore + 1);
    }
}

TEST(FrameOrder, PendingResizeRaisesTheResizeDrawEventBeforeTheStepOnce)
{
    StageRecorder recorder;
    Run_WindowResizePending = true;
    // The step is called directly, without the rest of the frame, so the first entries of the log
    // belong to the resize.
    Run_Update();
    EXPECT_FALSE(Run_WindowResizePending);
    const Lines log = Compressed(Log);
    ASSERT_GE(log.size(), 5u);
    // The event is wrapped in a removal of destroyed items on each side, with a flush after it,
    // before the first ordinary stage starts.
    EXPECT_EQ(Lines(log.begin(), log.begin() + 5),
              (Lines{"removeDestroyed", "performEventAll(8,65)", "flush", "removeDestroyed", "animateInstances"}));

    Log.clear();
    // The first update cleared the flag, so this one starts straight with the stages.
    Run_Update();
    EXPECT_EQ(Compressed(Log).front(), "animateInstances");
}

// A room change requested in any stage of the step ends the step after that
// stage's flush, and the frame is not drawn.
TEST(FrameOrder, RoomChangeRequestedInAStageEndsTheStepAfterItsFlush)
{
    // The entries include work from the middle of a stage, such as animateInstances, as well as
    // entries that are a stage by themselves. A new stage that can change the room belongs here
    // too.
    const Lines requesters = {"animateInstances", "performStepEvents(1)", "networkPoll", "runTimelines",
                              "timeSourceTick", "alarmEvents", "keyboardEvents", "joystickEvents", "mouseEvents",
                              "effectsStep", "performStepEvents(0)", "dispatchBroadcasts", "instanceMotion",
                              "physicsUpdate(30,0)", "boundaryEvents", "httpResults", "collisionEvents",
                              "performStepEvents(2)", "particlesUpdate"};
    for (const std::string& requester : requesters) {
        SCOPED_TRACE(requester);
        StageRecorder recorder;
        // Timelines are on for every requester, so that runTimelines is reached. Physics and
        // motion exclude each other, so the physics world exists only for the requester that needs
        // it.
        Answers.anyTimeline = true;
        Answers.physicsWorld = requester == "physicsUpdate(30,0)";
        // Requests room 3 from within the named call, as an event running in that stage would. The
        // rest of the stage therefore runs with the request already pending.
        OnCall = [requester](const std::string& entry) {
            if (entry == requester) NewRoomCode.store(3);
        };
        const int32_t framesBefore = Run_FrameCounter;
        EXPECT_FALSE(Run_Frame());
        // A frame cut short by a room change is not counted.
        EXPECT_EQ(Run_FrameCounter, framesBefore);

        const Lines log = Compressed(Log);
        const Lines tail = From(log, requester);
        ASSERT_FALSE(tail.empty());
        // The rest of the stage, its flush, the Update marker's end: nothing more.
        ASSERT_GE(tail.size(), 3u);
        // For alarmEvents the tail is alarmEvents, flush, marker end. For animateInstances the
        // other calls up to performStepEvents(1) come in between, yet there is still a single
        // flush.
        EXPECT_EQ(tail[tail.size() - 2], "flush");
        EXPECT_EQ(tail.back(), "marker end");
        const size_t flushes = static_cast<size_t>(std::count(tail.begin(), tail.end(), "flush"));
        EXPECT_EQ(flushes, 1u) << "the step went past the requesting stage";
        EXPECT_FALSE(Contains(log, "marker:Draw"));
        // The frame only reacts to the request. The code stays set for whoever carries out the
        // change.
        EXPECT_EQ(NewRoomCode.load(), 3);
    }
}

TEST(FrameOrder, ChangePendingAtTheStartSkipsTheCollectorStep)
{
    StageRecorder recorder;
    NewRoomCode.store(1);
    EXPECT_FALSE(Run_Frame());
    const Lines log = Compressed(Log);
    // The collector's marker is still opened and closed, with nothing inside, and the frame goes
    // on to its next work.
    EXPECT_EQ(Lines(log.begin(), log.begin() + 3), (Lines{"marker:Garbage Collector", "marker end", "resendRenderStates"}));
    EXPECT_FALSE(Contains(log, "collect(-1)"));
    // The step is still entered, but the pending change ends it after the first stage and its
    // flush.
    EXPECT_EQ(From(log, "performStepEvents(1)"), (Lines{"performStepEvents(1)", "flush", "marker end"}));
}

TEST(FrameOrder, AnInstalledHookRunsInPlaceOfTheFramesBody)
{
    StageRecorder recorder;
    // Static, because the hook captures nothing and still has to read the answer chosen by the
    // test.
    static bool hookAnswer = false;
    // A hook runs the frame's pieces in its own order.
    Run_SetFrameHook([] {
        Log.push_back("hook");
        Run_FramePrologue();
        Run_PollInput();
        Run_CollectStep();
        return hookAnswer;
    });
    // Takes the hook out again however the test is left, so that later tests run the normal frame
    // body.
    struct Remove {
        ~Remove() { Run_SetFrameHook(nullptr); }
    } remove;
    hookAnswer = true;
    EXPECT_TRUE(Run_Frame());
    // Under a hook the prologue leaves its collector marker empty. The collection comes from
    // Run_CollectStep, at the place the hook calls it, so it still happens once in the frame.
    EXPECT_EQ(Compressed(Log), (Lines{"hook", "marker:Garbage Collector", "marker end", "resendRenderStates",
                                      "loadPending", "startFrame", "marker:IO&Zoquin", "pollInput", "marker end",
                                      "marker:Garbage Collector", "collect(-1)", "marker end"}));
    Log.clear();
    // The hook's answer is what Run_Frame returns, true above and false here.
    hookAnswer = false;
    NewRoomCode.store(1);
    EXPECT_FALSE(Run_Frame());
    EXPECT_FALSE(Contains(Log, "collect(-1)")) << "no collection while a room change is pending";
    Run_SetFrameHook(nullptr);
    EXPECT_EQ(Run_GetFrameHook(), nullptr);
}

// ---- one iteration of the main loop ----------------------------------------------

TEST(MainLoopTick, OneIterationWrapsTheFrameInTheLoopsOwnWork)
{
    StageRecorder recorder;
    // With the limiter at 0 the tick logs no wait, so updatePauseState directly follows the
    // debugger question.
    Timing_FrameLimiter.store(0);
    const int64_t before = MainLoop_FrameCounter;
    MainLoop_Tick();
    EXPECT_EQ(MainLoop_FrameCounter, before + 1);
    EXPECT_FALSE(MainLoop_StopRequested());

    const Lines log = Compressed(Log);
    const Lines head = {"profilerBeginFrame", "debuggerHasGamePaused", "updatePauseState", "snapshotTouch",
                        "profilerBeginStep", "marker:Garbage Collector"};
    // Stops the test before a range longer than the log is built below.
    ASSERT_GE(log.size(), head.size());
    EXPECT_EQ(Lines(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    // The virtual keys are drawn after the profiled step has ended and before endFrame, so they
    // lie over the finished frame. Window messages are handled last, ahead of the profiler's own
    // end.
    EXPECT_EQ(From(log, "videoUpdate"),
              (Lines{"videoUpdate", "marker end", "profilerEndStep", "drawVirtualKeys", "endFrame(1)",
                     "measuredFrameTime", "audioTick", "pruneVectorSprites", "debugNetworkUpdate", "processMessages",
                     "profilerEndFrame"}));
}

TEST(MainLoopTick, AFrameThatIsNotProfiledOpensNoProfilerSection)
{
    StageRecorder recorder;
    Answers.profiling = false;
    // The limiter is on so that the wait, which opens a profiler stage of its own when profiling,
    // is covered as well.
    Timing_FrameLimiter.store(1);
    MainLoop_Tick();
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.front(), "profilerBeginFrame");
    EXPECT_EQ(Log.back(), "profilerEndFrame");
    // Goes through the raw log, so the stage inside each flush counts too. Finding a prefix at
    // position 0 means the entry starts with it, and "stage" matches both the opening entries and
    // "stage end".
    for (const std::string& entry : Log) {
        EXPECT_TRUE(entry.rfind("stage", 0) != 0 && entry.rfind("profilerBeginStep", 0) != 0 &&
                    entry.rfind("profilerEndStep", 0) != 0)
            << entry;
    }
}

TEST(MainLoopTick, WithTheLimiterOnTheWaitIsMarked)
{
    StageRecorder recorder;
    Timing_FrameLimiter.store(1);
    MainLoop_Tick();
    const Lines log = Compressed(Log);
    // The wait comes after the debugger question and before updatePauseState, in a marker of its
    // own.
    EXPECT_EQ(Lines(log.begin(), log.begin() + 6),
              (Lines{"profilerBeginFrame", "debuggerHasGamePaused", "marker:TimingWait", "stage:RoomSpeedSync",
                     "stage end", "marker end"}));
}

TEST(MainLoopTick, WhileTheDebuggerPausesTheGameNoFrameRuns)
{
    StageRecorder recorder;
    Answers.gamePaused = true;
    const int64_t before = MainLoop_FrameCounter;
    MainLoop_Tick();
    // The tick skips the wait and the frame but still serves the debugger's network and the
    // window's messages.
    EXPECT_EQ(Log, (Lines{"profilerBeginFrame", "debuggerHasGamePaused", "debugNetworkUpdate", "processMessages",
                          "profilerEndFrame"}));
    EXPECT_EQ(MainLoop_FrameCounter, before);
}

TEST(MainLoopTick, DisplayResetCounterResetsTheDeviceOrCountsDown)
{
    StageRecorder recorder;
    Timing_FrameLimiter.store(0);
    // The counter is global. The checks below are EXPECTs, which do not leave the test, so the
    // line that restores it is reached.
    const int32_t saved = Display_ResetCounter;

    // At 1 the tick resets the device and does not apply a pending window size.
    Display_ResetCounter = 1;
    MainLoop_Tick();
    EXPECT_TRUE(Contains(Log, "resetDevice"));
    EXPECT_FALSE(Contains(Log, "applyPendingWindowSize"));

    Log.clear();
    // Above 1 the tick counts down by one, from 3 to 2, and applies the pending window size in
    // place of a reset.
    Display_ResetCounter = 3;
    MainLoop_Tick();
    EXPECT_EQ(Display_ResetCounter, 2);
    EXPECT_TRUE(Contains(Log, "applyPendingWindowSize"));
    EXPECT_FALSE(Contains(Log, "resetDevice"));

    Display_ResetCounter = saved;
}

TEST(MainLoopTick, TheFrameRunsUnderTheFrameLock)
{
    StageRecorder recorder;
    Timing_FrameLimiter.store(0);
    // Atomic because this thread reads it while the other one may be writing it.
    std::atomic<bool> otherHadLock{false};
    std::thread other;
    OnCall = [&](const std::string& entry) {
        if (entry != "pollInput") return;
        // The thread is started from inside the frame and has to wait for the mutex. Joining it
        // here would deadlock, as the frame holds the lock until the tick is done.
        other = std::thread([&] {
            Mutex_Lock(g_pBufferMutex);
            otherHadLock = true;
            Mutex_Unlock(g_pBufferMutex);
        });
        // Gives the other thread time to take the lock if it were free. A thread that starts late
        // can hide a fault but cannot make a correct frame fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(otherHadLock.load()) << "another thread took the frame lock during the frame";
    };
    MainLoop_Tick();
    // Can return only once the tick has released the lock, so a tick that kept it would hang here.
    other.join();
    EXPECT_TRUE(otherHadLock.load());
}

TEST(MainLoopTick, EndOfGameRequestStopsTheLoop)
{
    StageRecorder recorder;
    Timing_FrameLimiter.store(0);
    OnCall = [](const std::string& entry) {
        // audioTick runs after the frame, so the request comes too late for the frame's own checks
        // and has to be noticed by the loop.
        if (entry == "audioTick") NewRoomCode.store(NewRoomCode_EndGame);
    };
    MainLoop_Tick();
    EXPECT_TRUE(MainLoop_StopRequested());
}

TEST(MainLoopTickDeathTest, ScriptExceptionEscapingTheFrameEndsTheProcess)
{
    // In this style the child process runs the test program anew up to this statement, which
    // avoids forking a process that already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is matched against the child's standard error, which is why the console
    // hook writes there.
    EXPECT_EXIT(
        {
            StageRecorder recorder;
            Runner_SetHeadless(true);
            ConsoleOutputHook = [](const char* text) { std::fputs(text, stderr); };
            Timing_FrameLimiter.store(0);
            OnCall = [](const std::string& entry) {
                if (entry != "pollInput") return;
                // Builds the exception as a script would throw it, with a string as its value. It
                // leaves pollInput in the middle of the frame, and its text must show up in the
                // output before the process exits with code 1.
                RValue thrown;
                thrown.flags = 0;
                RValue_MakeString(&thrown, "frame failed");
                throw ZQQVLException(thrown);
            };
            MainLoop_Tick();
        },
        ::testing::ExitedWithCode(1), "frame failed");
}

} // namespace
