#include "engine/Files/Object/Instance_State.h"

#include <algorithm>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "engine/multiplayer/Rollback_State.h"
#include "engine/Platform/RobinHoodMap.h"

namespace {

// Each instance once: a scan that deactivates and wakes thousands of
// instances notes each in constant time, where a search of a list grew with
// every instance noted before it. The set lives in one block of cells (no
// node allocated per instance), made on the first note and kept for the
// run: a culling scan notes thousands every few frames.
using PendingSet = RobinHoodMap<const CInstance*, uint8_t, PointerKeyPolicy<const CInstance*, true>>;
PendingSet* PendingActivation = nullptr;
bool ListsChanged = false;
int32_t PendingRemovals = 0;
int32_t DeferredDestroys = 0;

void NotePending(const CInstance* instance)
{
    if (PendingActivation == nullptr) PendingActivation = new PendingSet(64);
    if (PendingActivation->Find(instance) == nullptr) PendingActivation->Insert(instance, 1);
}

bool IsInstance(CInstance* instance)
{
    return instance != nullptr && Instance_AsObject(instance)->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// Clean Up only, then the removed flag (a destruction without its Destroy event).
void RemoveWithCleanUp(CInstance* instance)
{
    if ((instance->m_Instflags & INSTANCE_FLAG_DESTROY_RUNNING) != 0) return;
    instance->m_Instflags |= INSTANCE_FLAG_DESTROY_RUNNING;
    Instance_PerformEvent(instance, instance, EventKind_CleanUp, 0);
    instance->m_Instflags |= INSTANCE_FLAG_REMOVED;
    ++PendingRemovals;
}

void Collect(const InstanceLinkList& list, std::vector<CInstance*>* out)
{
    for (const InstanceLink* link = list.sentinel.next; link != &list.sentinel; link = link->next) {
        out->push_back(link->instance);
    }
}

} // namespace

// ---- activation ------------------------------------------------------------------------

void CInstance::Activate()
{
    if ((m_Instflags & INSTANCE_FLAG_DEACTIVATED) == 0) return;
    m_Instflags &= ~INSTANCE_FLAG_DEACTIVATED;
    if ((m_Instflags & INSTANCE_FLAG_KEEP_ACTIVE) != 0) NotePending(this);
    CollisionMarkDirty();
    ListsChanged = true;
}

void CInstance::Deactivate()
{
    if ((m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0) return;
    m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    if ((m_Instflags & INSTANCE_FLAG_KEEP_ACTIVE) == 0) NotePending(this);
    ListsChanged = true;
}

void CInstance::SetDeactivatedFlag(bool deactivated)
{
    const bool was = (m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0;
    if (was == deactivated) return;
    if (deactivated) {
        m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    } else {
        m_Instflags &= ~INSTANCE_FLAG_DEACTIVATED;
        CollisionMarkDirty();
    }
    ListsChanged = true;
}

int32_t Activation_PendingCount()
{
    return PendingActivation != nullptr ? PendingActivation->Count() : 0;
}

bool Activation_IsPending(const CInstance* instance)
{
    return PendingActivation != nullptr && PendingActivation->Find(instance) != nullptr;
}

void Activation_Forget(const CInstance* instance)
{
    if (PendingActivation != nullptr && PendingActivation->Count() != 0) PendingActivation->Remove(instance);
}

bool Activation_TakePending()
{
    const int32_t noted = Activation_PendingCount();
    const bool any = ListsChanged || noted != 0;
    // Emptied only when something was noted: the flush runs every frame,
    // and the cells of a set grown by a large scan need no wipe on the
    // frames between scans.
    if (noted != 0) PendingActivation->Clear();
    ListsChanged = false;
    return any;
}

// ---- destruction -----------------------------------------------------------------------

void CInstance::DestroyWithEvents()
{
    if ((m_Instflags & INSTANCE_FLAG_DESTROY_RUNNING) != 0) return;
    m_Instflags |= INSTANCE_FLAG_DESTROY_RUNNING;
    Instance_PerformEvent(this, this, EventKind_Destroy, 0);
    Instance_PerformEvent(this, this, EventKind_CleanUp, 0);
    m_Instflags |= INSTANCE_FLAG_REMOVED;
    ReleasePhysicsObject();
    ++PendingRemovals;
}

void Instance_DestroyWithEvents(CInstance* self)
{
    if (!IsInstance(self)) {
        ReportRuntimeError("not an instance");
        return;
    }
    self->DestroyWithEvents();
}

void Instance_CollectTargets(CInstance* self, CInstance* other, int32_t target, std::vector<CInstance*>* out)
{
    if (target == Target_Self) {
        if (IsInstance(self)) out->push_back(self);
    } else if (target == Target_Other) {
        if (IsInstance(other)) out->push_back(other);
    } else if (target == Target_All) {
        if (CurrentRoom != nullptr) Collect(CurrentRoom->m_Active, out);
    } else if (target >= Target_FirstInstanceId) {
        if (CInstance* instance = FindInstanceById(target)) out->push_back(instance);
    } else if (target >= 0) {
        if (const CObject* object = Object_Find(target)) {
            for (const ObjectInstanceNode* node = object->m_InstancesRecursive.head; node != nullptr; node = node->next) {
                out->push_back(node->instance);
            }
        }
    }
}

void Instance_Destroy(CInstance* self, CInstance* other, int32_t target, bool runDestroyEvent, bool immediate)
{
    // Gathered first: the events may create, destroy or move instances.
    std::vector<CInstance*> targets;
    Instance_CollectTargets(self, other, target, &targets);
    for (CInstance* instance : targets) {
        if (instance->IsForgotten() || !instance->IsLive()) continue;
        const bool managed = (instance->m_Instflags & INSTANCE_FLAG_MANAGED) != 0;
        if (managed && Rollback_GetReadOnlyDepth() > 0) {
            // The instance stays: when the report returns, nothing is destroyed.
            ReportRuntimeError(
                "Unable to destroy managed object during draw or destroy event and before the rollback start event.");
            continue;
        }
        if (!immediate && Rollback_DeferDestroy() && managed) {
            // A rollback may still bring the instance back: it stays, and its
            // events wait, until its frame is confirmed (the room's purge).
            instance->m_Instflags |= INSTANCE_FLAG_DESTROYED;
            if (runDestroyEvent) {
                instance->m_Instflags |= INSTANCE_FLAG_DESTROY_EVENT_DEFERRED;
            } else {
                instance->m_Instflags &= ~INSTANCE_FLAG_DESTROY_EVENT_DEFERRED;
            }
            instance->m_DestroyFrame = Rollback_GetFrame();
            ++DeferredDestroys;
            continue;
        }
        if (runDestroyEvent) {
            instance->DestroyWithEvents();
        } else {
            RemoveWithCleanUp(instance);
        }
    }
}

void Instance_FinishDeferredDestroy(CInstance* instance)
{
    if (instance == nullptr) return;
    const bool destroyEvent = (instance->m_Instflags & INSTANCE_FLAG_DESTROY_EVENT_DEFERRED) != 0;
    // No rollback can bring it back now: its events see it as any instance
    // being destroyed sees itself.
    instance->m_Instflags &= ~(INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DESTROY_EVENT_DEFERRED);
    if (destroyEvent) {
        instance->DestroyWithEvents();
    } else {
        RemoveWithCleanUp(instance);
    }
}

int32_t Instance_DeferredDestroyCount()
{
    return DeferredDestroys;
}

void Instance_SetDeferredDestroyCount(int32_t count)
{
    DeferredDestroys = count;
}

int32_t Instance_PendingRemovalCount()
{
    return PendingRemovals;
}

void Instance_SetPendingRemovalCount(int32_t count)
{
    PendingRemovals = count;
}

void Instance_Release(CInstance* instance)
{
    if (instance == nullptr) return;
    // Releasing the attachments also ends the instance's weak references,
    // which suits an instance that is leaving the game for good.
    instance->ClearWeakRefs();
}


