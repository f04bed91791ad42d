// The instance's shape tests: the bounding box first, then, for a precise
// test, the collision shape of its sprite (mask, else sprite): the box for
// collision kind 0; the collision box turned with the instance for kind 2;
// the sprite's mask for kind 1; the posed skeleton's bounding polygons for
// kind 3.
//
// Edges: the shapes a query names (point, rectangle, ellipse, segment) meet
// an instance they touch. Two instances in the default mode must share some
// area, since their boxes run to the far edge of their last pixel; in the
// whole-pixel mode boxes end on their last pixel, so touching ones share it.

#include <algorithm>
#include <cmath>

#include "engine/Files/Animation/Runtime/SkeletonBounds.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Object/Collision_Geometry.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Collision.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Collision.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
// The profiler's section of instance-against-instance tests.

int32_t CollisionKind(const CSprite* sprite)
{
    // A missing sprite counts as the plain box kind, so the switches and branches below need no
    // null case of their own to choose a test: the bounding box decides.
    return sprite != nullptr ? sprite->GetCollisionKind() : SPRITE_COLLISION_BOX;
}

// A posed skeleton (its instance at sx, sy) against a sprite's mask: every
// integer point of the two boxes' overlap that the mask covers is tested
// against the skeleton's bounding polygons.
bool SkeletonMeetsMask(const CSkeletonInstance& skeleton, float sx, float sy, const InstanceBBox& skeletonBox,
                       const SpritePlacement& mask, const InstanceBBox& maskBox, bool whole)
{
    const spSkeletonBounds* bounds = skeleton.GetBounds();
    // Without bounds there are no polygons to hit, so the answer is no even though the two boxes
    // overlap.
    if (bounds == nullptr) return false;
    // Near edges round up and far edges round down, so the scan stays on integer points inside
    // both boxes. An overlap from 10.2 to 13.7 gives x = 11, 12, 13; one from 10.2 to 10.8 gives
    // left 11 and right 10, so the loop does not run and the result is false.
    const int32_t left = int32_t(std::ceil(std::max(skeletonBox.left, maskBox.left)));
    const int32_t top = int32_t(std::ceil(std::max(skeletonBox.top, maskBox.top)));
    const int32_t right = int32_t(std::floor(std::min(skeletonBox.right, maskBox.right)));
    const int32_t bottom = int32_t(std::floor(std::min(skeletonBox.bottom, maskBox.bottom)));
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            const bool covered = whole ? Collision_SpritePointWholePixel(mask, x, y)
                                       : Collision_SpritePoint(mask, float(x), float(y));
            // The polygons are tested in coordinates relative to the skeleton's instance, hence
            // the subtraction: with the instance at (100, 50), the point (103, 48) is tested as
            // (3, -2). The first hit ends the scan; a miss costs the whole overlap area.
            if (covered && spSkeletonBounds_containsPoint(bounds, float(x) - sx, float(y) - sy) != nullptr)
                return true;
        }
    }
    return false;
}

float WholeOr(float v, bool whole)
{
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return whole ? std::nearbyint(v) : v;
}

} // namespace

const CSprite* Instance_CollisionSprite(const CInstance* instance)
{
    // Index 0 is a valid mask, so only a negative index selects the instance's own sprite. The
    // choice is made on the index alone, before the lookup.
    return Sprite_Get(instance->i_maskindex >= 0 ? instance->i_maskindex : instance->i_spriteindex);
}

SpritePlacement Instance_SpritePlacement(CInstance* instance, const CSprite* sprite, bool whole)
{
    // The box is taken as it stands, not recomputed, so the caller must have brought it up to date
    // with ComputeBoundingBox.
    const InstanceBBox& b = instance->i_bbox;
    // Floor rather than truncation: image index 2.9 gives frame 2 and -0.5 gives -1. The frame is
    // not wrapped to the sprite's frame count here.
    const int32_t frame = Real_ToInt32(std::floor(static_cast<double>(instance->GetImageIndex())));
    return SpritePlacement{sprite,
                           frame,
                           SpriteCollisionBox{b.left, b.top, b.right, b.bottom},
                           WholeOr(instance->i_x, whole),
                           WholeOr(instance->i_y, whole),
                           instance->i_imagescalex,
                           instance->i_imagescaley,
                           instance->i_imageangle};
}

