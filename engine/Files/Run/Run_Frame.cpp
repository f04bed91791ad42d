/*
 * Runs a game frame by calling the entries of g_FrameStages in a fixed order, so what this code
 * holds is mostly that order and the points where a frame may stop. Input is polled before the
 * step, and the step runs before the draw. A pending room change, read from NewRoomCode, links the
 * parts: it cuts the step short after a flush, makes the draw answer false and keeps the collector
 * from running. An installed hook takes over the whole body and can build its own frame from the
 * smaller functions.
 */
#include "engine/Files/Run/Run_Frame.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Files/Debug/FrameTiming.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Base/RunnerState.h"

bool Run_DrawEnabled = true;
int32_t Run_FrameCounter = 0;
bool Run_WindowResizePending = false;

namespace {

Run_FrameHookFn FrameHook = nullptr;

constexpr int32_t EventKind_Draw = 8;
constexpr int32_t EventDraw_Resize = 65;
constexpr int32_t SequenceEvent_Step = 3;
constexpr int32_t StepSubkind_Step = 0;
constexpr int32_t StepSubkind_Begin = 1;
constexpr int32_t StepSubkind_End = 2;

// Ends a stage of the step: true when the step must return.
bool StageEnds()
{
    // The flush comes before the test, so deferred work is done even when the step stops here, and
    // a room change requested during the flush still ends the step.
    Run_FlushPending();
    return Run_RoomChangePending();
}

// The game speed as the physics world takes it: truncated to a whole number.
int32_t PhysicsFramesPerSecond()
{
    const double fps = GameSpeed::GetFPS();
    // The negated test also catches NaN, which fails every comparison and must not reach the cast.
    if (!(fps > 0.0)) return 0;
    // Casting a double that does not fit is undefined, so large speeds are clamped first: 59.94
    // gives 59, and 3000000000 gives 2147483647.
    if (fps >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(fps);
}

} // namespace

Run_TimingMarker::Run_TimingMarker(const char* name, uint32_t colour) { g_FrameStages.markerBegin(name, colour); }
Run_TimingMarker::~Run_TimingMarker() { g_FrameStages.markerEnd(); }

// open_ keeps the state found at construction, so switching the profiler on inside the scope does
// not make the destructor end a stage that was not begun.
Run_ProfilerStage::Run_ProfilerStage(ProfileStage stage) : open_(g_ProfilerActive)
{
    if (open_) g_FrameStages.profilerBeginStage(stage);
}

Run_ProfilerStage::~Run_ProfilerStage()
{
    // Pausing inside the stage drops it with the rest of the frame's sections.
    if (open_ && g_ProfilerActive) g_FrameStages.profilerEndStage();
}

bool Run_RoomChangePending()
{
    return NewRoomCode.load(std::memory_order_relaxed) != NewRoomCode_None;
}

void Run_FlushPending()
{
    const FrameStageTable& s = g_FrameStages;
    Run_ProfilerStage stage(ProfileStage::UpdateActiveLists);
    s.applyActivation();
    s.applyObjectChanges();
    s.updateInstanceDepths();
    s.removePendingElements();
    s.particleApplyDepths();
    s.audioSubTick();
}

void Run_Update()
{
    const FrameStageTable& s = g_FrameStages;

    if (Run_WindowResizePending) {
        // Cleared before the event runs, so a resize flagged by the event's own code stays pending
        // for the next step.
        Run_WindowResizePending = false;
        s.removeDestroyed();
        s.performEventAll(EventKind_Draw, EventDraw_Resize);
        Run_FlushPending();
        s.removeDestroyed();
    }

    // Both are filled by animateInstances and used much later: one decides whether the timelines
    // run, the other is handed to the physics step.
    bool anyTimeline = false;
    bool anyPath = false;
    s.animateInstances(&anyTimeline, &anyPath);
    s.layerAnimate();
    s.sequenceEventMethods(SequenceEvent_Step, StepSubkind_Begin);
    s.performStepEvents(StepSubkind_Begin);
    if (StageEnds()) return;

    s.networkPoll();
    if (StageEnds()) return;

    if (anyTimeline) {
        s.runTimelines();
        if (StageEnds()) return;
    }

    s.timeSourceTick();
    if (StageEnds()) return;

    s.alarmEvents();
    if (StageEnds()) return;

    s.keyboardEvents();
    if (StageEnds()) return;
    s.joystickEvents();
    if (StageEnds()) return;
    // A hidden window has no mouse over it; keys and pads still reach it.
    if (s.windowVisible()) s.mouseEvents();
    if (StageEnds()) return;

    s.effectsStep();
    s.sequenceUpdate();
    s.sequenceEventMethods(SequenceEvent_Step, StepSubkind_Step);
    s.performStepEvents(StepSubkind_Step);
    if (StageEnds()) return;

    s.dispatchBroadcasts();
    s.clearBroadcasts();
    if (StageEnds()) return;

    // Read once, so the movement and collision choices agree within one step even if an event in
    // between changes the answer.
    const bool physics = s.roomHasPhysicsWorld();
    if (physics) {
        s.physicsUpdate(PhysicsFramesPerSecond(), anyPath);
    } else {
        Run_ProfilerStage stage(ProfileStage::HandleInstanceMovement);
        s.instanceMotion();
    }
    if (StageEnds()) return;

    s.boundaryEvents();
    if (StageEnds()) return;

    s.httpResults();
    if (StageEnds()) return;

    if (!physics) {
        s.collisionEvents();
        if (StageEnds()) return;
    }

    s.sequenceEventMethods(SequenceEvent_Step, StepSubkind_End);
    s.performStepEvents(StepSubkind_End);
    if (StageEnds()) return;

    s.particlesUpdate();
    if (LiveWallpaperMode) s.wallpaperProcess();
    // The result is not needed at the end of the step; Run_Draw makes its own room change test.
    StageEnds();
}

bool Run_Draw()
{
    if (Run_RoomChangePending()) return false;
    const FrameStageTable& s = g_FrameStages;
    Run_TimingMarker marker("Draw", FrameTiming_DrawColour);
    s.completeAsyncJobs();
    s.removeDestroyed();
    s.textureLoadUpdate();
    if (Run_DrawEnabled) s.drawPass();
    Run_FlushPending();
    s.videoUpdate();
    // Wraps after 2^31 - 1 frames instead of overflowing.
    Run_FrameCounter = static_cast<int32_t>(static_cast<uint32_t>(Run_FrameCounter) + 1u);
    return true;
}

void Run_SetFrameHook(Run_FrameHookFn hook)
{
    FrameHook = hook;
}

Run_FrameHookFn Run_GetFrameHook()
{
    return FrameHook;
}

void Run_CollectStep()
{
    Run_TimingMarker marker("Garbage Collector", FrameTiming_GarbageCollectorColour);
    if (!Run_RoomChangePending()) g_FrameStages.collect(-1);
}

void Run_FramePrologue()
{
    const FrameStageTable& s = g_FrameStages;
    {
        // Opens and closes at once; a hook that wants the collection calls Run_CollectStep itself.
        Run_TimingMarker marker("Garbage Collector", FrameTiming_GarbageCollectorColour);
    }
    s.resendRenderStates();
    s.loadPending();
    s.startFrame();
}

void Run_PollInput()
{
    Run_TimingMarker marker("IO&Zoquin", FrameTiming_InputColour);
    g_FrameStages.pollInput();
}

bool Run_Frame()
{
    if (FrameHook != nullptr) return FrameHook();
    const FrameStageTable& s = g_FrameStages;
    Run_CollectStep();
    s.resendRenderStates();
    s.loadPending();
    s.startFrame();
    Run_PollInput();
    {
        // The inner scope closes this marker before Run_Draw opens its own, so the two do not
        // nest.
        Run_TimingMarker marker("Update", FrameTiming_UpdateColour);
        Run_Update();
    }
    return Run_Draw();
}
