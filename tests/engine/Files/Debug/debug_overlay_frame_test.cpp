// The overlay's frame without a window: the frame counter, the frame rate, the
// timing markers on a test clock, and the window masks that the built-ins,
// the command line and the audio debug mode write.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_Functions.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/FrameTiming.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Run/CommandLine.h"
#include "tests/support/BuiltinCalls.h"

namespace {

// Hand-moved time for the frame tests, in microseconds: a test adds to it between calls, so each
// marker length and frame rate is exact. A frame of 20000 gives 1000000 / 20000 = 50 frames a
// second.
int64_t Now = 0;
int64_t TestClock() { return Now; }

class OverlayFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is set before the overlay is reset, and it starts at 1000, which is why later
        // tests expect absolute ends such as 1020 and 1030.
        Now = 1000;
        FrameTiming_SetClock(TestClock);
        DebugOverlay_ResetForDevice();
        DebugOverlay_ResetState();
    }
    void TearDown() override
    {
        // The clock, the counter and the masks outlive a test, so they are put back here and do
        // not reach the next one.
        FrameTiming_SetClock(nullptr);
        DebugOverlay_ResetForDevice();
        DebugOverlay_ResetState();
    }

    // Copies the names into strings so that a whole frame can be compared by content and in order
    // of opening.
    static std::vector<std::string> MarkerNames()
    {
        int32_t count = 0;
        const TimingMarker* markers = FrameTiming_Markers(&count);
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i) names.emplace_back(markers[i].name);
        return names;
    }
};

TEST_F(OverlayFrame, TheCounterRisesAtEveryEndOfFrameAndTheRateIsTheTotalMarker)
{
    // Hidden overlay: the frame is still counted and measured.
    DebugOverlay_BeginFrame();
    Now += 20000;
    DebugOverlay_EndFrame();
    EXPECT_EQ(DebugOverlay_FrameCounter, 1);
    EXPECT_FLOAT_EQ(DebugOverlay_FrameRate, 50.0f);

    // Waiting for the next frame lies outside the measured span.
    Now += 100000;
    // Had the 100000 before this call been counted, the frame would last 104000 and the rate would
    // be about 9.6 instead of 1000000 / 4000 = 250.
    DebugOverlay_BeginFrame();
    Now += 4000;
    DebugOverlay_EndFrame();
    EXPECT_EQ(DebugOverlay_FrameCounter, 2);
    EXPECT_FLOAT_EQ(DebugOverlay_FrameRate, 250.0f);

    // An end of frame with none begun begins one first, and still counts.
    DebugOverlay_EndFrame();
    // The implied begin and the end read the same clock value, so the frame's length is 0 and the
    // rate must not be divided from it.
    EXPECT_EQ(DebugOverlay_FrameCounter, 3);
    EXPECT_FALSE(DebugOverlay_FrameBegun());
    // A frame of no measurable length has no rate rather than an infinite one.
    EXPECT_EQ(DebugOverlay_FrameRate, 0.0f);
}

TEST_F(OverlayFrame, MarkersOpenedBeforeTheFrameStartAreDropped)
{
    // The main loop's wait opens its marker before the renderer's frame start.
    FrameTiming_BeginMarker("TimingWait", FrameTiming_TimingWaitColour);
    // Opening a marker is enough to make a frame count as begun, even before
    // DebugOverlay_BeginFrame is called.
    EXPECT_TRUE(DebugOverlay_FrameBegun());
    Now += 5000;
    FrameTiming_EndMarker();
    // Starts the frame afresh at 6000: "TimingWait" goes and "Total" opens as the first record.
    DebugOverlay_BeginFrame();
    FrameTiming_BeginMarker("Update", FrameTiming_UpdateColour);
    Now += 300;
    FrameTiming_BeginMarker("Draw", FrameTiming_DrawColour);
    Now += 200;
    // Ends carry no name and close the innermost open marker, so this one closes "Draw" at 6500
    // and the next closes "Update". The records keep their order of opening, not of closing.
    FrameTiming_EndMarker();
    FrameTiming_EndMarker();
    Now += 500;
    DebugOverlay_EndFrame();
    EXPECT_EQ(MarkerNames(), (std::vector<std::string>{"Total", "Update", "Draw"}));
    int32_t count = 0;
    const TimingMarker* m = FrameTiming_Markers(&count);
    // "Total" runs from 6000 to 7000, "Update" from 6000 to 6500 and "Draw" from 6300 to 6500, so
    // a parent's length includes its children's.
    EXPECT_EQ(m[0].end - m[0].start, 1000);
    EXPECT_EQ(m[0].colour, FrameTiming_TotalColour);
    EXPECT_EQ(m[1].end - m[1].start, 500);
    EXPECT_EQ(m[2].end - m[2].start, 200);
    EXPECT_EQ(m[0].start, FrameTiming_FrameStart());
}

