#pragma once
// What changes an instance's standing in its room: activation and
// deactivation (applied to the room's lists at the next flush), destruction
// with its events (the instance leaves the room's lists when the room purges
// them), and the removal bookkeeping the purge reads. Main thread only.

#include <cstdint>
#include <vector>

class CInstance;
class IBuffer;

// CInstance::Activate, CInstance::Deactivate and CInstance::DestroyWithEvents
// (Instance.h) are built here too.

// Instances whose activation changed since the last flush.
int32_t Activation_PendingCount();
bool Activation_IsPending(const CInstance* instance);
// Forgets an instance (it is being freed).
void Activation_Forget(const CInstance* instance);
// Empties the pending set; true when anything was pending or the lists were
// flagged as changed.
bool Activation_TakePending();

// CInstance::DestroyWithEvents for a self that may be no instance: a
// non-instance is a runtime error ("not an instance").
void Instance_DestroyWithEvents(CInstance* self);
// The instances a target names (-1 self, -2 other, -3 all, an object index
// with its descendants, an instance id), gathered before anything is done to
// them: the work may create, destroy or move instances.
void Instance_CollectTargets(CInstance* self, CInstance* other, int32_t target, std::vector<CInstance*>* out);
// Destroys the instances a target names (-1 self, -2 other, -3 all, an
// object index with its descendants, an instance id): with their Destroy
// events when asked, else with only the Clean Up event. While a rollback
// session defers destruction, a managed instance is only marked (flag bit
// 20, and bit 22 when its Destroy event is to run, stamped with the rollback
// frame) until the room's purge carries the destruction out, unless
// immediate is set.
void Instance_Destroy(CInstance* self, CInstance* other, int32_t target, bool runDestroyEvent,
                      bool immediate = false);

// Carries out a deferred destruction: the Destroy and Clean Up events when
// the destruction asked for its Destroy event (flag bit 22), else the Clean Up
// event only; the instance is then flagged removed for the purge.
void Instance_FinishDeferredDestroy(CInstance* instance);
// Managed instances whose deferred destruction waits for a confirmed
// rollback frame; the purge walks the room for them only while it is above 0.
int32_t Instance_DeferredDestroyCount();
void Instance_SetDeferredDestroyCount(int32_t count);

// Instances flagged removed and not yet purged from their room.
int32_t Instance_PendingRemovalCount();
void Instance_SetPendingRemovalCount(int32_t count);

// Releases an instance from everything outside its record (id map, lists,
// object lists, collision, root container), so the collector frees it.
void Instance_Release(CInstance* instance);

// ---- the instance record of a saved game (Instance_SaveState.cpp) ----------------------

// Writes the record: id, flags, object, sprite, image values, mask, depth,
// position and motion, bounding box, persistent and visible, the 12 alarms,
// the path and timeline state when there is one, the layer id, then the
// instance's own variables (slot and value each). False when the buffer
// refused a write.
bool CInstance_WriteState(const CInstance* instance, IBuffer* buffer);
// A new instance (of the saved object, at the saved id, not yet in any room,
// id map or layer) from the record at the buffer's position; null, with
// nothing made, when the record is damaged or names no object.
CInstance* CInstance_ReadSaved(IBuffer* buffer);
// Moves past one record, checking it as CInstance_ReadSaved would, without
// making anything or reporting; false when it would be refused.
bool CInstance_SkipSaved(IBuffer* buffer);
