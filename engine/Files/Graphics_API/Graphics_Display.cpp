// The device and swap chain: start-up, creation and resize, failed presents,
// recovery, the display reset, shutdown.

#include "engine/Files/Graphics_API/Graphics_Display.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Sprite/VectorSpriteCache.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/SharedRunnerBlock.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Messages.h"
#include "host/gfx/GfxDevice.h"
#include "host/window/WindowSystem.h"

namespace {

// All four bytes are the same, so the pixel is opaque white in any channel or byte order.
constexpr uint32_t WhitePixel = 0xFFFFFFFF;
// Multisample counts asked of the device.
constexpr uint32_t SampleCounts[] = {2, 4, 8, 16};

// Texture slot of the 1 x 1 white texture, -1 while there is none. GR_D3D_Init fills it and
// GR_Shutdown frees it and puts -1 back, so a later start makes a new one. GR_D3D_RecoverDevice
// leaves the number as it is.
int32_t WhiteSlot = -1;
// Full screen was entered since the last windowed reset: leaving it brings
// back the windowed size the window module remembered on entering (and
// took from window_set_size while full screen), whatever display sizes the
// resets in between made.
bool WindowedSizeRemembered = false;

HostWindowSystem* Host() { return Window_GetHostSystem(); }

// What the window state asks for, as opposed to ChainIsFullscreen, which reads what the host
// window really is. GR_D3D_CheckSwapChain compares the two, so a refused or outside mode change
// shows up as a difference.
bool WantsExclusive()
{
    const WindowState& w = Window_State();
    return w.fullscreen && !w.borderlessFullscreen;
}

// The swap chain's full-screen state: the window's exclusive full screen.
bool ChainIsFullscreen()
{
    HostWindowSystem* host = Host();
    return host != nullptr && host->HasWindow() && host->GetFullscreen() == HostFullscreen::Exclusive;
}

// Returns whether the window is in the wanted mode afterwards. Without a host window it returns
// the argument, so a request for full screen counts as met in a headless run; the callers that
// pass false ignore the result. Off does not always mean windowed: while the window state still
// says full screen, the window goes to Borderless.
bool SetChainFullscreen(bool on)
{
    HostWindowSystem* host = Host();
    if (host == nullptr || !host->HasWindow()) return on;
    const WindowState& w = Window_State();
    const HostFullscreen mode = on              ? HostFullscreen::Exclusive
                                : w.fullscreen ? HostFullscreen::Borderless
                                               : HostFullscreen::Windowed;
    // A window already in the mode is left alone, so callers may ask again on every resize without
    // a mode switch.
    if (host->GetFullscreen() == mode) return true;
    return host->SetFullscreen(mode);
}

// Display index the window lies on, 0 without a host system. It never stands for "none"; that is
// the -1 ReleaseSwapChain writes to outputMonitor.
int32_t WindowMonitor()
{
    HostWindowSystem* host = Host();
    return host != nullptr ? host->WindowDisplay() : 0;
}

// Either source is enough: the window module's own flag or the state the host reports for an
// existing window.
bool WindowMinimised()
{
    HostWindowSystem* host = Host();
    return Window_IsMinimised() || (host != nullptr && host->HasWindow() && host->IsMinimised());
}

// Only the record of the chain is cleared. The window, size and screen flags stay on purpose of
// the callers: GR_D3D_RecoverDevice passes them to CreateSwapChain straight after, and a false
// swapChain is what sends that call down its creation path.
void ReleaseSwapChain()
{
    GR_DeviceRecord& d = GR_Device();
    d.swapChain = false;
    d.outputMonitor = -1;
    d.legacyChain = false;
    d.createdVsync = false;
    d.createdFlags = 0;
}

// Clears every colour slot and the depth target, not just slot 0, so no texture of the renderer
// stays bound while the back buffer changes size or the objects are released.
void UnbindRenderTargets()
{
    if (GR_D3D_Device == nullptr) return;
    HostGfxTexture* none[HostGfx_MaxColourTargets] = {};
    GR_D3D_Device->SetRenderTargets(none, nullptr);
}

// Every device object of the renderer; the device itself stays. Objects die
// with their device here, so they are released before it is.
void ReleaseDeviceObjects()
{
    GR_DestroyBuiltinTextures();
    GR_Batch_ReleaseAll();
    GR_Shader_ReleaseAll();
    GR_Texture_ReleaseAllNative(true);
    DeviceStates_ReleaseAll();
    GR_RenderTargets_Reset();
    GR_Texture_ForgetStages();
}

// Moves and sizes the window's client area.
void PlaceWindow(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The window state is written before the host is asked for, so a run without a window still
    // keeps the position and size that later resets read.
    WindowState& w = Window_State();
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    HostWindowSystem* host = Host();
    if (host == nullptr || !host->HasWindow()) return;
    host->SetSize(width, height);
    host->SetPosition(x, y);
}

} // namespace