namespace {

// The sprite's collision box scaled, turned and placed as the instance's
// bounding box is computed from it.
CollisionQuad TurnedBox(const CInstance* instance, const CSprite* sprite, bool whole)
{
    BitmapBounds local{};
    // The scales are already applied to this box, so only the turn and the move to the instance's
    // position are left to do below.
    sprite->GetScaledBoundingBox(instance->i_imagescalex, instance->i_imagescaley, whole, &local);
    const double a = static_cast<double>(instance->i_imageangle) * kDegreesToRadians;
    // An unturned instance skips the trigonometry and uses the exact values 1 and 0.
    const double c = instance->i_imageangle != 0.0f ? std::cos(a) : 1.0;
    const double s = instance->i_imageangle != 0.0f ? std::sin(a) : 0.0;
    const double px = WholeOr(instance->i_x, whole);
    const double py = WholeOr(instance->i_y, whole);
    // The corners go around the box, so neighbours in the arrays share an edge. Keep both arrays
    // in the same order.
    const double cx[4] = {local.left, local.right, local.right, local.left};
    const double cy[4] = {local.top, local.top, local.bottom, local.bottom};
    CollisionQuad q{};
    for (int i = 0; i < 4; ++i) {
        // With y growing downwards, these signs turn a positive angle counter-clockwise on screen.
        // At 90 degrees c is 0 and s is 1, so the local corner (10, 0) lands at (px, py - 10),
        // straight above the origin.
        q.x[i] = px + cx[i] * c + cy[i] * s;
        q.y[i] = py - cx[i] * s + cy[i] * c;
    }
    return q;
}

CollisionQuad BoxQuad(const InstanceBBox& b)
{
    return CollisionQuad_FromBox(b.left, b.top, b.right, b.bottom);
}

bool BoxHasPoint(const InstanceBBox& b, float x, float y)
{
    // All four edges are inclusive, so a point exactly on the right or bottom edge is a hit.
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}

bool BoxMeetsRect(const InstanceBBox& b, float left, float top, float right, float bottom)
{
    // Touching counts: spans 0 to 10 and 10 to 20 meet at 10. The edges must arrive ordered, left
    // not above right and top not above bottom.
    return b.left <= right && left <= b.right && b.top <= bottom && top <= b.bottom;
}

} // namespace

bool CInstance::CollisionPoint(float x, float y, bool precise)
{
    // The box must be current before anything else runs: it is the quick reject, and
    // Instance_SpritePlacement copies it into the mask test.
    ComputeBoundingBox();
    const bool whole = WholePixelMode();
    x = WholeOr(x, whole);
    y = WholeOr(y, whole);
    if (!BoxHasPoint(i_bbox, x, y)) return false;
    const CSprite* sprite = Instance_CollisionSprite(this);
    // A query that is not precise, or an instance with no sprite, settles for the box hit just
    // found.
    if (!precise || sprite == nullptr) return true;
    switch (CollisionKind(sprite)) {
    case SPRITE_COLLISION_PRECISE: {
        const SpritePlacement p = Instance_SpritePlacement(this, sprite, whole);
        if (whole) return Collision_SpritePointWholePixel(p, Real_ToInt32(x), Real_ToInt32(y));
        return Collision_SpritePoint(p, x, y);
    }
    case SPRITE_COLLISION_ROTATED_BOX:
        // A point is passed as a segment of zero length, which lets the quad test serve here too.
        // The final true makes a point on the turned box's edge count.
        return CollisionQuad_Overlap(TurnedBox(this, sprite, whole), CollisionQuad_FromSegment(x, y, x, y), true);
    case SPRITE_COLLISION_SKELETON: {
        CSkeletonInstance* s = CollisionSkeleton();
        // With no skeleton to ask, the box hit stands. The skeleton receives the instance's
        // position unrounded, even in whole-pixel mode, while x and y were rounded above.
        return s == nullptr || s->PointCollision(i_imageindex, i_x, i_y, i_imagescalex, i_imagescaley, i_imageangle,
                                                 x, y, sprite);
    }
    default:
        return true;
    }
}

