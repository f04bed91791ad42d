/*
 * Keeps the game's objects in a chained hash table, with an array beside it that answers lookups
 * of low indices without hashing. Object_Add enters an object in both. ResolveParent finds the
 * parent through them, so it must run after the parent is added, and InheritParentEvents after the
 * links of the whole chain are set. An instance entry hangs in two chains at once, the object's
 * list and the instance's own chain, and has to leave both before it is freed. Object_DeleteAll
 * returns everything to the empty state, from which a new set of objects can be added.
 */
#include "engine/Files/Object/Object_Main.h"

#include <cstdio>
#include <cstring>

#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Object/Object_Main";

// One link of a bucket's chain. The table owns the node and the object it points to;
// Object_DeleteAll frees the two together.
struct ObjectNode {
    ObjectNode* next;
    int32_t key;
    CObject* value;
};

struct ObjectTableState {
    ObjectNode** buckets = nullptr;
    int32_t mask = -1; // bucket count - 1; -1 before the first object
    int32_t count = 0;
};
ObjectTableState g_Objects;
int32_t InternalIndex = -1;
// One past the highest index added since the last Object_DeleteAll. Scans by index stop here, and
// there may be gaps below it.
int32_t IndexLimit = 0;

// Must be a power of two, because Bucket masks with the count minus 1; doubling in Grow keeps it
// one.
constexpr int32_t kInitialBuckets = 64;

char* CopyText(const char* text)
{
    if (text == nullptr) text = "";
    const size_t n = std::strlen(text);
    auto* copy = static_cast<char*>(MemoryManager_Alloc(n + 1, kTag, __LINE__, true));
    if (copy != nullptr) std::memcpy(copy, text, n + 1);
    return copy;
}

// Needs the first buckets to exist. With 64 buckets the mask is 63, so index 70 lands in bucket 70
// & 63 = 6. The result is a reference so that callers can replace the head of the chain.
ObjectNode*& Bucket(int32_t key)
{
    return g_Objects.buckets[static_cast<uint32_t>(key) & static_cast<uint32_t>(g_Objects.mask)];
}

// Doubles the buckets (or makes the first ones); false when memory ran out.
bool Grow()
{
    const int32_t buckets = g_Objects.mask < 0 ? kInitialBuckets : (g_Objects.mask + 1) * 2;
    auto** grown = static_cast<ObjectNode**>(
        MemoryManager_Alloc(sizeof(ObjectNode*) * static_cast<uint64_t>(buckets), kTag, __LINE__, true));
    if (grown == nullptr) return false;
    ObjectNode** old = g_Objects.buckets;
    const int32_t oldCount = g_Objects.mask + 1;
    // The new array and mask must be in place before the loop, since Bucket reads both. Going from
    // 64 to 128 buckets, index 70 moves from bucket 6 to bucket 70, while index 6 stays in bucket
    // 6.
    g_Objects.buckets = grown;
    g_Objects.mask = buckets - 1;
    for (int32_t i = 0; i < oldCount; ++i) {
        for (ObjectNode* node = old[i]; node != nullptr;) {
            ObjectNode* next = node->next;
            ObjectNode*& head = Bucket(node->key);
            node->next = head;
            head = node;
            node = next;
        }
    }
    MemoryManager_Free(old);
    return true;
}

} // namespace

// ---- instance lists ------------------------------------------------------------

ObjectInstanceNode* ObjectInstanceList::Add(CInstance* instance)
{
    auto* node = static_cast<ObjectInstanceNode*>(MemoryManager_Alloc(sizeof(ObjectInstanceNode), kTag, __LINE__, true));
    if (node == nullptr) return nullptr; // the allocator has reported it
    node->next = nullptr;
    node->prev = tail;
    node->instance = instance;
    node->list = this;
    // The entry is in no instance chain yet; CObject::AddInstance links it there.
    node->nextOfInstance = nullptr;
    if (tail != nullptr) {
        tail->next = node;
    } else {
        head = node;
    }
    tail = node;
    ++count;
    return node;
}

