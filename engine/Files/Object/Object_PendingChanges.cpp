/*
 * Holds the waiting instances in one growing array of borrowed pointers, in order of entry. Add
 * and Remove search it from the front, and Flush applies the entries and resets the count but
 * keeps the memory for reuse.
 */
#include "engine/Files/Object/Object_PendingChanges.h"

#include "engine/Files/Object/Instance.h"
#include "engine/Platform/MemoryManager.h"

namespace PendingObjectChanges {
int32_t Count = 0;
} // namespace PendingObjectChanges

namespace {

// The count is PendingObjectChanges::Count, which the header reads.
struct PendingArray {
    CInstance** items = nullptr;
    int32_t capacity = 0;
};
PendingArray g_Pending;

} // namespace

void PendingObjectChanges_Add(CInstance* instance)
{
    if (instance == nullptr) return;
    // An instance already waiting keeps its earlier place, so Flush applies its change once.
    for (int32_t i = 0; i < PendingObjectChanges::Count; ++i) {
        if (g_Pending.items[i] == instance) return;
    }
    if (PendingObjectChanges::Count == g_Pending.capacity) {
        // Capacity runs 16, 32, 64 and so on.
        const int32_t grown = g_Pending.capacity == 0 ? 16 : g_Pending.capacity * 2;
        auto* items = static_cast<CInstance**>(MemoryManager_Realloc(
            g_Pending.items, sizeof(CInstance*) * static_cast<uint64_t>(grown), "Files/Object/Object_PendingChanges",
            __LINE__, true));
        if (items == nullptr) return; // the allocator has reported it
        g_Pending.items = items;
        g_Pending.capacity = grown;
    }
    g_Pending.items[PendingObjectChanges::Count++] = instance;
}

// An instance must be removed before it is freed, since Flush calls through the stored pointer.
void PendingObjectChanges_Remove(const CInstance* instance)
{
    for (int32_t i = 0; i < PendingObjectChanges::Count; ++i) {
        if (g_Pending.items[i] != instance) continue;
        // Shifts the rest down to keep the order: A, B, C without A becomes B, C.
        for (int32_t j = i + 1; j < PendingObjectChanges::Count; ++j) g_Pending.items[j - 1] = g_Pending.items[j];
        --PendingObjectChanges::Count;
        return;
    }
}

void PendingObjectChanges_Flush()
{
    // Applying a change only moves list entries between objects; it never
    // touches this array.
    for (int32_t i = 0; i < PendingObjectChanges::Count; ++i) g_Pending.items[i]->ApplyObjectChange();
    PendingObjectChanges::Count = 0;
}

CInstance* PendingObjectChanges_At(int32_t i)
{
    return i >= 0 && i < PendingObjectChanges::Count ? g_Pending.items[i] : nullptr;
}