int32_t GR_WhiteTextureId() { return WhiteSlot; }

// ---- start-up ------------------------------------------------------------------------------

bool GR_D3D_Init(void* window, int32_t width, int32_t height, uint32_t flags)
{
    // Order matters in this function: GR_D3D_InitDisplay makes the device and the chain and runs
    // the first GraphicsResetM, and the default states, viewport and white texture that follow
    // build on these. The blocks that talk to the device directly are skipped without one.
    GR_DeviceRecord& d = GR_Device();
    // A size at or above the window's is the window's.
    width = std::min(width, Window_GetWidth());
    height = std::min(height, Window_GetHeight());
    // This is the requested size after clamping. GR_D3D_InitDisplay gets copies and may pick the
    // monitor's size for the display, e.g. a 1280 x 720 request can end with a 1920 x 1080 back
    // buffer.
    d.renderWidth = width;
    d.renderHeight = height;
    const int32_t result = GR_D3D_InitDisplay(window, width, height, flags);
    float identity[16];
    Matrix_Identity(identity);
    GR_Matrix_Set(MATRIX_WORLD, identity);
    GR_Texture_ResetTable();
    RenderStateManager::Reset();
    if (GR_D3D_Device != nullptr) {
        DeviceStates_Reset();
        GR_SetTextureStage(0, nullptr);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
        GR_SetTextureInterpolation(d.textureInterpolation);
        GR_Batch_Flush();
        RenderStateManager::ResendAll();
    }
    GR_ClearTarget(0, 1.0f, 0, 7);
    if (GR_D3D_Device != nullptr) {
        GR_Batch_Flush();
        // The display size is read from the record rather than from width and height, because full
        // screen start-up replaces it with the monitor's size.
        GR_D3D_SetViewportAndScissor(0, 0, d.displayWidth, d.displayHeight);
    }
    GR_SetViewArea(0.0f, 0.0f, static_cast<float>(d.displayWidth), static_cast<float>(d.displayHeight), 0.0f);
    GR_D3D_InitFrameTimers();
    if (WhiteSlot < 0) {
        const uint32_t pixel = WhitePixel;
        WhiteSlot = GR_Texture_CreateFromPixels(1, 1, &pixel, sizeof pixel, SurfaceFormat_RGBA8, 0);
        GR_Texture_Acquire(WhiteSlot, false, false, false, true);
    }
    // GR_D3D_InitDisplay returns 1 on every path, so true does not say that a device exists;
    // deviceReady in the record does.
    return result != 0;
}

