/*
 * Builds a FrameStageTable whose entries write to one shared Log, and swaps it into g_FrameStages
 * for as long as a StageRecorder lives. Engine code that runs a stage through that table lands in
 * a fake, which logs through Call, may trigger the test's OnCall hook, and then answers from
 * Answers. A few room entries go on to the real room functions, so room state still changes.
 * Compressed and From then trim a log for comparison. Log, Answers and OnCall are globals that are
 * reset at both ends of the recorder's scope, so set them after constructing it and check the log
 * before it is destroyed.
 */
#include "stage_recorder.h"

#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"

namespace stage_test {

std::vector<std::string> Log;
FakeAnswers Answers;
std::function<void(const std::string&)> OnCall;

namespace {

// The entry is pushed before the hook runs, so a stage that the hook makes throw still appears in
// the log as the last call made.
void Call(const std::string& entry)
{
    Log.push_back(entry);
    // A throw from here also skips the rest of the fake: for roomEnd, Room_End is then not
    // reached.
    if (OnCall) OnCall(entry);
}

// A bool argument converts to an integer, so endFrame(true) is logged as "endFrame(1)".
std::string Args(int64_t a) { return "(" + std::to_string(a) + ")"; }
std::string Args(int64_t a, int64_t b) { return "(" + std::to_string(a) + "," + std::to_string(b) + ")"; }

// The six steps of a flush, inside its profiler stage.
const std::vector<std::string> FlushSteps = {
    "stage:UpdateActiveLists", "applyActivation",     "applyObjectChanges", "updateInstanceDepths",
    "removePendingElements",   "particleApplyDepths", "audioSubTick",       "stage end",
};

} // namespace

// The log text is the stringized field name, so the two cannot drift apart. It suits entries that
// take no arguments and return nothing; the others are written out by hand below.
#define REC(field) t.field = [] { Call(#field); }

FrameStageTable RecordingTable()
{
    FrameStageTable t{};
    // As the profiler does: each frame start decides whether the frame is profiled.
    t.profilerBeginFrame = [] {
        Call("profilerBeginFrame");
        // Answers is read after Call returns, here and in the other answering fakes that log
        // first, so a hook that changes it while handling this entry already affects this call.
        g_ProfilerActive = Answers.profiling;
    };
    REC(profilerEndFrame);
    REC(profilerBeginStep);
    REC(profilerEndStep);
    // The name comes from ProfileStage_Name, and FlushSteps relies on that text: a renamed stage
    // would stop Compressed from finding flushes.
    t.profilerBeginStage = [](ProfileStage stage) {
        Call(std::string("stage:") + ProfileStage_Name(static_cast<int32_t>(stage)));
    };
    // The end entry does not say which stage it closes; only its position in the log does.
    t.profilerEndStage = [] { Call("stage end"); };
    t.markerBegin = [](const char* name, uint32_t) { Call(std::string("marker:") + name); };
    t.markerEnd = [] { Call("marker end"); };
    t.debuggerHasGamePaused = [] {
        Call("debuggerHasGamePaused");
        return Answers.gamePaused;
    };
    REC(debugNetworkUpdate);
    REC(updatePauseState);
    t.resetDevice = [] {
        Call("resetDevice");
        return true;
    };
    REC(applyPendingWindowSize);
    REC(snapshotTouch);
    REC(drawVirtualKeys);
    t.endFrame = [](bool drawn) {
        Call("endFrame" + Args(drawn));
        return true;
    };
    t.measuredFrameTime = [] {
        Call("measuredFrameTime");
        return Answers.measuredFrameTime;
    };
    REC(audioTick);
    REC(pruneVectorSprites);
    REC(processMessages);
    // Called with every measured frame; the recorded orders leave it out.
    t.timeSourceAccumulate = [](int64_t) {};

    t.collect = [](int32_t generation) { Call("collect" + Args(generation)); };
    REC(resendRenderStates);
    REC(loadPending);
    t.startFrame = [] {
        Call("startFrame");
        return true;
    };
    REC(pollInput);

    REC(removeDestroyed);
    t.performEventAll = [](int32_t kind, int32_t subkind) { Call("performEventAll" + Args(kind, subkind)); };
    t.animateInstances = [](bool* anyTimeline, bool* anyPath) {
        *anyTimeline = Answers.anyTimeline;
        *anyPath = Answers.anyPath;
        // Logged after both flags are written, unlike the other fakes, so a hook that changes
        // anyTimeline or anyPath here takes effect only at the next call.
        Call("animateInstances");
    };
    REC(layerAnimate);
    t.sequenceEventMethods = [](int32_t type, int32_t subtype) { Call("sequenceEventMethods" + Args(type, subtype)); };
    t.performStepEvents = [](int32_t subkind) { Call("performStepEvents" + Args(subkind)); };
    REC(networkPoll);
    REC(runTimelines);
    REC(timeSourceTick);
    REC(alarmEvents);
    REC(keyboardEvents);
    REC(joystickEvents);
    REC(mouseEvents);
    t.windowVisible = [] {
        Call("windowVisible");
        return Answers.windowVisible;
    };
    REC(effectsStep);
    REC(sequenceUpdate);
    REC(dispatchBroadcasts);
    REC(clearBroadcasts);
    t.roomHasPhysicsWorld = [] {
        Call("roomHasPhysicsWorld");
        return Answers.physicsWorld;
    };
    t.physicsUpdate = [](int32_t fps, bool anyPath) { Call("physicsUpdate" + Args(fps, anyPath)); };
    REC(instanceMotion);
    REC(boundaryEvents);
    REC(httpResults);
    REC(collisionEvents);
    REC(particlesUpdate);
    REC(wallpaperProcess);

    REC(applyActivation);
    REC(applyObjectChanges);
    REC(updateInstanceDepths);
    REC(removePendingElements);
    REC(particleApplyDepths);
    REC(audioSubTick);

    REC(completeAsyncJobs);
    REC(textureLoadUpdate);
    REC(drawPass);
    REC(videoUpdate);

    t.debugOnRoomSwitch = [](const char* text) { Call(std::string("debugOnRoomSwitch:") + text); };
    REC(ioClear);
    REC(effectsRoomEnd);
    REC(particleRoomEnd);
    REC(deleteVirtualKeys);
    REC(destroyRoomCameras);
    // The log entry, and with it the hook, comes before the real Room_End, so a hook sees the room
    // as it was before it ended.
    t.roomEnd = [](int32_t room) {
        Call("roomEnd" + Args(room));
        Room_End(room);
    };
    REC(particleEffectClear);
    t.roomActivate = [](int32_t room) {
        Call("roomActivate" + Args(room));
        // With useRoomTable left at true the real Room_Activate runs and gives the answer, and
        // revisit is not looked at. A test that wants revisit to count must set useRoomTable to
        // false, and then the room table is not touched.
        return Answers.useRoomTable ? Room_Activate(room) : Answers.revisit;
    };
    REC(collisionResetTrees);
    REC(cameraRoomStart);
    REC(sizeCanvas);
    REC(insertPendingLayers);
    REC(uiLayersCreate);
    REC(layersRoomStart);
    REC(particleRoomStart);
    t.createInstances = [](int32_t room) { Call("createInstances" + Args(room)); };
    t.roomCreationCode = [](int32_t room) { Call("roomCreationCode" + Args(room)); };
    REC(effectsRoomStart);
    t.gameLoad = [](const char* name) {
        Call(std::string("gameLoad:") + name);
        return Answers.loadSucceeds;
    };

    REC(memoryStats);
    REC(effectsInit);
    REC(renderStatePopPush);
    REC(cameraRememberDefault);
    REC(objectListsCreate);
    t.extensionInitialize = [] {
        Call("extensionInitialize");
        return Answers.extensionsStart;
    };
    REC(uiLayersRebuild);
    t.audioStopAll = [](int32_t flag) { Call("audioStopAll" + Args(flag)); };
    REC(textClearState);
    REC(uiLayersDestroyAll);
    REC(effectsShutdown);
    REC(timeSourcesFreeAll);
    REC(gcCollectAll);
    REC(gcReleaseGlobalRoots);
    REC(gcReset);
    REC(gcStop);
    REC(objectKindsFreeAll);
    REC(instanceMapDeleteAll);
    t.roomsFree = [] {
        Call("roomsFree");
        // Frees the live rooms for real, so a recorded shutdown does not leave them to the next
        // test.
        Room_FreeLive();
    };
    t.extensionFinalize = [] {
        Call("extensionFinalize");
        return true;
    };
    REC(gamepadPostDiscovered);

    REC(ioShutdown);
    REC(gestureShutdown);
    REC(fontShutdown);
    REC(textReset);
    REC(spriteShutdown);
    REC(spritesFreeAll);
    REC(audioQuit);
    REC(asyncWorkStop);
    REC(dsFreeAll);
    REC(buffersFreeAll);
    REC(tempDirectoryDelete);
    REC(filesCloseAll);
    REC(sequenceShutdown);
    REC(socketsFreeAll);
    REC(particleShutdown);
    REC(profilerShutdown);
    REC(flexPanelFreeConfig);
    REC(functionsFreeAll);
    REC(builtInVariablesFree);
    REC(codeVariablesFree);
    REC(scriptsFree);
    REC(gameDataFree);
    REC(jobsShutdown);
    REC(vertexFormatsFreeAll);
    REC(vertexBuffersRelease);
    REC(graphicsShutdown);
    REC(displayShutdown);
    REC(windowDestroy);
    return t;
}

#undef REC

std::vector<std::string> Compressed(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < log.size()) {
        // The length check comes first because std::equal reads eight entries from i. In a log of
        // 10 entries with a flush at 1 to 8, the match at i = 1 passes (1 + 8 <= 10), i jumps to
        // 9, and the result has 3 entries.
        if (i + FlushSteps.size() <= log.size() && std::equal(FlushSteps.begin(), FlushSteps.end(), log.begin() + i)) {
            out.push_back("flush");
            i += FlushSteps.size();
        } else {
            // A step that does not start a complete flush is copied alone, and the search goes on
            // from the next entry.
            out.push_back(log[i++]);
        }
    }
    return out;
}

