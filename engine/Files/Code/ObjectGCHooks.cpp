/*
 * Holds the state shared between script objects and the collector: counters, index ranges per
 * generation, the list of things waiting to be marked, and the work left for the main thread.
 * Objects enter the mark list through GC_MarkList_Append, and the queued flag on an object tells
 * GC_UntrackObject whether the list must be searched when it goes away. Release lists collect
 * cells and arrays in batches; GCReleaseLists_ProcessValues then settles the values and empties
 * that part for reuse.
 */
#include "engine/Files/Code/ObjectGCHooks.h"

#include "engine/Files/Code/Array.h"
#include "engine/Files/Code/Console.h"
#include "engine/Files/Code/GCArrayThing.h"
#include "engine/Files/Code/ObjectBase.h"
#include "engine/Files/Code/RValue.h"
#include "engine/Files/Code/RValueString.h"

uint32_t GC_CollectionCounter = 0;
int32_t GC_CollectedGeneration = 0;
int32_t GC_MarkedCount = 0;
bool GC_MarkEntryForced = false;

namespace {

IndexRange g_GenerationRanges[GC_GenerationCount];

// Entries 0 .. count - 1 are in use. Capacity grows 1, 2, 4, 8 and isn't given back when the list
// is cleared.
struct MarkList {
    GCMarkEntry* entries = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};
MarkList g_MarkList;

// Doubles a memory-manager array from 1; false when no memory was had (the
// manager has reported it).
template <class T>
bool GrowArray(T** array, int32_t* capacity)
{
    const int32_t grown = *capacity == 0 ? 1 : *capacity * 2;
    auto* resized = static_cast<T*>(
        MemoryManager_Realloc(*array, static_cast<uint64_t>(grown) * sizeof(T), __FILE__, __LINE__, false));
    // Neither the pointer nor the capacity has changed yet, so the old array stays usable after a
    // failure.
    if (resized == nullptr) return false;
    *array = resized;
    *capacity = grown;
    return true;
}

} // namespace

IndexRange* GC_GenerationRange(int32_t generation)
{
    if (generation < 0 || generation >= GC_GenerationCount) return nullptr;
    return &g_GenerationRanges[generation];
}

void GC_UntrackObject(ZQObjectBase* object)
{
    if (object == nullptr) return;
    // No generation map holds objects until the collector keeps them.
    object->m_Flags &= ~(ZQOBJECT_FLAG_IN_OWN_MAP | ZQOBJECT_FLAG_IN_OTHER_MAPS);
    if ((object->m_Flags & ZQOBJECT_FLAG_QUEUED) != 0) {
        // An object destroyed while it waits to be marked leaves the list.
        for (int32_t i = 0; i < g_MarkList.count; ++i) {
            // The entry is blanked and not removed, so the indexes of later entries stay valid.
            // The loop goes on after a match because the list itself doesn't rule out duplicates.
            if (g_MarkList.entries[i].target == object) g_MarkList.entries[i].target = nullptr;
        }
        object->m_Flags &= ~ZQOBJECT_FLAG_QUEUED;
    }
}

void GC_MarkList_Append(void* target, uint8_t kind, bool forced)
{
    if (g_MarkList.count == g_MarkList.capacity && !GrowArray(&g_MarkList.entries, &g_MarkList.capacity)) return;
    g_MarkList.entries[g_MarkList.count++] = GCMarkEntry{target, kind, static_cast<uint8_t>(forced ? 1 : 0)};
}

int32_t GC_MarkList_Count()
{
    return g_MarkList.count;
}

// The pointer leads into the growable array: a later append may move the entries, so it must not
// be kept across one.
GCMarkEntry* GC_MarkList_At(int32_t index)
{
    return index >= 0 && index < g_MarkList.count ? &g_MarkList.entries[index] : nullptr;
}

void GC_MarkList_Clear()
{
    for (int32_t i = 0; i < g_MarkList.count; ++i) {
        const GCMarkEntry& entry = g_MarkList.entries[i];
        // Value entries carry no queued flag, and blanked object entries lost theirs in
        // GC_UntrackObject.
        if (entry.kind == GCMARK_ENTRY_OBJECT && entry.target != nullptr) {
            static_cast<ZQObjectBase*>(entry.target)->m_Flags &= ~ZQOBJECT_FLAG_QUEUED;
        }
    }
    g_MarkList.count = 0;
}

void RValue_QueueMark(const RValue* value)
{
    if (value == nullptr) return;
    switch (value->Kind()) {
    case KIND_STRUCT:
    case KIND_ACCESSOR:
        if (value->pObj != nullptr) value->pObj->QueueMark(false);
        break;
    case KIND_ARRAY:
        if (value->pArray != nullptr && value->pArray->holder != nullptr) value->pArray->holder->QueueMark(false);
        break;
    default:
        break;
    }
}

// ---- release lists -------------------------------------------------------------

GCReleaseLists::~GCReleaseLists()
{
    // Frees the lists' own storage, not the values and holders that the entries point at.
    MemoryManager_Free(values);
    MemoryManager_Free(valueReturnsCell);
    MemoryManager_Free(arrays);
}

void GCReleaseLists::AddValue(RValue* value, bool returnCell)
{
    if (valueCount == valueCapacity) {
        // Both arrays keep valueCapacity entries at least; a failed second
        // resize leaves the first one merely larger.
        const int32_t grown = valueCapacity == 0 ? 1 : valueCapacity * 2;
        auto* grownValues = static_cast<RValue**>(
            MemoryManager_Realloc(values, static_cast<uint64_t>(grown) * sizeof(RValue*), __FILE__, __LINE__, false));
        if (grownValues == nullptr) return;
        // Stored at once, because the reallocation may have freed the old block. The capacity is
        // raised only after both arrays have grown, so the two stay usable in step.
        values = grownValues;
        auto* grownFlags = static_cast<uint8_t*>(
            MemoryManager_Realloc(valueReturnsCell, static_cast<uint64_t>(grown), __FILE__, __LINE__, false));
        if (grownFlags == nullptr) return;
        valueReturnsCell = grownFlags;
        valueCapacity = grown;
    }
    values[valueCount] = value;
    valueReturnsCell[valueCount] = returnCell ? 1 : 0;
    ++valueCount;
}

void GCReleaseLists::AddArray(GCArrayThing* holder)
{
    if (arrayCount == arrayCapacity && !GrowArray(&arrays, &arrayCapacity)) return;
    arrays[arrayCount++] = holder;
}

void GCReleaseLists_ProcessValues(GCReleaseLists* lists)
{
    if (lists == nullptr) return;
    for (int32_t i = lists->valueCount - 1; i >= 0; --i) {
        RValue* value = lists->values[i];
        switch (value->Kind()) {
        case KIND_ARRAY:
            // Only the count is lowered; an array that reaches 0 isn't destroyed here.
            if (g_ArrayCopyOnWrite != 0 && value->pArray != nullptr) --value->pArray->refCount;
            break;
        case KIND_STRING:
            value->Release();
            break;
        default:
            DebugConsole.Puts("Invalid rval found in decref list\n");
            break;
        }
        // Done after the switch, which still needs the kind, and before the cell may go back to
        // the pool.
        value->SetUnset();
        if (lists->valueReturnsCell[i] != 0) RValuePool_Return(value, &lists->cells);
    }
    // The storage is kept, so the next batch starts with the capacity reached so far.
    lists->valueCount = 0;
    RValuePool_ReturnList(&lists->cells);
}
