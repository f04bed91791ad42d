#include "engine/Files/Object/Instance_Map.h"

#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Object/Instance_Map";

struct InstanceMapNode {
    InstanceMapNode* previous;
    InstanceMapNode* next;
    int32_t key;
    CInstance* value;
};

struct InstanceMapBucket {
    InstanceMapNode* head;
    InstanceMapNode* tail;
};

struct InstanceMapState {
    InstanceMapBucket* buckets = nullptr;
    int32_t mask = -1; // bucket count - 1; -1 until the first entry
    int32_t count = 0;
};
constinit InstanceMapState g_Map;

// The table is made with 512 chains on the first entry and doubles whenever
// it holds more instances than chains, so a lookup walks about one node
// however many instances there are.
constexpr int32_t kBucketCount = 512;
constexpr int32_t kMaxBucketCount = 1 << 26;

InstanceMapBucket* BucketOf(int32_t id)
{
    if (g_Map.buckets == nullptr) return nullptr;
    return &g_Map.buckets[static_cast<uint32_t>(id) & static_cast<uint32_t>(g_Map.mask)];
}

void Unlink(InstanceMapBucket* bucket, InstanceMapNode* node)
{
    if (node->previous != nullptr) {
        node->previous->next = node->next;
    } else {
        bucket->head = node->next;
    }
    if (node->next != nullptr) {
        node->next->previous = node->previous;
    } else {
        bucket->tail = node->previous;
    }
    node->previous = nullptr;
    node->next = nullptr;
}

// Unlinks and frees a node; the instance it held is the caller's business.
void RemoveNode(InstanceMapBucket* bucket, InstanceMapNode* node)
{
    Unlink(bucket, node);
    MemoryManager_Free(node);
    --g_Map.count;
}

InstanceMapNode* FindNode(InstanceMapBucket* bucket, int32_t id)
{
    for (InstanceMapNode* node = bucket->head; node != nullptr; node = node->next) {
        if (node->key == id) return node;
    }
    return nullptr;
}

// Doubles the chains, keeping each chain's order. Nothing changes when the
// larger table cannot be had.
void Grow()
{
    const int32_t oldCount = g_Map.mask + 1;
    if (oldCount >= kMaxBucketCount) return;
    const int32_t newCount = oldCount * 2;
    auto* buckets = static_cast<InstanceMapBucket*>(
        MemoryManager_Alloc(sizeof(InstanceMapBucket) * static_cast<uint64_t>(newCount), kTag, __LINE__, true));
    if (buckets == nullptr) return;
    const auto newMask = static_cast<uint32_t>(newCount - 1);
    for (int32_t b = 0; b < oldCount; ++b) {
        for (InstanceMapNode* node = g_Map.buckets[b].head; node != nullptr;) {
            InstanceMapNode* next = node->next;
            InstanceMapBucket* target = &buckets[static_cast<uint32_t>(node->key) & newMask];
            node->next = nullptr;
            node->previous = target->tail;
            if (target->tail != nullptr) {
                target->tail->next = node;
            } else {
                target->head = node;
            }
            target->tail = node;
            node = next;
        }
    }
    MemoryManager_Free(g_Map.buckets);
    g_Map.buckets = buckets;
    g_Map.mask = newCount - 1;
}

} // namespace

CInstance* FindInstanceById(int32_t id)
{
    if (id < 0) return nullptr;
    InstanceMapBucket* bucket = BucketOf(id);
    if (bucket == nullptr) return nullptr;
    InstanceMapNode* node = FindNode(bucket, id);
    return node != nullptr ? node->value : nullptr;
}

void InstanceMap_Add(CInstance* instance)
{
    if (instance == nullptr) return;
    if (g_Map.buckets == nullptr) {
        g_Map.buckets = static_cast<InstanceMapBucket*>(MemoryManager_Alloc(
            sizeof(InstanceMapBucket) * static_cast<uint64_t>(kBucketCount), kTag, __LINE__, true));
        if (g_Map.buckets == nullptr) return; // the allocator has reported it
        g_Map.mask = kBucketCount - 1;
    }
    InstanceMapBucket* bucket = BucketOf(instance->m_ID);
    if (InstanceMapNode* existing = FindNode(bucket, instance->m_ID)) {
        existing->value = instance;
        return;
    }
    auto* node = static_cast<InstanceMapNode*>(MemoryManager_Alloc(sizeof(InstanceMapNode), kTag, __LINE__, true));
    if (node == nullptr) return;
    node->key = instance->m_ID;
    node->value = instance;
    node->next = nullptr;
    node->previous = bucket->tail;
    if (bucket->tail != nullptr) {
        bucket->tail->next = node;
    } else {
        bucket->head = node;
    }
    bucket->tail = node;
    ++g_Map.count;
    if (g_Map.count > g_Map.mask + 1) Grow();
}

void InstanceMap_Remove(int32_t id, const CInstance* instance)
{
    InstanceMapBucket* bucket = BucketOf(id);
    if (bucket == nullptr) return;
    InstanceMapNode* node = FindNode(bucket, id);
    if (node == nullptr) return;
    if (instance != nullptr && node->value != instance) return;
    RemoveNode(bucket, node);
}

int32_t InstanceMap_Count()
{
    return g_Map.count;
}

void InstanceMap_DeleteAll()
{
    if (g_Map.buckets == nullptr) return;
    for (int32_t b = 0; b <= g_Map.mask; ++b) {
        InstanceMapBucket* bucket = &g_Map.buckets[b];
        // Always take the current head: destroying an instance may remove
        // other nodes of this bucket (its release forgets it), so no pointer
        // into the chain is kept across a destruction.
        while (bucket->head != nullptr) {
            InstanceMapNode* node = bucket->head;
            CInstance* instance = node->value;
            RemoveNode(bucket, node);
            delete instance;
        }
    }
    g_Map.count = 0;
}

void Instance_Forget(CInstance* instance)
{
    if (instance == nullptr) return;
    InstanceMap_Remove(instance->m_ID, instance);
    for (InstanceLink& link : instance->m_SystemLinks) link.Unlink();
    instance->m_IterationLink.Unlink();
    PendingObjectChanges_Remove(instance);
    Layer_ForgetDepthChange(instance);
    Activation_Forget(instance);
}

namespace {

// The core finds instances by id only through its own table; the program's
// start puts the map's lookups in.
const bool InstanceMapCoreCallsFilled =
    (g_InstanceCalls.findById = FindInstanceById,
     g_InstanceCalls.findLiveById =
         [](int32_t id) -> CInstance* {
             CInstance* instance = FindInstanceById(id);
             return instance != nullptr && instance->IsLive() ? instance : nullptr;
         },
     true);

} // namespace
