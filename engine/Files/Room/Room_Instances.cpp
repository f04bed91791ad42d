// The instances of a room: creation, registration, removal, the purge of
// destroyed instances and the moves between the active and deactivated lists.

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/multiplayer/Rollback_State.h"

#include <algorithm>
#include <vector>

namespace {

// Above this many removals in one purge the collision trees are dropped and
// rebuilt once instead of being updated per instance.
constexpr int32_t kTreeRebuildRemovals = 250;

// Gives the object the collision-tree mark when an ancestor takes part in
// collisions (the walk is bounded: hand-made parent chains may loop).
void MarkForCollisionTree(CObject* object)
{
    if (object == nullptr || (object->m_Flags & (ObjectFlag_CollisionEvents | ObjectFlag_CollisionTree)) != 0) return;
    int32_t steps = 0;
    const int32_t limit = Object_Count();
    for (const CObject* ancestor = object->m_pParent; ancestor != nullptr && steps < limit;
         ancestor = ancestor->m_pParent, ++steps) {
        if ((ancestor->m_Flags & (ObjectFlag_CollisionEvents | ObjectFlag_CollisionTree)) != 0) {
            object->m_Flags |= ObjectFlag_CollisionTree;
            return;
        }
    }
}

// The instance leaves the game: with the collector on it is released for the
// collector, with it off deleted at once.
void Dispose(CInstance* instance)
{
    if (GC_IsEnabled()) {
        Instance_Release(instance);
    } else {
        instance->Free(false);
    }
}

InstanceLinkList& ListOf(CRoom* room, const CInstance* instance)
{
    return (instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0 ? room->m_Deactivated : room->m_Active;
}

std::vector<CInstance*> Members(const InstanceLinkList& list)
{
    std::vector<CInstance*> out;
    for (const InstanceLink* link = list.sentinel.next; link != &list.sentinel; link = link->next) {
        out.push_back(link->instance);
    }
    return out;
}

// Managed instances may not appear while the rollback session holds them
// read-only; the instance is still made when the report returns. Asked of
// the object before the instance is built, so a thrown report leaves
// nothing behind but the id taken.
void GuardManagedCreate(int32_t objectIndex)
{
    const CObject* object = Object_Find(objectIndex);
    if (object != nullptr && object->m_managed && Rollback_GetReadOnlyDepth() > 0) {
        ReportRuntimeError("Unable to create managed object during draw or destroy event and before the rollback "
                           "start event. %s",
                           Rollback_GetStatusText());
    }
}

// A new instance's box is made from its sprite and position when it is
// first read: one that enters the room and never moves must still collide
// where it stands. An instance with nothing to collide by keeps no box.
void MarkBoxToMake(CInstance* instance)
{
    if (instance->i_maskindex >= 0 || instance->i_spriteindex >= 0) instance->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
}

} // namespace

// ---- entering the room ---------------------------------------------------------------

void CRoom::AddInstance(CInstance* instance)
{
    if (instance == nullptr) return;
    // Kept alive whether or not the collector runs now: it may be switched
    // on while the instance lives.
    ObjectContainer_Add(instance);
    m_Active.Append(&instance->m_SystemLinks[0]);
    InstanceMap_Add(instance);
    Layer_AddInstance(this, instance);
    MarkForCollisionTree(instance->m_pObject);
    MarkBoxToMake(instance);
    instance->CollisionMarkDirty();
}

CInstance* CRoom::CreateInstance(float x, float y, int32_t objectIndex)
{
    auto* instance = new CInstance(x, y, Room_NextInstanceId(), objectIndex, false);
    AddInstance(instance);
    CInstance::CreatePhysicsBody(instance, this);
    return instance;
}

CInstance* CRoom::CreateInstanceAtDepth(float x, float y, int32_t depth, int32_t objectIndex)
{
    const int32_t id = Room_NextInstanceId();
    GuardManagedCreate(objectIndex);
    auto* instance = new CInstance(x, y, id, objectIndex, false);
    instance->i_depth = static_cast<float>(depth);
    AddInstance(instance);
    CInstance::CreatePhysicsBody(instance, this);
    return instance;
}

CInstance* CRoom::CreateInstanceOnLayer(float x, float y, CLayer* layer, int32_t objectIndex)
{
    if (layer == nullptr) return nullptr;
    const int32_t id = Room_NextInstanceId();
    GuardManagedCreate(objectIndex);
    auto* instance = new CInstance(x, y, id, objectIndex, false);
    instance->i_depth = static_cast<float>(layer->m_Depth);
    ObjectContainer_Add(instance);
    m_Active.Append(&instance->m_SystemLinks[0]);
    InstanceMap_Add(instance);
    Layer_AddInstanceToLayer(this, layer, instance, 0);
    MarkForCollisionTree(instance->m_pObject);
    MarkBoxToMake(instance);
    instance->CollisionMarkDirty();
    CInstance::CreatePhysicsBody(instance, this);
    return instance;
}

// ---- leaving the room ------------------------------------------------------------------

void CRoom::RemoveInstance(CInstance* instance, bool dropFromCollector, bool takeOffLayer, bool checkMembership)
{
    if (instance == nullptr) return;
    if (dropFromCollector || takeOffLayer) Layer_RemoveInstance(this, instance);
    InstanceMap_Remove(instance->m_ID, instance);
    InstanceLinkList& list = ListOf(this, instance);
    if (checkMembership && instance->m_SystemLinks[0].list != &list) return;
    // A carried instance (not dropped) lives on in the next room, whatever
    // the collector does.
    if (dropFromCollector) {
        Dispose(instance);
        return;
    }
    instance->m_SystemLinks[0].Unlink();
}

void CRoom::RemoveCarriedInstance(CInstance* instance, bool takeOffLayer)
{
    if (instance == nullptr) return;
    if ((instance->m_Instflags & INSTANCE_FLAG_UI_LAYER) != 0) takeOffLayer = false;
    RemoveInstance(instance, false, takeOffLayer, true);
}

void CRoom::UnlinkInstance(CInstance* instance)
{
    if (instance == nullptr) return;
    InstanceLink& link = instance->m_SystemLinks[0];
    if (link.list == &m_Deactivated || link.list == &m_Active) {
        if (GC_IsEnabled()) ObjectContainer_Remove(instance);
        link.Unlink();
    }
}

void CRoom::FreeActiveInstances(bool keepUILayerInstances)
{
    FreeInstancesOf(m_Active, keepUILayerInstances, 0);
}

void CRoom::FreeDeactivatedInstances(bool keepUILayerInstances)
{
    FreeInstancesOf(m_Deactivated, keepUILayerInstances, 0);
}

void CRoom::FreeManagedInstances()
{
    FreeInstancesOf(m_Active, false, INSTANCE_FLAG_MANAGED);
}

void CRoom::FreeInstancesOf(InstanceLinkList& list, bool keepUILayerInstances, uint32_t onlyWith)
{
    for (CInstance* instance : Members(list)) {
        if (keepUILayerInstances && (instance->m_Instflags & INSTANCE_FLAG_UI_LAYER) != 0) continue;
        if (onlyWith != 0 && (instance->m_Instflags & onlyWith) == 0) continue;
        // A managed instance freed with its session is no longer persistent.
        if (onlyWith == INSTANCE_FLAG_MANAGED) instance->m_Instflags &= ~INSTANCE_FLAG_PERSISTENT;
        Layer_RemoveInstance(this, instance);
        InstanceMap_Remove(instance->m_ID, instance);
        instance->m_SystemLinks[0].Unlink();
        Dispose(instance);
    }
}

void CRoom::CleanUpPersistentInstances()
{
    for (CInstance* instance : Members(m_Active)) {
        if ((instance->m_Instflags & INSTANCE_FLAG_PERSISTENT) == 0 || instance->IsForgotten()) continue;
        Instance_PerformEvent(instance, instance, EventKind_CleanUp, 0);
    }
}

// ---- the purge ------------------------------------------------------------------------

void CRoom::RemoveDestroyedInstances(bool useNextRollbackFrame)
{
    if (Instance_DeferredDestroyCount() > 0) FinishDeferredDestroys(useNextRollbackFrame);
    const int32_t n = Instance_PendingRemovalCount();
    if (n <= 0) return;
    const bool rebuild = n > kTreeRebuildRemovals;
    if (rebuild) Collision_DropTrees();
    int32_t remaining = n;
    for (InstanceLinkList* list : {&m_Active, &m_Deactivated}) {
        for (InstanceLink* link = list->sentinel.next; link != &list->sentinel && remaining > 0;) {
            InstanceLink* next = link->next;
            CInstance* instance = link->instance;
            if ((instance->m_Instflags & INSTANCE_FLAG_REMOVED) != 0) {
                Layer_ForgetDepthChange(instance);
                Layer_RemoveInstance(this, instance);
                InstanceMap_Remove(instance->m_ID, instance);
                link->Unlink();
                Dispose(instance);
                --remaining;
            }
            link = next;
        }
    }
    if (rebuild) Collision_ResetTrees(false);
    Instance_SetPendingRemovalCount(0);
}

void CRoom::FinishDeferredDestroys(bool useNextRollbackFrame)
{
    // Stamped before the limit, no rollback can reach the destruction any
    // more: its events run now and the instance is flagged for the purge.
    const int64_t limit = useNextRollbackFrame ? Rollback_GetFrame() + 1 : Rollback_GetConfirmedFrame();
    int32_t finished = 0;
    for (CInstance* instance : Members(m_Active)) {
        const uint32_t flags = instance->m_Instflags;
        // An event of an earlier one may have removed it meanwhile.
        if (instance->IsForgotten() || (flags & INSTANCE_FLAG_DESTROYED) == 0 || (flags & INSTANCE_FLAG_REMOVED) != 0 ||
            instance->m_DestroyFrame >= limit) {
            continue;
        }
        Instance_FinishDeferredDestroy(instance);
        ++finished;
    }
    // The counter only gates the walk: a rollback load that brings a marked
    // instance back, or removes it, leaves it high, which costs a walk but
    // never leaves an instance waiting unseen (in a deactivated list or
    // another room).
    Instance_SetDeferredDestroyCount(std::max(Instance_DeferredDestroyCount() - finished, 0));
}

void CRoom::ApplyActivation()
{
    for (CInstance* instance : Members(m_Deactivated)) {
        if ((instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0) continue;
        m_Active.Append(&instance->m_SystemLinks[0]);
        instance->m_Instflags &= ~INSTANCE_FLAG_KEEP_ACTIVE;
        Layer_ReorderInstanceElement(this, instance);
    }
    for (CInstance* instance : Members(m_Active)) {
        if ((instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) == 0) continue;
        m_Deactivated.Append(&instance->m_SystemLinks[0]);
        instance->m_Instflags |= INSTANCE_FLAG_KEEP_ACTIVE;
        Layer_ReorderInstanceElement(this, instance);
    }
}
