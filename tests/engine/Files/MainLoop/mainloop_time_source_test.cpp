// Time sources inside the frame: a source of one frame fires once in every
// frame's step, after the Begin Step events and before the Step events.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Function/TimeSource.h"
#include "engine/Files/Function/TimeSource_Functions.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"
#include "stage_recorder.h"
#include "tests/support/CallByName.h"

using namespace stage_test;

namespace {

// Writes into the same log as the recorded stages, so the callback's place among them can be
// compared.
void Probe(RValue&, CInstance*, CInstance*, int, RValue*)
{
    Log.push_back("time source callback");
}

RValue Number(double d)
{
    RValue v{};
    v.InitReal(d);
    return v;
}

RValue Undefined()
{
    RValue v{};
    v.kind = KIND_UNDEFINED;
    return v;
}

TEST(FrameTimeSources, AOneFrameSourceFiresInEveryStepBetweenBeginStepAndStep)
{
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    // Starts from an empty function table, so the probe's index comes from this test's own
    // registration.
    Function_FreeAll();
    TimeSourceFunctions_Register();
    Function_Add("time_source_probe", Probe, -1, true);
    int32_t probe = -1;
    ASSERT_TRUE(Function_Find("time_source_probe", &probe));

    StageRecorder recorder;
    // Set once the recorder exists: the real tick takes over this one stage while the other stages
    // are still logged.
    g_FrameStages.timeSourceTick = &TimeSource_Tick;
    RValue handle = CallByName("time_source_create", {Number(0), Number(1), Number(1), Number(probe), Undefined(),
                                                      Number(-1)});
    ASSERT_EQ(handle.Kind(), KIND_REF);
    CallByName("time_source_start", {handle});

    constexpr int kFrames = 5;
    for (int i = 0; i < kFrames; ++i) Run_Frame();
    // An exact count catches a frame that fires twice as well as one that fires not at all.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "time source callback"), kFrames);

    // Within each frame: Begin Step, the callback, then Step.
    size_t at = 0;
    // Each pass searches from just past the previous frame's Step entry. Only Step needs an
    // ASSERT: a missing Begin Step or callback gives Log.end(), which is not less than what
    // follows it, so one of the comparisons fails.
    for (int i = 0; i < kFrames; ++i) {
        const auto from = Log.begin() + static_cast<std::ptrdiff_t>(at);
        const auto beginStep = std::find(from, Log.end(), "performStepEvents(1)");
        const auto callback = std::find(from, Log.end(), "time source callback");
        const auto step = std::find(from, Log.end(), "performStepEvents(0)");
        ASSERT_NE(step, Log.end());
        EXPECT_LT(beginStep, callback);
        EXPECT_LT(callback, step);
        at = static_cast<size_t>(step - Log.begin()) + 1;
    }
    // The source refers to the probe by its function index, so sources are freed before the
    // function table.
    TimeSource_FreeAll();
    Function_FreeAll();
}

} // namespace
