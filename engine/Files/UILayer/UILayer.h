#pragma once
// UI layers: trees of flex panels from the game data's UILR chunk, each owning
// one room layer on which its elements are ordinary layer elements. The tree
// is laid out against a rectangle (the GUI area, or the size of the view being
// drawn) and each element is moved, scaled and clipped into its panel's box.
// Rectangles are four floats: left, top, right, bottom. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Files/Run/Form.h"
#include "engine/Files/UILayer/UILayer_Container.h"

struct CLayer;
struct CLayerElement;

namespace qv::uilayer {

// The 16 words of style a container imposes on its own node, as read.
struct ContainerFlexProperties {
    int32_t alignItems = 0, flexDirection = 0, flexWrap = 0, alignContent = 0;
    float rowGap = 0, columnGap = 0;
    FlexValueUnit paddingLeft, paddingRight, paddingTop, paddingBottom;
    int32_t justifyContent = 0, direction = 0;

    void Apply(flex::Node* node) const;
};

class UILayer final : public UILayerRoot, public UILayerContainer, public ContainerFlexProperties {
public:
    // An empty layer around a new root node (the chunk reader fills it).
    UILayer();
    ~UILayer() override;

    void CreateRoomLayer(int32_t depth) override;
    void DestroyRoomLayer() override;
    void Layout(const float rect[4], int32_t kind) override;
    bool IsLayer() const override { return true; }

    CLayer* GetRoomLayer() const { return m_roomLayer; }
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }
    void SetOffsetX(float x) { m_offsetX = x; }
    void SetOffsetY(float y) { m_offsetY = y; }
    const std::string& Name() const { return m_name; }
    int32_t Type() const { return m_type; }
    bool Visible() const { return m_visible; }
    bool LaidOut() const { return m_laidOut; }
    int32_t LastKind() const { return m_lastKind; }
    void LastRect(float rect[4]) const;

private:
    friend struct UILayerReader;
    std::string m_name;
    int32_t m_type = 0;
    bool m_visible = false;
    bool m_laidOut = false;
    CLayer* m_roomLayer = nullptr;
    float m_lastRect[4] = {0, 0, 0, 0};
    int32_t m_lastKind = 0;
    float m_offsetX = 0;
    float m_offsetY = 0;
};

} // namespace qv::uilayer

// ---- the list of UI layers ----------------------------------------------------------------

// The UILR chunk reader: remembers the chunk and appends one UI layer per
// top-level layer node. False, with an error naming the chunk and offset, for
// a chunk whose counts, offsets or records do not fit or whose nodes loop;
// nothing is kept then.
bool UILayer_LoadChunk(const FormChunk& chunk, std::string* error);
// Builds the list again from the remembered chunk (after UILayer_DestroyAll).
void UILayer_Rebuild();
// Creates the room layers of every UI layer once per game run, laying each out.
void UILayer_CreateRoomLayers();
void UILayer_DestroyAll();
// UILayer_LayoutAll (Room/UILayer_Draw.h) lays out every UI layer for a
// drawing of a kind.
// Lays one UI layer out again with its last rectangle and kind (none for null).
void UILayer_Relayout(qv::uilayer::UILayer* layer);
// Moving a sprite or text element that a UI layer placed (the layer position
// built-ins): for an element on a UI layer's room layer with a UI owner, the
// owning UI layer is laid out again (bringing the element's position up to
// date) and true is returned; false, with nothing done, for other elements.
bool UILayer_RelayoutElementOwner(CLayerElement* element);
// Then the owner's offsets in its panel take the move, so the element stands
// where it was moved from the UI layer's next layout on.
void UILayer_ShiftElementOwner(CLayerElement* element, float dx, float dy);
// The rectangle view-space layers are laid out against outside the draw pass.
void UILayer_GetRoomRect(float rect[4]);
qv::uilayer::UILayer* UILayer_FindByRoomLayer(const CLayer* layer);
qv::uilayer::UILayer* UILayer_FindByName(const char* name);
size_t UILayer_Count();
qv::uilayer::UILayer* UILayer_At(size_t index);

// The UI layer whose root node is the node or one of its ancestors; null when none.
qv::uilayer::UILayer* UILayer_OwningNode(flex::Node* node);
// Lays out the UI layer a node belongs to, as a layout query made before any
// layout needs: against the camera view or application surface (GUI space) or
// the back buffer (other types). False when the node belongs to no UI layer.
bool UILayer_LayoutForQuery(flex::Node* node);
// After a subtree was inserted under parent: its elements are created on the
// owning UI layer's room layer (with events) and the layer is laid out again.
void UILayer_AfterInsert(flex::Node* parent, flex::Node* child);
