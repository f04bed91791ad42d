// The overlay's audio window reaches the audio library only through the
// engine's guarded debug wrappers: silent while audio is switched off, and
// its main mix follows the mixer even when its first look came before the
// mixer's first block. Audio runs on the library's own silent output.

#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Sound/Audio_Frame.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/support/WaitFor.h"

namespace {

class OverlayAudioWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        Audio_ResetForTest();
        zqalcSetHostAudio(nullptr);
        DebugOverlay_SetSettingsFile(nullptr);
        DebugOverlay_ResetState();
        GR_Device() = GR_DeviceRecord{};
        RuntimeTest::BeginLogCapture();
    }
    void TearDown() override
    {
        RuntimeTest::EndLogCapture();
        Audio_Quit();
        ZQAL_Quit();
        Audio_ResetForTest();
        Runner_SetNoAudio(false);
        DebugOverlay_ResetState();
    }

    // One shown overlay frame with the audio window open; the vertices drawn.
    static int DrawWindow()
    {
        DebugOverlay_WindowMask = DebugOverlay_ShownBit | DebugOverlay_AudioBit;
        DebugOverlay_BeginFrame();
        DebugOverlay_EndFrame();
        const ImDrawData* drawn = ImGui::GetDrawData();
        return drawn != nullptr ? drawn->TotalVtxCount : 0;
    }
};

TEST_F(OverlayAudioWindow, WithAudioSwitchedOffTheWindowAsksTheLibraryNothing)
{
    Runner_SetNoAudio(true);
    Audio_Init();
    for (int i = 0; i < 3; ++i) DrawWindow();
    EXPECT_EQ(RuntimeTest::Logged.find("Error:"), std::string::npos) << RuntimeTest::Logged;
    EXPECT_EQ(RuntimeTest::Logged.find("zqal"), std::string::npos) << RuntimeTest::Logged;
}

TEST_F(OverlayAudioWindow, TheMainMixFollowsTheMixerAfterAnEmptyFirstLook)
{
    Audio_Init();
    ASSERT_EQ(Audio_GetState(), 1);
    // Capture goes on at this draw, so the mixer has published nothing yet:
    // the plot is empty. Once blocks come, each channel is a line of points.
    const int empty = DrawWindow();
    int drawn = empty;
    const bool plotted = WaitFor([&] { return (drawn = DrawWindow()) > empty + 1000; });
    EXPECT_TRUE(plotted) << "the window kept the empty block: " << empty << " then " << drawn << " vertices";
    // The audio debug switch turns the capture off behind the window (and
    // closes it): drawn again, it turns the capture back on rather than ask
    // a library that no longer captures.
    Audio_EngineSetDebugMode(false);
    EXPECT_TRUE(WaitFor([&] { return DrawWindow() > empty + 1000; }));

    ZQAL_DebugSignalInfo signal{};
    ASSERT_TRUE(Audio_EngineAcquireDebugSignal(&signal));
    EXPECT_GT(signal.frames, 0);
    EXPECT_GT(signal.channels, 0);
    Audio_EngineReleaseDebugSignal();
    const std::vector<ZQAL_SourceDebugInfo> sources = Audio_EngineGetDebugInfo();
    EXPECT_FALSE(sources.empty());
    for (const ZQAL_SourceDebugInfo& s : sources) EXPECT_EQ(s.bufferId, -1) << "nothing plays";
}

TEST_F(OverlayAudioWindow, TheDebugWrappersRefuseBeforeAudioStarts)
{
    ZQAL_DebugSignalInfo signal{};
    signal.frames = 7;
    EXPECT_FALSE(Audio_EngineAcquireDebugSignal(&signal));
    EXPECT_EQ(signal.samples, nullptr);
    EXPECT_EQ(signal.frames, 0);
    EXPECT_TRUE(Audio_EngineGetDebugInfo().empty());
    Audio_EngineReleaseDebugSignal();
    for (const char* name :
         {"Audio_EngineAcquireDebugSignal", "Audio_EngineGetDebugInfo", "Audio_EngineReleaseDebugSignal"}) {
        EXPECT_NE(RuntimeTest::Logged.find(std::string("uninitialised zqal from ") + name + "\n"), std::string::npos)
            << name;
    }
}

} // namespace
