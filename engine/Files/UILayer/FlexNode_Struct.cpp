// The struct form of a flex node, both ways: enumeration names, the text
// form of lengths ("50%", "12.50%", "auto"), the keys and their order.

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/FlexNode_Names.h"
#include "engine/Files/UILayer/UILayer_Container.h"

using flex::Edge;
using flex::Style;
using flex::Unit;
using flex::Value;

namespace {

// Reads a script struct into a flex node and writes a node back out as a struct. Reading goes
// through ApplyWalk, which looks up each member with FindKey, lets ApplyKey change a working copy
// of the style, stores that copy, then builds the UI owner and finally the children by calling
// itself. Writing goes through FlexNode_ToStruct, which leaves out unset values and chosen
// defaults and also recurses into children. The two directions share the edge name tables and the
// enumeration names. This string keeps the latest unknown-key message, so read it right after a
// failed apply.
std::string g_lastError;

// ---- value forms -----------------------------------------------------------------------

double ParseLeadingNumber(const char* text, const char** rest)
{
    // Made once and kept for the life of the process. The C locale fixes the decimal sign as a
    // point, so "12.5" parses alike whatever locale the process runs in.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    const double d = strtod_l(text, &end, c);
    *rest = end != nullptr ? end : text;
    // With no number at the start strtod_l sets end back to text; the result is then 0 and rest
    // points at the whole text, so "%" alone reads as 0 percent.
    return end == text ? 0.0 : d;
}

// A length from a member value: text is "auto" (where allowed), or a number
// whose rest decides percent ("%") or points; any other value is points.
Value ReadLength(const RValue& v, bool autoAllowed)
{
    // Traced: "50%" parses to 50 with "%" left over and becomes 50 percent, while "50" or "50px"
    // becomes 50 points. The auto test compares four characters only, so text that merely begins
    // with auto also counts. Text without a leading number gives 0 points.
    if (v.Kind() == KIND_STRING) {
        const char* text = RValueString::Text(v.pStr);
        if (text == nullptr) text = "";
        if (autoAllowed && std::strncmp(text, "auto", 4) == 0) return Value::AutoValue();
        const char* rest = text;
        const auto number = static_cast<float>(ParseLeadingNumber(text, &rest));
        return rest[0] == '%' ? Value::Percent(number) : Value::Points(number);
    }
    return Value::Points(static_cast<float>(RValue_ToReal(&v)));
}

// Leaves the member out for undefined and auto values (their number is NaN).
void WriteLength(ZQObjectBase* object, const char* key, const Value& value)
{
    if (value.unit == Unit::Undefined || value.unit == Unit::Auto || std::isnan(value.value)) return;
    // Points go out as plain numbers and percentages as text, which is how ReadLength tells the
    // two apart again.
    if (value.unit == Unit::Point) {
        object->AddReal(key, value.value, 0);
        return;
    }
    char text[64];
    const double v = value.value;
    // 50 is whole and becomes "50%", 12.5 becomes "12.50%", and 33.333 becomes "33.33%", so digits
    // past the second decimal are lost on the way through a struct. Even the largest float, 39
    // digits plus sign, decimals, percent mark and terminator, needs only 45 of the 64 bytes.
    if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(text, sizeof text, "%.0f%%", v);
    else std::snprintf(text, sizeof text, "%.2f%%", v);
    object->AddString(key, text, 0);
}

void WriteNumber(ZQObjectBase* object, const char* key, float value)
{
    // NaN marks a number that was not set, so the member is left out rather than written as NaN.
    if (!std::isnan(value)) object->AddReal(key, value, 0);
}

float ReadNumber(const RValue& v)
{
    return static_cast<float>(RValue_ToReal(&v));
}

const char* TextOf(const RValue& v)
{
    // Passes the single value as a one-element argument list, so it converts to text by the same
    // rule as a built-in's argument.
    return Arg_GetString(&v, 0);
}

// ---- keys --------------------------------------------------------------------------------

enum class Key {
    Name, Data, AlignContent, AlignItems, AlignSelf, AspectRatio, Display, Flex, FlexGrow, FlexShrink, FlexBasis,
    FlexDirection, FlexWrap, Gap, JustifyContent, Direction, Margin, MarginInline, Padding, Position, PositionType,
    Border, MinWidth, MaxWidth, MinHeight, MaxHeight, Width, Height, Nodes, LayerElements, ClipContent,
};

// A row found in the fixed list points at a literal, but a margin, padding, border or position row
// borrows the name passed to FindKey, so it must not outlive that name.
struct KeyRow {
    const char* name;
    Key key;
    int32_t index; // edge or gutter
};

// Indexed by the numeric value of Edge, so the order must follow that enumeration. The empty last
// suffix makes a bare "margin", "padding" or "border" mean all edges.
constexpr const char* kEdgeSuffix[flex::kEdgeCount] = {"Left", "Top", "Right", "Bottom", "Start",
                                                       "End",  "Horizontal", "Vertical", ""};
constexpr const char* kPositionKeys[8] = {"left", "top", "right", "bottom", "start", "end", "horizontal", "vertical"};

// Tries whole names first, then a family prefix plus an edge suffix, then the bare edge names for
// positions. For example "marginLeft" matches the prefix "margin", and the remaining "Left" is
// suffix 0, giving Key::Margin with index 0. On failure *row is left as it was.
bool FindKey(const char* name, KeyRow* row)
{
    static const KeyRow fixed[] = {
        {"name", Key::Name, 0},
        {"data", Key::Data, 0},
        {"alignContent", Key::AlignContent, 0},
        {"alignItems", Key::AlignItems, 0},
        {"alignSelf", Key::AlignSelf, 0},
        {"aspectRatio", Key::AspectRatio, 0},
        {"display", Key::Display, 0},
        {"flex", Key::Flex, 0},
        {"flexGrow", Key::FlexGrow, 0},
        {"flexShrink", Key::FlexShrink, 0},
        {"flexBasis", Key::FlexBasis, 0},
        {"flexDirection", Key::FlexDirection, 0},
        {"flexWrap", Key::FlexWrap, 0},
        {"gapColumn", Key::Gap, int32_t(flex::Gutter::Column)},
        {"gapRow", Key::Gap, int32_t(flex::Gutter::Row)},
        {"rowGap", Key::Gap, int32_t(flex::Gutter::Row)},
        {"gap", Key::Gap, int32_t(flex::Gutter::All)},
        {"justifyContent", Key::JustifyContent, 0},
        {"direction", Key::Direction, 0},
        {"marginInline", Key::MarginInline, 0},
        {"position", Key::PositionType, 0},
        {"positionType", Key::PositionType, 0},
        {"borderWidth", Key::Border, int32_t(Edge::All)},
        {"minWidth", Key::MinWidth, 0},
        {"maxWidth", Key::MaxWidth, 0},
        {"minHeight", Key::MinHeight, 0},
        {"maxHeight", Key::MaxHeight, 0},
        {"width", Key::Width, 0},
        {"height", Key::Height, 0},
        {"nodes", Key::Nodes, 0},
        {"layerElements", Key::LayerElements, 0},
        {"clipContent", Key::ClipContent, 0},
    };
    for (const KeyRow& r : fixed) {
        if (std::strcmp(r.name, name) == 0) {
            *row = r;
            return true;
        }
    }
    struct Family {
        const char* prefix;
        Key key;
    };
    for (const Family& f : {Family{"margin", Key::Margin}, Family{"padding", Key::Padding}, Family{"border", Key::Border}}) {
        const size_t n = std::strlen(f.prefix);
        // A prefix that matches without a known suffix also falls through to the later searches,
        // so "marginFoo" ends as an unknown key.
        if (std::strncmp(name, f.prefix, n) != 0) continue;
        for (int32_t e = 0; e < flex::kEdgeCount; ++e) {
            if (std::strcmp(name + n, kEdgeSuffix[e]) == 0) {
                *row = {name, f.key, e};
                return true;
            }
        }
    }
    for (int32_t e = 0; e < 8; ++e) {
        if (std::strcmp(name, kPositionKeys[e]) == 0) {
            *row = {name, Key::Position, e};
            return true;
        }
    }
    return false;
}

bool ApplyWalk(flex::Node* node, const RValue* value);

// Applies one known key; the three UI keys are only remembered.
void ApplyKey(flex::Node* node, const KeyRow& row, const RValue& v, Style& s, const RValue** nodes,
              const RValue** elements, const RValue** clip, bool* hide)
{
    // Receives the enumeration value from FlexNames_Read. It is used only when the read succeeds,
    // so an unknown enumeration name leaves that style field as it was and does not count as an
    // unknown key.
    int32_t n = 0;
    switch (row.key) {
    // The name and the data go straight to the node, not into the working style, so they take
    // effect before ApplyWalk stores the style.
    case Key::Name: FlexNode_SetName(node, TextOf(v)); break;
    case Key::Data:
        if (v.Kind() != KIND_STRUCT || v.pObj == nullptr) {
            ReportRuntimeError("flexpanel data must be a struct");
            return;
        }
        FlexNode_Context(node)->SetData(v.pObj);
        break;
    case Key::AlignContent:
        if (FlexNames_Read(FlexNames_Align, TextOf(v), &n)) s.alignContent = flex::Align(n);
        break;
    case Key::AlignItems:
        if (FlexNames_Read(FlexNames_Align, TextOf(v), &n)) s.alignItems = flex::Align(n);
        break;
    case Key::AlignSelf:
        if (FlexNames_Read(FlexNames_Align, TextOf(v), &n)) s.alignSelf = flex::Align(n);
        break;
    case Key::AspectRatio: s.aspectRatio = ReadNumber(v); break;
    case Key::Display:
        // Display also sets the hide flag, because a UI owner may only be made after the walk;
        // ApplyWalk acts on the flag once the owner exists.
        if (FlexNames_Read(FlexNames_Display, TextOf(v), &n)) {
            s.display = flex::Display(n);
            *hide = n == int32_t(flex::Display::None);
        }
        break;
    case Key::Flex: s.flex = ReadNumber(v); break;
    case Key::FlexGrow: s.flexGrow = ReadNumber(v); break;
    case Key::FlexShrink: s.flexShrink = ReadNumber(v); break;
    case Key::FlexBasis: s.flexBasis = ReadLength(v, true); break;
    case Key::FlexDirection:
        if (FlexNames_Read(FlexNames_FlexDirection, TextOf(v), &n)) s.flexDirection = flex::FlexDirection(n);
        break;
    case Key::FlexWrap:
        if (FlexNames_Read(FlexNames_Wrap, TextOf(v), &n)) s.flexWrap = flex::Wrap(n);
        break;
    case Key::Gap: s.gap[row.index] = ReadNumber(v); break;
    case Key::JustifyContent:
        if (FlexNames_Read(FlexNames_Justify, TextOf(v), &n)) s.justifyContent = flex::Justify(n);
        break;
    case Key::Direction:
        if (FlexNames_Read(FlexNames_Direction, TextOf(v), &n)) s.direction = flex::Direction(n);
        break;
    case Key::Margin: s.margin[row.index] = ReadLength(v, false); break;
    case Key::MarginInline:
        // Sets the left and right edges, not start and end. It shares these slots with marginLeft
        // and marginRight, so whichever member the walk meets last wins.
        s.margin[int32_t(Edge::Left)] = s.margin[int32_t(Edge::Right)] = ReadLength(v, false);
        break;
    case Key::Padding: s.padding[row.index] = ReadLength(v, false); break;
    case Key::Position: s.position[row.index] = ReadLength(v, false); break;
    case Key::PositionType:
        if (FlexNames_Read(FlexNames_PositionType, TextOf(v), &n)) s.positionType = flex::PositionType(n);
        break;
    case Key::Border: s.border[row.index] = ReadNumber(v); break;
    case Key::MinWidth: s.minWidth = ReadLength(v, false); break;
    case Key::MaxWidth: s.maxWidth = ReadLength(v, false); break;
    case Key::MinHeight: s.minHeight = ReadLength(v, false); break;
    case Key::MaxHeight: s.maxHeight = ReadLength(v, false); break;
    case Key::Width: s.width = ReadLength(v, true); break;
    case Key::Height: s.height = ReadLength(v, true); break;
    // These three cases hand out the address of the member itself, which is good only until the
    // walk's callback goes on; ApplyWalk copies the value at once.
    case Key::Nodes: *nodes = &v; break;
    case Key::LayerElements: *elements = &v; break;
    case Key::ClipContent: *clip = &v; break;
    }
}

// Returns false for an unknown key anywhere in the new subtree, or when layerElements or nodes is
// not an array. A value that is not a struct changes nothing and counts as success. Recursion goes
// as deep as the nodes arrays are nested.
bool ApplyWalk(flex::Node* node, const RValue* value)
{
    if (value == nullptr || value->Kind() != KIND_STRUCT || value->pObj == nullptr) return true;
    ZQObjectBase* object = value->pObj;
    bool allKnown = true;
    // Works on a copy that starts from the node's present style, so members absent from the struct
    // keep their current values.
    Style style = node->GetStyle();
    const RValue* nodes = nullptr;
    const RValue* elements = nullptr;
    const RValue* clip = nullptr;
    bool hide = false;
    // The members the walk remembers are copied: a later key (a name, a
    // data struct) may run code that changes the struct.
    ScopedRValue nodesCopy, elementsCopy, clipCopy;
    Struct_ForEachMember(object, [&](int32_t slot, const RValue& cell) {
        const char* name = Code_Variable_GetName(slot);
        KeyRow row{};
        // An unknown key does not stop the walk: the other members are still applied, and with
        // several unknown keys the message names the last one met. The return leaves only the
        // callback.
        if (name == nullptr || !FindKey(name, &row)) {
            g_lastError = std::string("unknown flexpanel style key ") + (name != nullptr ? name : "");
            DebugConsole.Output("%s\n", g_lastError.c_str());
            allKnown = false;
            return;
        }
        const RValue* n = nullptr;
        const RValue* e = nullptr;
        const RValue* c = nullptr;
        ApplyKey(node, row, cell, style, &n, &e, &c, &hide);
        if (n != nullptr) {
            nodesCopy.v.Free();
            nodesCopy.v.CopyConstruct(*n);
            nodes = &nodesCopy.v;
        }
        if (e != nullptr) {
            elementsCopy.v.Free();
            elementsCopy.v.CopyConstruct(*e);
            elements = &elementsCopy.v;
        }
        if (c != nullptr) {
            clipCopy.v.Free();
            clipCopy.v.CopyConstruct(*c);
            clip = &clipCopy.v;
        }
    });
    // Stored once, after the walk and before the UI owner and the children are made, so those
    // steps meet a node that already has its final style.
    node->SetStyle(style);

    // Decided after the walk because the panel needs both the elements and the clip flag, and the
    // struct's members may come in either order.
    const bool clipContent = clip != nullptr && RValue_ToBool(clip);
    if (elements != nullptr) {
        if (elements->Kind() != KIND_ARRAY) {
            ReportRuntimeError("'layerElements' property in flexpanel data must be an array");
            return false;
        }
        FlexNode_SetUIOwner(node, new qv::uilayer::UILayerFlexPanel(node, elements, clipContent));
    } else if (clip != nullptr && clipContent) {
        // Clipping without any elements still needs an owner to carry the flag; a false
        // clipContent on its own creates nothing.
        qv::uilayer::UILayerFlexPanel::AttachEmpty(node, true);
    }
    // Has to follow the owner's creation above, or a new panel would miss it. This path only
    // hides: a display of "flex" leaves an existing owner's visibility alone.
    if (hide) {
        if (qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(node)) owner->SetVisible(false);
    }
    if (nodes != nullptr) {
        if (nodes->Kind() != KIND_ARRAY) {
            ReportRuntimeError("'nodes' property in flexpanel data must be an array");
            return false;
        }
        // A nodes member replaces the children instead of adding to them, so an empty array leaves
        // the node with none. Without the member the existing children stay.
        node->RemoveAllChildren();
        const RValueArray* array = nodes->pArray;
        const int32_t count = array != nullptr ? array->length : 0;
        for (int32_t i = 0; i < count; ++i) {
            flex::Node* child = FlexNode_Create(nullptr);
            // The child joins the tree before its own struct is applied, and using ChildCount as
            // the index keeps the array's order. An element that is not a struct still yields a
            // child, with the style it was created with.
            node->InsertChild(child, node->ChildCount());
            if (!ApplyWalk(child, &array->elements[i])) allKnown = false;
        }
    }
    return allKnown;
}

// Leaves the member out when the value equals leftOutFor. A value without a name in the table is
// written as empty text, for example 5 in the align table.
void WriteEnum(ZQObjectBase* object, const char* key, FlexNamesTable table, int32_t value, int32_t leftOutFor)
{
    if (value == leftOutFor) return;
    const char* name = FlexNames_Write(table, value);
    object->AddString(key, name != nullptr ? name : "", 0);
}

} // namespace