// Settles the mode and size first, then makes the device, the chain and the built-in objects in
// that order, and ends with a full GraphicsResetM. GR_D3D_RecoverDevice repeats the middle part in
// the same order, so a step added there usually belongs in both.
int32_t GR_D3D_InitDisplay(void* window, int32_t width, int32_t height, uint32_t flags)
{
    GR_DeviceRecord& d = GR_Device();
    SharedRunnerBlock& block = SharedRunnerBlock_Get();
    WindowState& w = Window_State();
    // When the shared block was inherited, the window module's state already holds the mode and
    // the flag in the argument is ignored.
    const bool fullscreen = SharedRunnerBlock_Inherited() ? w.fullscreen : (flags & ScreenFlag_Fullscreen) != 0;
    if (fullscreen && !LiveWallpaperMode) {
        if (!w.fullscreen) Window_SetFullscreen(true);
        block.exclusiveFullscreenActive = w.borderlessFullscreen ? 0 : 1;
        // The requested size is kept as the windowed size before the monitor's size overwrites it
        // below. With 1280 x 720 asked on a 1920 x 1080 monitor, windowedClient becomes 1280 x 720
        // and the display 1920 x 1080.
        if (!SharedRunnerBlock_Inherited()) {
            d.windowedClientWidth = width;
            d.windowedClientHeight = height;
            WindowedSizeRemembered = true;
        }
        Display_GetMonitorSize(&width, &height);
        w.width = width;
        w.height = height;
    } else {
        block.exclusiveFullscreenActive = 0;
    }
    d.displayWidth = width;
    d.displayHeight = height;
    // Fills the windowed size when nothing has set it yet, as on a first windowed start; a size
    // kept from before is not overwritten.
    if (d.windowedClientWidth <= 0) {
        d.windowedClientWidth = width;
        d.windowedClientHeight = height;
    }
    d.wantedMultisample = 0;
    // Must be set before CreateSwapChain, which copies it to createdVsync as the setting the chain
    // was made with.
    d.vsync = (flags & ScreenFlag_VSync) != 0;
    // GR_D3D_CreateDevice takes no arguments: it reads the window and the display size from the
    // record, so both have to be there before the call.
    d.swapChainWindow = window;

    GR_D3D_CreateDevice();
    CreateSwapChain(window, width, height, flags);
    GR_UpdateMaxTextureSize();
    GR_RecreateBuiltinTextures();
    GR_Batch_CreateBuiltins();
    GR_Shader_RestoreAll();
    DeviceStates_MarkDirty(DeviceGroup_All);
    d.deviceReady = GR_D3D_Device != nullptr;
    // GR_D3D_Init reads this flag back from the record after this function returns.
    d.textureInterpolation = (flags & ScreenFlag_Interpolate) != 0;
    d.keepAspect = (flags & ScreenFlag_KeepAspect) != 0;

    // Each count is a power of two and serves as its own bit, so the mask needs no shifting: a
    // device with 2 and 4 samples gives 2 | 4 = 6.
    d.multisampleSupport = 0;
    if (GR_D3D_Device != nullptr) {
        for (uint32_t count : SampleCounts) {
            if (GR_D3D_Device->SupportsSamples(static_cast<int32_t>(count))) d.multisampleSupport |= count;
        }
    }
    // Comes last because it goes through CreateSwapChain again, usually as a resize, and then sets
    // up the frame buffer texture and the canvas at the final size.
    GraphicsResetM();
    return 1;
}

void GR_D3D_InitFrameTimers() { DebugOverlay_ResetForDevice(); }

// ---- the swap chain ----------------------------------------------------------------------------

bool GR_D3D_CheckSwapChain(uint32_t flags)
{
    const GR_DeviceRecord& d = GR_Device();
    // The created values change only when a chain is made or released. A call to GR_D3D_SetVSync
    // therefore stays visible here until the next CreateSwapChain, which recreates once and brings
    // the two into line.
    if (d.vsync != d.createdVsync) {
        DebugConsole.Output("VSync setting changed (was: %d, want: %d) - need to recreate swap chain\n",
                            d.createdVsync ? 1 : 0, d.vsync ? 1 : 0);
        return true;
    }
    if (flags != d.createdFlags) {
        DebugConsole.Output("Screen flags changed (was: 0x%08X, want: 0x%08X) - need to recreate swap chain\n",
                            d.createdFlags, flags);
        return true;
    }
    // If the host refused exclusive mode earlier, the wish and the window still differ here, so
    // the next CreateSwapChain recreates the chain and tries full screen again.
    const bool wantFullscreen = WantsExclusive();
    if (ChainIsFullscreen() != wantFullscreen) {
        DebugConsole.Output("Fullscreen state changed (was: %d, want: %d) - need to recreate swap chain\n",
                            ChainIsFullscreen() ? 1 : 0, wantFullscreen ? 1 : 0);
        return true;
    }
    // The same rule by which CreateSwapChain sets legacyChain; change one and the other must
    // follow, or every call would recreate the chain.
    const bool needLegacy = wantFullscreen || (flags & ScreenFlag_LegacyDiscard) != 0;
    if (d.legacyChain != needLegacy) {
        DebugConsole.Output("Swapchain API type changed (was legacy: %d, need legacy: %d) - need to recreate swap "
                            "chain\n",
                            d.legacyChain ? 1 : 0, needLegacy ? 1 : 0);
        return true;
    }
    // The last reason is not logged: the window now lies on another display than the one the chain
    // was made for.
    return WindowMonitor() != d.outputMonitor;
}

