#include "engine/Files/Code/Object/ObjectContainer.h"

#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Files/Code/Object/InstanceCalls.h"

namespace {
GCObjectContainer* g_RootContainer = nullptr;
}

GCObjectContainer::GCObjectContainer() : ZQObjectBase(ZQOBJECT_KIND_ROOT_CONTAINER), m_Set(new PointerSet(8))
{
}

GCObjectContainer::~GCObjectContainer()
{
    if (g_RootContainer == this) g_RootContainer = nullptr;
    delete m_Set;
    m_Set = nullptr;
}

bool GCObjectContainer::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // The set's order follows the members' addresses. While a run is
    // recorded or played back they are queued in the order of their table
    // places instead: marked alike in every run that made the same objects,
    // a collection spread over several steps gets as far in each wherever
    // the allocator put them.
    const bool inTableOrder = GC_MarksInTableOrder();
    static std::vector<ZQObjectBase*> members;
    members.clear();
    for (int32_t i = 0; i < m_Set->Capacity(); ++i) {
        const PointerSet::Cell* cell = m_Set->CellAt(i);
        if (!PointerSet::IsUsed(*cell) || cell->key == nullptr) continue;
        // Outside record and playback the set's own order serves: no copy.
        if (inTableOrder) members.push_back(cell->key);
        else cell->key->QueueMark(false);
    }
    if (!inTableOrder) return true;
    GC_SortByTablePlace(members);
    for (ZQObjectBase* member : members) member->QueueMark(false);
    return true;
}

void GCObjectContainer::Free(bool keepSmallMap)
{
    ReleaseMembers(keepSmallMap, nullptr);
    delete this;
}

void GCObjectContainer::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

GCObjectContainer* ObjectContainer_GetRoot()
{
    if (g_RootContainer == nullptr) g_RootContainer = new GCObjectContainer();
    return g_RootContainer;
}

void ObjectContainer_ReleaseRoot()
{
    g_RootContainer = nullptr;
}

void ObjectContainer_Add(ZQObjectBase* object)
{
    if (object == nullptr) return;
    GCObjectContainer* root = ObjectContainer_GetRoot();
    root->m_Set->Insert(object, object);
    GC_WriteBarrier(root, object);
}

void ObjectContainer_Remove(ZQObjectBase* object)
{
    if (object == nullptr) return;
    // An instance let go of here no longer needs its physics body.
    if (object->m_Kind == ZQOBJECT_KIND_INSTANCE) g_InstanceCalls.releasePhysics(object);
    if (g_RootContainer == nullptr) return;
    PointerSet& set = *g_RootContainer->m_Set;
    if (set.Remove(object)) PointerSet_ShrinkIfSparse(set);
}
