// The four kinds of UI layer element on a room layer: creating their layer
// elements (and instances), measuring them for the layout, applying laid-out
// boxes (anchors, stretching, aspect, tiling and clipping) and removing them.
// A missing sprite, sequence, instance or layer element makes each step that
// needs it do nothing; a natural size of 0 never reaches a division.

#include "engine/Files/UILayer/UILayer_Element.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/Run_Instance.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Platform/MemoryManager.h"

namespace qv::uilayer {

namespace {

// Angles at or below this are no rotation (the engine's comparison epsilon).
constexpr float kAngleEpsilon = 0.00001f;
// The widest wrap an unlimited available width can ask for.
constexpr float kWidestWrap = 2147483647.0f;

// Boxes have inclusive edges, so the 1 taken off in UILayerContainer::ApplyLayout is added back:
// 10 to 109 is 100 wide.
float BoxWidth(const float box[4])
{
    return box[2] - box[0] + 1.0f;
}

float BoxHeight(const float box[4])
{
    return box[3] - box[1] + 1.0f;
}

// The bounds of a rectangle turned by an angle (degrees) about a point.
void RotatedBounds(float left, float top, float right, float bottom, float angle, float px, float py, float out[4])
{
    // Returning the edges as given keeps unrotated sizes exact, free of rounding from the sine and
    // cosine.
    if (std::fabs(angle) <= kAngleEpsilon) {
        out[0] = left;
        out[1] = top;
        out[2] = right;
        out[3] = bottom;
        return;
    }
    const double r = static_cast<double>(angle) * M_PI / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const float xs[4] = {left, right, right, left};
    const float ys[4] = {top, top, bottom, bottom};
    // The bounds start inside out, so the first corner replaces all four values.
    out[0] = out[1] = std::numeric_limits<float>::max();
    out[2] = out[3] = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 4; ++i) {
        const double dx = xs[i] - px, dy = ys[i] - py;
        // Turning 0,0 to 9,4 by 90 degrees about 0,0 sends the corner 9,4 to -4,9. The bounds
        // become -4,0 to 0,9, which is 5 by 10 with inclusive edges.
        const auto x = static_cast<float>(px + dx * c - dy * s);
        const auto y = static_cast<float>(py + dx * s + dy * c);
        out[0] = std::min(out[0], x);
        out[1] = std::min(out[1], y);
        out[2] = std::max(out[2], x);
        out[3] = std::max(out[3], y);
    }
}

// A scaled sprite's natural size, turned by -angle about its scaled origin.
flex::Size SpriteNaturalSize(const CSprite* sprite, float xScale, float yScale, float angle)
{
    // The sign of a scale mirrors the sprite without changing the room it takes, so only the
    // magnitude counts.
    const float sx = std::fabs(xScale), sy = std::fabs(yScale);
    float b[4];
    // The far edges are one less than the scaled size, and the 1 comes back after turning. An
    // unturned 32x16 sprite at scales 2 and 1 spans 0 to 63 by 0 to 15 and measures 64x16.
    RotatedBounds(0, 0, static_cast<float>(sprite->width) * sx - 1.0f, static_cast<float>(sprite->height) * sy - 1.0f,
                  -angle, static_cast<float>(sprite->originX) * sx, static_cast<float>(sprite->originY) * sy, b);
    return {b[2] - b[0] + 1.0f, b[3] - b[1] + 1.0f};
}

// The size a stretched element takes in its box: a stretched side takes the
// box's, the other keeps the natural one, and the pair is fitted to the
// natural aspect when asked (a degenerate natural size keeps what stretching
// gave).
flex::Size StretchedSize(const ElementFlexProperties& f, const float box[4], float nw, float nh)
{
    float w = f.stretchWidth ? BoxWidth(box) : nw;
    float h = f.stretchHeight ? BoxHeight(box) : nh;
    if (!f.keepAspect || nw <= 0.0f || nh <= 0.0f) return {w, h};
    const float a = nw / nh;
    // With both sides stretched the result is the largest of that aspect that fits the box. A
    // natural 200x100 (aspect 2) in a 300x100 box becomes 200x100, and in a 100x100 box it becomes
    // 100x50.
    if (f.stretchHeight && f.stretchWidth) {
        if (w > a * h) w = a * h;
        else h = w / a;
    } else if (f.stretchHeight) {
        // One stretched side dictates the other, which may then pass the box: height 100 at aspect
        // 2 gives width 200 however narrow the box is.
        w = a * h;
    } else if (f.stretchWidth) {
        h = w / a;
    }
    return {w, h};
}

float* ClipRect(CLayerElement* element)
{
    // Allocated on first need and then reused, so repeated layouts write into the same four
    // floats.
    if (element->m_pClipRect == nullptr)
        element->m_pClipRect = static_cast<float*>(MemoryManager_Alloc(4 * sizeof(float), __FILE__, __LINE__, true));
    return element->m_pClipRect;
}

void AttachClip(CLayerElement* element, const float clip[4], bool clipActive)
{
    if (!clipActive) return;
    // The values are copied because the caller's clip can be a local array of
    // UILayerContainer::ApplyLayout that is gone once the layout returns.
    std::memcpy(ClipRect(element), clip, 4 * sizeof(float));
}

void RemoveLayerElement(int32_t id)
{
    // The destructors come through here, also for an element that was never created and when no
    // room is current.
    if (id == -1 || CurrentRoom == nullptr) return;
    Layer_RemoveElementById(CurrentRoom, id, false, true, true);
}

// An existing element only moves to the layer it is created on.
bool MoveExisting(int32_t id, CLayer* layer)
{
    // The result says whether an id is recorded, not whether anything moved. On true the
    // CreateElement methods stop, so a second call does not make a second layer element.
    if (id == -1) return false;
    CLayer* on = nullptr;
    CLayerElement* found = Layer_FindElement(CurrentRoom, id, &on);
    if (found != nullptr && on != layer && layer != nullptr) {
        // Unlinking comes before inserting so that the element is never on two layers at once.
        Layer_UnlinkElement(on, found);
        Layer_InsertElement(CurrentRoom, layer, found, true);
    }
    return true;
}

// The top byte of the colour is alpha and the lower 24 bits are the blend: 0x80FFFFFF gives blend
// 0xFFFFFF and alpha 128/255, about 0.5.
void SetBlend(uint32_t colour, int32_t* blend, float* alpha)
{
    *blend = static_cast<int32_t>(colour & 0xFFFFFFu);
    *alpha = static_cast<float>(colour >> 24) / 255.0f;
}

} // namespace

