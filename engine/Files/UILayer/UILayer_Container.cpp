// Containers of UI layer elements: creating their layer elements, measuring
// leaf panels by their elements, applying laid-out boxes with clipping,
// visibility and element orders.

#include "engine/Files/UILayer/UILayer_Container.h"

#include <algorithm>
#include <limits>

#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/UILayer/FlexNode.h"

namespace qv::uilayer {

namespace {

// The largest f32: what an element is offered along an axis nothing limits.
constexpr float kUnlimited = std::numeric_limits<float>::max();

// Visits direct children in index order; a child without a UI owner is skipped along with whatever
// lies below it. Callers get down the tree by calling themselves on each owner.
template <typename F>
void ForEachOwnedChild(flex::Node* node, F&& f)
{
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (UILayerContainer* owner = FlexNode_GetUIOwner(node->Child(i))) f(*owner);
}

} // namespace

UILayerContainer::UILayerContainer(flex::Node* node) : m_node(node) {}

// Destroying the container destroys its elements, whose destructors take their layer elements off
// the room. The node itself is not freed here.
UILayerContainer::~UILayerContainer() = default;

void UILayerContainer::CreateElements(CLayer* layer, bool runEvents)
{
    ForEachOwnedChild(m_node, [&](UILayerContainer& child) { child.CreateElements(layer, runEvents); });
    for (auto& element : m_elements) element->CreateElement(layer, runEvents);
    // This has to follow the creation above, because SetVisible reaches elements by id and passes
    // over those still at -1.
    if (m_node->GetStyle().display == flex::Display::None) SetVisible(false);
}

// The choice rests on the present child count, so it has to be made again once children were added
// or removed.
void UILayerContainer::PrepareMeasure()
{
    ForEachOwnedChild(m_node, [](UILayerContainer& child) { child.PrepareMeasure(); });
    if (m_node->ChildCount() > 0) {
        m_node->SetMeasureFunc(nullptr);
    } else {
        // Every leaf container is measured by its elements, even an empty one.
        m_node->SetMeasureFunc(&UILayerContainer_MeasureCallback);
        // Text or a sprite can change size with no change of style on the node, so the leaf is
        // marked to be measured afresh.
        m_node->MarkDirty();
    }
}

// Layout positions are relative to the parent node, so absolute boxes come from adding them up on
// the way down.
void UILayerContainer::ApplyLayout(const float parentBox[4], const float clip[4], bool clipActive)
{
    const flex::Layout& l = m_node->GetLayout();
    float box[4];
    box[0] = parentBox[0] + l.left;
    box[1] = parentBox[1] + l.top;
    // Right and bottom are inclusive: left 10 with width 100 gives 109. A width of 0 puts right
    // one below left.
    box[2] = box[0] + l.width - 1.0f;
    box[3] = box[1] + l.height - 1.0f;
    float ownClip[4] = {clip[0], clip[1], clip[2], clip[3]};
    if (m_clipContent) {
        // Intersects with the inherited clip, so nested panels can only narrow it: a box of 0 to
        // 99 under a clip of 50 to 200 leaves 50 to 99.
        ownClip[0] = std::max(box[0], clip[0]);
        ownClip[1] = std::max(box[1], clip[1]);
        ownClip[2] = std::min(box[2], clip[2]);
        ownClip[3] = std::min(box[3], clip[3]);
        // The flag is a copy, so it holds for this subtree and leaves siblings untouched.
        clipActive = true;
    }
    ForEachOwnedChild(m_node, [&](UILayerContainer& child) { child.ApplyLayout(box, ownClip, clipActive); });
    for (auto& element : m_elements) element->ApplyLayout(box, ownClip, clipActive);
}

void UILayerContainer::SetVisible(bool visible)
{
    // The result, not the argument, goes down the tree, so showing a parent does not reveal what
    // lies under a hidden node.
    const bool effective = m_node->GetStyle().display == flex::Display::None ? false : visible;
    ForEachOwnedChild(m_node, [&](UILayerContainer& child) { child.SetVisible(effective); });
    for (auto& element : m_elements) {
        if (element->ElementId() == -1) continue;
        if (CLayerElement* found = Layer_FindElement(CurrentRoom, element->ElementId(), nullptr))
            found->m_DrawEnabled = effective;
    }
}

int32_t UILayerContainer::GetMaxElementOrder() const
{
    // Starting from 0 means an empty container, or one with negative orders alone, reports 0.
    // Child panels are not looked at, though ShiftElementOrders does reach them.
    int32_t max = 0;
    for (const auto& element : m_elements) max = std::max(max, element->Order());
    return max;
}

void UILayerContainer::ShiftElementOrders(int32_t delta)
{
    for (auto& element : m_elements) element->SetOrder(element->Order() + delta);
    ForEachOwnedChild(m_node, [&](UILayerContainer& child) { child.ShiftElementOrders(delta); });
}

void UILayerContainer::ElementsToArray(RValue* out) const
{
    // Undefined is written first so that a failed array allocation leaves a valid value behind.
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    RValueArray* array = ArrayValue_New(out, static_cast<int64_t>(m_elements.size()));
    if (array == nullptr) return;
    for (size_t i = 0; i < m_elements.size(); ++i) m_elements[i]->ToStruct(&array->elements[i]);
}

flex::Size UILayerContainer_MeasureCallback(flex::Node* node, float width, flex::MeasureMode widthMode, float height,
                                            flex::MeasureMode heightMode)
{
    // The size from the node's own measure function replaces the offered one, so the elements
    // below are measured against it.
    if (FlexNode_HasMeasureFunction(node)) {
        const flex::Size given = FlexNode_MeasureBridge(node, width, widthMode, height, heightMode);
        width = given.width;
        height = given.height;
    }
    const float availableWidth = widthMode == flex::MeasureMode::Undefined ? kUnlimited : width;
    const float availableHeight = heightMode == flex::MeasureMode::Undefined ? kUnlimited : height;
    // Elements share one box instead of lining up, so each axis takes its largest: 40x10 and 20x30
    // need 40x30.
    float largestWidth = 0, largestHeight = 0;
    if (UILayerContainer* owner = FlexNode_GetUIOwner(node)) {
        for (auto& element : owner->Elements()) {
            const flex::Size size = element->Measure(node, availableWidth, availableHeight);
            largestWidth = std::max(largestWidth, size.width);
            largestHeight = std::max(largestHeight, size.height);
        }
    }
    // With elements 60 wide and 100 offered, Exactly gives 100, AtMost gives 60 and Undefined
    // gives 60.
    auto pick = [](flex::MeasureMode mode, float given, float largest) {
        if (mode == flex::MeasureMode::Exactly) return given;
        if (mode == flex::MeasureMode::AtMost) return std::min(given, largest);
        return largest;
    };
    return {pick(widthMode, width, largestWidth), pick(heightMode, height, largestHeight)};
}

UILayerFlexPanel::UILayerFlexPanel(flex::Node* node, const RValue* elements, bool clipContent)
    : UILayerContainer(node)
{
    m_clipContent = clipContent;
    if (elements != nullptr) ReadElementArray(elements);
}

UILayerFlexPanel* UILayerFlexPanel::AttachEmpty(flex::Node* node, bool clipContent)
{
    // The node takes ownership, so the returned pointer is for use and must not be deleted by the
    // caller.
    auto* panel = new UILayerFlexPanel(node, nullptr, clipContent);
    FlexNode_SetUIOwner(node, panel);
    return panel;
}

} // namespace qv::uilayer
