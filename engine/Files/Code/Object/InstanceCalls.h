#pragma once
// What the core asks of instances, which the objects subsystem defines
// (Object/Instance.h): an instance by id, the name of an object index, the
// release of an instance's physics body when the root container lets the
// instance go, and the id an instance carries. Each owner puts its own in as
// the program starts (Object/Instance.cpp, Instance_Map.cpp,
// Object_Names.cpp); until then, and in a program without them, there are
// no instances: no id finds one, every object index reads "<undefined>" and
// there is nothing to release. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Object/ObjectBase.h"

class CInstance;

struct InstanceCallTable {
    // FindInstanceById: null for an id no instance has (and for negative ids).
    CInstance* (*findById)(int32_t id);
    // The same, but null also for an instance that is not live (removed,
    // deactivated or destroyed: CInstance::IsLive).
    CInstance* (*findLiveById)(int32_t id);
    // Object_GetName: "<undefined>" for an index that names no object.
    const char* (*objectName)(int32_t objectIndex);
    // CInstance::ReleasePhysicsObject of an object of kind
    // ZQOBJECT_KIND_INSTANCE.
    void (*releasePhysics)(ZQObjectBase* instance);
};

extern InstanceCallTable g_InstanceCalls;

// The instance class's id member (CInstance::m_ID) as a member of the object
// base, which only objects of kind ZQOBJECT_KIND_INSTANCE (made by that
// class alone) have. The instance class sets it as the program starts, so the
// value conversions read an instance's id with no call, as a field.
extern int32_t ZQObjectBase::*g_InstanceIdMember;

// The id of an object of kind ZQOBJECT_KIND_INSTANCE.
inline int32_t Instance_IdOf(const ZQObjectBase* instance)
{
    return instance->*g_InstanceIdMember;
}
