// Frames: opening, closing, the copy onto the back buffer, presenting and
// pacing.

#include "engine/Files/Graphics_API/Graphics_Present.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/SharedRunnerBlock.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Messages.h"
#include "host/gfx/GfxDevice.h"
#include "host/window/WindowSystem.h"

namespace {

// Present flags, as the log and tests read them: restart, do not wait,
// allow tearing (GL has no such flags; an interval of 0 is what tears).
constexpr uint32_t PresentRestart = 0x4;
constexpr uint32_t PresentDoNotWait = 0x8;
constexpr uint32_t PresentAllowTearing = 0x200;
// Shows of the window on the first presents (once for a borderless window).
constexpr int32_t WindowShows = 10;
// Microseconds: one second is the longest a single pass may hand to queued work and sleep in
// GR_D3D_PaceFrameByVBlank.
constexpr int64_t MaxQueuedWait = 1000000;
// The first override is logged and then one in every 4096. As 4096 divides 2^32, the spacing holds
// even when the unsigned counter wraps.
constexpr uint32_t OverrideLogEvery = 4096;
constexpr int32_t MaxOverlongWaits = 10;

// State shared by both pacers, the present path and the accessor. A lastFrameTime of -1 means no
// frame has been paced yet, and each pacer treats that first frame specially.
GR_FrameTimingRecord Timing;
bool FrameOpen = false;

int64_t DefaultNow() { return Timing_GetMicroseconds(); }
void DefaultSleep(int64_t micros) { Timing_Sleep(micros, true); }
bool NoVBlankOutput() { return false; }
bool NoVBlankWait() { return false; }

// Listed in the field order of GR_PacingHooks. With these defaults no output has a vertical blank,
// so the first call that needs one sets vblankFallback.
const GR_PacingHooks DefaultHooks = {&DefaultNow, &DefaultSleep, &MainLoop_RunQueuedWork, &NoVBlankOutput,
                                     &NoVBlankWait};
GR_PacingHooks Hooks = DefaultHooks;

// The game speed in whole frames per second; 0 when none is set.
int32_t GameSpeedNow()
{
    // The fraction is dropped: 59.94 gives 59, and 0.5 gives 0, which the pacers take as no speed.
    // GR_D3D_PaceFrame wins the lost fraction back from the compose rate.
    if (!GameSpeed::HasTarget()) return 0;
    const double fps = GameSpeed::GetFPS();
    return fps >= 1.0 ? static_cast<int32_t>(fps) : 0;
}

// Equal indices mean an empty ring, so the old durations may stay: a slot is written again before
// it is read. The overlong count has to go with them, or waits already forgotten would still push
// towards the fallback.
void ClearVBlankRing()
{
    Timing.ringRead = 0;
    Timing.ringWrite = 0;
    Timing.overlongCount = 0;
}

// The flags are only recorded in Timing; the device's Present takes the interval alone. Tearing is
// left out while exclusive fullscreen is active, even if the caller asks for it.
uint32_t PresentFlags(bool tearing)
{
    const GR_DeviceRecord& d = GR_Device();
    uint32_t flags = 0;
    if (d.presentRestart) flags |= PresentRestart;
    if (d.presentDoNotWait) flags |= PresentDoNotWait;
    if (tearing && SharedRunnerBlock_Get().exclusiveFullscreenActive == 0) flags |= PresentAllowTearing;
    return flags;
}

// What was asked for is recorded before the call, so it can be read after a failed present too.
// The result goes to HandleDeviceLost last, and that may leave no device, so callers must test
// GR_D3D_Device again before using it.
void Present(int32_t interval, uint32_t flags)
{
    Timing.lastPresentInterval = interval;
    Timing.lastPresentFlags = flags;
    const uint32_t result = GR_D3D_Device->Present(interval);
    ++GR_Device().presentCount;
    HandleDeviceLost(result);
}

} // namespace

GR_FrameTimingRecord& GR_FrameTiming() { return Timing; }
bool GR_FrameOpen() { return FrameOpen; }