bool CInstance::CollisionRectangle(float x1, float y1, float x2, float y2, bool precise)
{
    ComputeBoundingBox();
    const bool whole = WholePixelMode();
    // The corners may come in any order: x1 = 20 and x2 = 5 give left 5 and right 20. Rounding
    // after the ordering cannot swap the edges again.
    const float left = WholeOr(std::min(x1, x2), whole);
    const float right = WholeOr(std::max(x1, x2), whole);
    const float top = WholeOr(std::min(y1, y2), whole);
    const float bottom = WholeOr(std::max(y1, y2), whole);
    if (!BoxMeetsRect(i_bbox, left, top, right, bottom)) return false;
    const CSprite* sprite = Instance_CollisionSprite(this);
    if (!precise || sprite == nullptr) return true;
    switch (CollisionKind(sprite)) {
    case SPRITE_COLLISION_PRECISE: {
        const SpritePlacement p = Instance_SpritePlacement(this, sprite, whole);
        if (whole) {
            return Collision_SpriteRectWholePixel(p, Real_ToInt32(left), Real_ToInt32(top), Real_ToInt32(right),
                                                  Real_ToInt32(bottom));
        }
        return Collision_SpriteRect(p, left, top, right, bottom);
    }
    case SPRITE_COLLISION_ROTATED_BOX:
        // The bounding box of a turned box has empty corners. A rectangle lying only in such a
        // corner passed the box test above and is turned away here.
        return CollisionQuad_Overlap(TurnedBox(this, sprite, whole), CollisionQuad_FromBox(left, top, right, bottom),
                                     true);
    case SPRITE_COLLISION_SKELETON: {
        CSkeletonInstance* s = CollisionSkeleton();
        return s == nullptr || s->RectangleCollision(i_imageindex, i_x, i_y, i_imagescalex, i_imagescaley,
                                                     i_imageangle, left, top, right, bottom, sprite);
    }
    default:
        return true;
    }
}

bool CInstance::CollisionEllipse(float x1, float y1, float x2, float y2, bool precise)
{
    ComputeBoundingBox();
    const bool whole = WholePixelMode();
    const double left = WholeOr(std::min(x1, x2), whole);
    const double right = WholeOr(std::max(x1, x2), whole);
    const double top = WholeOr(std::min(y1, y2), whole);
    const double bottom = WholeOr(std::max(y1, y2), whole);
    // Centre and radii come from the ordered edges: 10 to 30 gives centre 20 and radius 10. Equal
    // edges give a radius of 0.
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0;
    const double ry = (bottom - top) / 2.0;
    // The ellipse lies inside its own rectangle: a box apart from that
    // rectangle cannot meet it, and most boxes a query walks are far away.
    if (i_bbox.right < left || right < i_bbox.left || i_bbox.bottom < top || bottom < i_bbox.top) return false;
    // The exact test still matters after the rectangle check: a box that reaches only into a
    // corner of the ellipse's rectangle does not touch the curve.
    if (!CollisionQuad_MeetsEllipse(BoxQuad(i_bbox), cx, cy, rx, ry)) return false;
    const CSprite* sprite = Instance_CollisionSprite(this);
    if (!precise || sprite == nullptr) return true;
    switch (CollisionKind(sprite)) {
    case SPRITE_COLLISION_PRECISE:
        // Unlike the other shapes, the ellipse has one mask test for both modes. It works on
        // integer edges, so the placement is asked for with whole pixels regardless of the mode.
        return Collision_SpriteEllipse(Instance_SpritePlacement(this, sprite, true), Real_ToInt32(left), Real_ToInt32(top),
                                       Real_ToInt32(right), Real_ToInt32(bottom));
    case SPRITE_COLLISION_ROTATED_BOX:
        return CollisionQuad_MeetsEllipse(TurnedBox(this, sprite, whole), cx, cy, rx, ry);
    case SPRITE_COLLISION_SKELETON: {
        CSkeletonInstance* s = CollisionSkeleton();
        return s == nullptr ||
               s->EllipseCollision(i_imageindex, i_x, i_y, i_imagescalex, i_imagescaley, i_imageangle,
                                   static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                                   static_cast<float>(bottom), sprite);
    }
    default:
        return true;
    }
}

