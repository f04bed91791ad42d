/*
 * Drives the game one iteration at a time until StopRequested is set. MainLoop_Run repeats
 * MainLoop_Tick, which puts a profiler bracket and an exception handler around Iterate; Iterate
 * paces and measures the frame, runs it under the buffer mutex and then deals with the exit time,
 * the room change and a quit request. LastDue carries the pacing schedule from frame to frame, and
 * two meters keep real and stepped times apart. Measuring comes before Run_Frame, so game code
 * sees the current frame's delta time.
 */
#include "engine/Files/Run/MainLoop.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Value/Nursery.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/FrameTiming.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/FrameChecksum.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/Display.h"
#include "engine/Platform/Mutex.h"

Mutex* g_pBufferMutex = Mutex_Create(new Mutex(), "g_pBufferMutex");

namespace {

bool StopRequested = false;
// Microseconds since LoopStart, or -1 for no limit; 0 is already met at the end of the first
// frame.
int64_t ExitAfter = -1;
int64_t LoopStart = 0;
// When the current frame was due; below 0 before the first paced frame.
double LastDue = -1.0;
FrameRateMeter Meter;
// The frame times the game reads while the game clock is stepped (Meter
// keeps measuring the real frames for the collector's budget).
FrameRateMeter SteppedMeter;

// Profiler::EndFrame on every way out of an iteration.
class FrameBracket {
public:
    FrameBracket() { g_FrameStages.profilerBeginFrame(); }
    ~FrameBracket() { g_FrameStages.profilerEndFrame(); }
    FrameBracket(const FrameBracket&) = delete;
    FrameBracket& operator=(const FrameBracket&) = delete;
};

// Remembers whether the profiler was recording when the step began, because recording may be
// switched during the frame. The end is reported only for a step whose beginning was reported, and
// only while recording is still on.
class StepBracket {
public:
    StepBracket() : active_(g_ProfilerActive)
    {
        if (active_) g_FrameStages.profilerBeginStep();
    }
    ~StepBracket()
    {
        if (active_ && g_ProfilerActive) g_FrameStages.profilerEndStep();
    }
    StepBracket(const StepBracket&) = delete;
    StepBracket& operator=(const StepBracket&) = delete;

private:
    bool active_;
};

// Releases the mutex during unwinding too, so a script exception that leaves Run_Frame does not
// reach the handler in MainLoop_Tick with the frame lock held.
class Lock {
public:
    explicit Lock(Mutex* mutex) : mutex_(mutex) { Mutex_Lock(mutex_); }
    ~Lock() { Mutex_Unlock(mutex_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    Mutex* mutex_;
};

void WaitForFrame()
{
    Run_TimingMarker marker("TimingWait", FrameTiming_TimingWaitColour);
    Run_ProfilerStage stage(ProfileStage::RoomSpeedSync);
    const double fps = GameSpeed::GetFPS();
    // 60 fps gives about 16,666.7 microseconds; a speed of 0 or less gives 0, which
    // MainLoop_NextFrameDue treats as due now.
    const double frameMicros = fps > 0.0 ? 1000000.0 / fps : 0.0;
    // LastDue keeps its fraction so that rounding does not add up over many frames; only the wait
    // is rounded up, so that a frame does not start before it is due.
    LastDue = MainLoop_NextFrameDue(LastDue, Timing_GetMicroseconds(), frameMicros);
    MainLoop_WaitUntil(static_cast<int64_t>(std::ceil(LastDue)));
}

// The game's own frame times: the real ones, or the stepped clock's.
const FrameRateMeter& GameMeter()
{
    return GameClock_IsStepped() ? SteppedMeter : Meter;
}

void MeasureFrame()
{
    const int64_t now = Timing_GetMicroseconds();
    Meter.FrameStarted(now, g_ProfilerActive ? g_ProfilerLastOverhead : 0);
    MainLoop_SetFrameTimes(now, Meter.DeltaTime());
    // The stepped clock is not slowed by the profiler, so no overhead is taken off.
    if (GameClock_IsStepped()) SteppedMeter.FrameStarted(GameClock_FrameStart(), 0);
    const FrameRateMeter& game = GameMeter();
    MainLoop_SetFrameRates(game.FramesPerSecond(), game.DeltaTime());
    g_FrameStages.timeSourceAccumulate(game.DeltaTime());
}

void ApplyDisplayReset()
{
    // A counter of 3 applies the pending window size in two frames, which brings it to 1, and the
    // frame after that resets the device. At 0 nothing happens.
    const FrameStageTable& s = g_FrameStages;
    if (Display_ResetCounter == 1) {
        s.resetDevice();
    } else if (Display_ResetCounter > 1) {
        --Display_ResetCounter;
        s.applyPendingWindowSize();
    }
}

void Iterate()
{
    const FrameStageTable& s = g_FrameStages;
    // The early return also skips the exit time, the room change and the quit check, so none of
    // them ends the loop while the game is held here.
    if (s.debuggerHasGamePaused()) {
        s.debugNetworkUpdate();
        s.processMessages();
        return;
    }

    if (Timing_FrameLimiter.load(std::memory_order_relaxed) != 0) {
        WaitForFrame();
    } else {
        // Forgets the schedule, so the first frame after the limiter is switched on again is due
        // at once.
        LastDue = -1.0;
    }

    Nursery_Reset();
    MeasureFrame();
    s.updatePauseState();
    ApplyDisplayReset();
    s.snapshotTouch();

    {
        Lock frameLock(g_pBufferMutex);
        bool drawn = false;
        {
            StepBracket step;
            drawn = Run_Frame();
        }
        // The counter still has this frame's number here; it goes up only after the lock is
        // released.
        FrameChecksum_AfterFrame(MainLoop_FrameCounter);
        s.drawVirtualKeys();
        s.endFrame(drawn);
        const int64_t measured = s.measuredFrameTime();
        // A negative value means there is no measurement, and the clock's time stands. Otherwise
        // the frame times are stored again with the same start, but a game on the stepped clock
        // keeps its stepped rates.
        if (measured >= 0) {
            Meter.UseMeasuredFrameTime(measured);
            MainLoop_SetFrameTimes(MainLoop_GetFrameStartTime(), Meter.DeltaTime());
            if (!GameClock_IsStepped()) MainLoop_SetFrameRates(Meter.FramesPerSecond(), Meter.DeltaTime());
        }
    }

    s.audioTick();
    s.pruneVectorSprites();
    ++MainLoop_FrameCounter;
    s.debugNetworkUpdate();

    if (ExitAfter >= 0 && Timing_GetMicroseconds() - LoopStart >= ExitAfter) {
        // Stored before Run_HandleRoomSwitch so that this same iteration acts on it; it replaces a
        // room change that was still pending.
        NewRoomCode.store(NewRoomCode_EndGame);
    }
    if (Run_HandleRoomSwitch()) StopRequested = true;
    s.processMessages();
    // Asked after the messages are pumped, so a quit request that arrives with them ends the loop
    // without another frame.
    if (Runner_QuitRequested()) StopRequested = true;
}

} // namespace

bool MainLoop_StopRequested() { return StopRequested; }
void MainLoop_ResetStop()
{
    StopRequested = false;
    LastDue = -1.0;
    // A stepped clock starts again from 0 with the next game.
    SteppedMeter = FrameRateMeter();
}

void MainLoop_SetExitAfter(int64_t micros) { ExitAfter = micros < 0 ? -1 : micros; }
int64_t MainLoop_GetExitAfter() { return ExitAfter; }

void MainLoop_Tick()
{
    try {
        // Declared inside the try block, so the profiler's frame is closed before the handler
        // runs. Exceptions of other types are not caught here.
        FrameBracket frame;
        Iterate();
    } catch (const ZQQVLException& exception) {
        HandleUncaughtException(exception);
    }
}

int64_t MainLoop_ReadExitOption()
{
    const int32_t count = CommandLine_GetTokenCount();
    for (int32_t i = 1; i < count; ++i) {
        const char* token = CommandLine_GetToken(i);
        if (token == nullptr || strcasecmp(token, "-exit") != 0) continue;
        const char* value = i + 1 < count ? CommandLine_GetToken(i + 1) : nullptr;
        // Stays -1 when no value follows or the text is not wholly a number, so the range test
        // below covers those cases as well. Its negated form also turns away "nan", which
        // from_chars accepts. "2.5" gives 2,500,000, while "10s" is refused.
        double seconds = -1.0;
        if (value != nullptr) {
            const char* end = value + std::strlen(value);
            const auto parsed = std::from_chars(value, end, seconds);
            if (parsed.ec != std::errc() || parsed.ptr != end) seconds = -1.0;
        }
        // A day is far beyond any test run and keeps the product in range.
        if (!(seconds >= 0.0) || seconds > 86400.0) {
            OutputConsole.Puts("-exit needs a number of seconds from 0 to 86400; ignored\n");
            return -1;
        }
        return static_cast<int64_t>(seconds * 1000000.0);
    }
    return -1;
}

void MainLoop_Run()
{
    const int64_t exitAfter = MainLoop_ReadExitOption();
    // Without a valid option, a time set earlier through MainLoop_SetExitAfter stays in force.
    if (exitAfter >= 0) MainLoop_SetExitAfter(exitAfter);
    MainLoop_ResetStop();
    LoopStart = Timing_GetMicroseconds();
    FrameChecksum_Open();
    MainLoop_SetRunning(true);
    while (!StopRequested) MainLoop_Tick();
    MainLoop_SetRunning(false);
    FrameChecksum_Close();
    DebugConsole.Output("Main loop ended after %lld frames: fps %d, fps_real %.2f, delta_time %lld\n",
                        static_cast<long long>(MainLoop_FrameCounter), MainLoop_GetFPS(),
                        static_cast<double>(DebugOverlay_FrameRate), static_cast<long long>(MainLoop_GetDeltaTime()));
    Run_EndGame(false);
}