// Mends the list's links only, so the caller must first take the entry out of the instance's
// chain, as RemoveInstance does.
void ObjectInstanceList::Remove(ObjectInstanceNode* node)
{
    if (node->prev != nullptr) {
        node->prev->next = node->next;
    } else {
        head = node->next;
    }
    if (node->next != nullptr) {
        node->next->prev = node->prev;
    } else {
        tail = node->prev;
    }
    --count;
    MemoryManager_Free(node);
}

bool ObjectInstanceList::Contains(const CInstance* instance) const
{
    for (const ObjectInstanceNode* node = head; node != nullptr; node = node->next) {
        if (node->instance == instance) return true;
    }
    return false;
}

void ObjectInstanceList::Clear()
{
    for (ObjectInstanceNode* node = head; node != nullptr;) {
        ObjectInstanceNode* next = node->next;
        // The instance must not keep a chain through a freed entry.
        for (ObjectInstanceNode** link = &node->instance->m_pObjectNodes; *link != nullptr;
             link = &(*link)->nextOfInstance) {
            if (*link != node) continue;
            *link = node->nextOfInstance;
            break;
        }
        MemoryManager_Free(node);
        node = next;
    }
    head = nullptr;
    tail = nullptr;
    count = 0;
}

// ---- objects ---------------------------------------------------------------------

CObject::CObject(int32_t index, const char* name) : m_index(index), m_pName(CopyText(name)) {}

CObject::~CObject()
{
    // Inherited entries belong to the ancestor that defines them, which may
    // be gone already: only the own list is read.
    for (CEvent* event : m_OwnEvents) delete event;
    m_Instances.Clear();
    m_InstancesRecursive.Clear();
    MemoryManager_Free(m_pName);
}

void CObject::AddInstance(CInstance* instance)
{
    if (instance == nullptr) return;
    // Puts an entry at the front of the instance's chain. A null entry, from an Add that ran out
    // of memory, is skipped and the other lists are still filled.
    const auto chain = [instance](ObjectInstanceNode* node) {
        if (node == nullptr) return;
        node->nextOfInstance = instance->m_pObjectNodes;
        instance->m_pObjectNodes = node;
    };
    chain(m_Instances.Add(instance));
    // A parent chain from damaged data may loop: no chain is longer than the
    // table.
    int32_t steps = 0;
    // The walk starts at the object itself: with a parent and a grandparent the instance gets
    // three recursive entries, four with the own one.
    for (CObject* object = this; object != nullptr && steps <= g_Objects.count; object = object->m_pParent, ++steps) {
        chain(object->m_InstancesRecursive.Add(instance));
    }
}

// Recognizes entries by walking the parent links as they are now, so these must be the same as
// when AddInstance ran; entries in the lists of a former ancestor would stay.
void CObject::RemoveInstance(CInstance* instance)
{
    if (instance == nullptr) return;
    // Only the entries in this object's lists and those of its ancestors go;
    // the chain is as short as the lists the instance is in.
    ObjectInstanceNode** link = &instance->m_pObjectNodes;
    while (*link != nullptr) {
        ObjectInstanceNode* node = *link;
        bool ours = node->list == &m_Instances;
        int32_t steps = 0;
        for (CObject* object = this; !ours && object != nullptr && steps <= g_Objects.count;
             object = object->m_pParent, ++steps) {
            ours = node->list == &object->m_InstancesRecursive;
        }
        if (!ours) {
            link = &node->nextOfInstance;
            continue;
        }
        *link = node->nextOfInstance;
        // Runs after the entry has left the instance's chain, because Remove frees it. The link is
        // not advanced: it already holds the following entry.
        node->list->Remove(node);
    }
}

// ---- events ----------------------------------------------------------------------

CEvent* CObject::GetEvent(int32_t kind, int32_t subkind) const
{
    const EventMap::Cell* cell = m_Events.Find(Event_Key(kind, subkind));
    return cell != nullptr ? cell->value : nullptr;
}

