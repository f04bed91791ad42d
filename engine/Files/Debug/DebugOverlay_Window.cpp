// The window base's mask handling.

#include "engine/Files/Debug/DebugOverlay_Window.h"

#include <imgui.h>

#include "engine/Files/Debug/DebugOverlay_State.h"

// Carries each window's open and collapsed flags between its object and the shared masks, where
// the window has its own bit. The shown bit is stripped on reading, so it never counts as a
// window's flag.
void QVDebugWindowBase::ReadOpenState()
{
    if (bit == 0) return;
    open = (bit & DebugOverlay_WindowMask & ~DebugOverlay_ShownBit) != 0;
}

void QVDebugWindowBase::PrepareWindow()
{
    ImGui::SetNextWindowCollapsed((bit & DebugOverlay_CollapsedMask & ~DebugOverlay_ShownBit) != 0,
                                  ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(DebugOverlay_Settings.alpha);
}

void QVDebugWindowBase::SaveCollapsedState()
{
    // Asks about the current window, so it must run between Begin and End.
    if (ImGui::IsWindowCollapsed()) DebugOverlay_CollapsedMask |= bit;
    else DebugOverlay_CollapsedMask &= ~bit;
}

void QVDebugWindowBase::WriteOpenState()
{
    if (bit == 0) return;
    if (open) DebugOverlay_WindowMask |= bit;
    else DebugOverlay_WindowMask &= ~bit;
}
