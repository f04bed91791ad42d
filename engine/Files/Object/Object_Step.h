#pragma once
// The instance system's stages of the step, and what room switches and the
// end of the game ask of the collision trees (Collision_Trees.h) and the
// saved game. The stages still empty come with their own subsystems. Main
// thread only.

#include <cstdint>

#include "engine/Files/Object/Collision_Trees.h"

class CInstance;

// Previous positions and animation frames of every active instance: the
// image index advances by the sprite's speed (per second, or per step for
// speed type 1) times image_speed, and wraps once per step at most, raising
// Animation End for each wrap, forwards or backwards. An instance whose
// sprite has its own sequence moves its sequence head instead: the loop mode
// fits it (a wrap, bounce or stop raises Animation End), the sprite-frames
// key under it gives image_index, and the message keys crossed become sprite
// events. Tells whether any instance runs a timeline and whether any follows
// a path.
void Instance_UpdateAnimation(bool* anyTimeline, bool* anyPath);
// The same at a given frame rate (the game speed's, above); at 0 the frames
// of speed type 0 stand still.
void Instance_UpdateAnimationAt(double fps, bool* anyTimeline, bool* anyPath);
// The event stages (Event_Stages.cpp). The Step events of a subkind: 0
// Step, 1 Begin Step, 2 End Step.
void PerformStepEvents(int32_t subkind);
// Timelines of the instances that run one.
void RunTimelines();
// The 12 alarms of every instance.
void PerformAlarmEvents();
// Motion of every active instance: one step along its path (End of Path at
// an end), or else friction, gravity and the move by hspeed and vspeed.
void HandleInstanceMovement();
// The path following of the motion stage alone, for a room whose physics
// world moves its instances otherwise: every active instance with path state
// takes one step along its path (End of Path at an end); then, while it is
// still live, followed runs on it.
using PathFollowed = void (*)(CInstance* instance, void* context);
void Instance_FollowPaths(PathFollowed followed, void* context);
// Outside-room, boundary and view events.
void PerformBoundaryEvents();
// Collision events (rooms without a physics world; Collision_Events.cpp).
void PerformCollisionEvents();
// A saved game whose loading was requested during the last frame is read
// (Object/Game_Save.cpp).
void Game_LoadPending();
// Queues the saved game in a file for the next frame; false when it cannot
// be read (Object/Game_Save.h).
bool Game_Load(const char* fileName);
