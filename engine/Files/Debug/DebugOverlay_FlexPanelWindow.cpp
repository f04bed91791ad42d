// The overlay's "FlexPanel" window.

#include "engine/Files/Debug/DebugOverlay_FlexPanelWindow.h"

#include <imgui.h>

#include <json-c/json.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Flex/Flex_Node.h"
#include "engine/Files/Support/Json_SurrogatePairs.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/UILayer/FlexNode.h"

namespace {

// Turns JSON text typed in the window into flex boxes and paints them scaled to fit beside the
// text. Draw runs Parse on the first uncollapsed frame and again after each edit; Parse applies
// the text to a flex node that is kept by handle, and DrawLayout then computes and paints that
// node every frame. Parse therefore has to run before DrawLayout has anything to show. The text,
// the handle, the last error and the pending flag live in the view between frames.
constexpr float AvailableWidth = 1920.0f;
constexpr float AvailableHeight = 1080.0f;
// Packed the library's default way, alpha in the top byte and red in the lowest, so 0xFF000080 is
// a dark red. DrawBoxes wraps its counter with a literal 14, which must stay equal to the number
// of entries.
constexpr uint32_t BoxColours[14] = {0xFF808080, 0xFF000080, 0xFF008000, 0xFF800000, 0xFF008080,
                                     0xFF808000, 0xFF800080, 0xFFC0C0C0, 0xFF0000C0, 0xFF00C000,
                                     0xFFC00000, 0xFF00C0C0, 0xFFC0C000, 0xFFC000C0};

const char* const StartLayout =
    "{\r\n"
    "  \"width\" : 250,\r\n"
    "  \"height\" : 475,\r\n"
    "  \"padding\" : 10,\r\n"
    "  \"nodes\" : [\r\n"
    "    {\r\n"
    "      \"flex\":1,\r\n"
    "      \"rowGap\" : 10,\r\n"
    "      \"nodes\" : [\r\n"
    "        { \"height\": 60 },\r\n"
    "        { \"flex\": 1, \"marginInline\" : 10 },\r\n"
    "        { \"flex\": 2, \"marginInline\" : 10 },\r\n"
    "        {\r\n"
    "          \"position\": \"absolute\",\r\n"
    "          \"width\": \"100%\",\r\n"
    "          \"bottom\": 0,\r\n"
    "          \"height\": 64,\r\n"
    "          \"flexDirection\": \"row\",\r\n"
    "          \"alignItems\": \"center\",\r\n"
    "          \"justifyContent\": \"space-around\",\r\n"
    "          \"nodes\" : [\r\n"
    "            { \"width\": 40, \"height\" : 40 },\r\n"
    "            { \"width\": 40, \"height\" : 40 },\r\n"
    "            { \"width\": 40, \"height\" : 40 },\r\n"
    "            { \"width\": 40, \"height\" : 40 }\r\n"
    "          ]\r\n"
    "        }\r\n"
    "      ]\r\n"
    "    }\r\n"
    "  ]\r\n"
    "}\r\n";

// The farthest right and bottom edge of the nodes below the root, each
// measured from its own parent.
void Extent(const flex::Node* node, float* right, float* bottom)
{
    // The results only grow, so the caller sets both to a start value first; a panel without
    // children leaves them at that value.
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        const flex::Node* child = node->Child(i);
        const flex::Layout& l = child->GetLayout();
        *right = std::max(*right, l.left + l.width);
        *bottom = std::max(*bottom, l.top + l.height);
        Extent(child, right, bottom);
    }
}

// The parent argument is the parent's top left corner on screen, because layout offsets are
// relative to the parent. With scale 0.5, parent x 100, left 10 and width 230, the box runs from x
// 105 to 220.
void DrawBoxes(ImDrawList* draw, const flex::Node* node, ImVec2 parent, float scale, int32_t* counter)
{
    const flex::Layout& l = node->GetLayout();
    const ImVec2 min(parent.x + l.left * scale, parent.y + l.top * scale);
    const ImVec2 max(min.x + l.width * scale, min.y + l.height * scale);
    draw->AddRectFilled(min, max, BoxColours[*counter % 14]);
    draw->AddRect(min, max, IM_COL32(0, 0, 0, 255), 0.0f, 0, 1.0f);
    ++*counter;
    // Children come after their parent's own box, so they are painted over it. The counter is
    // shared through the pointer, which gives each box the next colour in that order.
    for (size_t i = 0; i < node->ChildCount(); ++i) DrawBoxes(draw, node->Child(i), min, scale, counter);
}

} // namespace

