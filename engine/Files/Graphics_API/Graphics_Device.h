#pragma once
// The renderer's graphics device: the host graphics system the program
// installs, the device made on it, the device record of the renderer, and
// the report of failed device calls.
//
// Without an installed system (tools, tests that draw nothing) no device is
// ever made and every renderer operation finds none and does nothing.
// Main thread only.

#include <cstdint>
#include <string>

class HostGfxDevice;
class HostGfxSystem;

// ---- the host system and the device -------------------------------------------------

// The program (or a test) hands its graphics system over before start-up
// (not owned; null takes it away).
void GR_SetHostSystem(HostGfxSystem* system);
HostGfxSystem* GR_GetHostSystem();

// The device; null before start-up, while it is rebuilt and after shutdown.
extern HostGfxDevice* GR_D3D_Device;
// Raised whenever a device is made, so textures know their device objects
// belong to an older one.
uint32_t GR_D3D_DeviceGeneration();
// The device's renderer as the host names it ("" without a device).
std::string GR_D3D_RendererName();
// Whether a renderer name is one of Mesa's software rasterisers.
bool GR_D3D_IsSoftwareRenderer(const std::string& renderer);

// ---- the device record -------------------------------------------------------------

// Screen flags of the game header that the device reads.
constexpr uint32_t ScreenFlag_Fullscreen = 0x1;
constexpr uint32_t ScreenFlag_VSync = 0x2;
constexpr uint32_t ScreenFlag_Interpolate = 0x8;
constexpr uint32_t ScreenFlag_KeepAspect = 0x10;
constexpr uint32_t ScreenFlag_Borderless = 0x4000;
constexpr uint32_t ScreenFlag_LegacyDiscard = 0x40000;

struct GR_DeviceRecord {
    uint32_t featureLevel = 0;
    // The swap chain: the window's framebuffer, as last made or resized.
    bool swapChain = false;
    void* swapChainWindow = nullptr;
    int32_t swapChainWidth = 0;
    int32_t swapChainHeight = 0;
    uint32_t screenFlags = 0;
    bool legacyChain = false;
    bool createdVsync = false;
    uint32_t createdFlags = 0;
    bool forceRecreate = false;
    int32_t outputMonitor = -1; // display the chain presents on, -1 none
    bool tearingSupported = false;
    int32_t actualDisplayWidth = 0;
    int32_t actualDisplayHeight = 0;
    uint32_t multisampleSupport = 0; // bits 2, 4, 8, 16
    uint32_t wantedMultisample = 0;
    bool vsync = true;
    bool allowTearing = true;
    bool presentRestart = true;
    bool presentDoNotWait = true;
    bool vblankFallback = false;
    float refreshRate = 60.0f;
    float composeRate = 60.0f;
    bool deviceReady = false;
    bool deviceLost = false;
    bool windowShown = false;
    uint32_t presentCount = 0;
    bool recentre = false;
    int32_t rememberedMonitor = -1;
    bool rememberedMonitorSet = false;
    // Detailed display log ("DebugActivation").
    bool detailedLog = false;
    bool textureInterpolation = false;
    bool keepAspect = false;
    // The back-buffer size (640 x 480 until start-up sets it) and the size
    // drawn at (the canvas).
    int32_t displayWidth = 640;
    int32_t displayHeight = 480;
    int32_t renderWidth = 0;
    int32_t renderHeight = 0;
    // The client size kept while the window is windowed.
    int32_t windowedClientWidth = 0;
    int32_t windowedClientHeight = 0;
};
GR_DeviceRecord& GR_Device();

// Writes a line of the detailed display log, only after "DebugActivation".
void GR_D3D_DetailLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- failed calls ----------------------------------------------------------------------

// Reports a failed device call: nothing for success or once the device is
// lost; else "Win32 function failed: HRESULT: 0x%x - <text>\n\nCall: %s at
// line %d in file %s" in a message box. A removed device sets the device-lost
// flag and goes only to the debug log. The text is the device's own (the GL
// error's name); without one, the result code's.
void GR_D3D_CheckResult(uint32_t result, const char* call, const char* path, int line, const char* text = nullptr);
// Takes the device's first failure since the last check and reports it.
void GR_D3D_CheckDeviceError(const char* call, const char* path, int line);

// ---- creation ---------------------------------------------------------------------------

// Makes the device on the window (an SDL window, or null for the offscreen
// surface of a headless run); logs and reports a failure.
void GR_D3D_CreateDevice();
// Releases the device (its objects must already be released).
void GR_D3D_ReleaseDevice();