// ---- anchors and aspect -------------------------------------------------------------------

void UILayer_AnchorPoint(const float box[4], float xOffset, float yOffset, const ElementFlexProperties& flex,
                         float* x, float* y)
{
    // Anchors 0 to 8 run row by row from the top left, so 5 is column 2, row 1: the right edge at
    // mid height. For a value outside that range the box is ignored and the offsets alone become
    // the position.
    const int32_t a = flex.anchor;
    float px = 0, py = 0;
    if (a >= 0 && a <= 8) {
        const int32_t column = a % 3, row = a / 3;
        // Across a box of 10 to 109 the three columns give 10, 60 and 109, the last being the
        // inclusive edge.
        px = column == 0 ? box[0] : column == 1 ? BoxWidth(box) * 0.5f + box[0] : box[2];
        py = row == 0 ? box[1] : row == 1 ? BoxHeight(box) * 0.5f + box[1] : box[3];
    }
    *x = px + xOffset;
    *y = py + yOffset;
}

flex::Size UILayer_AspectMeasure(flex::Node* node, float W0, float H0, const ElementFlexProperties& f,
                                 flex::Size natural)
{
    // Stretching without keeping the aspect does not alter what is asked for; the stretching
    // itself is done when the box is applied.
    if (!f.keepAspect || (!f.stretchWidth && !f.stretchHeight)) return natural;
    const float nw = natural.width, nh = natural.height;
    // Without a natural height there is no aspect to keep.
    if (nw <= 0.0f || nh <= 0.0f) return natural;
    const bool widthAuto = node->GetStyle().width.unit == flex::Unit::Auto;
    const bool heightAuto = node->GetStyle().height.unit == flex::Unit::Auto;
    // An auto side is held to the natural size, while a side with a set size works from the full
    // amount offered.
    const float W = widthAuto ? std::min(nw, W0) : W0;
    const float H = heightAuto ? std::min(nh, H0) : H0;
    const float a = nw / nh;
    if (widthAuto && heightAuto) {
        // One side stays natural and the other follows the tighter limit. Natural 200x100 offered
        // 100x100 gives 200x50, and UILayerContainer_MeasureCallback cuts the width to 100 when
        // the mode is AtMost. Offered 400x50 it gives 100x100, and the height is cut to 50
        // likewise. The test on H keeps a zero height out of the division.
        if (H > 0.0f && a > W / H) return {nw, std::fabs(W / a)};
        return {std::fabs(a * H), nh};
    }
    // The auto width follows the offered height: at aspect 2, a height of 50 asks for a width of
    // 100.
    if (widthAuto) return {std::fabs(a * H0), std::fabs(W / a)};
    // Here the width is the given side, so the height follows it: 300 at aspect 2 asks for 150.
    return {nw, std::fabs(W / a)};
}