// The table is copied, so the caller's struct need not outlive the call. Every pointer in it must
// be set, as the pacers call them without a test.
void GR_SetPacingHooks(const GR_PacingHooks* hooks) { Hooks = hooks != nullptr ? *hooks : DefaultHooks; }

void GR_ResetPresentStatistics()
{
    // The pacing fields (lastFrameTime, correction, accumulator) are left alone, so the rhythm of
    // frames carries on across a new swap chain.
    Timing.lastPresentCount = -1;
    Timing.lastSyncTime = -1;
    Timing.measuredFrameTime = 0;
}

// ---- frames --------------------------------------------------------------------------------

bool GR_StartFrame()
{
    if (GR_D3D_Device == nullptr) return false;
    const ProfilerSection section(ProfileStage::Start_Frame);
    GR_D3D_BeginFrame();
    return true;
}

void GR_D3D_BeginFrame()
{
    // A second call within an open frame does nothing, so it can't rebind the target in the middle
    // of drawing.
    if (FrameOpen || GR_D3D_Device == nullptr) return;
    // The last copy to the back buffer drew with the frame buffer texture as its source. It must
    // leave the texture stages before it becomes the target, or it would be read and written at
    // once.
    GR_UnbindAllStages();
    GR_SetRenderTarget(0, GR_FrameBufferTexture(), GR_FrameBufferTexture());
    FrameOpen = true;
    DebugOverlay_BeginFrame();
}

bool GR_EndFrame(bool drawn)
{
    if (GR_D3D_Device == nullptr) return false;
    const ProfilerSection section(ProfileStage::End_Frame);
    GR_D3D_EndFrame();
    Timing.previousFrameTime = Hooks.now();
    const GR_DeviceRecord& d = GR_Device();
    MainLoop_UpdateSyncInterval(d.vsync, d.refreshRate);
    if (drawn) {
        const int64_t start = Hooks.now();
        Flip();
        // The pacing wait is taken out, leaving the work of copying and presenting: 9000 us in
        // Flip with 7000 us of waiting gives 2000. GR_D3D_Present zeroes waitTime on entry, so no
        // older wait is subtracted.
        Timing.presentationCost = Hooks.now() - start - Timing.waitTime;
    } else {
        // Nothing is presented, but the frame must still take its time, or undrawn frames would
        // run as fast as the loop can turn.
        GR_D3D_PaceFrame();
        Timing.presentationCost = 0;
    }
    return true;
}

void GR_D3D_EndFrame()
{
    if (!FrameOpen) return;
    // The overlay closes before the flush, so whatever it queued is drawn while the frame buffer
    // texture is still the target.
    DebugOverlay_EndFrame();
    if (GR_D3D_Device != nullptr) {
        GR_Batch_Flush();
        GR_Batch_EndFrame();
    }
    FrameOpen = false;
}

