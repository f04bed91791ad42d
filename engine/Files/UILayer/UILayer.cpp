// UI layers: the list built from the UILR chunk, their room layers, and
// their layout against the GUI area or a view.

#include "engine/Files/UILayer/UILayer.h"

#include <cstring>
#include <vector>

#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/UILayer_Draw.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/UILayer_Element.h"
#include "engine/Files/UILayer/UILayer_Reader.h"
#include "engine/Files/Window/Window_Mouse.h"

namespace {

// The one list that the free functions below share. It owns the layers, so a raw UILayer pointer
// returned by a finder is valid only until UILayer_DestroyAll clears the list.
struct UILayerState {
    std::vector<std::unique_ptr<qv::uilayer::UILayer>> layers;
    bool roomLayersCreated = false;
};

UILayerState& State()
{
    static UILayerState state;
    return state;
}

void Rect(const int32_t in[4], float out[4])
{
    for (int i = 0; i < 4; ++i) out[i] = static_cast<float>(in[i]);
}

} // namespace

namespace qv::uilayer {

// ---- style of a container's own node ------------------------------------------------------

void ApplyUnitPadding(flex::Node* node, flex::Edge edge, const FlexValueUnit& v)
{
    // Unit 1 is points and unit 2 percent. With any other unit the edge keeps the padding the node
    // already has, rather than being reset to zero.
    if (v.unit != 1 && v.unit != 2) return;
    const flex::Value value = v.unit == 1 ? flex::Value::Points(v.value) : flex::Value::Percent(v.value);
    node->EditStyle([&](flex::Style& s) { s.padding[int32_t(edge)] = value; });
}

// The stored integers are cast straight to the flex enums, so their numbering must stay in step
// with those enums.
void ContainerFlexProperties::Apply(flex::Node* node) const
{
    node->EditStyle([&](flex::Style& s) {
        s.alignItems = static_cast<flex::Align>(alignItems);
        s.flexDirection = static_cast<flex::FlexDirection>(flexDirection);
        s.flexWrap = static_cast<flex::Wrap>(flexWrap);
        s.alignContent = static_cast<flex::Align>(alignContent);
        s.gap[int32_t(flex::Gutter::Row)] = rowGap;
        s.gap[int32_t(flex::Gutter::Column)] = columnGap;
    });
    ApplyUnitPadding(node, flex::Edge::Left, paddingLeft);
    ApplyUnitPadding(node, flex::Edge::Right, paddingRight);
    ApplyUnitPadding(node, flex::Edge::Top, paddingTop);
    ApplyUnitPadding(node, flex::Edge::Bottom, paddingBottom);
    node->EditStyle([&](flex::Style& s) {
        s.justifyContent = static_cast<flex::Justify>(justifyContent);
        s.direction = static_cast<flex::Direction>(direction);
    });
}

// ---- a UI layer ---------------------------------------------------------------------------

UILayer::UILayer() : UILayerContainer(FlexNode_Create(nullptr))
{
    // Ties the root node to this layer, so that a walk up from a nested node can end at its
    // UILayer.
    FlexNode_Context(m_node)->uiOwner = this;
}

UILayer::~UILayer()
{
    // Its nodes stay in the table; the root must no longer lead here.
    FlexNode_ClearUIOwner(m_node);
}

void UILayer::LastRect(float rect[4]) const
{
    // The size comes from the member, because rect is a pointer here and its own sizeof would be
    // that of a pointer.
    std::memcpy(rect, m_lastRect, sizeof m_lastRect);
}

void UILayer::CreateRoomLayer(int32_t depth)
{
    // Layout compares this kind with the one it is passed, so the choice made here decides which
    // layout calls the layer answers to.
    const uint32_t kind = m_type == 1 ? LayerKind_UIGui : m_type == 2 ? LayerKind_UIView : LayerKind_Room;
    m_roomLayer = Layer_Create(CurrentRoom, depth, m_name.c_str(), kind);
    // Without a room layer no elements are made, but Layout still runs, since its skip test
    // applies only when a room layer exists.
    if (m_roomLayer == nullptr) return;
    m_roomLayer->m_Visible = m_visible;
    CreateElements(m_roomLayer, false);
}

void UILayer::DestroyRoomLayer()
{
    if (m_roomLayer != nullptr) Layer_Destroy(CurrentRoom, m_roomLayer->m_ID);
    // Cleared so that a second call does nothing and neither Layout nor UILayer_FindByRoomLayer
    // meets a destroyed layer.
    m_roomLayer = nullptr;
}

void UILayer::Layout(const float rect[4], int32_t kind)
{
    // A hidden layer is laid out once, so that it has positions, and then left alone until it is
    // visible. The kind test lets UILayer_LayoutAll offer one rect to the whole list while layers
    // of another kind ignore it.
    if (m_roomLayer != nullptr &&
        ((!m_roomLayer->m_Visible && m_laidOut) || m_roomLayer->m_Kind != static_cast<uint32_t>(kind)))
        return;
    // Stores the rect before any offset is added. With rect 0,0,100,50 and a GUI offset of 10 in
    // x, elements are placed against 10 to 110 but 0 to 100 is kept, so a relayout from LastRect
    // does not add the offset twice.
    std::memcpy(m_lastRect, rect, sizeof m_lastRect);
    m_lastKind = kind;
    PrepareMeasure();
    // The solver sees only a size: a rect of 20,10,340,190 gives 320 by 180. The position comes in
    // afterwards through offset.
    m_node->CalculateLayout(rect[2] - rect[0], rect[3] - rect[1], static_cast<flex::Direction>(direction));
    float offset[4] = {rect[0], rect[1], rect[2], rect[3]};
    const float gx = Window_GetGUIOffsetX(), gy = Window_GetGUIOffsetY();
    if (gx != WindowGUI_OffsetUnset) {
        offset[0] += gx;
        offset[2] += gx;
    }
    if (gy != WindowGUI_OffsetUnset) {
        offset[1] += gy;
        offset[3] += gy;
    }
    // Both edges move by the same amount, so the layer's own offset shifts it without changing its
    // size.
    offset[0] += m_offsetX;
    offset[2] += m_offsetX;
    offset[1] += m_offsetY;
    offset[3] += m_offsetY;
    ApplyLayout(offset, offset, false);
    m_laidOut = true;
}

} // namespace qv::uilayer

