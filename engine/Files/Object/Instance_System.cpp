#include "engine/Files/Object/Instance_System.h"

#include "engine/Files/Object/Object_Main.h"

// Rooms, the walks over the pending object changes and event dispatch join
// with the room and instance systems; until then those have nothing to visit.

void Room_VisitActiveInstances(InstanceVisitor, void*) {}

void Object_VisitInstances(int32_t objectIndex, InstanceVisitor visit, void* context)
{
    CObject* object = Object_Find(objectIndex);
    if (object == nullptr) return;
    // The list of the object and its descendants.
    for (ObjectInstanceNode* node = object->m_InstancesRecursive.head; node != nullptr; node = node->next) {
        if (!visit(node->instance, context)) return;
    }
}

void PendingObjectChanges_VisitArray(int32_t, InstanceVisitor, void*) {}

void PendingObjectChanges_VisitSet(int32_t, InstanceVisitor, void*) {}

void Instance_PerformEventAll(int32_t, int32_t) {}
