// The record's motion setters, image frame, object change, copy, detach and
// bounding box.
//
// Bounding boxes: the sprite's scaled box (mask sprite, else the instance's
// own sprite) is turned by image_angle about the instance's origin and the
// smallest upright box around its four corners is placed at (x, y). In the
// default mode the box is half-open, [left, right) x [top, bottom), as the
// collision walks over pixel centres read it. In whole-pixel mode (the
// game options' whole-pixel collision flag) the position is first taken to
// the nearest pixel and the box is the closed integer box of the pixels it
// touches: the sprite's box already ends one pixel short there, so an
// unscaled, unturned 16-pixel-wide sprite at x = 10 covers 10 .. 25. An
// instance without a sprite is the point (x, y).

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Layer_Animation.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr double kOperationsDegreesToRadians = 3.14159265358979323846 / 180.0;

} // namespace

bool WholePixelMode()
{
    return ((GameOptions_Get() >> Optn_BitWholePixelCollision) & 1u) != 0;
}

// ---- motion ---------------------------------------------------------------------------

void CInstance::SetDirection(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative value plus 360 rounds to 360 in single precision.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    i_direction = wrapped;
    UpdateHVSpeed();
}

void CInstance::SetSpeed(float speed)
{
    i_speed = speed;
    UpdateHVSpeed();
}

void CInstance::SetHSpeed(float value)
{
    if (i_hspeed == value) return;
    i_hspeed = value;
    UpdateDirectionAndSpeed();
}

void CInstance::SetVSpeed(float value)
{
    if (i_vspeed == value) return;
    i_vspeed = value;
    UpdateDirectionAndSpeed();
}

void CInstance::SetTimelinePosition(float value)
{
    if (InstancePathState* state = EnsurePathState()) state->i_timelineposition = value;
}

void CInstance::SetTimelinePrevious(float value)
{
    if (InstancePathState* state = EnsurePathState()) state->i_timelineprevposition = value;
}

// ---- image frame ------------------------------------------------------------------------

int32_t CInstance::GetImageNumber() const
{
    return Sprite_GetFrameCount(i_spriteindex);
}

float CInstance::GetImageIndex()
{
    const auto frames = static_cast<float>(GetImageNumber());
    // A frame count that changed since the last read (a sprite replaced at
    // run time) keeps the index inside the new frames.
    if (frames != i_lastImageNumber) {
        if (frames > 0.0f && std::isfinite(i_imageindex) && i_imageindex >= frames) {
            i_imageindex = std::fmod(i_imageindex, frames);
        }
        i_lastImageNumber = frames;
    }
    return i_imageindex;
}

// ---- object change, copy, detach ----------------------------------------------------------

void CInstance::ChangeObject(int32_t objectIndex)
{
    if (Object_Find(objectIndex) == nullptr) return;
    const float depth = i_depth;
    SetObjectIndex(objectIndex, false);
    // The depth stays: it belongs to the layer the instance is on.
    i_depth = depth;
    m_Instflags |= INSTANCE_FLAG_OBJECT_CHANGE | INSTANCE_FLAG_BBOX_DIRTY;
    // The new object's physics settings make the body.
    ReleasePhysicsObject();
    CreatePhysicsBody(this, CurrentRoom);
    CollisionMarkDirty();
}

void CInstance::CopyFrom(const CInstance* source, bool withId)
{
    if (source == nullptr || source == this) return;
    if (withId) m_ID = source->m_ID;
    const uint32_t keep = INSTANCE_FLAG_IN_COLLISION_TREE | INSTANCE_FLAG_OBJECT_CHANGE | INSTANCE_FLAG_KEEP_ACTIVE;
    m_Instflags = (source->m_Instflags & ~keep) | (m_Instflags & keep) | INSTANCE_FLAG_BBOX_DIRTY;
    i_spriteindex = source->i_spriteindex;
    i_sequencePos = source->i_sequencePos;
    i_lastSequencePos = source->i_lastSequencePos;
    i_sequenceDir = source->i_sequenceDir;
    i_imageindex = source->i_imageindex;
    i_frameAdvance = source->i_frameAdvance;
    i_imagespeed = source->i_imagespeed;
    i_imagescalex = source->i_imagescalex;
    i_imagescaley = source->i_imagescaley;
    i_imageangle = source->i_imageangle;
    i_imagealpha = source->i_imagealpha;
    i_imageblend = source->i_imageblend;
    i_x = source->i_x;
    i_y = source->i_y;
    i_xstart = source->i_xstart;
    i_ystart = source->i_ystart;
    i_xprevious = source->i_xprevious;
    i_yprevious = source->i_yprevious;
    i_direction = source->i_direction;
    i_speed = source->i_speed;
    i_friction = source->i_friction;
    i_gravitydir = source->i_gravitydir;
    i_gravity = source->i_gravity;
    i_hspeed = source->i_hspeed;
    i_vspeed = source->i_vspeed;
    i_bbox = source->i_bbox;
    for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i) timer[i] = source->timer[i];
    // The path and timeline state is the copy's own block, never shared.
    if (source->pPath != nullptr) {
        if (InstancePathState* state = EnsurePathState()) *state = *source->pPath;
    } else if (pPath != nullptr) {
        MemoryManager_Free(pPath);
        pPath = nullptr;
    }
    m_pCreationCode = source->m_pCreationCode;
    m_pPreCreationCode = source->m_pPreCreationCode;
    m_LayerID = source->m_LayerID;
    i_maskindex = source->i_maskindex;
    m_nMouseOver = source->m_nMouseOver;
    i_depth = source->i_depth;
    i_lastImageNumber = source->i_lastImageNumber;
    if (source->i_objectindex != i_objectindex) {
        const uint32_t flags = m_Instflags;
        const int32_t sprite = i_spriteindex;
        const int32_t mask = i_maskindex;
        ChangeObject(source->i_objectindex);
        // The copy keeps the source's own values over the object's defaults.
        m_Instflags = flags | (m_Instflags & INSTANCE_FLAG_OBJECT_CHANGE);
        i_spriteindex = sprite;
        i_maskindex = mask;
    }
    Struct_ForEachMember(const_cast<CInstance*>(source), [this](int32_t slot, const RValue& cell) {
        RValue* target = ZQObjectBase_GetOrCreateSlot(this, slot);
        if (target == nullptr) return;
        target->AssignValue(cell);
        if (cell.Kind() == KIND_STRUCT) GC_WriteBarrier(this, cell.pObj);
    });
    UpdateUntransformedFlag();
    CollisionMarkDirty();
}