bool CInstance::CollisionLine(float x1, float y1, float x2, float y2, bool precise)
{
    ComputeBoundingBox();
    const bool whole = WholePixelMode();
    if (whole) {
        x1 = std::nearbyint(x1);
        y1 = std::nearbyint(y1);
        x2 = std::nearbyint(x2);
        y2 = std::nearbyint(y2);
    }
    // The segment itself is tested, not the rectangle around it, so a diagonal that passes a
    // corner of the box without touching it is rejected here.
    if (!CollisionQuad_Overlap(BoxQuad(i_bbox), CollisionQuad_FromSegment(x1, y1, x2, y2), true)) return false;
    const CSprite* sprite = Instance_CollisionSprite(this);
    if (!precise || sprite == nullptr) return true;
    switch (CollisionKind(sprite)) {
    case SPRITE_COLLISION_PRECISE: {
        const SpritePlacement p = Instance_SpritePlacement(this, sprite, whole);
        if (!whole) return Collision_SpriteLine(p, x1, y1, x2, y2);
        // Ends ordered by x and clipped to the box. A vertical segment has
        // no slope to clip by: its ends stay.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // Taken once, before clipping, so both ends are clipped by the slope of the whole segment.
        // After the swap dx is not negative.
        const double dx = static_cast<double>(x2) - x1;
        const double dy = static_cast<double>(y2) - y1;
        if (dx != 0.0) {
            if (x1 < i_bbox.left) {
                // y1 must be moved while x1 still holds the old end. For a segment from (0, 0) to
                // (20, 10) and a box starting at 4, y1 becomes 0 + 10 * 4 / 20 = 2, then x1
                // becomes 4.
                y1 = static_cast<float>(y1 + dy * (i_bbox.left - x1) / dx);
                x1 = i_bbox.left;
            }
            if (x2 > i_bbox.right) {
                // The same from the other end: with the box ending at 14, y2 becomes 10 - 10 * 6 /
                // 20 = 7.
                y2 = static_cast<float>(y2 - dy * (x2 - i_bbox.right) / dx);
                x2 = i_bbox.right;
            }
        }
        // Clipping can leave a fraction in y, or in x when the box edge has one, so the ends are
        // rounded once more before the conversion.
        return Collision_SpriteLineWholePixel(p, Real_ToInt32(std::nearbyint(x1)), Real_ToInt32(std::nearbyint(y1)),
                                              Real_ToInt32(std::nearbyint(x2)), Real_ToInt32(std::nearbyint(y2)));
    }
    case SPRITE_COLLISION_ROTATED_BOX:
        return CollisionQuad_Overlap(TurnedBox(this, sprite, whole), CollisionQuad_FromSegment(x1, y1, x2, y2), true);
    case SPRITE_COLLISION_SKELETON: {
        CSkeletonInstance* s = CollisionSkeleton();
        return s == nullptr || s->LineCollision(i_imageindex, i_x, i_y, i_imagescalex, i_imagescaley, i_imageangle,
                                                x1, y1, x2, y2, sprite);
    }
    default:
        return true;
    }
}