using qv::uilayer::UILayer;

// ---- the list ---------------------------------------------------------------------------

bool UILayer_LoadChunk(const FormChunk& chunk, std::string* error)
{
    // Built apart from the shared list, so a failed read leaves the existing layers as they were.
    std::vector<std::unique_ptr<UILayer>> built;
    if (!UILayerReader_Build(chunk, true, &built, error)) return false;
    for (auto& layer : built) State().layers.push_back(std::move(layer));
    return true;
}

void UILayer_Rebuild()
{
    std::vector<std::unique_ptr<UILayer>> built;
    std::string error;
    if (!UILayerReader_Rebuild(&built, &error)) return;
    // Appends without clearing. UILayer_CreateRoomLayers passes over the new layers unless
    // UILayer_DestroyAll has reset its flag beforehand.
    for (auto& layer : built) State().layers.push_back(std::move(layer));
}

void UILayer_CreateRoomLayers()
{
    UILayerState& s = State();
    if (s.roomLayersCreated) return;
    int32_t gui[4];
    GUI_GetVisibleRect(gui, nullptr, nullptr);
    float guiRect[4], roomRect[4];
    Rect(gui, guiRect);
    UILayer_GetRoomRect(roomRect);
    // Depth follows list order: three layers get 1, 2 and 3.
    int32_t depth = 1;
    for (auto& layer : s.layers) {
        layer->CreateRoomLayer(depth++);
        if (layer->Type() == 1) layer->Layout(guiRect, LayerKind_UIGui);
        else if (layer->Type() == 2) layer->Layout(roomRect, LayerKind_UIView);
    }
    s.roomLayersCreated = true;
}

void UILayer_DestroyAll()
{
    UILayerState& s = State();
    // Must come before the clear, since the layers hold the only pointers used here to find their
    // room layers.
    for (auto& layer : s.layers) layer->DestroyRoomLayer();
    s.layers.clear();
    UILayerReader_ResetOrder();
    s.roomLayersCreated = false;
}

void UILayer_LayoutAll(const float rect[4], uint32_t kind)
{
    for (auto& layer : State().layers) layer->Layout(rect, static_cast<int32_t>(kind));
}

void UILayer_Relayout(UILayer* layer)
{
    if (layer == nullptr) return;
    float rect[4];
    // Repeats the last accepted layout with the same rect and kind, picking up whatever changed in
    // the nodes or offsets since.
    layer->LastRect(rect);
    layer->Layout(rect, layer->LastKind());
}

bool UILayer_RelayoutElementOwner(CLayerElement* element)
{
    if (element == nullptr || element->m_pUIOwner == nullptr) return false;
    const CLayer* layer = element->m_pLayer;
    if (layer == nullptr || layer->m_Kind == LayerKind_Room) return false;
    // The lookup may give null, which UILayer_Relayout accepts. The true returned below says that
    // the element belongs to a UI layer, not that a layout took place.
    UILayer_Relayout(UILayer_FindByRoomLayer(layer));
    return true;
}

void UILayer_ShiftElementOwner(CLayerElement* element, float dx, float dy)
{
    if (element == nullptr || element->m_pUIOwner == nullptr) return;
    // The owner is the UI element that made this layer element.
    switch (element->Kind()) {
    case LayerElement_Sprite: static_cast<qv::uilayer::UILayerSpriteGraphic*>(element->m_pUIOwner)->ShiftOffsets(dx, dy); break;
    case LayerElement_Text: static_cast<qv::uilayer::UILayerTextItem*>(element->m_pUIOwner)->ShiftOffsets(dx, dy); break;
    default: break;
    }
}

