#pragma once
// The debug overlay's plain state that other subsystems read and write: which
// windows are open and collapsed, the overlay's look, its gamepad, the frame
// counter, the measured frame rate and the renderer's per-frame counts.
// Main thread only.

#include <cstdint>

// Bit 30 shows the overlay; every other set bit opens the window that owns it.
constexpr uint32_t DebugOverlay_ShownBit = 0x40000000;
constexpr uint32_t DebugOverlay_FPSBit = 0x2;
constexpr uint32_t DebugOverlay_LogBit = 0x4;
constexpr uint32_t DebugOverlay_AudioBit = 0x10;
constexpr uint32_t DebugOverlay_TextureGroupBit = 0x80;
constexpr uint32_t DebugOverlay_DebugViewBit = 0x100;
constexpr uint32_t DebugOverlay_MemoryBit = 0x200;
constexpr uint32_t DebugOverlay_TextureBit = 0x400;
constexpr uint32_t DebugOverlay_FlexPanelBit = 0x1000;

extern uint32_t DebugOverlay_WindowMask;
extern uint32_t DebugOverlay_CollapsedMask;

// What show_debug_overlay sets besides the masks.
struct DebugOverlaySettings {
    float scale = 1.0f;          // 0.5 ... 4
    float alpha = 0.8f;          // background alpha of every overlay window, 0 ... 1
    bool gamepadNavigation = true;
    int32_t gamepadIndex = -1;   // -1: any pad
};
extern DebugOverlaySettings DebugOverlay_Settings;

// Frames per second measured over the last frame ("Total" marker); fps_real.
extern float DebugOverlay_FrameRate;
// DebugOverlay_EndFrame calls so far, shown or not: the engine's frame number.
extern int32_t DebugOverlay_FrameCounter;

// Counted by the renderer, set to 0 at every overlay frame start.
struct DebugOverlayFrameStats {
    uint32_t textureSwaps;
    uint32_t vertexBatches;
    uint32_t vertexReservations;
};
extern DebugOverlayFrameStats DebugOverlay_FrameStats;

// The writers of the built-ins and the command line.
// show_debug_overlay(enable, [minimised], [scale], [alpha], [gamepad], [index]):
// a null pointer stands for an argument not given.
void DebugOverlay_Show(bool enable, const bool* minimised, const double* scale, const double* alpha,
                       const bool* gamepad, const int32_t* gamepadIndex);
// show_debug_log(enable).
void DebugOverlay_ShowLog(bool enable);
// texturegroup_set_mode's debug switch.
void DebugOverlay_ShowTextureGroups(bool enable);
// The audio engine's debug mode: the audio window alone, or nothing.
void DebugOverlay_SetAudioDebug(bool on);
bool DebugOverlay_IsOpen();

// Everything back to its value at start (tests, restart of the runner).
void DebugOverlay_ResetState();