// Pass refreshBoxes as false only when both boxes are already current; the skeleton branches also
// rely on the pose made by that refresh.
bool CInstance::CollidesWith(CInstance* other, bool refreshBoxes)
{
    constexpr uint32_t gone = INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED;
    // The flags of both instances are merged, so one that is removed or destroyed on either side
    // is enough to rule out a hit.
    if (other == nullptr || other == this || ((m_Instflags | other->m_Instflags) & gone) != 0) return false;
    ProfilerSection section(ProfileStage::Collision_Instance);
    if (refreshBoxes) {
        ComputeBoundingBox();
        other->ComputeBoundingBox();
    }
    const bool whole = WholePixelMode();
    const InstanceBBox& a = i_bbox;
    const InstanceBBox& b = other->i_bbox;
    // Default mode compares strictly: boxes 0 to 16 and 16 to 32 do not meet, as 16 < 16 fails. In
    // whole-pixel mode 0 to 15 and 16 to 31 are apart, while 0 to 16 and 16 to 31 share pixel 16.
    const bool boxesMeet = whole ? BoxMeetsRect(a, b.left, b.top, b.right, b.bottom)
                                 : a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    if (!boxesMeet) return false;
    const CSprite* spriteA = Instance_CollisionSprite(this);
    const CSprite* spriteB = Instance_CollisionSprite(other);
    const int32_t kindA = CollisionKind(spriteA);
    const int32_t kindB = CollisionKind(spriteB);
    if (kindA == SPRITE_COLLISION_SKELETON && kindB == SPRITE_COLLISION_SKELETON) {
        // Posed by the box refresh: the other's polygon edges against this one's.
        CSkeletonInstance* sa = CollisionSkeleton();
        CSkeletonInstance* sb = other->CollisionSkeleton();
        // If either skeleton is missing, control falls through to the end, where the box hit is
        // the answer.
        if (sa != nullptr && sb != nullptr) return sa->SkeletonCollision(i_x, i_y, sb, other->i_x, other->i_y);
    }
    if ((kindA == SPRITE_COLLISION_SKELETON && kindB == SPRITE_COLLISION_PRECISE) ||
        (kindA == SPRITE_COLLISION_PRECISE && kindB == SPRITE_COLLISION_SKELETON)) {
        // Posed by the box refresh; the mask side is tested point by point.
        CInstance* skeletal = kindA == SPRITE_COLLISION_SKELETON ? this : other;
        CInstance* masked = skeletal == this ? other : this;
        // The mask sprite has to come from the side that is not skeletal; mixing the sides up
        // would place one instance's sprite with the other's position.
        const CSprite* maskSprite = skeletal == this ? spriteB : spriteA;
        CSkeletonInstance* s = skeletal->CollisionSkeleton();
        if (s != nullptr && maskSprite != nullptr)
            return SkeletonMeetsMask(*s, skeletal->i_x, skeletal->i_y, skeletal->i_bbox,
                                     Instance_SpritePlacement(masked, maskSprite, whole), masked->i_bbox, whole);
    }
    if (kindA == SPRITE_COLLISION_PRECISE || kindB == SPRITE_COLLISION_PRECISE) {
        // A mask against an instance with no sprite has nothing finer to compare, so the box hit
        // stands.
        if (spriteA == nullptr || spriteB == nullptr) return true;
        const SpritePlacement pa = Instance_SpritePlacement(this, spriteA, whole);
        const SpritePlacement pb = Instance_SpritePlacement(other, spriteB, whole);
        return whole ? Collision_SpriteSpriteWholePixel(pa, pb) : Collision_SpriteSprite(pa, pb);
    }
    // No masks are left at this point. Plain boxes, and skeletons facing plain boxes, have been
    // decided by the box test.
    if (kindA != SPRITE_COLLISION_ROTATED_BOX && kindB != SPRITE_COLLISION_ROTATED_BOX) return true;
    // At least one side is turned. The other side, a skeleton included, takes part as a quad made
    // from its bounding box.
    const CollisionQuad qa = kindA == SPRITE_COLLISION_ROTATED_BOX ? TurnedBox(this, spriteA, whole) : BoxQuad(a);
    const CollisionQuad qb = kindB == SPRITE_COLLISION_ROTATED_BOX ? TurnedBox(other, spriteB, whole) : BoxQuad(b);
    // Touching counts only in whole-pixel mode, matching the box comparison above.
    return CollisionQuad_Overlap(qa, qb, whole);
}