// Brings the chain to the given size: it resizes an existing one where possible, else makes a new
// one, then sets viewport and target and clears. Window and flags are recorded even when the call
// returns early, so a later attempt from the record uses the newest ones.
void CreateSwapChain(void* window, int32_t width, int32_t height, uint32_t flags)
{
    GR_DeviceRecord& d = GR_Device();
    SharedRunnerBlock& block = SharedRunnerBlock_Get();
    d.swapChainWindow = window;
    d.screenFlags = flags;
    // Returning here skips everything below, including the viewport, the clear and the reset of
    // the pending size. An existing chain keeps its recorded size.
    if (WindowMinimised()) {
        GR_D3D_DetailLog("Not recreating swapchain as current window is minimised\n");
        return;
    }
    if (width < 1 || height < 1) {
        DebugConsole.Output("Not recreating swapchain as requested dimensions (%d) by (%d) are invalid\n", width,
                            height);
        return;
    }
    // The sizes are recorded only once they are usable, so a refused size
    // keeps the chain and the frame buffer at the size they had.
    d.displayWidth = width;
    d.displayHeight = height;
    d.swapChainWidth = width;
    d.swapChainHeight = height;
    const bool discard = (flags & ScreenFlag_LegacyDiscard) != 0;
    const bool exclusive = WantsExclusive();

    bool recreate = false;
    if (d.swapChain) {
        // The check comes first so its log line appears even when recreation is forced. The force
        // flag is used up by this one call whichever way it goes.
        recreate = GR_D3D_CheckSwapChain(flags) || d.forceRecreate;
        d.forceRecreate = false;
    }

    if (d.swapChain && !recreate) {
        UnbindRenderTargets();
        GR_D3D_DetailLog("Resizing swap chain to %d by %d...\n", width, height);
        if (GR_D3D_Device != nullptr) GR_D3D_Device->ResizeBackBuffer(width, height);
        if (exclusive) {
            if (SetChainFullscreen(true)) {
                DebugConsole.Output("Successfully set fullscreen state during resize\n");
                block.exclusiveFullscreenActive = 1;
            } else {
                DebugConsole.Output("Couldn't set app to fullscreen (HRESULT: 0x%08X). Will try again later...\n",
                                    HostGfx_Fail);
                block.exclusiveFullscreenActive = 0;
            }
        } else {
            // The check above sends any mismatch with exclusive mode to recreation, so this call
            // only moves the window between Borderless and Windowed.
            SetChainFullscreen(false);
            block.exclusiveFullscreenActive = 0;
        }
    } else {
        if (d.swapChain) {
            GR_D3D_DetailLog("Destroying swap chain for recreation\n");
            // A recreation for another reason, such as a VSync change during exclusive full
            // screen, drops the window to Borderless here and brings it back to Exclusive further
            // down.
            if (ChainIsFullscreen()) {
                DebugConsole.Output("Exiting fullscreen before destroying swap chain\n");
                SetChainFullscreen(false);
            }
            UnbindRenderTargets();
            // Work already queued is handed to the device before the chain it was drawn for is
            // forgotten.
            if (GR_D3D_Device != nullptr) GR_D3D_Device->Flush();
            ReleaseSwapChain();
        }
        UnbindRenderTargets();
        if (discard) {
            DebugConsole.Output("DXGI_FEATURE_PRESENT_ALLOW_TEARING is not supported when using "
                                "DXGI_SWAP_EFFECT_DISCARD - frame rate may be capped to monitor refresh rate\n");
            d.tearingSupported = false;
        } else {
            d.tearingSupported = GR_D3D_Device != nullptr && GR_D3D_Device->TearingSupported();
            GR_D3D_DetailLog(d.tearingSupported ? "DXGI_FEATURE_PRESENT_ALLOW_TEARING is supported - variable "
                                                  "refresh rate displays will work correctly\n"
                                                : "DXGI_FEATURE_PRESENT_ALLOW_TEARING is not supported - frame rate "
                                                  "may be capped to monitor refresh rate\n");
        }
        // The output is the display the window lies on.
        d.outputMonitor = WindowMonitor();
        const GR_Rect monitor = Display_GetMonitorRect();
        d.actualDisplayWidth = monitor.right - monitor.left;
        d.actualDisplayHeight = monitor.bottom - monitor.top;
        GR_D3D_DetailLog("Creating swap chain at %d by %d\n", width, height);
        if (GR_D3D_Device != nullptr) GR_D3D_Device->ResizeBackBuffer(width, height);
        if (!exclusive && !discard) {
            GR_D3D_DetailLog("Using IDXGIFactory2::CreateSwapChainForHwnd (modern API for windowed mode)\n");
            d.legacyChain = false;
            block.exclusiveFullscreenActive = 0;
        } else {
            GR_D3D_DetailLog(exclusive ? "Using legacy CreateSwapChain API for exclusive fullscreen mode\n"
                                       : "IDXGIFactory2 not available, falling back to legacy CreateSwapChain API\n");
            d.legacyChain = true;
            if (exclusive) {
                if (SetChainFullscreen(true)) {
                    block.exclusiveFullscreenActive = 1;
                } else {
                    GR_D3D_DetailLog("SetFullscreenState also failed (0x%08X). Minimizing window to force user "
                                     "activation...\n",
                                     HostGfx_Fail);
                    block.exclusiveFullscreenActive = 0;
                    // The chain still counts as created below. Once the window is restored, the
                    // next CreateSwapChain finds the full-screen state different from the wanted
                    // one and tries again.
                    Window_Minimise();
                }
            } else {
                block.exclusiveFullscreenActive = 0;
            }
        }
        // From here to the end of the branch the settings are noted that GR_D3D_CheckSwapChain
        // compares against; a resize leaves them as they are.
        d.swapChain = true;
        d.createdVsync = d.vsync;
        d.createdFlags = flags;
    }

    // The back buffer becomes the only target, cleared to opaque black.
    int32_t backWidth = width;
    int32_t backHeight = height;
    // The device reports the size it really has; without a device the requested size stands.
    if (GR_D3D_Device != nullptr) GR_D3D_Device->BackBufferSize(&backWidth, &backHeight);
    GR_D3D_DetailLog("Setting viewport to %d by %d\n\n", backWidth, backHeight);
    GR_D3D_SetViewportAndScissor(0, 0, backWidth, backHeight);
    if (GR_D3D_Device != nullptr) {
        UnbindRenderTargets();
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        GR_D3D_Device->ClearColour(0, black);
    }
    // The pending size is used up. GraphicsResetM has to copy it to locals before it calls this
    // function.
    WindowState& w = Window_State();
    w.pendingWidth = -1;
    w.pendingHeight = -1;
    GR_ResetPresentStatistics();
}