void GR_D3D_BlitFrameBuffer()
{
    if (GR_D3D_Device == nullptr) return;
    const GR_DeviceRecord& d = GR_Device();
    GR_PushRenderTargets();
    // With every colour slot emptied, drawing goes to the back buffer, and the frame buffer
    // texture is free to be read as the quad's source.
    for (int32_t i = 0; i < RenderTarget_Colours; ++i) GR_SetRenderTarget(i, nullptr, nullptr);
    float saved[3][16];
    GR_Matrix_Get(MATRIX_WORLD, saved[0]);
    GR_Matrix_Get(MATRIX_VIEW, saved[1]);
    GR_Matrix_Get(MATRIX_PROJECTION, saved[2]);
    // With three identity matrices the quad's corners at -1 and 1 are clip coordinates already, so
    // it covers the viewport whatever view the game had set.
    float identity[16];
    Matrix_Identity(identity);
    GR_Matrix_Set(MATRIX_WORLD, identity);
    GR_Matrix_Set(MATRIX_VIEW, identity);
    GR_Matrix_Set(MATRIX_PROJECTION, identity);
    // Blending is switched off ahead of the save and switched on by hand after the restore, so it
    // is on after a copy whatever it was before.
    GR_SetRenderStateNow(RS_AlphaBlendEnable, 0);
    DeviceStates_Save();
    // The game may have masked channels or left alpha test, culling or depth on, and any of these
    // could drop part of the copy. 15 sets the four channel bits.
    GR_SetRenderStateNow(RS_ColourWriteEnable, 15);
    GR_SetRenderStateNow(RS_AlphaTestEnable, 0);
    GR_SetRenderStateNow(RS_CullMode, 0);
    GR_SetRenderStateNow(RS_ZEnable, 0);
    // The swap chain's size, not the display's: where the two differ the quad stretches the
    // picture to fit.
    GR_D3D_SetViewportAndScissor(0, 0, d.swapChainWidth, d.swapChainHeight);
    // The layout must match VertexFormat_Textured, since the batch memory is written through this
    // struct: 24 bytes, texture coordinates first and position last.
    struct Vertex {
        float u, v;
        uint32_t colour;
        float x, y, z;
    };
    auto* v = static_cast<Vertex*>(
        GR_Batch_AllocVertices(Primitive_TriangleStrip, GR_FrameBufferTexture(), VertexFormat_Textured, 4));
    // Strip order is bottom left, top left, bottom right, top right. Clip y points up while
    // texture v runs down, so the bottom corners take v = 1.
    v[0] = {0.0f, 1.0f, 0xFFFFFFFF, -1.0f, -1.0f, 0.0f};
    v[1] = {0.0f, 0.0f, 0xFFFFFFFF, -1.0f, 1.0f, 0.0f};
    v[2] = {1.0f, 1.0f, 0xFFFFFFFF, 1.0f, -1.0f, 0.0f};
    v[3] = {1.0f, 0.0f, 0xFFFFFFFF, 1.0f, 1.0f, 0.0f};
    // Draws the quad now, while the identity matrices, the plain states and the back buffer are
    // still in force.
    GR_Batch_Flush();
    GR_Matrix_Set(MATRIX_WORLD, saved[0]);
    GR_Matrix_Set(MATRIX_VIEW, saved[1]);
    GR_Matrix_Set(MATRIX_PROJECTION, saved[2]);
    DeviceStates_Restore();
    GR_SetRenderStateNow(RS_AlphaBlendEnable, 1);
    // The earlier viewport is not kept; whoever had a smaller one must set it again after a Flip.
    GR_D3D_SetViewportAndScissor(0, 0, d.displayWidth, d.displayHeight);
    GR_PopRenderTargets();
}

bool Flip()
{
    GR_DeviceRecord& d = GR_Device();
    GR_D3D_BlitFrameBuffer();
    GR_D3D_Present();
    // A failed present may have ended with the device gone, and the code below reads from it.
    if (GR_D3D_Device == nullptr) return true;

    // The window is shown only after the first copy was sent to present. ProcessMessages may close
    // the window, hence HasWindow is asked on every turn. The flag is set even with no host
    // window, so this runs once.
    if (!d.windowShown) {
        HostWindowSystem* host = Window_GetHostSystem();
        const int32_t shows = (d.screenFlags & ScreenFlag_Borderless) != 0 ? 1 : WindowShows;
        for (int32_t i = 0; i < shows && host != nullptr && host->HasWindow(); ++i) {
            host->Show();
            ProcessMessages();
        }
        d.windowShown = true;
        Window_State().notYetShown = false;
    }
    if (d.presentCount == 1) ++SharedRunnerBlock_Get().firstPresentCounter;
    // No compositor timing here: composition follows the display.
    d.composeRate = d.refreshRate;

    const int32_t monitor = GR_D3D_Device->DisplayIndex();
    // The first Flip only remembers the display. On a later change the measured waits belong to
    // the old display, so the ring and the fallback are cleared, and a counter of 1 asks for a
    // reset. While it stays 1, GR_D3D_Present returns early and the pacers do not wait.
    if (!d.rememberedMonitorSet) {
        d.rememberedMonitor = monitor;
        d.rememberedMonitorSet = true;
    } else if (monitor != d.rememberedMonitor) {
        d.rememberedMonitor = monitor;
        d.vblankFallback = false;
        ClearVBlankRing();
        Display_ResetCounter = 1;
        GR_D3D_DetailLog("Flip() calling to reset in response to monitor change detection\n");
    }
    const float refresh = GR_D3D_Device->RefreshRate();
    // A rate of 0 means unknown and keeps the last good one. The compose rate was copied above, so
    // it follows a new refresh rate one Flip later.
    if (refresh > 0.0f) d.refreshRate = refresh;
    return true;
}