QVFlexPanelView::QVFlexPanelView() : QVDebugWindowBase("FlexPanel", DebugOverlay_FlexPanelBit)
{
    std::strncpy(source, StartLayout, sizeof source - 1);
    // strncpy writes no terminator when the text fills the space it is given, so the last byte is
    // set by hand.
    source[sizeof source - 1] = '\0';
}

flex::Node* QVFlexPanelView::Panel() const { return panelHandle >= 0 ? FlexNode_FromHandle(panelHandle) : nullptr; }

void QVFlexPanelView::Parse()
{
    flex::Node* panel = Panel();
    if (panel == nullptr) {
        // The node is made before the text is parsed, so a first text that fails still leaves an
        // empty panel to lay out.
        panel = FlexNode_Create(nullptr);
        panelHandle = FlexNode_GetHandle(panel);
    }
    json_tokener_error failure = json_tokener_success;
    std::string expanded;
    // The text may point into the expanded string, which therefore has to live until the parse is
    // over.
    const char* text = Json_ExpandSurrogatePairs(source, &expanded) ? expanded.c_str() : source;
    json_object* json = json_tokener_parse_verbose(text, &failure);
    // The error code decides, not the pointer: the text "null" parses successfully and yields a
    // null object, which is also why the release below tests for null.
    if (failure != json_tokener_success) {
        error = json_tokener_error_desc(failure);
    } else {
        // A text that names an unknown key leaves its error; the known keys
        // of it still apply, as the flex panels' own built-ins do.
        ScopedRValue value;
        Json_ToRValue(nullptr, json, &value.v);
        error = FlexNode_ApplyStruct(panel, &value.v) ? std::string() : std::string(FlexPanel_LastError());
    }
    if (json != nullptr) json_object_put(json);
    // Cleared on failure as well, so a bad text is not parsed again each frame but only after the
    // next edit.
    parsePending = false;
}

void QVFlexPanelView::DrawLayout()
{
    flex::Node* panel = Panel();
    if (panel == nullptr) return;
    // The layout is given a fixed area, not the window's size, so resizing the window changes only
    // the drawing scale.
    panel->CalculateLayout(AvailableWidth, AvailableHeight, flex::Direction::LTR);
    float right = 0.0f;
    float bottom = 0.0f;
    Extent(panel, &right, &bottom);
    const ImVec2 available = ImGui::GetContentRegionAvail();
    // Boxes are shrunk to fit but never enlarged: a right edge of 500 in a space 250 wide gives
    // 0.5, one of 200 keeps 1.
    float scale = right > available.x && right > 0.0f ? available.x / right : 1.0f;
    if (bottom > 0.0f && available.y < bottom) scale = scale * available.y / bottom;
    int32_t counter = 0;
    DrawBoxes(ImGui::GetWindowDrawList(), panel, ImGui::GetCursorScreenPos(), scale, &counter);
}

void QVFlexPanelView::Draw()
{
    ImGui::SetNextWindowSize(ImVec2(500.0f, 400.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("FlexPanel", &open);
    if (!ImGui::IsWindowCollapsed()) {
        ImGui::Columns(2, nullptr, true);
        ImGui::BeginGroup();
        bool edited = false;
        // While a parse is pending the text box is left out for that frame; it appears on the next
        // one.
        if (!parsePending) {
            // A width of -1 reaches to the right edge, and one text line of height is kept free
            // for the status below.
            const ImVec2 size(-1.0f, ImGui::GetContentRegionAvail().y - ImGui::GetTextLineHeightWithSpacing());
            edited = ImGui::InputTextMultiline("##flexpanelsource", source, sizeof source, size,
                                               ImGuiInputTextFlags_AllowTabInput);
        }
        if (parsePending || edited) Parse();
        ImGui::Text("%s", error.empty() ? "ok" : error.c_str());
        ImGui::EndGroup();
        ImGui::NextColumn();
        DrawLayout();
        ImGui::Columns(1);
    }
    // Runs for a collapsed window too, and before End, while this is still the library's current
    // window.
    SaveCollapsedState();
    ImGui::End();
}

QVDebugWindowBase* DebugOverlay_CreateFlexPanelWindow() { return new QVFlexPanelView(); }