// ---- instances --------------------------------------------------------------------------

UILayerInstance::~UILayerInstance()
{
    RemoveLayerElement(m_elementId);
    if (m_record.variables != nullptr) ObjectContainer_Remove(m_record.variables);
}

// Runs the code with a fresh struct as both self and other, so variables it assigns land in the
// struct and no instance is needed. The output is undefined when no object could be allocated, and
// an empty struct when the code does not exist.
void UILayerInstance_PreCreationVariables(int32_t code, RValue* out)
{
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return;
    out->InitObject(object);
    ZQObjectBase_InitAsStruct(out);
    CCode* precreate = Code_Get(code);
    if (precreate == nullptr) return;
    ScopedRValue result;
    CInstance* self = Object_AsInstance(object);
    Code_ExecuteChecked(self, self, precreate, &result.v, 0);
}

void UILayerInstance::CreateElement(CLayer* layer, bool runEvents)
{
    // An instance that already has its layer element keeps its state, and its events are not run
    // again.
    if (MoveExisting(m_elementId, layer)) return;
    CRoom* room = CurrentRoom;
    if (room == nullptr || layer == nullptr) return;
    int32_t id = m_record.instanceId;
    // A negative recorded id asks for a fresh one from the room.
    if (id < 0) id = Room_NextInstanceId();
    auto* instance = new CInstance(m_record.xOffset, m_record.yOffset, id, m_record.objectIndex, false);
    instance->m_pCreationCode = Code_Get(m_record.creationCode);
    instance->m_pPreCreationCode = Code_Get(m_record.preCreationCode);
    instance->SetImageXScale(m_record.xScale);
    instance->SetImageYScale(m_record.yScale);
    instance->i_imagespeed = m_record.imageSpeed;
    instance->i_imageindex = m_record.imageIndex;
    instance->i_lastImageNumber = m_record.imageIndex;
    instance->i_imageblend = m_record.colour & 0xFFFFFFu;
    // Blend and alpha are written straight to their fields, so the flag has to be brought up to
    // date by hand after each.
    instance->UpdateUntransformedFlag();
    instance->i_imagealpha = static_cast<float>(m_record.colour >> 24) / 255.0f;
    instance->UpdateUntransformedFlag();
    instance->SetImageAngle(m_record.angle);
    CInstance::CreatePhysicsBody(instance, room);
    // Stretching scales along the sides of the box, so a stretched instance stands unrotated. The
    // recorded angle still counts in the natural size used by Measure and ApplyLayout.
    if (m_flex.stretchWidth || m_flex.stretchHeight) instance->SetImageAngle(0.0f);
    Layer_AddInstanceToLayer(room, layer, instance, m_order);
    // Adding the instance to the layer is what makes its element, so it is looked up by instance
    // id to learn the element id. The owner is set after the element joined the room's index,
    // hence the refresh. If none is found, m_elementId stays -1 and ApplyLayout does nothing.
    if (CLayerInstanceElement* element = Layer_FindInstanceElement(room, id)) {
        m_elementId = element->m_ID;
        element->m_pUIOwner = this;
        room->m_ElementIndex.RefreshKind(element);
    }
    m_liveInstanceId = id;
    room->AddInstance(instance);
    if (runEvents) {
        // The order matters to game code: recorded variables override what pre-create set, and
        // both are in place when the create event runs.
        Instance_PerformEvent(instance, instance, EventKind_PreCreate, 0);
        if (m_record.variables != nullptr) Instance_ApplyVarStruct(instance, m_record.variables);
        instance->m_Instflags |= INSTANCE_FLAG_CREATED;
        Instance_PerformEvent(instance, instance, EventKind_Create, 0);
    } else if (m_record.variables != nullptr) {
        // Without events the variables are still applied, so the instance does not lose its
        // recorded values.
        Instance_ApplyVarStruct(instance, m_record.variables);
    }
    // Deactivation waits until the end so that the events above run on an active instance even
    // when the layer is hidden.
    if (!layer->m_Visible) instance->Deactivate();
}