// Sorts a failed present by how much must be rebuilt: a removed or reset device needs everything
// made again, an invalid call only the chain and the frame buffer texture at their recorded size,
// and a busy device nothing. Other results are only reported.
void HandleDeviceLost(uint32_t result)
{
    GR_DeviceRecord& d = GR_Device();
    switch (result) {
    case HostGfx_DeviceRemoved:
    case HostGfx_DeviceReset: GR_D3D_RecoverDevice(); return;
    case HostGfx_InvalidCall:
        GR_D3D_DetailLog("HandleDeviceLost calling to CreateSwapChain at size %d %d focus %d\n", d.swapChainWidth,
                         d.swapChainHeight, Window_HasFocus() ? 1 : 0);
        CreateSwapChain(d.swapChainWindow, d.swapChainWidth, d.swapChainHeight, d.screenFlags);
        GR_RecreateFrameBufferTexture();
        return;
    case HostGfx_WasStillDrawing: return;
    default: GR_D3D_CheckResult(result, "", __FILE__, __LINE__); return;
    }
}

// Tears down from the objects to the device and builds up again in the order of
// GR_D3D_InitDisplay. The release must come first, since GR_D3D_CreateDevice does nothing while a
// device exists. Surfaces are freed and not brought back.
void GR_D3D_RecoverDevice()
{
    GR_DeviceRecord& d = GR_Device();
    ReleaseSwapChain();
    UnbindRenderTargets();
    if (GR_D3D_Device != nullptr) GR_D3D_Device->Flush();
    GR_Surface_FreeAll();
    // Cached vector meshes and frozen vertex buffers hold buffers of the
    // device that goes now, and the device frees them with itself. A frozen
    // buffer's vertices went to the device alone, so it draws nothing after
    // this: like a surface, the game builds it again.
    VectorSpriteCache_ReleaseAll();
    VertexBuffer_ReleaseAllGPU();
    ReleaseDeviceObjects();
    GR_D3D_ReleaseDevice();
    // Stays false through the rebuild and returns to true only if a new device was made.
    d.deviceReady = false;
    // Also clears deviceLost, which had silenced GR_D3D_CheckResult, so failures of the new device
    // are reported again.
    GR_D3D_CreateDevice();
    // With the window minimised no chain is made here. swapChain then stays false and the next
    // CreateSwapChain creates one.
    CreateSwapChain(d.swapChainWindow, d.swapChainWidth, d.swapChainHeight, d.screenFlags);
    GR_RecreateBuiltinTextures();
    GR_Batch_CreateBuiltins();
    GR_Shader_RestoreAll();
    DeviceStates_MarkDirty(DeviceGroup_All);
    d.deviceReady = GR_D3D_Device != nullptr;
}

