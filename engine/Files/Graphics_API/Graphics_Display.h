#pragma once
// The device and its swap chain on the game window: start-up, the swap
// chain's creation and resize (the window's framebuffer on this system; the
// re-creation test and its log lines are kept), failed presents and device
// recovery, the window-and-display reset, shutdown. Main thread only.

#include <cstdint>

// ---- start-up and shutdown ---------------------------------------------------------

// "Init Graphics": the device on the window (an SDL window, or null for the
// offscreen surface of a headless run), the built-in objects, the states'
// defaults, a full clear, the view of the whole display. The screen flags
// are the game header's information flags.
bool GR_D3D_Init(void* window, int32_t width, int32_t height, uint32_t flags);
int32_t GR_D3D_InitDisplay(void* window, int32_t width, int32_t height, uint32_t flags);
// GR_Shutdown, GR_ResetDevice and GR_ApplyPendingWindowSize are stages of
// the frame and the shutdown (engine/Files/Graphics/Graphics_Frame.h).
void GR_D3D_Shutdown();
void GR_D3D_InitFrameTimers();
// The 1 x 1 white texture slot made at start-up; -1 when none.
int32_t GR_WhiteTextureId();

// ---- the swap chain ------------------------------------------------------------------

void CreateSwapChain(void* window, int32_t width, int32_t height, uint32_t flags);
// True (with a log line) when the chain must be made again rather than resized.
bool GR_D3D_CheckSwapChain(uint32_t flags);
// A present's result: recovery for a removed or reset device, a new chain
// for an invalid call, a report for anything else.
void HandleDeviceLost(uint32_t result);
void GR_D3D_RecoverDevice();

// ---- display reset and window ---------------------------------------------------------

bool GR_D3D_Reset();
void GraphicsResetM();
void GR_D3D_ApplyPendingWindowSize();
// Back ends of display_reset.
void GR_D3D_SetVSync(bool on);
void GR_D3D_SetAntialias(uint32_t count);
bool GR_D3D_ShadersSupported();

// The size of the display the window lies on.
int32_t Display_GetActualWidth();
int32_t Display_GetActualHeight();
struct GR_Rect {
    int32_t left, top, right, bottom;
};
// The rectangle of the display nearest the window.
GR_Rect Display_GetMonitorRect();
void Display_GetMonitorSize(int32_t* width, int32_t* height);

// The renderer's debug_event commands ("DebugActivation",
// "WinAllowTearingOn"/"Off", "WinPresentRestartOn"/"Off",
// "WinPresentDoNotWaitOn"/"Off"), compared as text prefixes. True when the
// command was one of them.
bool GR_D3D_HandleDebugEvent(const char* command);