flex::Size UILayerInstance::Measure(flex::Node* node, float availableWidth, float availableHeight)
{
    // The size stays 0x0 without a live instance or sprite. The sprite is the one the instance has
    // now, but scale and angle come from the record: ApplyLayout overwrites the live scale when
    // stretching, and measuring from that would feed one layout into the next.
    flex::Size natural{0, 0};
    CInstance* instance = m_liveInstanceId >= 0 ? FindInstanceById(m_liveInstanceId) : nullptr;
    if (instance != nullptr) {
        if (const CSprite* sprite = Sprite_Get(instance->i_spriteindex))
            natural = SpriteNaturalSize(sprite, m_record.xScale, m_record.yScale, m_record.angle);
    }
    return UILayer_AspectMeasure(node, availableWidth, availableHeight, m_flex, natural);
}

void UILayerInstance::ApplyLayout(const float box[4], const float clip[4], bool clipActive)
{
    if (m_elementId == -1) return;
    CRoom* room = CurrentRoom;
    CLayerElement* found = Layer_FindElement(room, m_elementId, nullptr);
    // The layer element may have been replaced under a new id while the instance lives on. Finding
    // it by instance id restores the link, and the owner and index entry are set again as in
    // CreateElement.
    if (found == nullptr) {
        CLayerInstanceElement* byInstance = Layer_FindInstanceElement(room, m_liveInstanceId);
        if (byInstance == nullptr) return;
        m_elementId = byInstance->m_ID;
        byInstance->m_pUIOwner = this;
        room->m_ElementIndex.RefreshKind(byInstance);
        found = byInstance;
    }
    // The kind has to be checked before the cast below.
    if (found->Kind() != LayerElement_Instance) return;
    CInstance* instance = static_cast<CLayerInstanceElement*>(found)->m_pInstance;
    if (instance == nullptr) return;
    float x = m_record.xOffset, y = m_record.yOffset;
    const CSprite* sprite = Sprite_Get(instance->i_spriteindex);
    if (sprite != nullptr) {
        float b[4];
        // Unlike in Measure, the bounds are those of the sprite at scale 1, because the scales set
        // below are box size over this size.
        RotatedBounds(0, 0, static_cast<float>(sprite->width) - 1.0f, static_cast<float>(sprite->height) - 1.0f,
                      -m_record.angle, static_cast<float>(sprite->originX), static_cast<float>(sprite->originY), b);
        const float nw = b[2] - b[0] + 1.0f, nh = b[3] - b[1] + 1.0f;
        const float bw = BoxWidth(box), bh = BoxHeight(box);
        // A degenerate sprite has no size to scale from.
        if (nw > 0.0f && nh > 0.0f) {
            const float a = nw / nh;
            if (m_flex.stretchWidth) {
                float W = bw;
                if (m_flex.stretchHeight) {
                    float H = bh;
                    if (m_flex.keepAspect) {
                        // A 64x32 sprite (aspect 2) in a 200x80 box is limited by height: W drops
                        // to 160 and both scales become 2.5.
                        if (W > H * a) W = H * a;
                        else H = W / a;
                    }
                    instance->SetImageXScale(W / nw);
                    instance->SetImageYScale(H / nh);
                    if (m_flex.keepAspect) {
                        // Half of the unused space is added to the offset: 160 wide in a box of
                        // 200 moves x by 20.
                        x -= (W - bw) * 0.5f;
                        y -= (H - bh) * 0.5f;
                    }
                } else {
                    instance->SetImageXScale(W / nw);
                    if (m_flex.keepAspect) {
                        // Reads back the scale set just above, so the order of the two calls
                        // matters. A 64x32 sprite in a 128x100 box gets scale 2 on both axes, is
                        // 64 high, and y moves by 18.
                        instance->SetImageYScale(instance->i_imagescalex);
                        y -= (nh * instance->i_imagescaley - bh) * 0.5f;
                    }
                }
            } else if (m_flex.stretchHeight) {
                // The same with the axes swapped. With neither side stretched no scale is touched,
                // so one set by game code survives the layout.
                instance->SetImageYScale(bh / nh);
                if (m_flex.keepAspect) {
                    instance->SetImageXScale(instance->i_imagescaley);
                    x -= (nw * instance->i_imagescalex - bw) * 0.5f;
                }
            }
        }
    }
    float px, py;
    // Anchoring comes last because x and y now carry the centring shift as well as the recorded
    // offset.
    UILayer_AnchorPoint(box, x, y, m_flex, &px, &py);
    instance->SetPosition(px, py);
    AttachClip(found, clip, clipActive);
}