// ---- display reset ------------------------------------------------------------------------------

bool GR_ResetDevice()
{
    GR_Surface_FreeAll();
    GR_D3D_Reset();
    GR_ClearTarget(0, 1.0f, 0, 7);
    RenderStateManager::ResendAll();
    // The reset is done; frames present again.
    if (Display_ResetCounter == 1) Display_ResetCounter = 0;
    return true;
}

bool GR_D3D_Reset()
{
    GraphicsResetM();
    return true;
}

// Applies a pending size or a change of mode in one pass: settle the size, update the window
// state, rebuild the chain, place the window, then remake the frame buffer texture and the canvas.
// Requests are cleared at the end, so each is applied once.
void GraphicsResetM()
{
    GR_DeviceRecord& d = GR_Device();
    SharedRunnerBlock& block = SharedRunnerBlock_Get();
    WindowState& w = Window_State();
    // Copied now because CreateSwapChain sets both pending fields to -1 before this function is
    // done with them.
    int32_t pendingW = w.pendingWidth;
    int32_t pendingH = w.pendingHeight;
    GR_D3D_DetailLog("GraphicsResetM called with %d %d\n", pendingW, pendingH);
    d.vblankFallback = false;

    bool leaving = false;
    if (!w.fullscreen && WindowedSizeRemembered) {
        // Full screen was just left: the windowed size comes back.
        if (pendingW < 0 && w.windowedWidth > 0 && w.windowedHeight > 0) {
            // Reached only without a pending size, so a size asked for explicitly wins over the
            // remembered one.
            pendingW = w.windowedWidth;
            pendingH = w.windowedHeight;
        }
        WindowedSizeRemembered = false;
        leaving = true;
    } else {
        leaving = block.exclusiveFullscreenActive != 0;
    }
    // True when exclusive full screen is already active and stays so: the display size is kept and
    // a pending size is not applied. Borderless never sets the shared flag, so it takes the
    // monitor's size again on every reset.
    const bool keep = w.fullscreen && leaving;
    const bool pending = pendingW > 0 && pendingH > 0;
    const int32_t targetW = pending && !keep ? pendingW : d.displayWidth;
    const int32_t targetH = pending && !keep ? pendingH : d.displayHeight;
    // Example: a 1920 x 1080 display with 1280 x 720 pending has a 1280 x 720 target, so this is
    // false and the windowed branch below copies the new size to the window.
    const bool same = (targetW == d.displayWidth && targetH == d.displayHeight) || keep;

    if (!w.fullscreen) {
        if (!pending && !same) {
            w.width = d.windowedClientWidth;
            w.height = d.windowedClientHeight;
        }
    } else if (!keep) {
        if (!d.windowShown && !LiveWallpaperMode && Host() != nullptr && Host()->HasWindow()) {
            Host()->Show();
            ProcessMessages();
        }
        WindowedSizeRemembered = true;
        int32_t monitorW = 0;
        int32_t monitorH = 0;
        Display_GetMonitorSize(&monitorW, &monitorH);
        d.displayWidth = w.width = monitorW;
        d.displayHeight = w.height = monitorH;
        GR_D3D_DetailLog("GraphicsResetM setting width to %d height to %d\n", monitorW, monitorH);
        d.actualDisplayWidth = monitorW;
        d.actualDisplayHeight = monitorH;
        if (w.borderlessFullscreen) d.recentre = true;
    }
    // The display size may be overwritten here because the comparison with the old size was
    // already made above.
    if (!w.fullscreen && pending) {
        d.displayWidth = pendingW;
        d.displayHeight = pendingH;
        GR_D3D_DetailLog("GraphicsResetM(2) setting width to %d height to %d\n", pendingW, pendingH);
    }

    // Read after the full-screen branch, which raises the record's flag for borderless mode.
    const bool recentre = d.recentre || w.recentrePending;
    const GR_Rect monitor = Display_GetMonitorRect();
    if (!w.fullscreen) {
        if (pending) {
            d.windowedClientWidth = pendingW;
            d.windowedClientHeight = pendingH;
        }
        if (!same) {
            w.width = d.displayWidth = d.windowedClientWidth;
            w.height = d.displayHeight = d.windowedClientHeight;
            GR_D3D_DetailLog("GraphicsResetM(3) setting width to %d height to %d\n", d.displayWidth,
                             d.displayHeight);
        }
        // Comes before PlaceWindow because this call can switch the host window's mode; size and
        // position are then set on the window in its final mode.
        CreateSwapChain(d.swapChainWindow, d.displayWidth, d.displayHeight, d.screenFlags);
        // INT32_MIN marks a coordinate nobody asked for, which leaves negative positions on
        // displays left of or above the main one usable. Both must be set for the request to
        // count.
        const bool requested = w.requestedX != INT32_MIN && w.requestedY != INT32_MIN;
        if (!recentre) {
            const int32_t x = requested ? w.requestedX : w.x;
            const int32_t y = requested ? w.requestedY : w.y;
            GR_D3D_DetailLog("GraphicsResetM setting windowrect to %d %d %d %d pos to %d %d\n", w.x, w.y,
                             w.x + w.width, w.y + w.height, x, y);
            PlaceWindow(x, y, w.width, w.height);
        } else {
            DebugConsole.Output("Resizing window...\n");
            // The + 1 rounds an odd gap up: on a monitor from 0 to 1920 a width of 1280 gives (640
            // + 1) / 2 = 320 and a width of 1279 gives 321. Adding monitor.left keeps the window
            // on its own display; with left at 1920 the first becomes 2240.
            const int32_t x = monitor.left + (monitor.right - monitor.left - d.displayWidth + 1) / 2;
            const int32_t y = monitor.top + (monitor.bottom - monitor.top - d.displayHeight + 1) / 2;
            const int32_t px = requested ? w.requestedX : x;
            const int32_t py = requested ? w.requestedY : y;
            PlaceWindow(px, py, d.displayWidth, d.displayHeight);
            GR_D3D_DetailLog("GraphicsResetM2 setting windowrect to %d %d %d %d pos to %d %d\n", x, y,
                             x + d.displayWidth, y + d.displayHeight, px, py);
        }
        Window_EnsureVisible();
    } else {
        // A size asked for during full screen does not change the display; it is kept as the
        // windowed client size.
        if (pending && !keep) {
            d.windowedClientWidth = pendingW;
            d.windowedClientHeight = pendingH;
        }
        if (recentre) {
            DebugConsole.Output("Resizing fullscreen window...\n");
            const int32_t x = monitor.left + (monitor.right - monitor.left - d.displayWidth + 1) / 2;
            const int32_t y = monitor.top + (monitor.bottom - monitor.top - d.displayHeight + 1) / 2;
            GR_D3D_DetailLog("GraphicsResetM3 setting windowrect to %d %d %d %d pos to %d %d\n", x, y,
                             x + d.displayWidth, y + d.displayHeight, x, y);
        }
        CreateSwapChain(d.swapChainWindow, d.displayWidth, d.displayHeight, d.screenFlags);
    }

    // Follows the chain so that the frame buffer texture, the canvas and the clear all work at the
    // new display size.
    GR_RecreateFrameBufferTexture();
    GR_SetCanvasSize(d.displayWidth, d.displayHeight);
    GR_ClearTarget(0, 1.0f, 0, 7);
    w.requestedX = INT32_MIN;
    w.requestedY = INT32_MIN;
    w.pendingWidth = -1;
    w.pendingHeight = -1;
    d.recentre = false;
    w.recentrePending = false;
    w.sizeChangePending = false;
}

