// The device and its swap chain: start-up state, re-creation versus resize
// with their log lines, failed presents and device loss, the display reset,
// shutdown.

#include <gtest/gtest.h>

#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Window/SharedRunnerBlock.h"
#include "engine/Files/Window/Window_Functions.h"
#include "graphics_test_support.h"
#include "tests/support/CallByName.h"
#include "host/gfx/GfxDevice.h"

namespace {

using namespace gfx_test;

// Takes the device through its life: start, swap chain changes, presents, loss, resets, full
// screen and shutdown. The tests act through the graphics and window calls and read the outcome
// from the shared device record, the log text and the device's own counters. CreateSwapChain acts
// at once, while a pending window size or the tearing switch waits for GR_ResetDevice. Tests that
// read the chain's log lines send DebugActivation first; the reports of failed calls are read
// without it.
class Display : public GraphicsTest {};

bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

TEST_F(Display, StartUpMakesTheDeviceTheBuiltinObjectsAndAWhiteSlot)
{
    const GR_DeviceRecord& d = GR_Device();
    EXPECT_TRUE(d.deviceReady);
    EXPECT_EQ(d.featureLevel, 0xB000u);
    EXPECT_EQ(d.displayWidth, W);
    EXPECT_EQ(d.displayHeight, H);
    EXPECT_TRUE(d.swapChain);
    EXPECT_GE(GR_GetMaxTextureSize(), 2048);
    EXPECT_LE(GR_GetMaxTextureSize(), 16384);
    ASSERT_NE(GR_FrameBufferTexture(), nullptr);
    EXPECT_EQ(GR_FrameBufferTexture()->width, W);
    EXPECT_NE(GR_FrameBufferTexture()->flags & NativeFlag_Persistent, 0u);
    ASSERT_NE(GR_WhiteTexture(), nullptr);
    EXPECT_EQ(GR_WhiteTexture()->width, 16);
    TextureSlot* slot = GR_Texture_Get(GR_WhiteTextureId());
    ASSERT_NE(slot, nullptr);
    // The slot reports a width of 1, unlike the 16 of GR_WhiteTexture, so the two sizes are not
    // interchangeable.
    EXPECT_EQ(slot->width, 1);
    EXPECT_EQ(*static_cast<uint32_t*>(slot->native->pixels), 0xFFFFFFFFu);
    EXPECT_EQ(RenderStateManager::GetState(RS_AlphaBlendEnable), 1u);
    EXPECT_EQ(GR_GetViewArea().width, static_cast<float>(W));
}

TEST_F(Display, SizeChangesResizeTheChainAndOtherChangesRecreateIt)
{
    GR_D3D_HandleDebugEvent("DebugActivation");
    CollectLog();
    GR_DeviceRecord& d = GR_Device();
    // Passing the flags the chain already has leaves the size as the only difference, which takes
    // the resize path and keeps the chain.
    CreateSwapChain(nullptr, 40, 30, d.screenFlags);
    EXPECT_TRUE(Has(Logged(), "Resizing swap chain to 40 by 30...\n")) << Logged();
    EXPECT_FALSE(Has(Logged(), "Destroying swap chain for recreation")) << Logged();
    int32_t w = 0;
    int32_t h = 0;
    // Asks the device itself, since the record alone would not show that the buffers were resized.
    GR_D3D_Device->BackBufferSize(&w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);

    // Emptied before each step because Has finds a line anywhere in the text: a recreation logged
    // earlier would satisfy a later check.
    Logged().clear();
    // The size stays 40 by 30, so the difference between the wanted setting and createdVsync is
    // what forces the recreation here.
    GR_D3D_SetVSync(true);
    CreateSwapChain(nullptr, 40, 30, d.screenFlags);
    EXPECT_TRUE(Has(Logged(), "VSync setting changed (was: 0, want: 1) - need to recreate swap chain\n")) << Logged();
    EXPECT_TRUE(Has(Logged(), "Destroying swap chain for recreation\n")) << Logged();
    EXPECT_TRUE(d.createdVsync);

    Logged().clear();
    // Size and vsync now match the chain, which leaves the flags: 0 before, 8 wanted.
    CreateSwapChain(nullptr, 40, 30, ScreenFlag_Interpolate);
    EXPECT_TRUE(Has(Logged(), "Screen flags changed (was: 0x00000000, want: 0x00000008) - need to recreate swap "
                              "chain\n"))
        << Logged();

    Logged().clear();
    // DXGI allows tearing only on flip-model chains, so asking for the discard model must also
    // clear tearingSupported.
    CreateSwapChain(nullptr, 40, 30, ScreenFlag_Interpolate | ScreenFlag_LegacyDiscard);
    EXPECT_TRUE(Has(Logged(), "DXGI_FEATURE_PRESENT_ALLOW_TEARING is not supported when using "
                              "DXGI_SWAP_EFFECT_DISCARD - frame rate may be capped to monitor refresh rate\n"))
        << Logged();
    EXPECT_TRUE(d.legacyChain);
    EXPECT_FALSE(d.tearingSupported);

    Logged().clear();
    // One zero dimension is enough to refuse the request, even with a valid height. The chain and
    // the recorded sizes keep their 40.
    CreateSwapChain(nullptr, 0, 30, d.screenFlags);
    EXPECT_TRUE(Has(Logged(), "Not recreating swapchain as requested dimensions (0) by (30) are invalid\n"))
        << Logged();
    EXPECT_EQ(d.swapChainWidth, 40);
    EXPECT_EQ(d.displayWidth, 40);
}

TEST_F(Display, TheAllowTearingSwitchForcesARecreationAtTheNextReset)
{
    GR_DeviceRecord& d = GR_Device();
    // The trailing word shows that the event need not equal the switch name exactly.
    EXPECT_TRUE(GR_D3D_HandleDebugEvent("WinAllowTearingOff now"));
    EXPECT_FALSE(d.allowTearing);
    // The switch leaves the chain alone for now: it notes that a recreation is due and sets the
    // reset counter to 1 to ask for it.
    EXPECT_TRUE(d.forceRecreate);
    EXPECT_EQ(Display_ResetCounter, 1);
    GR_D3D_HandleDebugEvent("DebugActivation");
    CollectLog();
    // Neither size nor flags have changed, so forceRecreate alone brings on the recreation. The
    // reset then clears both the flag and the counter, or the next one would recreate again.
    GR_ResetDevice();
    EXPECT_TRUE(Has(Logged(), "Destroying swap chain for recreation\n")) << Logged();
    EXPECT_FALSE(d.forceRecreate);
    EXPECT_EQ(Display_ResetCounter, 0);
    EXPECT_TRUE(GR_D3D_HandleDebugEvent("WinPresentRestartOff"));
    EXPECT_FALSE(d.presentRestart);
    EXPECT_TRUE(GR_D3D_HandleDebugEvent("WinPresentDoNotWaitOff"));
    EXPECT_FALSE(d.presentDoNotWait);
    // An unknown event returns false, so the caller can tell that it was not handled here.
    EXPECT_FALSE(GR_D3D_HandleDebugEvent("SomethingElse"));
}

TEST_F(Display, ADeviceRemovedAtPresentIsRebuiltAndTheNextFrameDrawsTheSame)
{
    auto drawFrame = [this] {
        BeginFrame(Rgba(10, 20, 30));
        Quad16(2, 2, 10, 8, Rgba(255, 0, 0));
        Quad24(12, 4, 30, 20, Rgba(0, 255, 0, 128));
        return ReadFrame();
    };
    const std::vector<uint32_t> before = drawFrame();
    // The generation goes up with each rebuild, so exactly one more means the loss was handled
    // once.
    const uint32_t generation = GR_D3D_DeviceGeneration();
    GR_D3D_Device->SimulateDeviceRemoved();
    // The present inside this call meets the removed device, and the rebuild is finished before
    // the call returns.
    GR_EndFrame(true);
    ASSERT_NE(GR_D3D_Device, nullptr);
    EXPECT_EQ(GR_D3D_DeviceGeneration(), generation + 1);
    EXPECT_TRUE(GR_Device().deviceReady);
    EXPECT_FALSE(GR_Device().deviceLost);
    const std::vector<uint32_t> after = drawFrame();
    // Compares whole frames. The second quad is textured-format and half transparent, so the
    // buffers, programs and blend state must all work on the new device.
    EXPECT_EQ(before, after);
    // A present on the new device must not set off another rebuild.
    GR_EndFrame(true);
    EXPECT_EQ(GR_D3D_DeviceGeneration(), generation + 1);
}

TEST_F(Display, FailedCallsAreReportedInTheirFormatUntilTheDeviceIsLost)
{
    CollectLog();
    // The report keeps only the file name: /a/b/ is cut from the path.
    GR_D3D_CheckResult(HostGfx_InvalidArg, "GR_D3D_Device->CreateBuffer", "/a/b/VertexBuilderM.cpp", 12,
                       "GL_INVALID_VALUE");
    EXPECT_TRUE(Has(Logged(), "Win32 function failed: HRESULT: 0x80070057 - GL_INVALID_VALUE\n\nCall: "
                              "GR_D3D_Device->CreateBuffer at line 12 in file VertexBuilderM.cpp"))
        << Logged();
    Logged().clear();
    GR_D3D_CheckResult(HostGfx_Ok, "x", "y", 1);
    EXPECT_EQ(Logged(), "");
    // A removed device is reported by its reason instead of the failed call, and sets deviceLost.
    GR_D3D_CheckResult(HostGfx_DeviceRemoved, "Present", "z.cpp", 3);
    EXPECT_TRUE(GR_Device().deviceLost);
    EXPECT_TRUE(Has(Logged(), "\nDevice lost - reason: 0x887a0005\n")) << Logged();
    Logged().clear();
    // Once the device is lost, further failures are its consequences and stay silent, even with a
    // code that was logged above.
    GR_D3D_CheckResult(HostGfx_InvalidArg, "later", "z.cpp", 4);
    EXPECT_EQ(Logged(), "");
}

TEST_F(Display, NothingIsPresentedWhileTheResetCounterIsOneButTheFrameIsStillCopied)
{
    BeginFrame();
    GR_D3D_EndFrame();
    // The frame is already closed, so the counters below hold only what Flip does.
    GR_D3D_Device->ResetStats();
    Display_ResetCounter = 1;
    Flip();
    EXPECT_EQ(GR_D3D_Device->Stats().presents, 0u);
    EXPECT_EQ(GR_D3D_Device->Stats().drawCalls, 1u); // the copy onto the back buffer
    Display_ResetCounter = 0;
    Flip();
    EXPECT_EQ(GR_D3D_Device->Stats().presents, 1u);
}

TEST_F(Display, TheFrameBufferIsCopiedOntoTheBackBufferAsDrawn)
{
    BeginFrame(Rgba(0, 0, 80));
    Quad16(0, 0, 8, 4, Rgba(255, 128, 0));
    GR_D3D_EndFrame();
    GR_D3D_BlitFrameBuffer();
    std::vector<uint32_t> back(static_cast<size_t>(W) * H);
    ASSERT_TRUE(GR_D3D_Device->ReadBackBuffer(0, 0, W, H, back.data()));
    // (1, 1) lies inside the 8 by 4 quad and (1, 5) just below it. A copy turned upside down would
    // put the quad in the bottom rows and fail here.
    EXPECT_EQ(At(back, 1, 1), Rgba(255, 128, 0));
    EXPECT_EQ(At(back, 1, 5), Rgba(0, 0, 80));
    EXPECT_EQ(At(back, W - 1, H - 1), Rgba(0, 0, 80));
}

TEST_F(Display, FramesOpenOnceAndCloseOnce)
{
    const int32_t frames = DebugOverlay_FrameCounter;
    EXPECT_TRUE(GR_StartFrame());
    // Starting an open frame succeeds without opening a second one: the single end below closes
    // it, and the frame counter rises by one in all.
    EXPECT_TRUE(GR_StartFrame());
    EXPECT_TRUE(DebugOverlay_FrameBegun());
    EXPECT_TRUE(GR_FrameOpen());
    EXPECT_EQ(GR_RenderTargetTop().colour[0], GR_FrameBufferTexture());
    EXPECT_TRUE(GR_EndFrame(false));
    EXPECT_FALSE(GR_FrameOpen());
    EXPECT_EQ(DebugOverlay_FrameCounter, frames + 1);
    // Closing a closed frame must not count it again.
    GR_D3D_EndFrame();
    EXPECT_EQ(DebugOverlay_FrameCounter, frames + 1);
}

TEST_F(Display, FirstPresentRaisesTheSharedCounterAndShowsTheWindow)
{
    // The block may carry a count from earlier tests, so only the difference is checked: two
    // presents raise it once.
    const int32_t counter = SharedRunnerBlock_Get().firstPresentCounter;
    BeginFrame();
    GR_EndFrame(true);
    GR_StartFrame();
    GR_EndFrame(true);
    EXPECT_EQ(SharedRunnerBlock_Get().firstPresentCounter, counter + 1);
    EXPECT_TRUE(GR_Device().windowShown);
    EXPECT_EQ(GR_Device().composeRate, GR_Device().refreshRate);
}

TEST_F(Display, APendingWindowSizeResizesEverythingAtTheNextReset)
{
    WindowState& w = Window_State();
    w.pendingWidth = 20;
    w.pendingHeight = 16;
    GR_ResetDevice();
    EXPECT_EQ(GR_Device().displayWidth, 20);
    EXPECT_EQ(GR_FrameBufferTexture()->width, 20);
    EXPECT_EQ(GR_FrameBufferTexture()->height, 16);
    // -1 means that no size is pending; the reset has used up the request.
    EXPECT_EQ(w.pendingWidth, -1);
    int32_t rw = 0;
    int32_t rh = 0;
    GR_GetRenderSize(&rw, &rh);
    EXPECT_EQ(rw, 20);
    EXPECT_EQ(rh, 16);
}

// Full screen entered at start-up or by a script, with resets in between
// (a display_reset, a window_set_size while full screen): leaving it brings
// the windowed size back to the window, the chain and the frame buffer.
TEST_F(Display, LeavingExclusiveFullscreenRestoresTheRememberedWindowedSize)
{
    int32_t monitorW = 0, monitorH = 0;
    Display_GetMonitorSize(&monitorW, &monitorH);
    // On a monitor as wide as the window, the width checks could not tell full screen from
    // windowed.
    ASSERT_NE(monitorW, W);
    // The device record, the frame buffer and the window each hold a size, and they must agree
    // after every step.
    const auto expectSize = [](int32_t width, int32_t height, const char* when) {
        EXPECT_EQ(GR_Device().displayWidth, width) << when;
        EXPECT_EQ(GR_Device().displayHeight, height) << when;
        EXPECT_EQ(GR_FrameBufferTexture()->width, width) << when;
        EXPECT_EQ(Window_GetWidth(), width) << when;
        EXPECT_EQ(Window_GetHeight(), height) << when;
    };
    const auto leave = [] {
        Window_SetFullscreen(false);
        GR_ResetDevice();
    };

    // The fixture has already started windowed. Starting again in full screen means the size to
    // return to can only come from the W and H passed in.
    Stop();
    Start(W, H, ScreenFlag_Fullscreen);
    expectSize(monitorW, monitorH, "started full screen");
    EXPECT_EQ(SharedRunnerBlock_Get().exclusiveFullscreenActive, 1);
    leave();
    expectSize(W, H, "left the full screen it started in");

    Window_SetFullscreen(true);
    GR_ResetDevice();
    expectSize(monitorW, monitorH, "entered by a script");
    // A reset while already in full screen must not remember the monitor size as the windowed one,
    // or leaving would keep the window that large.
    GR_ResetDevice();
    leave();
    expectSize(W, H, "left after a second reset");

    Window_SetFullscreen(true);
    GR_ResetDevice();
    // The request replaces the remembered windowed size, while the display stays at the monitor
    // size until full screen is left.
    Window_SetSize(W / 2, H / 2);
    GR_ResetDevice();
    expectSize(monitorW, monitorH, "a size asked for in full screen waits");
    leave();
    expectSize(W / 2, H / 2, "left with the size asked for in full screen");
}

TEST_F(Display, ShutdownTwiceFindsNothingTheSecondTime)
{
    GR_Shutdown();
    EXPECT_EQ(GR_D3D_Device, nullptr);
    EXPECT_EQ(GR_FrameBufferTexture(), nullptr);
    EXPECT_EQ(GR_WhiteTextureId(), -1);
    GR_Shutdown();
    // Without a device, starting and ending a frame both return false, so a caller may still try
    // after shutdown.
    EXPECT_FALSE(GR_StartFrame());
    EXPECT_FALSE(GR_EndFrame(true));
    // Start again on the same system, as a restart does.
    GR_D3D_Init(nullptr, W, H, 0);
    ASSERT_NE(GR_D3D_Device, nullptr);
    BeginFrame(Rgba(1, 2, 3));
    EXPECT_EQ(At(ReadFrame(), 0, 0), Rgba(1, 2, 3));
}

// os_get_info describes the adapter the device runs on; a software
// rasteriser is no card, so no card's ids are given with it.
TEST_F(Display, OsInfoNamesTheRendererOfTheDevice)
{
    // The last row contains LLVM as well but is a real card, so matching has to look for the
    // rasteriser's name and not for LLVM.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa swrast", true},
        {"AMD Custom GPU 0405 (radeonsi, vangogh, LLVM 15.0.7, DRM 3.49)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(GR_D3D_IsSoftwareRenderer(c.renderer), c.software) << c.renderer;

    RunnerState_MarkMainThread();
    // Starts from an empty function table, so the name is looked up among the window functions
    // alone.
    Function_FreeAll();
    Function_Window_Register();
    RValue result = CallByName("os_get_info", {});
    Function_FreeAll();
    ASSERT_EQ(result.Kind(), KIND_NUMBER);
    // The number returned is the index of a map in the handle table.
    const auto index = static_cast<int32_t>(result.val);
    auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, index));
    ASSERT_NE(map, nullptr);
    // The key string exists only for the lookup and is freed straight after; a missing key gives a
    // value-initialised RValue.
    auto entry = [&](const char* key) {
        RValue k{};
        RValue_MakeString(&k, key);
        const DsMapEntry* e = map->Find(k);
        k.Free();
        return e != nullptr ? e->value : RValue{};
    };
    const std::string renderer = GR_D3D_Device->RendererName();
    ASSERT_FALSE(renderer.empty());
    const RValue description = entry("video_adapter_description");
    ASSERT_EQ(description.Kind(), KIND_STRING);
    EXPECT_EQ(RValueString::Text(description.pStr), renderer);
    // Whether this runs depends on the machine: the vendor id must be 0 only where the device runs
    // on a software rasteriser.
    if (GR_D3D_IsSoftwareRenderer(renderer)) {
        EXPECT_EQ(entry("video_adapter_vendorid").val, 0.0);
    }
    // The map outlives the call that made it, so the caller destroys it, after the last lookup.
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_MAP, index));
}

} // namespace
