/*
 * Serves the game's time either from the real microsecond clock or from a stepped counter, with
 * one flag choosing between them for the readings and the seed count. While stepped, time moves
 * only in GameClock_FrameStart, so readings within a frame are equal.
 */
#include "engine/Files/Run/GameClock.h"

#include <cmath>

#include "engine/Files/Code/Collector/GC_Context.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"

namespace {

bool Stepped = false;
int64_t SteppedNow = 0;
uint32_t SteppedSeedCount = 0;

} // namespace

int64_t GameClock_Now()
{
    return Stepped ? SteppedNow : Timing_GetMicroseconds();
}

void GameClock_SetStepped(bool stepped, uint32_t seedCount)
{
    Stepped = stepped;
    SteppedNow = 0;
    SteppedSeedCount = stepped ? seedCount : 0;
}

bool GameClock_IsStepped()
{
    return Stepped;
}

int64_t GameClock_FrameMicros(double fps)
{
    // Written as a negation so that NaN is caught too.
    if (!(fps > 0.0) || !std::isfinite(fps)) fps = GameSpeed::DefaultFPS;
    const double micros = std::round(1000000.0 / fps);
    // 60 fps gives 16667; 3000000 fps rounds to 0 and becomes 1, so a stepped clock always
    // advances.
    return micros >= 1.0 ? static_cast<int64_t>(micros) : 1;
}

int64_t GameClock_StepMicros()
{
    return GameClock_FrameMicros(GameSpeed::HasTarget() ? GameSpeed::GetFPS() : GameSpeed::DefaultFPS);
}

int64_t GameClock_FrameStart()
{
    if (!Stepped) return Timing_GetMicroseconds();
    SteppedNow += GameClock_StepMicros();
    return SteppedNow;
}

int64_t GameClock_SeedCount()
{
    return Stepped ? static_cast<int64_t>(SteppedSeedCount) : Timing_GetSeedCount();
}

namespace {

// The collector follows the clock through its own table, filled here as the
// program starts.
const bool CollectorClockFilled = (g_CollectorContext.clockStepped = GameClock_IsStepped,
                                   g_CollectorContext.stepMicros = GameClock_StepMicros, true);

} // namespace
