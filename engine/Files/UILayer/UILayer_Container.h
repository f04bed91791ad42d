#pragma once
// The node classes of UI layers: a container wraps one flex node and holds the
// elements placed in it; a flex panel is a container under another one; a UI
// layer (UILayer.h) is the container at the root. A node owns the container
// that wraps it (its UI owner). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Flex/Flex_Node.h"
#include "engine/Files/UILayer/UILayer_Element.h"

struct CLayer;

namespace qv::uilayer {

class UILayerBase {
public:
    virtual ~UILayerBase() = default;
};

class UILayerRoot : public UILayerBase {
public:
    virtual void CreateRoomLayer(int32_t depth) = 0;
    virtual void DestroyRoomLayer() = 0;
    virtual void Layout(const float rect[4], int32_t kind) = 0;
};

class UILayerChild : public UILayerBase {};

class UILayerContainer : public UILayerBase {
public:
    // Wraps a node that exists; the node becomes this container's.
    explicit UILayerContainer(flex::Node* node);
    ~UILayerContainer() override;
    UILayerContainer(const UILayerContainer&) = delete;
    UILayerContainer& operator=(const UILayerContainer&) = delete;

    // True for the container of a UI layer, false for a panel's.
    virtual bool IsLayer() const = 0;

    flex::Node* GetFlexNode() const { return m_node; }
    bool GetClipContent() const { return m_clipContent; }
    void SetClipContent(bool clip) { m_clipContent = clip; }
    std::vector<std::unique_ptr<UILayerElement>>& Elements() { return m_elements; }
    const std::vector<std::unique_ptr<UILayerElement>>& Elements() const { return m_elements; }

    // Child panels first, then own elements; a node hidden by display none
    // hides its content.
    void CreateElements(CLayer* layer, bool runEvents);
    // Leaves are measured by their elements, branches by their children.
    void PrepareMeasure();
    void ApplyLayout(const float parentBox[4], const float clip[4], bool clipActive);
    void SetVisible(bool visible);
    int32_t GetMaxElementOrder() const;
    void ShiftElementOrders(int32_t delta);
    // A new array of the elements' structs (out holds nothing).
    void ElementsToArray(RValue* out) const;
    // Appends one element per struct of the array; elements join only when
    // the whole array was read (a script error leaves the container as it was).
    void ReadElementArray(const RValue* array);

protected:
    std::vector<std::unique_ptr<UILayerElement>> m_elements;
    flex::Node* m_node;
    bool m_clipContent = false;
};

// The measure callback of leaf containers.
flex::Size UILayerContainer_MeasureCallback(flex::Node* node, float width, flex::MeasureMode widthMode, float height,
                                            flex::MeasureMode heightMode);

// A value and its unit as the game data stores them.
struct FlexValueUnit {
    float value = 0;
    int32_t unit = 0; // 0 undefined, 1 point, 2 percent, 3 auto
};

class UILayerFlexPanel final : public UILayerChild, public UILayerContainer {
public:
    // A panel for a node made from a script struct: the elements are read
    // from the array (none for null), the style fields stay zero.
    UILayerFlexPanel(flex::Node* node, const RValue* elements, bool clipContent);
    // Makes a panel with no elements and gives it to the node as its owner.
    static UILayerFlexPanel* AttachEmpty(flex::Node* node, bool clipContent);
    bool IsLayer() const override { return false; }

    // The style as the game data gave it (zero for panels made by scripts).
    FlexValueUnit width, height, minWidth, minHeight, maxWidth, maxHeight, left, right, top, bottom;
    int32_t positionType = 0;
    int32_t alignSelf = 0;
    FlexValueUnit marginLeft, marginRight, marginTop, marginBottom;
    float flexGrow = 0;
    float flexShrink = 0;
};

} // namespace qv::uilayer
