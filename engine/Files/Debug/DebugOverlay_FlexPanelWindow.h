#pragma once
// The overlay's "FlexPanel" window (bit 0x1000): a flexible-box layout typed
// as JSON beside the boxes it computes. A text that does not parse, or that
// names an unknown key, shows its error and keeps the last good layout.
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"

namespace flex {
class Node;
}

constexpr size_t FlexPanelView_SourceBytes = 16384;

class QVFlexPanelView final : public QVDebugWindowBase {
public:
    QVFlexPanelView();
    void Draw() override;
    // Parses the source text into the panel (made on first use).
    void Parse();

    // The panel node, through its handle: the node table may be emptied
    // under the window (a restart), and a handle is never reused.
    flex::Node* Panel() const;

    char source[FlexPanelView_SourceBytes];
    int32_t panelHandle = -1;
    std::string error; // empty: "ok"
    bool parsePending = true;

private:
    void DrawLayout();
};
