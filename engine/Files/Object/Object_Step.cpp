#include "engine/Files/Object/Object_Step.h"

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
void Collision_ResetTrees() {}
void ObjectLists_Create() {}
void Game_LoadPending() {}

bool Game_Load(const char*) { return false; }