void CObject::AddEvent(int32_t kind, int32_t subkind, CEvent* event)
{
    if (event == nullptr) return;
    // The stamp tells own events from inherited ones when a descendant reads this map in
    // InheritParentEvents.
    event->m_OwnerObjectIndex = m_index;
    EventMap::Cell* old = m_Events.Find(Event_Key(kind, subkind));
    // A replaced event is deleted only if it is found among the own ones. An inherited event is
    // not there, so it just loses its place in this map and stays with its ancestor.
    if (old != nullptr && old->value != event) {
        for (auto it = m_OwnEvents.begin(); it != m_OwnEvents.end(); ++it) {
            if (*it != old->value) continue;
            delete *it;
            m_OwnEvents.erase(it);
            break;
        }
    }
    m_Events.Insert(Event_Key(kind, subkind), event);
    m_OwnEvents.push_back(event);
}

void CObject::InheritParentEvents()
{
    // Only each ancestor's own events are taken, nearest ancestor first, so
    // the result does not depend on the order objects are visited in.
    int32_t steps = 0;
    for (const CObject* ancestor = m_pParent; ancestor != nullptr && ancestor != this && steps < g_Objects.count;
         ancestor = ancestor->m_pParent, ++steps) {
        for (int32_t i = 0; i < ancestor->m_Events.Capacity(); ++i) {
            const EventMap::Cell* cell = ancestor->m_Events.CellAt(i);
            if (!EventMap::IsUsed(*cell) || cell->value == nullptr) continue;
            // Skips what the ancestor inherited itself; the walk meets that event again at the
            // object defining it.
            if (cell->value->m_OwnerObjectIndex != ancestor->m_index) continue;
            // The first event found for a key wins, so a parent's handler hides a grandparent's.
            // It is not added to m_OwnEvents, which would have it deleted twice.
            if (m_Events.Find(cell->key) == nullptr) m_Events.Insert(cell->key, cell->value);
        }
    }
}

// Starts at the parent, so an object does not count as its own descendant unless the chain loops
// back to it.
bool CObject::IsDescendantOf(int32_t objectIndex) const
{
    int32_t steps = 0;
    for (const CObject* ancestor = m_pParent; ancestor != nullptr && steps < g_Objects.count;
         ancestor = ancestor->m_pParent, ++steps) {
        if (ancestor->m_index == objectIndex) return true;
    }
    return false;
}

// An object naming itself as parent gets none. The pointer is not kept in step with m_ParentIndex,
// so a later change of the index needs another call.
void CObject::ResolveParent()
{
    m_pParent = m_ParentIndex >= 0 && m_ParentIndex != m_index ? Object_Find(m_ParentIndex) : nullptr;
}

// ---- the table -------------------------------------------------------------------

namespace {

// Indices below this are listed by index as well; a game's objects are
// numbered from 0, and an index far beyond them (a test's, an internal
// object's) does not grow the list.
constexpr int32_t kMostListed = 1 << 16;

// Lists the object under its index. When memory runs out the list stays
// as it was, short of the index, and the table serves it.
void List(int32_t objectIndex, CObject* object)
{
    using ObjectsByIndex::ByIndex, ObjectsByIndex::ByIndexSize;
    if (objectIndex >= kMostListed) return;
    if (objectIndex >= ByIndexSize) {
        // Doubles until the index fits: from 64, index 200 gives 128, then 256. The limit above
        // keeps the capacity at 65536 or less.
        int32_t capacity = ByIndexSize > 0 ? ByIndexSize : 64;
        while (capacity <= objectIndex) capacity *= 2;
        auto* grown = static_cast<CObject**>(
            MemoryManager_Alloc(sizeof(CObject*) * static_cast<uint64_t>(capacity), kTag, __LINE__, true));
        if (grown == nullptr) return;
        // New places must read null, since Object_Find takes an array entry as the answer without
        // asking the table.
        for (int32_t i = 0; i < capacity; ++i) grown[i] = i < ByIndexSize ? ByIndex[i] : nullptr;
        MemoryManager_Free(ByIndex);
        ByIndex = grown;
        ByIndexSize = capacity;
    }
    ByIndex[objectIndex] = object;
}

} // namespace

