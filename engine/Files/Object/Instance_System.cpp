#include "engine/Files/Object/Instance_System.h"

#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"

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

void PendingObjectChanges_VisitArray(int32_t objectIndex, InstanceVisitor visit, void* context)
{
    // Every write to an object's instances asks, and seldom is a change
    // waiting: no copy of an empty list.
    if (PendingObjectChanges_Count() == 0) return;
    // Taken first: a visitor may flush or add changes.
    std::vector<CInstance*> waiting;
    for (int32_t i = 0; i < PendingObjectChanges_Count(); ++i) waiting.push_back(PendingObjectChanges_At(i));
    for (CInstance* instance : waiting) {
        const CObject* object = instance->m_pObject;
        if (object == nullptr) continue;
        if (object->GetIndex() != objectIndex && !object->IsDescendantOf(objectIndex)) continue;
        if (!visit(instance, context)) return;
    }
}

// Instances are listed with their object as they are made, so no instance
// waits outside the lists and the change array.
void PendingObjectChanges_VisitSet(int32_t, InstanceVisitor, void*) {}

namespace {

// The core starts with statements only through its own table; the program's
// start puts the instances' walk in.
const bool WithWalkFilled = (g_WithWalk.begin = Instance_WithBegin, true);

} // namespace