const char* FlexPanel_LastError()
{
    // The pointer refers to the shared string, so the next unknown key may make it stale. A
    // successful apply does not clear the text.
    return g_lastError.c_str();
}

bool FlexNode_ApplyStruct(flex::Node* node, const RValue* value)
{
    if (node == nullptr) return true;
    return ApplyWalk(node, value);
}

// Overwrites out without releasing it, so it must be empty. It is set to undefined first, which is
// what the caller gets for a null node or a failed allocation.
void FlexNode_ToStruct(flex::Node* node, RValue* out)
{
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr || node == nullptr) return;
    out->InitObject(object);
    ZQObjectBase_InitAsStruct(out);
    const FlexNodeContext* context = FlexNode_Context(node);
    const Style& s = node->GetStyle();
    if (context->name != nullptr) object->AddString("name", context->name, 0);
    if (context->data != nullptr) object->AddObject("data", context->data, 0);
    // Each enumeration has one value that is left out of the struct. Since applying a struct keeps
    // fields it does not mention, the struct describes a freshly made node fully, but put on a
    // styled node it does not reset these fields.
    WriteEnum(object, "alignContent", FlexNames_Align, int32_t(s.alignContent), int32_t(flex::Align::FlexStart));
    WriteEnum(object, "alignItems", FlexNames_Align, int32_t(s.alignItems), int32_t(flex::Align::Stretch));
    WriteEnum(object, "alignSelf", FlexNames_Align, int32_t(s.alignSelf), int32_t(flex::Align::Auto));
    WriteNumber(object, "aspectRatio", s.aspectRatio);
    WriteEnum(object, "display", FlexNames_Display, int32_t(s.display), 0);
    WriteNumber(object, "flex", s.flex);
    // An unset grow or shrink counts as 0 and 0 is left out, so the struct cannot tell unset from
    // an explicit 0.
    const float grow = std::isnan(s.flexGrow) ? 0.0f : s.flexGrow;
    const float shrink = std::isnan(s.flexShrink) ? 0.0f : s.flexShrink;
    if (grow != 0.0f) object->AddReal("flexGrow", grow, 0);
    if (shrink != 0.0f) object->AddReal("flexShrink", shrink, 0);
    WriteLength(object, "flexBasis", s.flexBasis);
    WriteEnum(object, "flexDirection", FlexNames_FlexDirection, int32_t(s.flexDirection), 0);
    WriteEnum(object, "flexWrap", FlexNames_Wrap, int32_t(s.flexWrap), 0);
    WriteNumber(object, "gapColumn", s.gap[int32_t(flex::Gutter::Column)]);
    WriteNumber(object, "gapRow", s.gap[int32_t(flex::Gutter::Row)]);
    WriteNumber(object, "gap", s.gap[int32_t(flex::Gutter::All)]);
    WriteEnum(object, "justifyContent", FlexNames_Justify, int32_t(s.justifyContent), 0);
    WriteEnum(object, "direction", FlexNames_Direction, int32_t(s.direction), 0);
    // Edges in the order left, right, bottom, top, start, end, horizontal,
    // vertical, all.
    static constexpr Edge kOrder[flex::kEdgeCount] = {Edge::Left,  Edge::Right,      Edge::Bottom,
                                                      Edge::Top,   Edge::Start,      Edge::End,
                                                      Edge::Horizontal, Edge::Vertical, Edge::All};
    std::string key;
    for (Edge e : kOrder) {
        key = std::string("margin") + kEdgeSuffix[int32_t(e)];
        WriteLength(object, key.c_str(), s.margin[int32_t(e)]);
    }
    for (Edge e : kOrder) {
        key = std::string("padding") + kEdgeSuffix[int32_t(e)];
        WriteLength(object, key.c_str(), s.padding[int32_t(e)]);
    }
    for (Edge e : kOrder) {
        // kPositionKeys has eight entries and none for all edges, so Edge::All takes its own name
        // here instead of indexing past the array.
        const char* name = e == Edge::All ? "position" : kPositionKeys[int32_t(e)];
        WriteLength(object, name, s.position[int32_t(e)]);
    }
    for (Edge e : kOrder) {
        key = std::string("border") + kEdgeSuffix[int32_t(e)];
        WriteNumber(object, key.c_str(), s.border[int32_t(e)]);
    }
    WriteEnum(object, "positionType", FlexNames_PositionType, int32_t(s.positionType), 1);
    WriteLength(object, "minWidth", s.minWidth);
    WriteLength(object, "maxWidth", s.maxWidth);
    WriteLength(object, "minHeight", s.minHeight);
    WriteLength(object, "maxHeight", s.maxHeight);
    WriteLength(object, "width", s.width);
    WriteLength(object, "height", s.height);
    if (node->ChildCount() > 0) {
        ScopedRValue children;
        if (RValueArray* array = ArrayValue_New(&children.v, static_cast<int64_t>(node->ChildCount()))) {
            // Fills each slot by recursion, so the whole subtree is written and the array keeps
            // the child order.
            for (size_t i = 0; i < node->ChildCount(); ++i)
                FlexNode_ToStruct(node->Child(i), &array->elements[i]);
        }
        object->AddValue("nodes", &children.v, 0);
    }
    // Elements and the clip flag are written together, so reading the struct back takes the branch
    // in ApplyWalk that builds a panel from both.
    if (const qv::uilayer::UILayerContainer* owner = context->uiOwner) {
        ScopedRValue elements;
        owner->ElementsToArray(&elements.v);
        object->AddValue("layerElements", &elements.v, 0);
        object->AddBool("clipContent", owner->GetClipContent() ? 1 : 0, 0);
    }
}

void FlexNode_DebugStruct(int32_t handle, RValue* out)
{
    flex::Node* node = FlexNode_FromHandle(handle);
    if (node == nullptr) {
        out->flags = 0;
        // Unset rather than undefined, so a dead handle stays distinct from a struct that could
        // not be made.
        out->SetUnset();
        return;
    }
    FlexNode_ToStruct(node, out);
}