void GR_ApplyPendingWindowSize() { GR_D3D_ApplyPendingWindowSize(); }

// The light way to follow a new size: only the window and the canvas change. The pending size is
// left set, so a later GraphicsResetM still finds it and resizes the chain.
void GR_D3D_ApplyPendingWindowSize()
{
    WindowState& w = Window_State();
    if (w.fullscreen || SharedRunnerBlock_Get().exclusiveFullscreenActive != 0) return;
    if (w.pendingWidth < 1 || w.pendingHeight < 1) return;
    PlaceWindow(w.x, w.y, w.pendingWidth, w.pendingHeight);
    GR_SetCanvasSize(w.pendingWidth, w.pendingHeight);
}

// Only records the wish; the chain takes it up at the next CreateSwapChain.
void GR_D3D_SetVSync(bool on) { GR_Device().vsync = on; }

void GR_D3D_SetAntialias(uint32_t count)
{
    // With a support mask of 6, a count of 4 is kept while 8 becomes 0, which means no
    // antialiasing. The mask is filled in GR_D3D_InitDisplay and is 0 before that.
    GR_Device().wantedMultisample = (count & GR_Device().multisampleSupport) != 0 ? count : 0;
}

bool GR_D3D_ShadersSupported() { return true; }

int32_t Display_GetActualWidth() { return GR_Device().actualDisplayWidth; }
int32_t Display_GetActualHeight() { return GR_Device().actualDisplayHeight; }

