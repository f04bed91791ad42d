// The overlay's "DebugView" window (bit 0x100): the owner of the views that
// scripts build with the dbg_* built-ins, each drawn as a window of its own.
//
// LEAST FORM: the views' model is not built yet, so there is no view to draw
// and the "Views" menu lists none.

#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Views.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"

namespace {

class QVDebugViewControl final : public QVDebugWindowBase {
public:
    QVDebugViewControl() : QVDebugWindowBase("DebugView", DebugOverlay_DebugViewBit) {}
    // Every view in list order; none yet.
    void Draw() override {}
};

} // namespace

QVDebugWindowBase* DebugOverlay_CreateDebugViewWindow() { return new QVDebugViewControl(); }

void DebugView_DrawViewsMenu() {}
