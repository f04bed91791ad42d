// The list container.

#include "engine/Files/Support/Support_Data_Structures/DS_List.h"

#include <cstring>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/MergeSort.h"

namespace {

// Keeps the values in one contiguous array whose slots past the count hold 0, so Set can extend
// the list just by raising the count. Methods that may grow the storage first take a byte copy of
// the incoming value, then resize, then write inside a store scope that is told whether the value
// is collectable. Shifts and shuffles move slots as raw bytes, so references change only where a
// value enters or leaves the list. Clear is the step that also destroys containers named by marked
// values.
constexpr const char* kListTag = "Files/Support/DS_List";

// Appends grow by 16 slots while the list is small, then by an eighth.
constexpr int32_t kSmallCapacity = 128;
constexpr int32_t kSmallGrowth = 16;

} // namespace

CDS_List::~CDS_List()
{
    for (int32_t i = 0; i < m_Count; ++i) m_Items[i].Free();
    MemoryManager_Free(m_Items);
    m_Items = nullptr;
    m_Count = 0;
    m_Capacity = 0;
    DS_GCProxy_Detach(&m_Proxy);
}

void CDS_List::Resize(int32_t capacity)
{
    if (capacity < 0) capacity = 0;
    // Values beyond the new end are released while their slots still exist; the count is cut next,
    // so it never covers a released slot.
    for (int32_t i = capacity; i < m_Count; ++i) m_Items[i].Free();
    if (m_Count > capacity) m_Count = capacity;
    DS_ResizeSlots(&m_Items, &m_Capacity, capacity);
}

void CDS_List::Add(const RValue& value)
{
    if (m_Count >= DS_MAX_VALUES) {
        ReportRuntimeError("DS_LIST is full: a list holds at most %d values", DS_MAX_VALUES);
        return;
    }
    // The value may live in this list's own storage: hold its bytes while
    // the storage moves.
    const RValue held = value;
    if (m_Count >= m_Capacity) {
        // A full list of 112 slots grows to 128, one of 128 to 144 (128 + 128 / 8), and one of 144
        // to 162.
        Resize(m_Capacity < kSmallCapacity ? m_Count + kSmallGrowth : m_Count + m_Capacity / 8);
        // Resize reports no failure, so the capacity is tested again; without room the value is
        // dropped and the list stays as it was.
        if (m_Count >= m_Capacity) return;
    }
    DsStoreScope store(&m_Proxy, DS_KIND_LIST, this, DS_IsCollectable(held));
    m_Items[m_Count].CopyConstruct(held);
    ++m_Count;
}

void CDS_List::Insert(int32_t index, const RValue& value)
{
    if (index < 0 || index > m_Count) return;
    if (m_Count >= DS_MAX_VALUES) {
        ReportRuntimeError("DS_LIST is full: a list holds at most %d values", DS_MAX_VALUES);
        return;
    }
    const RValue held = value;
    if (m_Count >= m_Capacity) {
        Resize(m_Count + kSmallGrowth);
        if (m_Count >= m_Capacity) return;
    }
    // Inserting at 1 in a list of three moves two slots up by one. Slot 1 then still shows the
    // bytes of the value now owned by slot 2, so it has to be constructed over, not assigned, or
    // that value would lose its reference. With index equal to the count nothing moves.
    std::memmove(static_cast<void*>(&m_Items[index + 1]), &m_Items[index],
                 static_cast<size_t>(m_Count - index) * sizeof(RValue));
    DsStoreScope store(&m_Proxy, DS_KIND_LIST, this, DS_IsCollectable(held));
    m_Items[index].CopyConstruct(held);
    ++m_Count;
}

void CDS_List::Delete(int32_t index)
{
    if (index < 0 || index >= m_Count) return;
    m_Items[index].Free();
    std::memmove(static_cast<void*>(&m_Items[index]), &m_Items[index + 1],
                 static_cast<size_t>(m_Count - index - 1) * sizeof(RValue));
    --m_Count;
    // After the shift the last value's bytes stand in two slots. Zeroing the spare one without
    // releasing it leaves a single owner and restores the rule that unused slots hold 0.
    DS_SetZero(m_Items[m_Count]);
}