// ---- sequences ------------------------------------------------------------------------------

UILayerSequenceGraphic::~UILayerSequenceGraphic()
{
    RemoveLayerElement(m_elementId);
}

// Sequence elements run no events on creation, so the second argument is ignored.
void UILayerSequenceGraphic::CreateElement(CLayer* layer, bool)
{
    if (MoveExisting(m_elementId, layer)) return;
    if (CurrentRoom == nullptr || layer == nullptr) return;
    CLayerSequenceElement* e = Layer_NewSequenceElement();
    if (e == nullptr) return;
    e->m_SequenceIndex = m_record.index;
    e->m_HeadPosition = m_record.position;
    e->m_Speed = m_record.imageSpeed;
    e->m_SpeedType = m_record.speedType;
    e->m_XScale = m_record.xScale;
    e->m_YScale = m_record.yScale;
    e->m_Angle = (m_flex.stretchWidth || m_flex.stretchHeight) ? 0.0f : m_record.angle;
    SetBlend(m_record.colour, &e->m_Blend, &e->m_Alpha);
    e->m_X = m_record.xOffset;
    e->m_Y = m_record.yOffset;
    e->m_pName = m_record.name;
    // Order and owner are filled in before the element is added, so they are already in place when
    // it joins the layer.
    e->m_OrderKey = m_order;
    e->m_pUIOwner = this;
    m_elementId = Layer_AddElement(CurrentRoom, layer, e, true);
}

flex::Size UILayerSequenceGraphic::Measure(flex::Node* node, float availableWidth, float availableHeight)
{
    // An index with no sequence behind it leaves the size at 0x0, which UILayer_AspectMeasure
    // hands back unchanged.
    flex::Size natural{0, 0};
    if (const CSequence* sequence = CSequenceManager::GetSequence(m_record.index))
        natural = {sequence->width, sequence->height};
    return UILayer_AspectMeasure(node, availableWidth, availableHeight, m_flex, natural);
}