GR_Rect Display_GetMonitorRect()
{
    DisplayRect area{};
    // If the display's rectangle can't be had, the fallback is one of the whole display size with
    // its corner at 0, 0.
    if (Display_GetRect(WindowMonitor(), &area)) return {area.left, area.top, area.right, area.bottom};
    return {0, 0, Display_GetWidth(), Display_GetHeight()};
}

void Display_GetMonitorSize(int32_t* width, int32_t* height)
{
    const GR_Rect rect = Display_GetMonitorRect();
    if (width != nullptr) *width = rect.right - rect.left;
    if (height != nullptr) *height = rect.bottom - rect.top;
}

bool GR_D3D_HandleDebugEvent(const char* command)
{
    if (command == nullptr) return false;
    GR_DeviceRecord& d = GR_Device();
    // Matches by prefix, so text after the command name is accepted. No command here is the start
    // of another, so the order of the tests does not matter.
    auto starts = [command](const char* prefix) { return std::strncmp(command, prefix, std::strlen(prefix)) == 0; };
    auto setTearing = [&d](bool on) {
        // Repeating the current setting costs no reset. On a change the chain must be forced to
        // recreate, because GR_D3D_CheckSwapChain does not compare allowTearing.
        if (d.allowTearing == on) return;
        d.allowTearing = on;
        Display_ResetCounter = 1;
        d.forceRecreate = true;
    };
    if (starts("DebugActivation")) d.detailedLog = true;
    else if (starts("WinAllowTearingOn")) setTearing(true);
    else if (starts("WinAllowTearingOff")) setTearing(false);
    else if (starts("WinPresentRestartOn")) d.presentRestart = true;
    else if (starts("WinPresentRestartOff")) d.presentRestart = false;
    else if (starts("WinPresentDoNotWaitOn")) d.presentDoNotWait = true;
    else if (starts("WinPresentDoNotWaitOff")) d.presentDoNotWait = false;
    else return false;
    return true;
}

// ---- shutdown ----------------------------------------------------------------------------------

void GR_Shutdown()
{
    // The white texture goes first, while the device is still there, and the slot is set to -1 for
    // the next start.
    if (WhiteSlot >= 0) GR_Texture_FreeNative(WhiteSlot);
    WhiteSlot = -1;
    GR_Surface_FreeAll();
    VertexBuffer_ReleaseAllGPU();
    VectorSpriteCache_ReleaseAll();
    GR_D3D_Shutdown();
}

void GR_D3D_Shutdown()
{
    // These releases run without a device too, since the table and the record outlive it; only the
    // steps that need the device sit in the block below.
    GR_DestroyBuiltinTextures();
    GR_Batch_Shutdown();
    DeviceStates_ReleaseAll();
    ReleaseSwapChain();
    if (GR_D3D_Device != nullptr) {
        UnbindRenderTargets();
        GR_D3D_Device->Flush();
        GR_Surface_FreeAll();
        // The second pass finds nothing the first released; it catches what
        // freeing the surfaces left.
        ReleaseDeviceObjects();
        GR_D3D_ReleaseDevice();
    }
    GR_Device().deviceReady = false;
    // Otherwise the first windowed reset after a new start would take itself for one that leaves
    // full screen and bring back an old size.
    WindowedSizeRemembered = false;
}
