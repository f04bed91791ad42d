#pragma once
// The instance system's stages of the step, and what room switches and the
// end of the game ask of it. Rooms hold no instances yet and objects carry
// no events, so each stage finds nothing to do. Main thread only.

#include <cstdint>

// Previous positions and animation frames of every instance (raising
// Animation End); tells whether any instance runs a timeline and whether any
// follows a path.
void Instance_UpdateAnimation(bool* anyTimeline, bool* anyPath);
// The Step events of a subkind: 0 Step, 1 Begin Step, 2 End Step.
void PerformStepEvents(int32_t subkind);
// Timelines of the instances that run one.
void RunTimelines();
// The 12 alarms of every instance.
void PerformAlarmEvents();
// Speed, friction, gravity and path following of every instance.
void HandleInstanceMovement();
// Outside-room, boundary and view events.
void PerformBoundaryEvents();
// Collision events (rooms without a physics world).
void PerformCollisionEvents();
// Rebuilds the spatial trees of collision (room start, end of the game).
void Collision_ResetTrees();
// The per-event lists of objects that have each event (first room).
void ObjectLists_Create();
// A saved game whose loading was requested during the last frame.
void Game_LoadPending();
// Loads a saved game from the save file name; false when it cannot be read.
bool Game_Load(const char* fileName);
