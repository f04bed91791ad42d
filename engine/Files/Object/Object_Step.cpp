#include "engine/Files/Object/Object_Step.h"

#include "engine/Files/Object/Object_Main.h"

void Instance_UpdateAnimation(bool* anyTimeline, bool* anyPath)
{
    if (anyTimeline != nullptr) *anyTimeline = false;
    if (anyPath != nullptr) *anyPath = false;
}

void PerformStepEvents(int32_t) {}
void RunTimelines() {}
void PerformAlarmEvents() {}
void HandleInstanceMovement() {}
void PerformBoundaryEvents() {}
void PerformCollisionEvents() {}

namespace {
int64_t TreeDrops = 0;
int64_t TreeResets = 0;
} // namespace

void Collision_ResetTrees()
{
    Collision_ResetTrees(false);
}

void Collision_ResetTrees(bool clearMarks)
{
    ++TreeResets;
    if (!clearMarks) return;
    Object_ForEach([](CObject* object, void*) { object->m_Flags &= ~ObjectFlag_CollisionTree; }, nullptr);
}

void Collision_DropTrees()
{
    ++TreeDrops;
}

int64_t Collision_TreeDropCount()
{
    return TreeDrops;
}

int64_t Collision_TreeResetCount()
{
    return TreeResets;
}