void GR_D3D_Present()
{
    // Zeroed before any return, because GR_EndFrame subtracts it whichever path is taken.
    Timing.waitTime = 0;
    if (GR_D3D_Device == nullptr || Display_ResetCounter == 1) return;
    GR_DeviceRecord& d = GR_Device();
    const int32_t method = Display_GetTimingMethod();
    const bool tearing = d.allowTearing && d.tearingSupported;
    if (method == 2) {
        // The wait for the blank has already been done here, so the present itself asks for
        // interval 0; an interval of 1 could wait for a second blank.
        if (d.vsync && Hooks.hasVBlankOutput()) {
            Hooks.waitForVBlank();
            Present(0, 0);
            return;
        }
        if (d.vsync) DebugConsole.Output("Failed to get containing output\n");
        Present(0, tearing && SharedRunnerBlock_Get().exclusiveFullscreenActive == 0 ? PresentAllowTearing : 0);
        return;
    }
    if ((method == 1 || method == 3) && !d.vblankFallback) {
        const int64_t start = Hooks.now();
        const bool didNotWait = method == 3 ? GR_D3D_PaceFrameByVBlank() : GR_D3D_PaceFrame();
        Timing.waitTime = Hooks.now() - start;
        int32_t interval = d.vsync ? 1 : 0;
        // A late frame is shown at once instead of waiting for another blank, which would make it
        // later still. The counter moves only when a real vsync interval is dropped.
        if (didNotWait && g_SyncInterval == 0) {
            if (interval != 0 && (Timing.overriddenCount++ % OverrideLogEvery) == 0) {
                DebugConsole.Output("Sync overridden g_SyncInterval %d overflow %d g_AllowSoftVSync %d g_Sync %d\n",
                                    g_SyncInterval, didNotWait ? 1 : 0, g_AllowSoftVSync ? 1 : 0, d.vsync ? 1 : 0);
            }
            interval = 0;
        }
        // Tearing is passed on only with interval 0, that is with vsync off or just overridden.
        Present(interval, PresentFlags(interval == 0 && tearing));
        return;
    }
    if (d.vsync) Present(1, PresentFlags(false));
    else Present(0, PresentFlags(tearing));
}

int64_t GR_D3D_GetMeasuredFrameTime()
{
    // Without presentation statistics nothing is measured.
    return -1;
}

// ---- pacing -------------------------------------------------------------------------------------

