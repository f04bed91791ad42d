// Overlay windows that show nothing of their own yet: each opens, closes and
// collapses like the others.

#include <imgui.h>

#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Views.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"

namespace {

class PlainWindow final : public QVDebugWindowBase {
public:
    PlainWindow(const char* name, uint32_t bit, const char* title) : QVDebugWindowBase(name, bit), title_(title) {}
    void Draw() override
    {
        ImGui::SetNextWindowSize(ImVec2(500.0f, 400.0f), ImGuiCond_FirstUseEver);
        ImGui::Begin(title_, &open);
        SaveCollapsedState();
        ImGui::End();
    }

private:
    const char* title_;
};

} // namespace

QVDebugWindowBase* DebugOverlay_CreateFPSWindow() { return new PlainWindow("FPS", DebugOverlay_FPSBit, "FPS###FPS"); }
QVDebugWindowBase* DebugOverlay_CreateLogWindow() { return new PlainWindow("Log", DebugOverlay_LogBit, "console"); }
QVDebugWindowBase* DebugOverlay_CreateAudioWindow() { return new PlainWindow("Audio", DebugOverlay_AudioBit, "Audio"); }
QVDebugWindowBase* DebugOverlay_CreateMemoryWindow() { return new PlainWindow("Memory", DebugOverlay_MemoryBit, "Memory"); }
QVDebugWindowBase* DebugOverlay_CreateTextureGroupWindow()
{
    return new PlainWindow("Texture Groups", DebugOverlay_TextureGroupBit, "TextureGroup");
}
QVDebugWindowBase* DebugOverlay_CreateTextureWindow() { return new PlainWindow("Texture", DebugOverlay_TextureBit, "Textures"); }
QVDebugWindowBase* DebugOverlay_CreateFlexPanelWindow()
{
    return new PlainWindow("FlexPanel", DebugOverlay_FlexPanelBit, "FlexPanel");
}
QVDebugWindowBase* DebugOverlay_CreateDebugViewWindow()
{
    return new PlainWindow("DebugView", DebugOverlay_DebugViewBit, "DebugView");
}

void DebugView_DrawViewsMenu() {}
