#include "engine/Files/Object/Instance.h"

#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/ObjectPrototypes.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Physics/PhysicsObject.h"
#include "engine/Files/Room/Layer_Depth.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

uint64_t Instance_UpdateCounter = 0;

InstancePathState InstancePathState_Absent()
{
    InstancePathState state{};
    state.i_pathindex = -1;
    state.i_pathscale = 1.0f;
    state.i_timelineindex = -1;
    state.i_timelineprevposition = -1.0f;
    state.i_timelineposition = -1.0f;
    state.i_timelinespeed = -1.0f;
    return state;
}

// ---- construction and destruction ------------------------------------------------

CInstance::CInstance(float x, float y, int32_t id, int32_t objectIndex, bool runCreateEvents)
    : ZQObjectBase(ZQOBJECT_KIND_INSTANCE), m_ID(id), i_objectindex(objectIndex)
{
    m_CreationCounter = Instance_UpdateCounter;
    for (InstanceLink& link : m_SystemLinks) link.instance = this;
    m_IterationLink.instance = this;

    SetObjectIndex(objectIndex, runCreateEvents);

    i_x = x;
    i_y = y;
    i_xstart = x;
    i_ystart = y;
    i_xprevious = x;
    i_yprevious = y;

    m_Kind = ZQOBJECT_KIND_INSTANCE;
    m_Prototype = Object_GetInstancePrototype();
    GC_WriteBarrier(this, m_Prototype);
    m_Constructed = true;
}

CInstance::~CInstance()
{
    // After ClearWeakRefs this is a no-op: the collector thread may be the
    // one running the destructor.
    ReleaseAttachments();
    MemoryManager_Free(pPath);
    pPath = nullptr;
    m_pSequenceInstance = nullptr;
    // The sweep takes handed-over instances out of the table itself.
    if (m_TableIndex >= 0) ObjectTable_Remove(this);
    CollisionRemove();
}

void CInstance::ReleaseAttachments()
{
    if (m_Forgotten) return;
    ThreadSafety_Check("releasing an instance's attachments");
    // Marked first: whatever the steps below call back into sees the
    // instance as gone already.
    m_Forgotten = true;
    Instance_Forget(this);
    ReleasePhysicsObject();
    CollisionRemove();
    if (m_pListedObject != nullptr) {
        m_pListedObject->RemoveInstance(this);
        m_pListedObject = nullptr;
    }
    m_pPrevObject = nullptr;
    DestroySkeletons();
    // An instance destroyed while still kept alive (game end) must not stay
    // behind in the root container.
    ObjectContainer_Remove(this);
}

void CInstance::ReleasePhysicsObject()
{
    CPhysicsObject* physics = m_pPhysicsObject;
    if (physics == nullptr) return;
    m_pPhysicsObject = nullptr;
    physics->Release();
    delete physics;
}

// ---- collector slots -------------------------------------------------------------

bool CInstance::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    if (m_pSequenceInstance != nullptr) m_pSequenceInstance->QueueMark(false);
    return true;
}

void CInstance::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    delete this;
}

void CInstance::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

void CInstance::ClearWeakRefs()
{
    ReleaseAttachments();
    ZQObjectBase::ClearWeakRefs();
}

// ---- objects -----------------------------------------------------------------------

void CInstance::SetObjectIndex(int32_t objectIndex, bool /*runCreateEvents*/)
{
    CObject* object = Object_Find(objectIndex);
    i_objectindex = objectIndex;
    if (object != nullptr) {
        i_maskindex = object->m_maskIndex;
        i_depth = object->m_depth;
        i_spriteindex = object->m_spriteIndex;
        const auto setFlag = [this](uint32_t bit, bool on) {
            m_Instflags = on ? (m_Instflags | bit) : (m_Instflags & ~bit);
        };
        setFlag(INSTANCE_FLAG_SOLID, object->m_solid);
        setFlag(INSTANCE_FLAG_VISIBLE, object->m_visible);
        setFlag(INSTANCE_FLAG_PERSISTENT, object->m_persistent);
        setFlag(INSTANCE_FLAG_MANAGED, object->m_managed);
    }
    const bool sameObject = object == m_pObject;
    m_pObject = object;
    // The collision trees' searches pass over entries by object: a tree
    // entry takes the new one at once.
    RTree::Rekind(this);
    if (!m_Constructed) {
        // A new instance is listed with its object at once.
        if (object != nullptr) {
            object->AddInstance(this);
            m_pListedObject = object;
        }
        return;
    }
    if (sameObject) return;
    // A released instance is never listed again.
    if (m_Forgotten) return;
    // The instance stays in the lists it is in until the flush.
    if (m_pPrevObject == nullptr) m_pPrevObject = m_pListedObject;
    PendingObjectChanges_Add(this);
}