std::vector<std::string> From(const std::vector<std::string>& log, const std::string& from)
{
    // Only the first match counts, and later equal entries stay in the result: {a, b, a, c} from
    // "a" is returned whole, from "b" it gives {b, a, c}.
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == from) return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(i), log.end());
    }
    return {};
}

namespace {

// Puts the globals a test may have changed back to fixed values, not to the ones found on entry.
// Both the constructor and the destructor call it, so a test neither inherits state nor passes it
// on.
void ResetFrameState()
{
    Log.clear();
    Answers = FakeAnswers{};
    OnCall = nullptr;
    NewRoomCode.store(NewRoomCode_None);
    Run_WindowResizePending = false;
    Run_DrawEnabled = true;
    Timing_FrameLimiter.store(1);
    Room_ResetTable();
    MainLoop_ResetStop();
    MainLoop_SetExitAfter(-1);
}

} // namespace

// The initializer list copies the current table before the body replaces it; the destructor
// depends on that copy.
StageRecorder::StageRecorder() : saved_(g_FrameStages)
{
    ResetFrameState();
    g_FrameStages = RecordingTable();
    // Frames run by the tests are profiled unless a test says otherwise, so
    // the profiler's stages show in the logs.
    g_ProfilerActive = true;
}

StageRecorder::~StageRecorder()
{
    g_FrameStages = saved_;
    ResetFrameState();
    // The flag's earlier value is not kept: it ends as false whatever it was before the recorder.
    g_ProfilerActive = false;
}

} // namespace stage_test
