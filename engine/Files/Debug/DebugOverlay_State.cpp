// The overlay's shared state and the writers that the built-ins, the command
// line and the audio engine call.

#include "engine/Files/Debug/DebugOverlay_State.h"

#include <algorithm>

#include "engine/Files/Debug/DebugOverlay_Window.h"

// Holds the overlay's window masks, settings and counters as plain globals, with functions that
// change them together. A window is open when its bit is set, while a separate bit shows the
// overlay as a whole. The functions differ in how much they clear when switched off, from a single
// bit to the entire mask.
uint32_t DebugOverlay_WindowMask = 0;
uint32_t DebugOverlay_CollapsedMask = 0;
DebugOverlaySettings DebugOverlay_Settings;
float DebugOverlay_FrameRate = 0.0f;
int32_t DebugOverlay_FrameCounter = 0;
DebugOverlayFrameStats DebugOverlay_FrameStats = {0, 0, 0};

namespace {

constexpr uint32_t OverlayWithFPS = DebugOverlay_ShownBit | DebugOverlay_FPSBit;

} // namespace

void DebugOverlay_Show(bool enable, const bool* minimised, const double* scale, const double* alpha,
                       const bool* gamepad, const int32_t* gamepadIndex)
{
    if (enable) {
        DebugOverlay_WindowMask |= OverlayWithFPS;
        // The FPS window starts collapsed on every enabling call; minimised is applied afterwards
        // so that it can override this.
        DebugOverlay_CollapsedMask |= OverlayWithFPS;
    } else {
        // The windows' own bits survive, so the next enabling call brings the same windows back.
        DebugOverlay_WindowMask &= ~DebugOverlay_ShownBit;
    }
    if (minimised != nullptr) {
        if (*minimised) DebugOverlay_CollapsedMask |= DebugOverlay_FPSBit;
        else DebugOverlay_CollapsedMask &= ~DebugOverlay_FPSBit;
    }
    DebugOverlaySettings& s = DebugOverlay_Settings;
    // A NaN scale or alpha would reach the library's layout; the clamp's
    // lower end stands in for it.
    if (scale != nullptr) s.scale = *scale >= 0.5 ? static_cast<float>(std::min(*scale, 4.0)) : 0.5f;
    // NaN fails the comparison and gives 0. A null pointer keeps the current alpha.
    if (alpha != nullptr) s.alpha = *alpha >= 0.0 ? static_cast<float>(std::min(*alpha, 1.0)) : 0.0f;
    // Unlike scale and alpha, gamepad arguments left out return to their defaults.
    s.gamepadNavigation = gamepad != nullptr ? *gamepad : true;
    s.gamepadIndex = gamepadIndex != nullptr ? *gamepadIndex : -1;
}

void DebugOverlay_ShowLog(bool enable)
{
    if (enable) DebugOverlay_WindowMask |= DebugOverlay_ShownBit | DebugOverlay_LogBit;
    else DebugOverlay_WindowMask &= ~(DebugOverlay_ShownBit | DebugOverlay_LogBit);
}

void DebugOverlay_ShowTextureGroups(bool enable)
{
    if (enable) DebugOverlay_WindowMask |= DebugOverlay_ShownBit | DebugOverlay_TextureGroupBit;
    else DebugOverlay_WindowMask &= ~DebugOverlay_TextureGroupBit;
}

void DebugOverlay_SetAudioDebug(bool on)
{
    // Assigns the whole mask, so other open windows close in both cases.
    DebugOverlay_WindowMask = on ? DebugOverlay_ShownBit | DebugOverlay_AudioBit : 0;
    if (!on) DebugOverlay_ForgetAudioCapture();
}

bool DebugOverlay_IsOpen() { return (DebugOverlay_WindowMask & DebugOverlay_ShownBit) != 0; }

void DebugOverlay_ResetState()
{
    DebugOverlay_WindowMask = 0;
    DebugOverlay_CollapsedMask = 0;
    DebugOverlay_Settings = DebugOverlaySettings{};
    DebugOverlay_FrameRate = 0.0f;
    DebugOverlay_FrameCounter = 0;
    DebugOverlay_FrameStats = {0, 0, 0};
    DebugOverlay_ForgetAudioCapture();
}
