#include "engine/Files/Object/Object_Step.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/Sequence_SpriteHead.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

constexpr int32_t EventOther_AnimationEnd = 7;
constexpr int32_t EventOther_EndOfPath = 8;

// The room's active instances as the stage starts, with the event stamp:
// instances made during the stage wait for the next step, and each one is
// checked again when its turn comes, since an earlier handler may have
// destroyed or deactivated it.
struct StageWalk {
    std::vector<CInstance*> instances;
    uint64_t stamp = Instance_UpdateCounter;
    CRoom* room = CurrentRoom;

    StageWalk()
    {
        if (room == nullptr) return;
        instances.reserve(static_cast<size_t>(std::max(room->m_Active.count, 0)));
        for (InstanceLink* link = room->m_Active.sentinel.next; link != &room->m_Active.sentinel; link = link->next) {
            instances.push_back(link->instance);
        }
    }
    // Whether the instance takes part now; false too once the room changed.
    bool Takes(const CInstance* instance) const
    {
        return CurrentRoom == room && !instance->IsForgotten() && instance->IsLive() &&
               instance->m_CreationCounter <= stamp;
    }
};

// A sprite that plays its own sequence: the instance's head walks it, the
// sequence picks the frame, and the message keys the head crossed are
// reported with the id of the instance's layer element (-1 off layers).
bool AdvanceSequenceHead(CInstance* instance, const CSprite* sprite, double fps)
{
    instance->i_lastSequencePos = instance->i_sequencePos;
    const CLayerInstanceElement* element = Layer_FindInstanceElement(CurrentRoom, instance->m_ID);
    return SpriteSequence_Step(sprite, fps, instance->i_imagespeed, element != nullptr ? element->m_ID : -1,
                               {&instance->i_sequencePos, &instance->i_sequenceDir, &instance->i_imageindex});
}

// One step of the image index; true when it wrapped (once at most).
bool AdvanceImage(CInstance* instance, double fps)
{
    const CSprite* sprite = Sprite_Get(instance->i_spriteindex);
    if (sprite != nullptr && sprite->sequence != nullptr) return AdvanceSequenceHead(instance, sprite, fps);
    if (sprite != nullptr && fps != 0.0) {
        const double perStep = sprite->playbackSpeedType != 0 ? 1.0 : fps;
        const double advance = sprite->playbackSpeed / perStep * instance->i_imagespeed;
        // A NaN or infinite image speed leaves the frame where it is.
        if (std::isfinite(advance)) instance->i_imageindex += static_cast<float>(advance);
    }
    const auto frames = static_cast<float>(instance->GetImageNumber());
    if (!(frames > 0.0f) || !std::isfinite(instance->i_imageindex)) return false;
    if (instance->i_imageindex >= frames) {
        instance->i_imageindex -= frames;
        return true;
    }
    if (instance->i_imageindex < 0.0f) {
        instance->i_imageindex += frames;
        return true;
    }
    return false;
}

// Speed lowered by friction towards 0, never past it (a negative friction
// speeds up).
void ApplyFriction(CInstance* instance)
{
    const float friction = instance->i_friction;
    const float speed = instance->i_speed;
    if (friction == 0.0f || speed == 0.0f) return;
    float slowed = speed > 0.0f ? speed - friction : speed + friction;
    if ((speed > 0.0f) != (slowed > 0.0f)) slowed = 0.0f;
    instance->SetSpeed(slowed);
}

} // namespace

void Instance_UpdateAnimation(bool* anyTimeline, bool* anyPath)
{
    Instance_UpdateAnimationAt(GameSpeed::GetFPS(), anyTimeline, anyPath);
}

void Instance_UpdateAnimationAt(double fps, bool* anyTimeline, bool* anyPath)
{
    bool timelines = false;
    bool paths = false;
    StageWalk walk;
    for (CInstance* instance : walk.instances) {
        if (!walk.Takes(instance)) continue;
        instance->i_xprevious = instance->i_x;
        instance->i_yprevious = instance->i_y;
        if ((instance->m_Instflags & INSTANCE_FLAG_TIMELINE_RUNNING) != 0) timelines = true;
        if (instance->pPath != nullptr && instance->pPath->i_pathindex >= 0) paths = true;
        if (AdvanceImage(instance, fps)) {
            Instance_PerformEvent(instance, instance, EventKind_Other, EventOther_AnimationEnd);
        }
    }
    if (anyTimeline != nullptr) *anyTimeline = timelines;
    if (anyPath != nullptr) *anyPath = paths;
}

namespace {

void StepAlongPath(CInstance* instance)
{
    if (instance->AdvancePath()) Instance_PerformEvent(instance, instance, EventKind_Other, EventOther_EndOfPath);
}

} // namespace

void HandleInstanceMovement()
{
    StageWalk walk;
    for (CInstance* instance : walk.instances) {
        if (!walk.Takes(instance)) continue;
        if (instance->pPath != nullptr && instance->pPath->i_pathindex >= 0) {
            StepAlongPath(instance);
            continue;
        }
        ApplyFriction(instance);
        if (instance->i_gravity != 0.0f) instance->AddMotion(instance->i_gravitydir, instance->i_gravity);
        if (instance->i_hspeed != 0.0f || instance->i_vspeed != 0.0f) {
            instance->SetPosition(instance->i_x + instance->i_hspeed, instance->i_y + instance->i_vspeed);
        }
    }
}

void Instance_FollowPaths(PathFollowed followed, void* context)
{
    StageWalk walk;
    for (CInstance* instance : walk.instances) {
        if (!walk.Takes(instance) || instance->pPath == nullptr) continue;
        StepAlongPath(instance);
        // The End of Path handler may have destroyed or deactivated it.
        if (followed != nullptr && walk.Takes(instance)) followed(instance, context);
    }
}
