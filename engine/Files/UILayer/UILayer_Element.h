#pragma once
// The leaves of a UI layer: an instance, a sequence, a sprite or a text placed
// in a flex panel. Each keeps the settings it was authored with, puts one
// ordinary layer element on the UI layer's room layer, and after each layout
// moves, scales and clips that layer element into its panel's box. Rectangles
// are four floats: left, top, right, bottom. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Flex/Flex_Types.h"

class ZQObjectBase;
struct CLayer;

namespace flex {
class Node;
}

namespace qv::uilayer {

enum Origin : int32_t {
    Origin_TopLeft = 0,
    Origin_TopCentre,
    Origin_TopRight,
    Origin_MiddleLeft,
    Origin_MiddleCentre,
    Origin_MiddleRight,
    Origin_BottomLeft,
    Origin_BottomCentre,
    Origin_BottomRight,
    Origin_Custom,
};

struct ElementFlexProperties {
    bool visible = true;
    int32_t anchor = Origin_TopLeft;
    bool stretchWidth = false;
    bool stretchHeight = false;
    bool tileHorizontal = false;
    bool tileVertical = false;
    bool keepAspect = false;
};

class UILayerElement {
public:
    UILayerElement(int32_t order, const ElementFlexProperties& flex) : m_order(order), m_flex(flex) {}
    virtual ~UILayerElement() = default;
    UILayerElement(const UILayerElement&) = delete;
    UILayerElement& operator=(const UILayerElement&) = delete;

    // Gives the element its layer element on a room layer (an existing one is
    // only moved onto that layer).
    virtual void CreateElement(CLayer* layer, bool runEvents) = 0;
    // The size the element wants inside an available size.
    virtual flex::Size Measure(flex::Node* node, float availableWidth, float availableHeight) = 0;
    virtual void ApplyLayout(const float box[4], const float clip[4], bool clipActive) = 0;
    // A new struct of the element's settings (out holds nothing).
    virtual void ToStruct(RValue* out) const = 0;

    int32_t Order() const { return m_order; }
    void SetOrder(int32_t order) { m_order = order; }
    int32_t ElementId() const { return m_elementId; }
    const ElementFlexProperties& Flex() const { return m_flex; }

protected:
    int32_t m_order;
    int32_t m_elementId = -1;
    ElementFlexProperties m_flex;
    // The order the record was read with, written back by ToStruct.
    int32_t m_recordOrder = 0;