void UILayerSequenceGraphic::ApplyLayout(const float box[4], const float clip[4], bool clipActive)
{
    if (m_elementId == -1) return;
    CLayerElement* found = Layer_FindElement(CurrentRoom, m_elementId, nullptr);
    if (found == nullptr || found->Kind() != LayerElement_Sequence) return;
    auto* e = static_cast<CLayerSequenceElement*>(found);
    // The position is worked out afresh from the recorded offsets each time, so repeated layouts
    // do not drift.
    UILayer_AnchorPoint(box, m_record.xOffset, m_record.yOffset, m_flex, &e->m_X, &e->m_Y);
    const CSequence* sequence = CSequenceManager::GetSequence(m_record.index);
    if ((m_flex.stretchWidth || m_flex.stretchHeight) && sequence != nullptr && sequence->width > 0.0f &&
        sequence->height > 0.0f) {
        // The sequence's own size is the base, so the quotient is the whole scale and replaces the
        // recorded one: 100 wide stretched to a box of 250 gives 2.5.
        const flex::Size size = StretchedSize(m_flex, box, sequence->width, sequence->height);
        e->m_XScale = size.width / sequence->width;
        e->m_YScale = size.height / sequence->height;
    }
    AttachClip(found, clip, clipActive);
}

// ---- sprites ------------------------------------------------------------------------------

UILayerSpriteGraphic::~UILayerSpriteGraphic()
{
    RemoveLayerElement(m_elementId);
}

void UILayerSpriteGraphic::CreateElement(CLayer* layer, bool)
{
    if (MoveExisting(m_elementId, layer)) return;
    if (CurrentRoom == nullptr || layer == nullptr) return;
    CLayerSpriteElement* e = Layer_NewSpriteElement();
    if (e == nullptr) return;
    e->m_SpriteIndex = m_record.index;
    // One recorded position feeds both the image index and the head position.
    e->m_ImageIndex = m_record.position;
    e->m_SequenceHeadPos = m_record.position;
    e->m_ImageSpeed = m_record.imageSpeed;
    e->m_SpeedType = m_record.speedType;
    e->m_XScale = m_record.xScale;
    e->m_YScale = m_record.yScale;
    e->m_Angle = (m_flex.stretchWidth || m_flex.stretchHeight) ? 0.0f : m_record.angle;
    SetBlend(m_record.colour, &e->m_Blend, &e->m_Alpha);
    e->m_X = m_record.xOffset;
    e->m_Y = m_record.yOffset;
    e->m_pName = m_record.name;
    e->m_TileH = m_flex.tileHorizontal;
    e->m_TileV = m_flex.tileVertical;
    e->m_OrderKey = m_order;
    e->m_pUIOwner = this;
    m_elementId = Layer_AddElement(CurrentRoom, layer, e, true);
    // With the id left at -1, later layouts and the destructor pass this element by.
    if (m_elementId == -1) DebugConsole.Output("Attempting to add a sprite element with an index of -1\n");
}

flex::Size UILayerSpriteGraphic::Measure(flex::Node* node, float availableWidth, float availableHeight)
{
    flex::Size natural{0, 0};
    if (const CSprite* sprite = Sprite_Get(m_record.index))
        natural = SpriteNaturalSize(sprite, m_record.xScale, m_record.yScale, m_record.angle);
    return UILayer_AspectMeasure(node, availableWidth, availableHeight, m_flex, natural);
}

