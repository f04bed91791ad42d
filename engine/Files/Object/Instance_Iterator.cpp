/*
 * Turns a target number into a list of instances and steps through those that still qualify. Init
 * copies the candidates, and Settle then moves to the first one Accepts approves; Next steps on
 * and settles again. Because the list is a copy and the checks run on arrival, instances may
 * change state or object during a walk.
 */
#include "engine/Files/Object/Instance_Iterator.h"

#include <algorithm>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Files/Variable/Variable_Targets.h"

namespace {

bool IsInstanceRecord(CInstance* instance)
{
    // Self and other can be records of another kind, so the kind is checked before they are used
    // as instances.
    return instance != nullptr && Instance_AsObject(instance)->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

void TakeList(const InstanceLinkList& list, std::vector<CInstance*>* out)
{
    // The list is a ring: it ends on returning to the sentinel, and an empty one points at itself.
    for (const InstanceLink* link = list.sentinel.next; link != &list.sentinel; link = link->next) {
        out->push_back(link->instance);
    }
}

bool Collect(CInstance* instance, void* context)
{
    static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
    return true;
}

// Whether the instance is (now) of the object or of one of its descendants.
bool OfObject(const CInstance* instance, int32_t objectIndex)
{
    const CObject* object = instance->m_pObject;
    return object != nullptr && (object->GetIndex() == objectIndex || object->IsDescendantOf(objectIndex));
}

} // namespace

void InstanceIterator::Init(int32_t target, CInstance* self, CInstance* other, bool alsoDeactivated)
{
    m_Items.clear();
    m_Position = 0;
    m_AlsoDeactivated = alsoDeactivated;
    m_Global = false;
    m_ObjectIndex = -1;
    if (target == Target_Self) {
        if (IsInstanceRecord(self)) m_Items.push_back(self);
    } else if (target == Target_Other) {
        if (IsInstanceRecord(other)) m_Items.push_back(other);
    } else if (target == Target_All) {
        if (CurrentRoom != nullptr) {
            TakeList(CurrentRoom->m_Active, &m_Items);
            if (alsoDeactivated) TakeList(CurrentRoom->m_Deactivated, &m_Items);
        }
    } else if (target == Target_Global) {
        if (GlobalObject != nullptr) m_Items.push_back(Object_AsInstance(GlobalObject));
        // The global record bypasses the instance checks in Accepts.
        m_Global = true;
    } else if (target >= Target_FirstInstanceId) {
        if (CInstance* instance = FindInstanceById(target)) m_Items.push_back(instance);
    } else if (target >= 0) {
        m_ObjectIndex = target;
        Object_VisitInstances(target, Collect, &m_Items);
        // Marks where the pending part begins. With 3 listed and 2 pending, entries 3 and 4 are
        // lifted out and put back only if not already there.
        const size_t listed = m_Items.size();
        PendingObjectChanges_VisitArray(target, Collect, &m_Items);
        // An instance changing between two objects of the family is in both.
        if (m_Items.size() > listed) {
            std::vector<CInstance*> pending(m_Items.begin() + static_cast<std::ptrdiff_t>(listed), m_Items.end());
            m_Items.resize(listed);
            for (CInstance* instance : pending) {
                if (std::find(m_Items.begin(), m_Items.end(), instance) == m_Items.end()) m_Items.push_back(instance);
            }
        }
    }
    Settle();
}

void InstanceIterator::Next()
{
    if (m_Position < m_Items.size()) ++m_Position;
    Settle();
}

bool InstanceIterator::Accepts(CInstance* instance) const
{
    if (m_Global) return true;
    // Checked before the state tests, and for single ids too.
    if (instance->IsForgotten()) return false;
    if (!(m_AlsoDeactivated ? instance->IsPresent() : instance->IsLive())) return false;
    // Changed to an object outside the family since the walk started.
    return m_ObjectIndex < 0 || OfObject(instance, m_ObjectIndex);
}

// Afterwards the position is on an accepted instance or at the end of the list.
void InstanceIterator::Settle()
{
    while (m_Position < m_Items.size() && !Accepts(m_Items[m_Position])) ++m_Position;
}