    friend struct ElementAccess;
};

struct InstanceRecord {
    int32_t objectIndex = -1;
    int32_t instanceId = -1;
    ZQObjectBase* variables = nullptr; // kept alive in the object container while set
    int32_t preCreationCode = -1;
    int32_t creationCode = -1;
    float xOffset = 0, yOffset = 0, xScale = 1, yScale = 1, imageSpeed = 1, imageIndex = 1;
    uint32_t colour = 0;
    float angle = 0;
};

struct GraphicRecord { // sequences and sprites
    const char* name = nullptr; // inside the game data
    int32_t index = -1;
    float xOffset = 0, yOffset = 0, xScale = 1, yScale = 1;
    uint32_t colour = 0;
    float imageSpeed = 1;
    int32_t speedType = 0;
    float position = 0; // head position (sequence), image index (sprite)
    float angle = 0;
};

struct TextRecord {
    const char* name = nullptr;
    float xOffset = 0, yOffset = 0;
    int32_t font = -1;
    float xScale = 1, yScale = 1, angle = 0;
    uint32_t colour = 0;
    float xOrigin = 0, yOrigin = 0;
    int32_t origin = 0;
    std::string text;
    int32_t alignment = 0;
    float characterSpacing = 0, lineSpacing = 0, paragraphSpacing = 0;
    float frameWidth = 0, frameHeight = 0;
    bool wrap = false;
    bool wrapMode = false;
};

class UILayerInstance final : public UILayerElement {
public:
    UILayerInstance(int32_t order, const InstanceRecord& record, const ElementFlexProperties& flex);
    ~UILayerInstance() override;
    void CreateElement(CLayer* layer, bool runEvents) override;
    flex::Size Measure(flex::Node* node, float availableWidth, float availableHeight) override;
    void ApplyLayout(const float box[4], const float clip[4], bool clipActive) override;
    void ToStruct(RValue* out) const override;
    const InstanceRecord& Record() const { return m_record; }
    int32_t LiveInstanceId() const { return m_liveInstanceId; }

private:
    InstanceRecord m_record;
    int32_t m_liveInstanceId = -1;
};

class UILayerSequenceGraphic final : public UILayerElement {
public:
    UILayerSequenceGraphic(int32_t order, const GraphicRecord& record, const ElementFlexProperties& flex)
        : UILayerElement(order, flex), m_record(record)
    {
        m_recordOrder = order;
    }
    ~UILayerSequenceGraphic() override;
    void CreateElement(CLayer* layer, bool runEvents) override;
    flex::Size Measure(flex::Node* node, float availableWidth, float availableHeight) override;
    void ApplyLayout(const float box[4], const float clip[4], bool clipActive) override;
    void ToStruct(RValue* out) const override;
    const GraphicRecord& Record() const { return m_record; }

private:
    GraphicRecord m_record;
};

class UILayerSpriteGraphic final : public UILayerElement {
public:
    UILayerSpriteGraphic(int32_t order, const GraphicRecord& record, const ElementFlexProperties& flex)
        : UILayerElement(order, flex), m_record(record)
    {
        m_recordOrder = order;
    }
    ~UILayerSpriteGraphic() override;
    void CreateElement(CLayer* layer, bool runEvents) override;
    flex::Size Measure(flex::Node* node, float availableWidth, float availableHeight) override;
    void ApplyLayout(const float box[4], const float clip[4], bool clipActive) override;
    void ToStruct(RValue* out) const override;
    const GraphicRecord& Record() const { return m_record; }
    void ShiftOffsets(float dx, float dy)
    {
        m_record.xOffset += dx;
        m_record.yOffset += dy;
    }

private:
    GraphicRecord m_record;
};

class UILayerTextItem final : public UILayerElement {
public:
    UILayerTextItem(int32_t order, TextRecord record, const ElementFlexProperties& flex)
        : UILayerElement(order, flex), m_record(std::move(record))
    {
        m_recordOrder = order;
    }
    ~UILayerTextItem() override;
    void CreateElement(CLayer* layer, bool runEvents) override;
    flex::Size Measure(flex::Node* node, float availableWidth, float availableHeight) override;
    void ApplyLayout(const float box[4], const float clip[4], bool clipActive) override;
    void ToStruct(RValue* out) const override;
    flex::Size MeasureText(float availableWidth, float availableHeight) const;
    const TextRecord& Record() const { return m_record; }
    void ShiftOffsets(float dx, float dy)
    {
        m_record.xOffset += dx;
        m_record.yOffset += dy;
    }

private:
    TextRecord m_record;
};

// Where an anchor puts an element in a box, plus its offsets.
void UILayer_AnchorPoint(const float box[4], float xOffset, float yOffset, const ElementFlexProperties& flex,
                         float* x, float* y);
// A measured natural size under the stretch and keep-aspect settings.
flex::Size UILayer_AspectMeasure(flex::Node* node, float availableWidth, float availableHeight,
                                 const ElementFlexProperties& flex, flex::Size natural);

// An empty struct on which a pre-creation code (none for -1) has run with
// the struct as self and other: the variables a placed instance's
// pre-creation code assigns (out holds nothing).
void UILayerInstance_PreCreationVariables(int32_t code, RValue* out);

// The anchor names ("TopLeft" ... "Custom"): -1 for an unknown name; null
// for a value outside the table.
int32_t Origin_FromName(const char* name);
const char* Origin_Name(int32_t value);
// True when the name table holds its ten names in order (for the list of
// engine globals).
bool Origin_TableInStartState(std::string& difference);

} // namespace qv::uilayer
