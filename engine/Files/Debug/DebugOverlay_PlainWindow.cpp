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

QVDebugWindowBase* DebugOverlay_CreateDebugViewWindow()
{
    return new PlainWindow("DebugView", DebugOverlay_DebugViewBit, "DebugView");
}

void DebugView_DrawViewsMenu() {}
