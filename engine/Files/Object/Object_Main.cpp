#include "engine/Files/Object/Object_Main.h"

#include <cstring>

#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Object/Object_Main";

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

constexpr int32_t kInitialBuckets = 64;

char* CopyText(const char* text)
{
    if (text == nullptr) text = "";
    const size_t n = std::strlen(text);
    auto* copy = static_cast<char*>(MemoryManager_Alloc(n + 1, kTag, __LINE__, true));
    if (copy != nullptr) std::memcpy(copy, text, n + 1);
    return copy;
}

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

void ObjectInstanceList::Add(CInstance* instance)
{
    auto* node = static_cast<ObjectInstanceNode*>(MemoryManager_Alloc(sizeof(ObjectInstanceNode), kTag, __LINE__, true));
    if (node == nullptr) return; // the allocator has reported it
    node->next = nullptr;
    node->instance = instance;
    if (tail != nullptr) {
        tail->next = node;
    } else {
        head = node;
    }
    tail = node;
    ++count;
}

void ObjectInstanceList::Remove(const CInstance* instance)
{
    ObjectInstanceNode* previous = nullptr;
    for (ObjectInstanceNode* node = head; node != nullptr; previous = node, node = node->next) {
        if (node->instance != instance) continue;
        if (previous != nullptr) {
            previous->next = node->next;
        } else {
            head = node->next;
        }
        if (tail == node) tail = previous;
        --count;
        MemoryManager_Free(node);
        return;
    }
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
    m_Instances.Clear();
    m_InstancesRecursive.Clear();
    MemoryManager_Free(m_pName);
}

void CObject::AddInstance(CInstance* instance)
{
    if (instance == nullptr) return;
    m_Instances.Add(instance);
    // A parent chain from damaged data may loop: no chain is longer than the
    // table.
    int32_t steps = 0;
    for (CObject* object = this; object != nullptr && steps <= g_Objects.count; object = object->m_pParent, ++steps) {
        object->m_InstancesRecursive.Add(instance);
    }
}

void CObject::RemoveInstance(CInstance* instance)
{
    if (instance == nullptr) return;
    m_Instances.Remove(instance);
    int32_t steps = 0;
    for (CObject* object = this; object != nullptr && steps <= g_Objects.count; object = object->m_pParent, ++steps) {
        object->m_InstancesRecursive.Remove(instance);
    }
}

// ---- the table -------------------------------------------------------------------

CObject* Object_Find(int32_t objectIndex)
{
    if (g_Objects.buckets == nullptr) return nullptr;
    for (ObjectNode* node = Bucket(objectIndex); node != nullptr; node = node->next) {
        if (node->key == objectIndex) return node->value;
    }
    return nullptr;
}

CObject* Object_Add(int32_t objectIndex, const char* name)
{
    if (objectIndex < 0 || Object_Find(objectIndex) != nullptr) return nullptr;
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
    return object;
}

int32_t Object_Count()
{
    return g_Objects.count;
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
    g_Objects.count = 0;
}