void UILayerSpriteGraphic::ApplyLayout(const float box[4], const float clip[4], bool clipActive)
{
    if (m_elementId == -1) return;
    CLayerElement* found = Layer_FindElement(CurrentRoom, m_elementId, nullptr);
    if (found == nullptr || found->Kind() != LayerElement_Sprite) return;
    auto* e = static_cast<CLayerSpriteElement*>(found);
    UILayer_AnchorPoint(box, m_record.xOffset, m_record.yOffset, m_flex, &e->m_X, &e->m_Y);
    // The sprite is taken from the element, so one swapped in after creation is scaled by its own
    // size.
    const CSprite* sprite = Sprite_Get(e->m_SpriteIndex);
    if ((m_flex.stretchWidth || m_flex.stretchHeight) && sprite != nullptr && sprite->width > 0 &&
        sprite->height > 0) {
        // The recorded scale is part of the natural size so that an unstretched side keeps it. A
        // 32x32 sprite with scales 1 and 2, stretched in width alone to 96, has a natural size of
        // 32x64 and ends with scales 3 and 2.
        const float nw = static_cast<float>(sprite->width) * m_record.xScale;
        const float nh = static_cast<float>(sprite->height) * m_record.yScale;
        const flex::Size size = StretchedSize(m_flex, box, nw, nh);
        e->m_XScale = size.width / static_cast<float>(sprite->width);
        e->m_YScale = size.height / static_cast<float>(sprite->height);
    }
    // The tile area is left, top, width and height, not the four edges used for boxes and clips.
    e->m_TileArea[0] = box[0];
    e->m_TileArea[1] = box[1];
    e->m_TileArea[2] = BoxWidth(box);
    e->m_TileArea[3] = BoxHeight(box);
    if (clipActive) {
        AttachClip(found, clip, true);
        // On a tiled axis the clip is narrowed to the box, so tiles end at the panel's edge even
        // when the panel does not clip its content. This alters the element's own copy and not the
        // clip its siblings receive.
        float* c = found->m_pClipRect;
        if (e->m_TileH) {
            c[0] = std::max(box[0], c[0]);
            c[2] = std::min(box[2], c[2]);
        }
        if (e->m_TileV) {
            c[1] = std::max(box[1], c[1]);
            c[3] = std::min(box[3], c[3]);
        }
    } else if (e->m_TileH || e->m_TileV) {
        // Tiling needs a clip even where clipping is off. The tiled axis takes the box and the
        // other takes the outer rectangle as passed in.
        float* c = ClipRect(found);
        c[0] = e->m_TileH ? box[0] : clip[0];
        c[2] = e->m_TileH ? box[2] : clip[2];
        c[1] = e->m_TileV ? box[1] : clip[1];
        c[3] = e->m_TileV ? box[3] : clip[3];
    }
}

// ---- texts ----------------------------------------------------------------------------------

UILayerTextItem::~UILayerTextItem()
{
    RemoveLayerElement(m_elementId);
}

void UILayerTextItem::CreateElement(CLayer* layer, bool)
{
    if (MoveExisting(m_elementId, layer)) return;
    if (CurrentRoom == nullptr || layer == nullptr) return;
    CLayerTextElement* e = Layer_NewTextElement();
    if (e == nullptr) return;
    e->m_X = m_record.xOffset;
    e->m_Y = m_record.yOffset;
    e->m_Font = m_record.font;
    e->m_XScale = m_record.xScale;
    e->m_YScale = m_record.yScale;
    e->m_Angle = m_record.angle;
    int32_t blend = 0;
    // SetBlend writes a signed value while the text element's field is unsigned, hence the local.
    SetBlend(m_record.colour, &blend, &e->m_Alpha);
    e->m_Blend = static_cast<uint32_t>(blend);
    e->m_XOrigin = m_record.xOrigin;
    e->m_YOrigin = m_record.yOrigin;
    e->m_Origin = m_record.origin;
    const size_t length = m_record.text.size();
    // The element gets its own copy, with a byte more for the terminator, so replacing its text
    // leaves the record alone.
    char* text = static_cast<char*>(MemoryManager_Alloc(length + 1, __FILE__, __LINE__, true));
    std::memcpy(text, m_record.text.c_str(), length);
    e->m_pText = text;
    e->m_Alignment = m_record.alignment;
    e->m_CharSpacing = m_record.characterSpacing;
    e->m_LineSpacing = m_record.lineSpacing;
    e->m_ParagraphSpacing = m_record.paragraphSpacing;
    e->m_FrameWidth = m_record.frameWidth;
    e->m_FrameHeight = m_record.frameHeight;
    e->m_Wrap = m_record.wrap;
    e->m_WrapMode = m_record.wrapMode ? 1 : 0;
    e->m_pName = m_record.name;
    e->m_OrderKey = m_order;
    e->m_pUIOwner = this;
    m_elementId = Layer_AddElement(CurrentRoom, layer, e, true);
}