// Gives a size with its origin at 0,0. The first visible view decides it, by its camera, else its
// surface, else its port. With views off or none visible the room size is used, and with no room
// the rect is empty.
void UILayer_GetRoomRect(float rect[4])
{
    rect[0] = rect[1] = 0;
    const CRoom* room = CurrentRoom;
    float w = 0, h = 0;
    bool found = false;
    if (room != nullptr && room->m_EnableViews) {
        for (const RoomView* view : room->m_Views) {
            if (view == nullptr || !view->visible) continue;
            if (const CViewCamera* camera = CCameraSet::FindCamera(view->cameraID)) {
                w = camera->m_ViewWidth;
                h = camera->m_ViewHeight;
            } else if (GR_Surface_Exists(view->surfaceId)) {
                w = static_cast<float>(GR_Surface_GetWidth(view->surfaceId));
                h = static_cast<float>(GR_Surface_GetHeight(view->surfaceId));
            } else {
                w = static_cast<float>(view->wport);
                h = static_cast<float>(view->hport);
            }
            found = true;
            break;
        }
    }
    if (!found && room != nullptr) {
        w = static_cast<float>(room->m_Width);
        h = static_cast<float>(room->m_Height);
    }
    rect[2] = w;
    rect[3] = h;
}

UILayer* UILayer_FindByRoomLayer(const CLayer* layer)
{
    // Needed because a layer that has no room layer holds null and would otherwise match.
    if (layer == nullptr) return nullptr;
    for (auto& l : State().layers)
        if (l->GetRoomLayer() == layer) return l.get();
    return nullptr;
}

UILayer* UILayer_FindByName(const char* name)
{
    if (name == nullptr) return nullptr;
    // Where names repeat, the earliest layer in the list wins.
    for (auto& l : State().layers)
        if (l->Name() == name) return l.get();
    return nullptr;
}

size_t UILayer_Count()
{
    return State().layers.size();
}

UILayer* UILayer_At(size_t index)
{
    return index < State().layers.size() ? State().layers[index].get() : nullptr;
}

UILayer* UILayer_OwningNode(flex::Node* node)
{
    UILayer* found = nullptr;
    for (flex::Node* up = node; up != nullptr; up = up->Parent()) {
        qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(up);
        // The walk goes on to the root, so the outermost layer wins. IsLayer must be checked
        // first, as a node's owner may be a container that is not a UILayer.
        if (owner != nullptr && owner->IsLayer()) found = static_cast<UILayer*>(owner);
    }
    return found;
}

bool UILayer_LayoutForQuery(flex::Node* node)
{
    UILayer* layer = nullptr;
    // Stops at the nearest layer, unlike UILayer_OwningNode.
    for (flex::Node* up = node; up != nullptr && layer == nullptr; up = up->Parent()) {
        qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(up);
        if (owner != nullptr && owner->IsLayer()) layer = static_cast<UILayer*>(owner);
    }
    if (layer == nullptr) return false;
    float rect[4] = {0, 0, 0, 0};
    int32_t kind = layer->Type();
    if (layer->Type() == 1) {
        kind = LayerKind_UIGui;
        // A layer of type 1 is measured against the active camera's view, or the application
        // surface when there is no camera; other types use the display size.
        if (const CViewCamera* camera = CCameraSet::GetActiveCamera()) {
            rect[2] = camera->m_ViewWidth;
            rect[3] = camera->m_ViewHeight;
        } else {
            const int32_t surface = GR_Surface_GetApplicationSurface();
            rect[2] = static_cast<float>(GR_Surface_GetWidth(surface));
            rect[3] = static_cast<float>(GR_Surface_GetHeight(surface));
        }
    } else {
        rect[2] = static_cast<float>(GR_Device().displayWidth);
        rect[3] = static_cast<float>(GR_Device().displayHeight);
    }
    // Unless Layout skips it, this rect also becomes the one a later UILayer_Relayout repeats.
    layer->Layout(rect, kind);
    return true;
}

void UILayer_AfterInsert(flex::Node* parent, flex::Node* child)
{
    // A parent outside any UI layer ends the work here, leaving the child without panels or
    // elements.
    UILayer* layer = UILayer_OwningNode(parent);
    if (layer == nullptr) return;
    FlexNode_EnsurePanels(child);
    if (qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(parent)) owner->PrepareMeasure();
    // The child's elements are made before the layout below, so that the same pass can place them.
    if (qv::uilayer::UILayerContainer* owner = FlexNode_GetUIOwner(child))
        owner->CreateElements(layer->GetRoomLayer(), true);
    if (layer->Type() == 1) {
        int32_t gui[4];
        GUI_GetVisibleRect(gui, nullptr, nullptr);
        float rect[4];
        Rect(gui, rect);
        layer->Layout(rect, LayerKind_UIGui);
    } else if (layer->Type() == 2) {
        float rect[4];
        UILayer_GetRoomRect(rect);
        layer->Layout(rect, LayerKind_UIView);
    }
}
