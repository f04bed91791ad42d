// The record's motion, image and collision-state setters.

#include <cmath>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance.h"

namespace {

constexpr double kMotionDegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;

// Values this close to a whole number become that number, so that motion
// along the axes does not drift by rounding noise.
float SnapToWhole(double value)
{
    const double whole = std::round(value);
    return static_cast<float>(std::fabs(value - whole) < 1e-4 ? whole : value);
}

} // namespace

void CInstance::AddMotion(float direction, float speed)
{
    const float radians = direction * static_cast<float>(kMotionDegreesToRadians);
    i_hspeed += std::cos(radians) * speed;
    i_vspeed -= std::sin(radians) * speed;
    UpdateDirectionAndSpeed();
}

void CInstance::UpdateDirectionAndSpeed()
{
    const double h = i_hspeed;
    const double v = i_vspeed;
    double degrees = std::atan2(-v, h) * kRadiansToDegrees;
    if (degrees < 0.0) degrees += 360.0;
    // + 0.0 turns the -0 of a still instance into 0.
    i_direction = SnapToWhole(degrees) + 0.0f;
    i_speed = SnapToWhole(std::sqrt(h * h + v * v));
    m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    CollisionMarkDirty();
}

void CInstance::UpdateHVSpeed()
{
    const double radians = static_cast<double>(i_direction) * kMotionDegreesToRadians;
    const double speed = i_speed;
    i_hspeed = SnapToWhole(speed * std::cos(radians)) + 0.0f;
    i_vspeed = SnapToWhole(-speed * std::sin(radians)) + 0.0f;
    m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    CollisionMarkDirty();
}

void CInstance::UpdateUntransformedFlag()
{
    const bool untransformed = i_imagescalex == 1.0f && i_imagescaley == 1.0f && i_imageangle == 0.0f &&
                               i_imageblend == 0xFFFFFFu && i_imagealpha == 1.0f;
    if (untransformed) {
        m_Instflags |= INSTANCE_FLAG_UNTRANSFORMED;
    } else {
        m_Instflags &= ~INSTANCE_FLAG_UNTRANSFORMED;
    }
}

void CInstance::SetPosition(float x, float y)
{
    if (x == i_x && y == i_y && m_pSkeleton == nullptr) return;
    i_x = x;
    i_y = y;
    m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    CollisionMarkDirty();
}

namespace {

// Stores a changed image field; true when it changed. NaN never equals
// itself, so storing NaN counts as a change.
bool StoreChanged(float& field, float value)
{
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void CInstance::SetImageXScale(float value)
{
    if (!StoreChanged(i_imagescalex, value)) return;
    UpdateUntransformedFlag();
    m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    CollisionMarkDirty();
}

void CInstance::SetImageYScale(float value)
{
    if (!StoreChanged(i_imagescaley, value)) return;
    UpdateUntransformedFlag();
    m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    CollisionMarkDirty();
}

void CInstance::SetImageAngle(float value)
{
    if (std::isnan(value)) {
        ReportRuntimeError("Attempting to set image angle to NaN");
        return; // errors suppressed: the angle stays as it was
    }
    if (!StoreChanged(i_imageangle, value)) return;
    UpdateUntransformedFlag();
    m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    CollisionMarkDirty();
}

void CInstance::SetMaskIndex(int32_t index)
{
    if (index == i_maskindex) return;
    i_maskindex = index;
    m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    CollisionMarkDirty();
}

void CInstance::SetSpriteIndex(int32_t index)
{
    if (index == i_spriteindex) return;
    DestroySkeletons();
    i_spriteindex = index;
    // The frame index is fitted to the new sprite's frame count once sprites
    // carry their frames.
    m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    CollisionMarkDirty();
}