TEST_F(OverlayFrame, TheMarkerAfterTheLastRecordIsIgnoredAndItsEndClosesTheInnermostEarly)
{
    DebugOverlay_BeginFrame();
    FrameTiming_BeginMarker("outer", 1);
    // Starts at 2 because "Total" and "outer" already hold two records; closed leaves keep theirs,
    // so the loop fills the table exactly.
    for (int32_t i = 2; i < FrameTiming_MaxMarkers; ++i) {
        FrameTiming_BeginMarker("leaf", 2);
        FrameTiming_EndMarker();
    }
    int32_t count = 0;
    FrameTiming_Markers(&count);
    ASSERT_EQ(count, FrameTiming_MaxMarkers);
    Now += 10;
    FrameTiming_BeginMarker("1025th", 3); // ignored
    Now += 10;
    // The ignored begin left nothing open, so the end paired with it closes one level too high, at
    // 1000 + 10 + 10 = 1020.
    FrameTiming_EndMarker(); // pops "outer"
    const TimingMarker* m = FrameTiming_Markers(&count);
    EXPECT_EQ(count, FrameTiming_MaxMarkers);
    EXPECT_STREQ(m[1].name, "outer");
    EXPECT_EQ(m[1].end, 1020);
    for (int32_t i = 0; i < count; ++i) EXPECT_STRNE(m[i].name, "1025th");
    // The end of frame closes "Total" and the counter still rises.
    Now += 10;
    DebugOverlay_EndFrame();
    // Read through the pointer taken before the end of frame: closing "Total" writes into the same
    // record, and the records stay readable afterwards.
    EXPECT_EQ(m[0].end, 1030);
    EXPECT_EQ(DebugOverlay_FrameCounter, 1);
    // An end with nothing open does nothing.
    FrameTiming_EndMarker();
}

TEST_F(OverlayFrame, TheRendererCountsAreClearedAtEveryFrameStart)
{
    // Stale counts from an earlier frame; they are cleared at the start of a frame, so a reader
    // has to take them before the next one begins.
    DebugOverlay_FrameStats = {3, 4, 5};
    DebugOverlay_BeginFrame();
    EXPECT_EQ(DebugOverlay_FrameStats.textureSwaps, 0u);
    EXPECT_EQ(DebugOverlay_FrameStats.vertexBatches, 0u);
    EXPECT_EQ(DebugOverlay_FrameStats.vertexReservations, 0u);
    DebugOverlay_EndFrame();
}

class OverlayMasks : public BuiltinCallTest {
protected:
    void Register() override { DebugOverlay_RegisterFunctions(); }
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the overlay and texture options
        // are reset while it is in place.
        BuiltinCallTest::SetUp();
        DebugOverlay_ResetState();
        TextureLoadManager_Options() = TextureLoadOptions{};
    }
    void TearDown() override
    {
        DebugOverlay_ResetState();
        TextureLoadManager_Options() = TextureLoadOptions{};
        BuiltinCallTest::TearDown();
    }
    static RValue Bool(bool b)
    {
        RValue v = RuntimeTest::Undefined();
        v.InitBool(b);
        return v;
    }
    static RValue Real(double d) { return RuntimeTest::Real(d); }
};

