#include "engine/Files/Object/Instance_System.h"

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"

// The walks over the pending object changes join with the instance
// operations; until then they have nothing to visit.

void Room_VisitActiveInstances(InstanceVisitor visit, void* context)
{
    if (CurrentRoom == nullptr) return;
    InstanceLinkList& active = CurrentRoom->m_Active;
    for (InstanceLink* link = active.sentinel.next; link != &active.sentinel;) {
        InstanceLink* next = link->next;
        if (!visit(link->instance, context)) return;
        link = next;
    }
}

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
