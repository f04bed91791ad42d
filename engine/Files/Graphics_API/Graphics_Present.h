#pragma once
// Opening and closing frames, presenting them and pacing them. Each frame is
// drawn into the frame buffer texture; a drawn frame is copied onto the back
// buffer with one quad and presented according to the timing method, vsync
// and tearing switches; frames that are not drawn are still paced.
//
// Timing methods (display_set_timing_method, 1 at start): 0 no pacing;
// 1 sleep-based pacing before presenting; 2 wait for the vertical blank;
// 3 vertical-blank counting. This system has no vertical-blank waits or
// presentation statistics: methods 2 and 3 log that and present as method 0
// would (3 falls back to sleeping until the next reset), and no frame time
// is measured. Main thread only.

#include <cstdint>

// False without a device; else opens the frame: the white texture on every
// stage, the frame buffer texture as colour and depth target.
bool GR_StartFrame();
void GR_D3D_BeginFrame();
// False without a device; else closes the frame and presents it (drawn) or
// only paces it.
bool GR_EndFrame(bool drawn);
void GR_D3D_EndFrame();
bool Flip();
void GR_D3D_Present();
void GR_D3D_BlitFrameBuffer();
// The frame's duration measured by the device, or -1.
int64_t GR_D3D_GetMeasuredFrameTime();
bool GR_FrameOpen();

// ---- pacing -------------------------------------------------------------------------

// True when it did not wait (late frame, or no game speed).
bool GR_D3D_PaceFrame();
bool GR_D3D_PaceFrameByVBlank();
bool GR_D3D_WaitForVBlanks(int32_t count);

constexpr int32_t VBlankRing_Size = 60;
struct GR_FrameTimingRecord {
    int64_t lastFrameTime = -1;
    int64_t previousFrameTime = 0;
    int64_t correction = 0;
    double accumulator = 0.0;
    int64_t waitTime = 0;
    int64_t presentationCost = 0;
    int64_t measuredFrameTime = 0;
    int32_t lastPresentCount = -1;
    int64_t lastSyncTime = -1;
    int64_t vblankReference = -1;
    int64_t vblankRing[VBlankRing_Size] = {};
    int32_t ringRead = 0;
    int32_t ringWrite = 0;
    int32_t overlongCount = 0;
    uint32_t overriddenCount = 0;
    // What the last present asked for: the sync interval and the present
    // flags (0x4 restart, 0x8 do not wait, 0x200 allow tearing).
    int32_t lastPresentInterval = -1;
    uint32_t lastPresentFlags = 0;
};
GR_FrameTimingRecord& GR_FrameTiming();
// After a new swap chain: no present count, no sync time, no measured time.
void GR_ResetPresentStatistics();

// What pacing reads and does: the clock, sleeping, the main loop's queued
// work, and the display's vertical blank (false: the output has none). Tests
// swap them; null restores the program's own.
struct GR_PacingHooks {
    int64_t (*now)();
    void (*sleep)(int64_t micros);
    int64_t (*runQueuedWork)(int64_t budgetMicros);
    bool (*hasVBlankOutput)();
    bool (*waitForVBlank)();
};
void GR_SetPacingHooks(const GR_PacingHooks* hooks);