void CInstance::ApplyObjectChange()
{
    if (m_Forgotten) return;
    if (m_pPrevObject != nullptr) {
        if (m_pListedObject == m_pPrevObject) {
            m_pPrevObject->RemoveInstance(this);
            m_pListedObject = nullptr;
        }
        m_pPrevObject = nullptr;
    }
    if (m_pListedObject == m_pObject) return;
    if (m_pListedObject != nullptr) {
        m_pListedObject->RemoveInstance(this);
        m_pListedObject = nullptr;
    }
    if (m_pObject != nullptr) {
        m_pObject->AddInstance(this);
        m_pListedObject = m_pObject;
    }
}

// ---- lists and depth -----------------------------------------------------------------

bool CInstance::MoveToIterationListChecked()
{
    const bool wasOnList = m_IterationLink.list == &WithIterationList;
    WithIterationList.Append(&m_IterationLink);
    return wasOnList;
}

void CInstance::MoveToIterationList()
{
    WithIterationList.Append(&m_IterationLink);
}

float CInstance::GetDepthOrDefault(const ZQObjectBase* object)
{
    if (object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        // Kind 1 alone does not prove the class: a plain object may carry it.
        if (const auto* instance = dynamic_cast<const CInstance*>(object)) return instance->i_depth;
    }
    return Layer_DefaultDepth;
}

// ---- alarms and path state ----------------------------------------------------------

int32_t CInstance::GetAlarm(int32_t index) const
{
    if (index < 0 || index >= INSTANCE_ALARM_COUNT) return -1;
    return timer[index];
}

void CInstance::SetAlarm(int32_t index, int32_t value)
{
    if (index < 0 || index >= INSTANCE_ALARM_COUNT) return;
    timer[index] = value;
}

InstancePathState* CInstance::EnsurePathState()
{
    if (pPath == nullptr) {
        pPath = static_cast<InstancePathState*>(
            MemoryManager_Alloc(sizeof(InstancePathState), "Files/Object/Instance", __LINE__, true));
        // A zero-filled block would name path 0 and timeline 0: a new block
        // follows nothing until a path or timeline is given.
        if (pPath != nullptr) {
            pPath->i_pathindex = -1;
            pPath->i_pathscale = 1.0f;
            pPath->i_timelineindex = -1;
            pPath->i_timelinespeed = 1.0f;
        }
    }
    return pPath;
}

InstancePathState CInstance::GetPathStateOrAbsent() const
{
    return pPath != nullptr ? *pPath : InstancePathState_Absent();
}

namespace {

float ClampUnit(float value)
{
    if (!(value > 0.0f)) return 0.0f; // NaN included
    return value > 1.0f ? 1.0f : value;
}

} // namespace

void CInstance::SetPathPosition(float value)
{
    if (InstancePathState* state = EnsurePathState()) state->i_pathposition = ClampUnit(value);
}

void CInstance::SetPathPositionPrevious(float value)
{
    if (InstancePathState* state = EnsurePathState()) state->i_pathpositionprevious = ClampUnit(value);
}

namespace {

// The core reads an instance's id and lets its physics body go only through
// what it declares; the program's start puts the instance class's in.
const bool InstanceCoreCallsFilled =
    (g_InstanceIdMember = static_cast<int32_t ZQObjectBase::*>(&CInstance::m_ID),
     g_InstanceCalls.releasePhysics =
         [](ZQObjectBase* object) {
             if (auto* instance = dynamic_cast<CInstance*>(object)) instance->ReleasePhysicsObject();
         },
     true);

} // namespace