flex::Size UILayerTextItem::MeasureText(float availableWidth, float) const
{
    // The text is read from the live layer element, so changes made after creation count. Until
    // CreateElement has run, the size is 0x0.
    CLayerElement* found = m_elementId != -1 ? Layer_FindElement(CurrentRoom, m_elementId, nullptr) : nullptr;
    if (found == nullptr || found->Kind() != LayerElement_Text) return {0, 0};
    const auto* e = static_cast<const CLayerTextElement*>(found);
    const char* text = e->m_pText != nullptr ? e->m_pText : "";
    float w = 0, h = 0;
    if (m_record.wrap) {
        // Wrapping works in unscaled units and the result is scaled on return: 300 available at
        // scale 2 wraps at 150. A scale of 0 skips the division. Text that is not stretched in
        // width wraps at its recorded frame.
        float wrap = m_flex.stretchWidth ? (m_record.xScale != 0.0f ? availableWidth / m_record.xScale : availableWidth)
                                         : m_record.frameWidth;
        // The unlimited width of an open axis, or a negative scale, must not
        // wrap round when cut to an integer.
        if (!(wrap < kWidestWrap)) wrap = kWidestWrap;
        if (wrap < 0.0f) wrap = 0.0f;
        GR_Text_MeasureWrapped(text, e->m_Font, static_cast<int32_t>(wrap), true, e->m_WrapMode, e->m_CharSpacing,
                               e->m_LineSpacing, e->m_ParagraphSpacing, &w, &h);
    } else {
        GR_Text_Measure(text, e->m_Font, e->m_CharSpacing, e->m_LineSpacing, e->m_ParagraphSpacing, &w, &h);
    }
    return {w * m_record.xScale, h * m_record.yScale};
}

flex::Size UILayerTextItem::Measure(flex::Node* node, float availableWidth, float availableHeight)
{
    const flex::Size size = MeasureText(availableWidth, availableHeight);
    // The height of wrapped text comes from its line breaks, so fitting it to an aspect ratio
    // would be wrong.
    if (m_record.wrap) return size;
    return UILayer_AspectMeasure(node, availableWidth, availableHeight, m_flex, size);
}

void UILayerTextItem::ApplyLayout(const float box[4], const float clip[4], bool clipActive)
{
    if (m_elementId == -1) return;
    CLayerElement* found = Layer_FindElement(CurrentRoom, m_elementId, nullptr);
    if (found == nullptr || found->Kind() != LayerElement_Text) return;
    auto* e = static_cast<CLayerTextElement*>(found);
    // Measured again because the final box can differ from the width offered during measuring,
    // which moves the line breaks.
    const flex::Size measured = MeasureText(BoxWidth(box), BoxHeight(box));
    const float tw = measured.width, th = measured.height;
    // Wrapped text keeps its recorded scale: stretching changes where it wraps and how large its
    // frame is, not the size of its letters.
    if (m_record.wrap || (!m_flex.stretchWidth && !m_flex.stretchHeight)) {
        e->m_XScale = m_record.xScale;
        e->m_YScale = m_record.yScale;
    } else if (tw > 0.0f && th > 0.0f) {
        const flex::Size size = StretchedSize(m_flex, box, tw, th);
        // The measured size already includes the recorded scale, so that is multiplied back in.
        // Text 100 wide at scale 2 measures 200, and a box of 300 gives 300 * 2 / 200 = 3. A side
        // that is neither stretched nor tied by the aspect is left alone.
        if (m_flex.stretchWidth || m_flex.keepAspect) e->m_XScale = size.width * m_record.xScale / tw;
        if (m_flex.stretchHeight || m_flex.keepAspect) e->m_YScale = size.height * m_record.yScale / th;
    }
    UILayer_AnchorPoint(box, m_record.xOffset, m_record.yOffset, m_flex, &e->m_X, &e->m_Y);
    // The frame is in unscaled units, so this must follow the scale changes above: a box of 300 at
    // scale 3 gives a frame of 100.
    e->m_FrameWidth = m_flex.stretchWidth && e->m_XScale != 0.0f ? BoxWidth(box) / e->m_XScale : m_record.frameWidth;
    e->m_FrameHeight =
        m_flex.stretchHeight && e->m_YScale != 0.0f ? BoxHeight(box) / e->m_YScale : m_record.frameHeight;
    AttachClip(found, clip, clipActive);
}

} // namespace qv::uilayer