namespace ObjectsByIndex {

CObject** ByIndex = nullptr;
int32_t ByIndexSize = 0;

CObject* FindInTable(int32_t objectIndex)
{
    // Before the first object there are no buckets and the mask is -1, so Bucket must not be
    // called.
    if (g_Objects.buckets == nullptr) return nullptr;
    for (ObjectNode* node = Bucket(objectIndex); node != nullptr; node = node->next) {
        if (node->key == objectIndex) return node->value;
    }
    return nullptr;
}

} // namespace ObjectsByIndex

CObject* Object_Add(int32_t objectIndex, const char* name)
{
    if (objectIndex < 0 || Object_Find(objectIndex) != nullptr) return nullptr;
    // Grows once there are as many objects as buckets: the first object makes 64, the 65th makes
    // 128.
    if (g_Objects.count >= g_Objects.mask + 1 && !Grow()) return nullptr;
    auto* node = static_cast<ObjectNode*>(MemoryManager_Alloc(sizeof(ObjectNode), kTag, __LINE__, true));
    if (node == nullptr) return nullptr;
    auto* object = new CObject(objectIndex, name);
    ObjectNode*& head = Bucket(objectIndex);
    node->key = objectIndex;
    node->value = object;
    node->next = head;
    head = node;
    ++g_Objects.count;
    if (objectIndex >= IndexLimit) IndexLimit = objectIndex + 1;
    List(objectIndex, object);
    return object;
}

int32_t Object_Count()
{
    return g_Objects.count;
}

bool Object_Exists(int32_t objectIndex)
{
    return Object_Find(objectIndex) != nullptr;
}

int32_t Object_IndexLimit()
{
    return IndexLimit;
}

int32_t Object_FindByName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < IndexLimit; ++i) {
        const CObject* object = Object_Find(i);
        if (object != nullptr && std::strcmp(object->GetName(), name) == 0) return i;
    }
    return -1;
}

// The limit is read anew on each pass, so an object that visit adds at a higher index is visited
// too.
void Object_ForEach(void (*visit)(CObject* object, void* context), void* context)
{
    for (int32_t i = 0; i < IndexLimit; ++i) {
        if (CObject* object = Object_Find(i)) visit(object, context);
    }
}

int32_t Object_InternalIndex()
{
    return InternalIndex;
}

CObject* Object_CreateInternal(int32_t index)
{
    // An existing internal object is returned whatever index is asked for.
    if (InternalIndex >= 0) return Object_Find(InternalIndex);
    if (index < 0) index = IndexLimit;
    char name[48];
    std::snprintf(name, sizeof name, "__ZQInternalObject__%d", index);
    CObject* object = Object_Add(index, name);
    // If the index was taken or memory ran out, the internal index stays -1 and a later call can
    // try again.
    if (object != nullptr) InternalIndex = index;
    return object;
}

void Object_DeleteAll()
{
    for (int32_t i = 0; i <= g_Objects.mask; ++i) {
        ObjectNode* node = g_Objects.buckets[i];
        g_Objects.buckets[i] = nullptr;
        while (node != nullptr) {
            ObjectNode* next = node->next;
            delete node->value;
            MemoryManager_Free(node);
            node = next;
        }
    }
    MemoryManager_Free(g_Objects.buckets);
    g_Objects.buckets = nullptr;
    // A mask of -1 makes the next Object_Add allocate buckets again, and keeps the loop above from
    // running on an empty table.
    g_Objects.mask = -1;
    g_Objects.count = 0;
    MemoryManager_Free(ObjectsByIndex::ByIndex);
    ObjectsByIndex::ByIndex = nullptr;
    ObjectsByIndex::ByIndexSize = 0;
    InternalIndex = -1;
    IndexLimit = 0;
}