void CInstance::Detach()
{
    InstanceMap_Remove(m_ID, this);
    if (m_pListedObject != nullptr) {
        m_pListedObject->RemoveInstance(this);
        m_pListedObject = nullptr;
    }
    if (m_pPrevObject != nullptr) m_pPrevObject = nullptr;
}

// ---- bounding box --------------------------------------------------------------------------

namespace {

// Bit for bit, so that a zero's sign, which can reach an edge, is part of
// the shape too.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool BBoxShapeMatches(const InstanceBBoxShape& shape, const CSprite* sprite, float xscale, float yscale, float angle,
                      bool wholePixel)
{
    return shape.sprite == sprite && SameBits(shape.xscale, xscale) && SameBits(shape.yscale, yscale) &&
           SameBits(shape.angle, angle) && shape.wholePixel == wholePixel &&
           SameBits(shape.maskLeft, sprite->bboxLeft) && SameBits(shape.maskTop, sprite->bboxTop) &&
           SameBits(shape.maskRight, sprite->bboxRight) && SameBits(shape.maskBottom, sprite->bboxBottom) &&
           shape.originX == sprite->originX && shape.originY == sprite->originY;
}

// The box's edges about the position: the sprite's scaled mask box, turned
// with the instance and, in whole-pixel mode, grown to the pixels it touches.
void ComputeBBoxEdges(const CSprite* sprite, float xscale, float yscale, float angle, bool wholePixel,
                      InstanceBBoxShape* shape)
{
    BitmapBounds local{};
    sprite->GetScaledBoundingBox(xscale, yscale, wholePixel, &local);
    double left = local.left, top = local.top, right = local.right, bottom = local.bottom;
    if (angle != 0.0f) {
        const double a = static_cast<double>(angle) * kOperationsDegreesToRadians;
        const double c = std::cos(a);
        const double s = std::sin(a);
        const double cornersX[4] = {left, right, right, left};
        const double cornersY[4] = {top, top, bottom, bottom};
        left = top = INFINITY;
        right = bottom = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            // Anticlockwise on screen, where y grows downwards.
            const double tx = cornersX[i] * c + cornersY[i] * s;
            const double ty = -cornersX[i] * s + cornersY[i] * c;
            left = std::fmin(left, tx);
            right = std::fmax(right, tx);
            top = std::fmin(top, ty);
            bottom = std::fmax(bottom, ty);
        }
    }
    if (wholePixel) {
        // The pixels the turned box touches; rounding first absorbs the
        // sine and cosine noise of right angles.
        left = std::floor(std::nearbyint(left * 1e4) / 1e4);
        top = std::floor(std::nearbyint(top * 1e4) / 1e4);
        right = std::ceil(std::nearbyint(right * 1e4) / 1e4);
        bottom = std::ceil(std::nearbyint(bottom * 1e4) / 1e4);
    }
    *shape = InstanceBBoxShape{sprite,
                               sprite->bboxLeft,
                               sprite->bboxTop,
                               sprite->bboxRight,
                               sprite->bboxBottom,
                               sprite->originX,
                               sprite->originY,
                               xscale,
                               yscale,
                               angle,
                               wholePixel,
                               left,
                               top,
                               right,
                               bottom};
}

} // namespace

