#pragma once
// What variable access and the built-in variables ask of the instance system:
// walks over the instances that a numeric target selects, and events
// performed on every instance.
//
// The walks visit instances in the order the instance system keeps them and
// stop when the visitor returns false. They visit every instance on the
// list, live or not; callers test IsLive or IsPresent themselves.
//
// Main thread only.

#include <cstdint>

class CInstance;
struct RValue;
struct WithIterator;

// Returns false to stop the walk.
using InstanceVisitor = bool (*)(CInstance* instance, void* context);

// The current room's active instance list, in list order. Nothing without a
// current room.
void Room_VisitActiveInstances(InstanceVisitor visit, void* context);

// The instance list of object index objectIndex, which holds the object's own
// instances and those of its child objects.
void Object_VisitInstances(int32_t objectIndex, InstanceVisitor visit, void* context);

// The instances of the pending object-change array, then (second walk) of
// the pending instance set, whose object or one of whose ancestor objects
// has index objectIndex.
void PendingObjectChanges_VisitArray(int32_t objectIndex, InstanceVisitor visit, void* context);
void PendingObjectChanges_VisitSet(int32_t objectIndex, InstanceVisitor visit, void* context);

// Starts a with statement on a target (CompiledCode.h's WithBegin, which
// reaches it through the table this subsystem fills as the program starts).
int Instance_WithBegin(WithIterator* it, CInstance** self, CInstance** other, const RValue* target);

// Marks the bounding box out of date, and the collision state dirty, for
// every instance of the current room (deactivated ones too) that collides by
// the sprite: its mask, or its own sprite when it has no mask. Called when a
// sprite's box or collision shape changes under instances that use it.
void Sprite_RefreshInstanceBBoxes(int32_t spriteIndex);

// Performs event (kind, subkind) on every active instance that is neither
// deactivated nor being destroyed (Event_Dispatch.h).
void Instance_PerformEventAll(int32_t kind, int32_t subkind);

// Event kind and subkinds that the built-in variables perform.
constexpr int32_t EventKind_Other = 7;
constexpr int32_t EventOther_NoMoreLives = 6;
constexpr int32_t EventOther_NoMoreHealth = 9;
