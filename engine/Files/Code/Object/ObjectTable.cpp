#include "engine/Files/Code/Object/ObjectTable.h"

#include <cstring>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

// Constant-initialised: objects made by static initialisers find it ready.
constinit ObjectTable g_ObjectTable;

namespace {

constexpr const char* kThreadWarning =
    "You are allocating a struct/array on a thread - this can also be caused by putting an object\array into a data "
    "structure (i.e. a ds_map) on a thread";

// Resizes a memory-manager array of T to n entries, zeroing what is added.
// False when no memory was had (the manager has reported it; the old array
// stays).
template <class T>
bool ResizeZeroed(T** array, int32_t oldCount, int32_t newCount)
{
    auto* resized = static_cast<T*>(
        MemoryManager_Realloc(*array, static_cast<uint64_t>(newCount) * sizeof(T), __FILE__, __LINE__, false));
    if (resized == nullptr) return false;
    if (newCount > oldCount) {
        std::memset(static_cast<void*>(resized + oldCount), 0, static_cast<size_t>(newCount - oldCount) * sizeof(T));
    }
    *array = resized;
    return true;
}

void AppendRun(ObjectTable& t, int32_t first, int32_t last)
{
    if (t.runInts + 2 > t.runCapacity) {
        // Runs never outnumber the free indices, so capacity x 2 ints suffice;
        // grown anyway rather than trusted.
        int32_t grown = t.capacity * 2;
        if (grown < t.runInts + 2) grown = t.runInts + 2;
        if (!ResizeZeroed(&t.runs, t.runCapacity, grown)) return;
        t.runCapacity = grown;
    }
    t.runs[t.runInts++] = first;
    t.runs[t.runInts++] = last;
}

bool Grow(ObjectTable& t)
{
    const int32_t oldCapacity = t.capacity;
    const int32_t newCapacity = oldCapacity == 0 ? ObjectTable_InitialCapacity
                                                 : static_cast<int32_t>((static_cast<int64_t>(oldCapacity) + 1) * 3 / 2);
    if (!ResizeZeroed(&t.entries, oldCapacity, newCapacity)) return false;
    const int32_t newWords = (newCapacity + 31) / 32;
    if (!ResizeZeroed(&t.bitmap, t.bitmapWords, newWords)) return false;
    t.bitmapWords = newWords;
    if (newCapacity * 2 > t.runCapacity) {
        if (!ResizeZeroed(&t.runs, t.runCapacity, newCapacity * 2)) return false;
        t.runCapacity = newCapacity * 2;
    }
    t.capacity = newCapacity;
    AppendRun(t, oldCapacity, newCapacity - 1);
    return true;
}

void SetBit(ObjectTable& t, int32_t index, bool used)
{
    const uint32_t mask = 1u << (index & 31);
    if (used) {
        t.bitmap[index >> 5] |= mask;
    } else {
        t.bitmap[index >> 5] &= ~mask;
    }
}

bool Reserved(const ObjectTable& t, int32_t index)
{
    return index >= t.reservedFirst && index <= t.reservedLast;
}

// An index from the newest free run whose entry is really free; -1 when the
// runs are used up. Runs may hold indices that the scan has handed out since.
// Reserved indices are dropped from the runs: the compaction that reserved
// them rebuilds the runs when it ends.
int32_t TakeFromRuns(ObjectTable& t)
{
    while (t.runInts >= 2) {
        int32_t& first = t.runs[t.runInts - 2];
        const int32_t last = t.runs[t.runInts - 1];
        if (Reserved(t, first)) first = t.reservedLast + 1;
        if (first > last) {
            t.runInts -= 2;
            continue;
        }
        const int32_t candidate = first;
        ++first;
        if (first > last) t.runInts -= 2;
        if (candidate >= 0 && candidate < t.capacity && t.entries[candidate] == nullptr) return candidate;
    }
    return -1;
}

int32_t ScanFromHint(const ObjectTable& t)
{
    int32_t start = t.hint;
    if (start < 0 || start >= t.capacity) start = 0;
    for (int32_t n = 0; n < t.capacity; ++n) {
        const int32_t i = (start + n) % t.capacity;
        if (t.entries[i] == nullptr && !Reserved(t, i)) return i;
    }
    return -1;
}

} // namespace

int32_t ObjectTable_Add(ZQObjectBase* object)
{
    if (object == nullptr) return -1;
    if (!IsMainThread()) ThreadSafety_Check(kThreadWarning);
    ObjectTable& t = g_ObjectTable;
    if (t.count == t.capacity && !Grow(t)) return -1;
    int32_t index = TakeFromRuns(t);
    if (index < 0) index = ScanFromHint(t);
    // Every free slot may be reserved; the new ones lie above the reservation.
    if (index < 0 && Grow(t)) index = TakeFromRuns(t);
    if (index < 0) return -1;
    t.entries[index] = object;
    t.hint = index;
    SetBit(t, index, true);
    ++t.count;
    ++t.added;
    object->m_TableIndex = index;
    return index;
}

void ObjectTable_Remove(ZQObjectBase* object)
{
    if (object == nullptr) return;
    ObjectTable& t = g_ObjectTable;
    const int32_t index = object->m_TableIndex;
    if (index < 0 || index >= t.capacity || t.entries[index] != object) {
        object->m_TableIndex = -1;
        return;
    }
    t.entries[index] = nullptr;
    AppendRun(t, index, index);
    if (index < t.hint) t.hint = index;
    SetBit(t, index, false);
    --t.count;
    object->m_TableIndex = -1;
}

ZQObjectBase* ObjectTable_Get(int32_t index)
{
    const ObjectTable& t = g_ObjectTable;
    return index >= 0 && index < t.capacity ? t.entries[index] : nullptr;
}

bool ObjectTable_Move(ZQObjectBase* object, int32_t newIndex)
{
    ObjectTable& t = g_ObjectTable;
    if (object == nullptr || newIndex < 0 || newIndex >= t.capacity || t.entries[newIndex] != nullptr) return false;
    const int32_t oldIndex = object->m_TableIndex;
    if (oldIndex < 0 || oldIndex >= t.capacity || t.entries[oldIndex] != object) return false;
    t.entries[oldIndex] = nullptr;
    SetBit(t, oldIndex, false);
    t.entries[newIndex] = object;
    SetBit(t, newIndex, true);
    object->m_TableIndex = newIndex;
    return true;
}

void ObjectTable_ResetFreeRuns(int32_t firstFree)
{
    ObjectTable& t = g_ObjectTable;
    t.runInts = 0;
    if (firstFree < 0) firstFree = 0;
    if (firstFree < t.capacity) AppendRun(t, firstFree, t.capacity - 1);
}

void ObjectTable_Reserve(int32_t first, int32_t last)
{
    ObjectTable& t = g_ObjectTable;
    t.reservedFirst = first;
    t.reservedLast = last;
}

void ObjectTable_Free()
{
    ObjectTable& t = g_ObjectTable;
    MemoryManager_Free(t.entries);
    MemoryManager_Free(t.runs);
    MemoryManager_Free(t.bitmap);
    t = ObjectTable{};
}