bool GR_D3D_PaceFrame()
{
    const int32_t method = Display_GetTimingMethod();
    if (method == 2) return true;
    if (method == 3) return GR_D3D_PaceFrameByVBlank();
    const GR_DeviceRecord& d = GR_Device();
    // Taken before the -1 is replaced. On the first frame the target therefore lies near zero on
    // the clock, normally long past, so nothing is slept, and the correction below is skipped.
    const int64_t previous = Timing.lastFrameTime;
    const int64_t now = Hooks.now();
    if (Timing.lastFrameTime == -1) Timing.lastFrameTime = now;
    const int32_t speed = GameSpeedNow();
    // With no game speed there is no period to pace to (and nothing to divide by).
    if (speed <= 0) {
        Timing.lastFrameTime = Hooks.now();
        return Display_ResetCounter != 1;
    }
    // A speed within 1 of the compose rate is taken as that rate. A speed of 59.94 arrives here as
    // 59; against a compose rate of 59.94 the gap is 0.94, so the period becomes 16683 us rather
    // than 16949 and the game keeps step with the display.
    double rate = std::fabs(speed - d.composeRate) < 1.0f ? static_cast<double>(d.composeRate) : speed;
    if (!(rate > 0.0)) rate = speed;
    const double period = 1000000.0 / rate;
    const double refreshPeriod = d.refreshRate > 0.0f ? 1000000.0 / d.refreshRate : period;
    const int64_t whole = static_cast<int64_t>(std::floor(period));
    const int64_t refreshWhole = static_cast<int64_t>(std::floor(refreshPeriod));
    // The correction carries the last frame's error, so targets stay on an even grid instead of
    // drifting with each late wake-up.
    const int64_t target = previous + Timing.correction + whole;
    bool didNotWait = true;
    if (Display_ResetCounter == 1) {
        didNotWait = false;
    } else if (now < target) {
        // The clock has moved since `now`; a sleep is never negative.
        const int64_t wait = target - Hooks.now();
        if (wait > 0) Hooks.sleep(wait);
        didNotWait = false;
    }
    // Sleeping works in whole microseconds, and the lost fraction is collected here. At 60 a
    // second the period is 16666.67: about two frames in three get one microsecond more.
    Timing.accumulator += period - std::floor(period);
    if (Timing.accumulator >= 1.0) {
        Timing.correction += 1;
        Timing.accumulator -= 1.0;
    }
    Timing.lastFrameTime = Hooks.now();
    if (previous != -1) {
        // Planned end less real end. From 1000000 with a period of 16666, waking at 1016966 gives
        // -300, so the next target is 1033332, exactly two periods on. The clamp to one refresh
        // keeps a long stall from being made up by a rush of short frames.
        Timing.correction = std::clamp(previous + Timing.correction + whole - Timing.lastFrameTime, -refreshWhole,
                                       refreshWhole);
    }
    return didNotWait;
}

bool GR_D3D_PaceFrameByVBlank()
{
    const GR_DeviceRecord& d = GR_Device();
    const int32_t speed = GameSpeedNow();
    const int64_t now = Hooks.now();
    // Replaced before it is copied, unlike in GR_D3D_PaceFrame: the first frame here counts from
    // now and waits a full period.
    if (Timing.lastFrameTime == -1) Timing.lastFrameTime = now;
    const int64_t previous = Timing.lastFrameTime;
    if (speed <= 0 || !(d.refreshRate > 0.0f)) {
        Timing.lastFrameTime = Hooks.now();
        return Display_ResetCounter != 1;
    }
    const float refreshPeriod = 1000000.0f / d.refreshRate;
    const float framePeriod = std::trunc(1000000.0f / static_cast<float>(speed));
    float target = static_cast<float>(Timing.correction + Timing.lastFrameTime) + framePeriod;
    float adjustment = 0.0f;
    float nextVBlank = 0.0f;
    // Moves the target an eighth of the way to the middle between two blanks, where small timing
    // errors are least likely to cross one. At 50 Hz, with reference 0 and target 63000: k is 3,
    // the blank is at 60000, phase 3000, adjustment (10000 - 3000) / 8 = 875, target 63875.
    if (g_SyncInterval > 0 && Timing.vblankReference >= 0) {
        const float reference = static_cast<float>(Timing.vblankReference);
        const float k = std::trunc((target - reference) / refreshPeriod);
        nextVBlank = std::trunc(reference + k * refreshPeriod);
        const float phase = std::trunc((target - reference) - k * refreshPeriod);
        adjustment = std::trunc((refreshPeriod * 0.5f - phase) * 0.125f);
        target += adjustment;
    }
    bool didNotWait = true;
    if (Display_ResetCounter == 1) {
        didNotWait = false;
    } else {
        const float margin = std::trunc(refreshPeriod * 0.1f);
        // Whole refreshes that fit before the target, less a tenth of a refresh. From now = 20000
        // to 63875 at 50 Hz: (63875 - 2000 - 20000) / 20000 = 2.09, so two blanks are waited for.
        int32_t count = static_cast<int32_t>(std::trunc((target - margin - static_cast<float>(now)) / refreshPeriod));
        // Less than one refresh is left, but the blank before the target is still ahead by more
        // than the margin, so it is worth waiting for.
        if (count == 0 && nextVBlank > 0.0f && static_cast<float>(now) < nextVBlank - margin) count = 1;
        GR_D3D_WaitForVBlanks(count);
        const int64_t clock = Hooks.now();
        // The blanks bring the frame near the target and this covers the rest: queued work gets
        // the time first, and what it returns is slept. It also paces the frame in which blank
        // waiting was given up.
        if (static_cast<float>(clock) < target) {
            didNotWait = false;
            const int64_t wait = std::min<int64_t>(
                std::max<int64_t>(static_cast<int64_t>(target) - clock, 0), MaxQueuedWait);
            if (wait > 0) {
                const int64_t left = Hooks.runQueuedWork(wait);
                if (left > 0) Hooks.sleep(left);
            }
        }
    }
    Timing.lastFrameTime = Hooks.now();
    const int64_t frame = static_cast<int64_t>(framePeriod);
    // The adjustment is added so that the shifted target isn't counted as an error next time. The
    // limit here is one game frame, not one refresh.
    Timing.correction = std::clamp(previous + Timing.correction - Timing.lastFrameTime +
                                       static_cast<int64_t>(adjustment) + frame,
                                   -frame, frame);
    return didNotWait;
}