TEST_F(OverlayMasks, BuiltInsWriteTheMasksAndSettings)
{
    const RValue on = Bool(true);
    const RValue off = Bool(false);
    // One row: both masks before the call, the call itself, and both masks expected after it. The
    // calls capture by reference, which holds because they run inside this test body.
    struct Case {
        const char* what;
        uint32_t windowBefore, collapsedBefore;
        std::function<void()> call;
        uint32_t window, collapsed;
    };
    // Bit 30 (0x40000000) means the overlay is shown; the low bits are single windows. Showing
    // adds 0x40000002 to what is there, so 0x10 becomes 0x40000012, and leaving out the second
    // argument collapses window 0x2. Hiding takes away only bit 30, so 0x40000006 becomes 0x6.
    // Turning the log off drops both 0x4 and bit 30, while turning texture groups off drops 0x80
    // alone.
    const std::vector<Case> cases = {
        {"show", 0, 0, [&] { Call("show_debug_overlay", {on}); }, 0x40000002, 0x40000002},
        {"show keeps other windows", 0x10, 0, [&] { Call("show_debug_overlay", {on}); }, 0x40000012, 0x40000002},
        {"show not minimised", 0, 0x2, [&] { Call("show_debug_overlay", {on, off}); }, 0x40000002, 0x40000000},
        {"hide keeps the window bits", 0x40000006, 0x2, [&] { Call("show_debug_overlay", {off}); }, 0x6, 0x2},
        {"hide and minimise", 0x40000002, 0, [&] { Call("show_debug_overlay", {off, on}); }, 0x2, 0x2},
        {"log", 0, 0, [&] { Call("show_debug_log", {on}); }, 0x40000004, 0},
        {"log off hides the overlay", 0x40000006, 0, [&] { Call("show_debug_log", {off}); }, 0x2, 0},
        {"texture groups", 0, 0, [&] { Call("texturegroup_set_mode", {off, on}); }, 0x40000080, 0},
        {"texture groups off", 0x40000082, 0, [&] { Call("texturegroup_set_mode", {off, off}); }, 0x40000002, 0},
        {"texture mode alone", 0x40000082, 0, [&] { Call("texturegroup_set_mode", {on}); }, 0x40000082, 0},
    };
    for (const Case& c : cases) {
        // Both masks are written for every row, so no row depends on the one before it.
        DebugOverlay_WindowMask = c.windowBefore;
        DebugOverlay_CollapsedMask = c.collapsedBefore;
        c.call();
        EXPECT_EQ(DebugOverlay_WindowMask, c.window) << c.what;
        EXPECT_EQ(DebugOverlay_CollapsedMask, c.collapsed) << c.what;
    }
}

TEST_F(OverlayMasks, IsOpenReadsBitThirty)
{
    // A window bit without bit 30 does not count as open, and bit 30 without any window does.
    DebugOverlay_WindowMask = 0x2;
    EXPECT_FALSE(RValue_AsBool(Call("is_debug_overlay_open")));
    DebugOverlay_WindowMask = 0x40000000;
    EXPECT_TRUE(RValue_AsBool(Call("is_debug_overlay_open")));
}

TEST_F(OverlayMasks, ScaleAndAlphaAreClampedAndTheGamepadDefaultsUnlessGiven)
{
    // Scale is held to 0.5 to 4 and alpha is stopped at 0, so 9 becomes 4 and -1 becomes 0.
    Call("show_debug_overlay", {Bool(true), Bool(true), Real(9.0), Real(-1.0), Bool(false), Real(2)});
    EXPECT_FLOAT_EQ(DebugOverlay_Settings.scale, 4.0f);
    EXPECT_FLOAT_EQ(DebugOverlay_Settings.alpha, 0.0f);
    EXPECT_FALSE(DebugOverlay_Settings.gamepadNavigation);
    EXPECT_EQ(DebugOverlay_Settings.gamepadIndex, 2);
    // The gamepad arguments are left out here, and they fall back to true and -1 rather than
    // keeping the false and 2 of the call before.
    Call("show_debug_overlay", {Bool(true), Bool(true), Real(0.1), Real(0.5)});
    EXPECT_FLOAT_EQ(DebugOverlay_Settings.scale, 0.5f);
    EXPECT_FLOAT_EQ(DebugOverlay_Settings.alpha, 0.5f);
    EXPECT_TRUE(DebugOverlay_Settings.gamepadNavigation);
    EXPECT_EQ(DebugOverlay_Settings.gamepadIndex, -1);
    // A NaN scale never reaches the layout.
    Call("show_debug_overlay", {Bool(true), Bool(true), Real(std::nan(""))});
    EXPECT_FLOAT_EQ(DebugOverlay_Settings.scale, 0.5f);
    // Not given: left as they were.
    Call("show_debug_overlay", {Bool(true)});
    EXPECT_FLOAT_EQ(DebugOverlay_Settings.alpha, 0.5f);
}

TEST_F(OverlayMasks, TextureGroupModeSetsTheLoadManager)
{
    // The first argument is stored inverted: true switches automatic loading off.
    Call("texturegroup_set_mode", {Bool(true), Bool(true), Real(7)});
    EXPECT_FALSE(TextureLoadManager_Options().autoLoad);
    EXPECT_TRUE(TextureLoadManager_Options().debug);
    EXPECT_EQ(TextureLoadManager_Options().defaultSprite, 7);
}

TEST_F(OverlayMasks, TheAudioDebugModeShowsTheAudioWindowAlone)
{
    // The mode replaces the whole mask: 0x6 is lost instead of joining 0x10. Switching it off
    // writes 0 and does not bring the earlier windows back.
    DebugOverlay_WindowMask = 0x40000006;
    DebugOverlay_SetAudioDebug(true);
    EXPECT_EQ(DebugOverlay_WindowMask, 0x40000010u);
    DebugOverlay_SetAudioDebug(false);
    EXPECT_EQ(DebugOverlay_WindowMask, 0u);
}

} // namespace