RValue* CDS_List::Set(int32_t index, const RValue& value, RValue* previousOut)
{
    if (index < 0) {
        ReportRuntimeError("DS_LIST index is negative (%d)\n", index);
        return previousOut;
    }
    if (index >= DS_MAX_VALUES) {
        ReportRuntimeError("DS_LIST index %d is too large: a list holds at most %d values", index, DS_MAX_VALUES);
        return previousOut;
    }
    const RValue held = value;
    if (index >= m_Count) {
        const int32_t count = index + 1;
        if (count >= m_Capacity) {
            // With 5 values in 16 slots, storing at index 20 needs a count of 21, so the storage
            // grows to 37 slots and positions 5 to 19 read as 0.
            Resize(count + kSmallGrowth);
            if (count > m_Capacity) return previousOut;
        }
        // Positions between the old end and index already hold 0.
        m_Count = count;
    }
    RValue& slot = m_Items[index];
    // The old value has to be copied out before the slot is overwritten, because the assignment
    // below ends the list's hold on it.
    if (previousOut != nullptr) previousOut->AssignValue(slot);
    DsStoreScope store(&m_Proxy, DS_KIND_LIST, this, DS_IsCollectable(held));
    slot.AssignValue(held);
    return previousOut;
}

void CDS_List::Replace(int32_t index, const RValue& value)
{
    if (index < 0 || index >= m_Count) {
        ReportRuntimeError("ds_list_replace :: Trying to access an out-of-bounds index [| %d]", index);
        return;
    }
    // The position already exists, so the storage cannot move here and no byte copy of the value
    // is taken.
    DsStoreScope store(&m_Proxy, DS_KIND_LIST, this, DS_IsCollectable(value));
    m_Items[index].AssignValue(value);
}

RValue* CDS_List::Get(int32_t index)
{
    if (index < 0 || index >= m_Count) return nullptr;
    return &m_Items[index];
}

int32_t CDS_List::FindIndex(const RValue& value)
{
    for (int32_t i = 0; i < m_Count; ++i) {
        if (DS_Compare(m_Items[i], value) == 0) return i;
    }
    return -1;
}

void CDS_List::Clear()
{
    DsCascade cascade(&m_DestroyStamp);
    for (int32_t i = 0; i < m_Count; ++i) {
        RValue& slot = m_Items[i];
        // This runs before the mask below, which strips the extra bits of the kind that carry the
        // mark.
        cascade.DestroyMarked(slot);
        slot.kind &= RVALUE_KIND_MASK;
        DS_ReleaseSlot(slot);
    }
    for (int32_t i = 0; i < m_Capacity; ++i) DS_SetZero(m_Items[i]);
    m_Count = 0;
    DS_GCProxy_Detach(&m_Proxy);
    cascade.Finish();
}

void CDS_List::Copy(const CDS_List* source)
{
    if (source == this) return;
    if (source == nullptr) {
        Clear();
        return;
    }
    // Copies first, releases after: a value shared by both lists keeps its
    // body alive throughout.
    RValue* items = nullptr;
    if (source->m_Capacity > 0) {
        items = static_cast<RValue*>(MemoryManager_Alloc(static_cast<uint64_t>(source->m_Capacity) * sizeof(RValue),
                                                         kListTag, __LINE__, true));
        if (items == nullptr) return;
    }
    {
        // The source's proxy stands in for testing each value: if the source has one, the whole
        // copy is treated as holding collectable values.
        DsStoreScope store(&m_Proxy, DS_KIND_LIST, this, source->m_Proxy != nullptr);
        for (int32_t i = 0; i < source->m_Capacity; ++i) items[i].CopyConstruct(source->m_Items[i]);
    }
    for (int32_t i = 0; i < m_Count; ++i) m_Items[i].Free();
    MemoryManager_Free(m_Items);
    m_Items = items;
    m_Count = source->m_Count;
    m_Capacity = source->m_Capacity;
}

void CDS_List::Sort(bool ascending)
{
    // Flipping the sign of the comparison, instead of reversing a sorted array, keeps equal values
    // in their original order in both directions.
    const int sign = ascending ? 1 : -1;
    MergeSort(m_Items, m_Count, [sign](const RValue& a, const RValue& b) { return DS_Compare(a, b) * sign; });
}

void CDS_List::Shuffle()
{
    if (m_Count <= 0) return;
    const int64_t turns = static_cast<int64_t>(m_Count) * 8;
    for (int64_t turn = 0; turn < turns; ++turn) {
        const uint32_t first = Random_Int(m_Count);
        const uint32_t second = Random_Int(m_Count);
        // The swap works on raw bytes, so each reference travels with its value. Drawing the same
        // position twice leaves the slot unchanged.
        const RValue swapped = m_Items[first];
        m_Items[first] = m_Items[second];
        m_Items[second] = swapped;
    }
}
