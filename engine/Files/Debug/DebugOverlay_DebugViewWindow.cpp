// The overlay's "DebugView" window (bit 0x100): the owner of the views that
// scripts build with the dbg_* built-ins, each drawn as a window of its own,
// and the "Views" menu with one toggle per view.

#include <imgui.h>

#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Views.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"
#include "engine/Files/Debug/DebugView_Model.h"

namespace {

class QVDebugViewControl final : public QVDebugWindowBase {
public:
    QVDebugViewControl() : QVDebugWindowBase("DebugView", DebugOverlay_DebugViewBit) {}
    // Every view sets its own collapsed state; the overlay's background
    // alpha goes to the first view window drawn, so a hidden view leaves
    // every other window's state alone.
    void PrepareWindow() override {}
    void Draw() override
    {
        bool first = true;
        for (DBGView* v = DebugView_List().first; v != nullptr; v = static_cast<DBGView*>(v->next)) {
            if (v->visible && first) {
                ImGui::SetNextWindowBgAlpha(DebugOverlay_Settings.alpha);
                first = false;
            }
            v->Draw();
        }
    }
};

} // namespace

QVDebugWindowBase* DebugOverlay_CreateDebugViewWindow() { return new QVDebugViewControl(); }

void DebugView_DrawViewsMenu()
{
    for (DBGView* v = DebugView_List().first; v != nullptr; v = static_cast<DBGView*>(v->next)) {
        ImGui::PushID(v->id);
        ImGui::MenuItem(v->name.c_str(), nullptr, &v->visible);
        ImGui::PopID();
    }
}