// The result is true on every path; giving up is reported through vblankFallback, which
// GR_D3D_Present tests on the next frame.
bool GR_D3D_WaitForVBlanks(int32_t count)
{
    if (count <= 0) return true;
    GR_DeviceRecord& d = GR_Device();
    // A wait over 1.1 refreshes counts as overlong: 18333 us at 60 Hz, which is also assumed when
    // the rate is unknown.
    const float threshold = 1.1f * (1000000.0f / (d.refreshRate > 0.0f ? d.refreshRate : 60.0f));
    if (!Hooks.hasVBlankOutput()) {
        DebugConsole.Output(
            "Vsync timing not supported in this output configuration - reverting to sleep-based timing\n");
        ClearVBlankRing();
        d.vblankFallback = true;
        return true;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int64_t start = Hooks.now();
        const bool ok = Hooks.waitForVBlank();
        const int64_t duration = Hooks.now() - start;
        if (!ok) {
            DebugConsole.Output("Error 0x%08x waiting for vblank\n", HostGfx_Fail);
            ++Timing.overlongCount;
        }
        // One slot stays free so that a full ring differs from an empty one; it holds 59 durations
        // at most. When it is full the oldest is dropped, and if that one was overlong its count
        // goes too, which must happen before the new one is written.
        const int32_t next = (Timing.ringWrite + 1) % VBlankRing_Size;
        if (next == Timing.ringRead) {
            if (static_cast<float>(Timing.vblankRing[Timing.ringRead]) > threshold) --Timing.overlongCount;
            Timing.ringRead = (Timing.ringRead + 1) % VBlankRing_Size;
        }
        Timing.vblankRing[Timing.ringWrite] = duration;
        if (static_cast<float>(duration) > threshold) ++Timing.overlongCount;
        Timing.ringWrite = next;
        // Ends the remaining waits at once. The ring is emptied so that a later return to blank
        // counting starts with no old waits held against it.
        if (Timing.overlongCount >= MaxOverlongWaits) {
            DebugConsole.Output("Vsync wait times out of bounds - reverting to sleep based timing\n");
            d.vblankFallback = true;
            ClearVBlankRing();
            break;
        }
    }
    return true;
}