namespace {

// The kept shape's edges added to the position, widened to double.
InstanceBBox PlaceShape(const InstanceBBoxShape& shape, float x, float y)
{
    const double left = shape.left, top = shape.top, right = shape.right, bottom = shape.bottom;
    return InstanceBBox{static_cast<float>(x + left), static_cast<float>(y + top), static_cast<float>(x + right),
                        static_cast<float>(y + bottom)};
}

} // namespace

bool CInstance::RecomputeBoundingBox()
{
    // Every step, for any sprite, skeleton, slices or profiler: out of line,
    // so that the usual recompute below sets up none of its work.
    const auto recompute = [this]() __attribute__((noinline)) {
        const ProfilerSection section(ProfileStage::Compute_BoundingBox);
        m_Instflags &= ~INSTANCE_FLAG_BBOX_DIRTY;
        const bool wholePixel = WholePixelMode();
        const float x = wholePixel ? std::nearbyint(i_x) : i_x;
        const float y = wholePixel ? std::nearbyint(i_y) : i_y;
        const CSprite* sprite = Sprite_Get(i_maskindex >= 0 ? i_maskindex : i_spriteindex);
        if (sprite == nullptr) {
            i_bbox = InstanceBBox{x, y, x, y};
            return false;
        }
        const bool bySkeleton = MayCollideBySkeleton(sprite);
        if (CSkeletonInstance* skeleton = bySkeleton ? CollisionSkeleton() : nullptr) {
            // The posed skeleton's bounding polygons, turned with the instance.
            float box[4];
            if (skeleton->GetBoundingBox(i_imageindex, x, y, i_imagescalex, i_imagescaley, i_imageangle, box,
                                         sprite)) {
                i_bbox = InstanceBBox{box[0], box[1], box[2], box[3]};
                return false;
            }
        }
        // Nine-slice borders map the mask through the sprite's size and slice
        // settings, which the kept shape does not hold, so those boxes are
        // always worked out afresh.
        InstanceBBoxShape& shape = m_BBoxShape;
        // Most sprites have no slice settings at all: no call to ask then.
        const bool keep = sprite->GetNineSlice() == nullptr || !sprite->NineSliceEnabled();
        if (!keep || !BBoxShapeMatches(shape, sprite, i_imagescalex, i_imagescaley, i_imageangle, wholePixel)) {
            ComputeBBoxEdges(sprite, i_imagescalex, i_imagescaley, i_imageangle, wholePixel, &shape);
            shape.sprite = keep ? sprite : nullptr;
        }
        i_bbox = PlaceShape(shape, x, y);
        return keep && !bySkeleton;
    };
    // Most recomputes come after a move alone, with no profiler open: the
    // kept shape at the new place. Taken only where the steps above would
    // take it too (a sprite without slice settings that cannot collide by a
    // skeleton, its shape unchanged), so the box, the answer and the flags
    // are theirs; the sprite is asked only what they would ask it.
    if (g_ProfilerActive) [[unlikely]] return recompute();
    const CSprite* sprite = Sprite_Get(i_maskindex >= 0 ? i_maskindex : i_spriteindex);
    if (sprite == nullptr || m_BBoxShape.sprite != sprite || sprite->GetNineSlice() != nullptr ||
        MayCollideBySkeleton(sprite)) {
        return recompute();
    }
    const bool wholePixel = WholePixelMode();
    if (!BBoxShapeMatches(m_BBoxShape, sprite, i_imagescalex, i_imagescaley, i_imageangle, wholePixel)) {
        return recompute();
    }
    m_Instflags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    const float x = wholePixel ? std::nearbyint(i_x) : i_x;
    const float y = wholePixel ? std::nearbyint(i_y) : i_y;
    i_bbox = PlaceShape(m_BBoxShape, x, y);
    return true;
}

void CInstance::ShiftBoundingBox()
{
    // The same sprite, skeleton answer and kept shape as the call before,
    // which nothing but the position has changed since: only its steps that
    // read the position are taken again.
    const ProfilerSection section(ProfileStage::Compute_BoundingBox);
    m_Instflags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    const bool wholePixel = WholePixelMode();
    const float x = wholePixel ? std::nearbyint(i_x) : i_x;
    const float y = wholePixel ? std::nearbyint(i_y) : i_y;
    i_bbox = PlaceShape(m_BBoxShape, x, y);
}

void Sprite_RefreshInstanceBBoxes(int32_t spriteIndex)
{
    if (CurrentRoom == nullptr) return;
    for (InstanceLinkList* list : {&CurrentRoom->m_Active, &CurrentRoom->m_Deactivated}) {
        for (InstanceLink* link = list->sentinel.next; link != &list->sentinel; link = link->next) {
            CInstance* instance = link->instance;
            const int32_t collidesBy = instance->i_maskindex >= 0 ? instance->i_maskindex : instance->i_spriteindex;
            if (collidesBy != spriteIndex) continue;
            instance->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
            instance->CollisionMarkDirty();
        }
    }
}
