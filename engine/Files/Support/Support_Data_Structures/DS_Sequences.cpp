// Stacks, queues and priority queues.

#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"

#include <cstring>

#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Implements three containers over growable slot arrays. The stack works at the end of its array,
// the queue reads at a head index and writes at a tail index, and the priority queue scans two
// unsorted parallel arrays. Additions take a byte copy of the value before growing, because the
// value may live in the storage about to move. Pop and Dequeue hand the slot's reference to the
// caller, while DeleteMin and DeleteMax copy the value and then release the queue's own. The
// clears release values without cascading into nested containers.
constexpr int32_t kGrowth = 16;

// Storage of a copy: capacity slots with copies of source's, then the old
// values released, so a value both hold stays alive throughout.
bool CopySlots(RValue** items, int32_t* capacity, int32_t oldCount, const RValue* source, int32_t sourceCapacity)
{
    RValue* copied = nullptr;
    if (sourceCapacity > 0) {
        copied = static_cast<RValue*>(MemoryManager_Alloc(static_cast<uint64_t>(sourceCapacity) * sizeof(RValue),
                                                          "Files/Support/DS_Sequences", __LINE__, true));
        // Nothing has been changed yet, so on failure the destination keeps its old values,
        // storage and capacity.
        if (copied == nullptr) return false;
        // All slots are copied, not just those in use, so the unused ones come over with the
        // source's contents and the new block has no unset slot.
        for (int32_t i = 0; i < sourceCapacity; ++i) copied[i].CopyConstruct(source[i]);
    }
    for (int32_t i = 0; i < oldCount; ++i) (*items)[i].Free();
    MemoryManager_Free(*items);
    *items = copied;
    *capacity = sourceCapacity;
    return true;
}

} // namespace

// ---- stack ---------------------------------------------------------------------------------

CDS_Stack::~CDS_Stack()
{
    Clear();
}

void CDS_Stack::Push(const RValue& value)
{
    const RValue held = value;
    // The capacity is tested again after the resize, so the value is dropped if there is still no
    // room for it.
    if (m_Count >= m_Capacity && (!DS_ResizeSlots(&m_Items, &m_Capacity, m_Count + kGrowth) || m_Count >= m_Capacity))
        return;
    DsStoreScope store(&m_Proxy, DS_KIND_STACK, this, DS_IsCollectable(held));
    m_Items[m_Count].CopyConstruct(held);
    ++m_Count;
}

bool CDS_Stack::Pop(RValue* out)
{
    if (m_Count <= 0) return false;
    --m_Count;
    *out = m_Items[m_Count];
    // The reference now belongs to out, so the slot is zeroed without being released. The bytes
    // were written over out with no release of what it held, so the caller must not pass a value
    // that still owns something. On an empty stack out is not written.
    DS_SetZero(m_Items[m_Count]);
    return true;
}

RValue* CDS_Stack::Top()
{
    // The pointer leads into the storage, so a later push that moves the array makes it invalid.
    return m_Count > 0 ? &m_Items[m_Count - 1] : nullptr;
}

void CDS_Stack::Clear()
{
    for (int32_t i = 0; i < m_Count; ++i) m_Items[i].Free();
    m_Count = 0;
    DS_ResizeSlots(&m_Items, &m_Capacity, 0);
    DS_GCProxy_Detach(&m_Proxy);
}

void CDS_Stack::Copy(const CDS_Stack* source)
{
    if (source == this) return;
    if (source == nullptr) {
        Clear();
        return;
    }
    DsStoreScope store(&m_Proxy, DS_KIND_STACK, this, source->m_Proxy != nullptr);
    // The count follows the source only if the slots were replaced; otherwise it still describes
    // the old values.
    if (CopySlots(&m_Items, &m_Capacity, m_Count, source->m_Items, source->m_Capacity)) m_Count = source->m_Count;
}

// ---- queue ---------------------------------------------------------------------------------

CDS_Queue::~CDS_Queue()
{
    Clear();
    // Clear sets the capacity to 0 but keeps the block, so the block itself has to be freed here.
    MemoryManager_Free(m_Items);
    m_Items = nullptr;
}

void CDS_Queue::Enqueue(const RValue& value)
{
    const RValue held = value;
    // Room is judged by the tail, not by the number of queued values: slots already passed by the
    // head are reused only after a compaction in Dequeue or a clear.
    if (m_Tail >= m_Capacity && (!DS_ResizeSlots(&m_Items, &m_Capacity, m_Tail + kGrowth) || m_Tail >= m_Capacity))
        return;
    DsStoreScope store(&m_Proxy, DS_KIND_QUEUE, this, DS_IsCollectable(held));
    m_Items[m_Tail].CopyConstruct(held);
    ++m_Tail;
}

bool CDS_Queue::Dequeue(RValue* out)
{
    if (m_Head >= m_Tail) return false;
    *out = m_Items[m_Head];
    DS_SetZero(m_Items[m_Head]);
    ++m_Head;
    // Compaction keeps a queue used as a FIFO from creeping through ever
    // more storage.
    if (m_Head > 16 && m_Head > m_Tail / 2) {
        // With head 17 and tail 20, the three remaining values move to slots 0 to 2 and the tail
        // becomes 3. With tail 40 this waits until the head reaches 21. The head is past the
        // middle by then, so fewer values are moved than have been dequeued since the last reset.
        const int32_t remaining = m_Tail - m_Head;
        std::memmove(static_cast<void*>(m_Items), &m_Items[m_Head], static_cast<size_t>(remaining) * sizeof(RValue));
        // The moved values still have their old bytes further up. These are zeroed without a
        // release, because the references went with the move.
        for (int32_t i = remaining; i < m_Tail; ++i) DS_SetZero(m_Items[i]);
        m_Tail = remaining;
        m_Head = 0;
    }
    return true;
}

RValue* CDS_Queue::Head()
{
    return m_Head < m_Tail ? &m_Items[m_Head] : nullptr;
}

RValue* CDS_Queue::Tail()
{
    return m_Head < m_Tail ? &m_Items[m_Tail - 1] : nullptr;
}

void CDS_Queue::Clear()
{
    // This has to run before the capacity is set to 0, as the capacity bounds the loop. Afterwards
    // the capacity, not the pointer, tells whether there is room.
    for (int32_t i = 0; i < m_Capacity; ++i) {
        m_Items[i].Free();
        m_Items[i].kind = KIND_UNDEFINED;
        m_Items[i].v64 = 0;
    }
    m_Head = 0;
    m_Tail = 0;
    // The block stays for the next enqueue, which sizes it afresh.
    m_Capacity = 0;
    DS_GCProxy_Detach(&m_Proxy);
}

void CDS_Queue::Copy(const CDS_Queue* source)
{
    if (source == this) return;
    if (source == nullptr) {
        Clear();
        return;
    }
    DsStoreScope store(&m_Proxy, DS_KIND_QUEUE, this, source->m_Proxy != nullptr);
    // Slots before the head hold 0, so releasing up to the tail covers every value.
    if (CopySlots(&m_Items, &m_Capacity, m_Tail, source->m_Items, source->m_Capacity)) {
        // Slots are copied to the same positions, so the head index carries over too, even when it
        // is not 0.
        m_Head = source->m_Head;
        m_Tail = source->m_Tail;
    }
}

// ---- priority queue ------------------------------------------------------------------------

CDS_Priority::~CDS_Priority()
{
    Clear();
}

void CDS_Priority::Add(const RValue& value, const RValue& priority)
{
    const RValue heldValue = value;
    const RValue heldPriority = priority;
    // The arrays keep separate capacities because one resize can succeed and the other fail. With
    // 16 entries, values may then have 32 slots and priorities 16; the next Add sees the shorter
    // one and tries both again.
    if (m_Count >= m_ValueCapacity || m_Count >= m_PriorityCapacity) {
        if (!DS_ResizeSlots(&m_Values, &m_ValueCapacity, m_Count + kGrowth) ||
            !DS_ResizeSlots(&m_Priorities, &m_PriorityCapacity, m_Count + kGrowth))
            return;
    }
    DsStoreScope store(&m_Proxy, DS_KIND_PRIORITY, this,
                       DS_IsCollectable(heldValue) || DS_IsCollectable(heldPriority));
    m_Values[m_Count].CopyConstruct(heldValue);
    m_Priorities[m_Count].CopyConstruct(heldPriority);
    ++m_Count;
}

void CDS_Priority::ChangePriority(const RValue& value, const RValue& priority)
{
    RValue* slot = FindPriority(value);
    if (slot == nullptr) return;
    DsStoreScope store(&m_Proxy, DS_KIND_PRIORITY, this, DS_IsCollectable(priority));
    slot->AssignValue(priority);
}

RValue* CDS_Priority::FindPriority(const RValue& value)
{
    for (int32_t i = 0; i < m_Count; ++i) {
        // The first match in slot order wins, so with duplicate values only one of them is found,
        // and ChangePriority alters only that one.
        if (DS_Compare(m_Values[i], value) == 0) return &m_Priorities[i];
    }
    return nullptr;
}

void CDS_Priority::DeleteValue(const RValue& value)
{
    for (int32_t i = 0; i < m_Count; ++i) {
        if (DS_Compare(m_Values[i], value) == 0) {
            // The method returns at once, since the removal reorders the slots; further equal
            // values stay queued.
            RemoveAt(i);
            return;
        }
    }
}

int32_t CDS_Priority::BestIndex(bool maximum) const
{
    if (m_Count <= 0) return -1;
    int32_t best = 0;
    for (int32_t i = 1; i < m_Count; ++i) {
        const int order = DS_Compare(m_Priorities[i], m_Priorities[best]);
        // The strict test keeps the lowest slot on a tie: priorities 3, 1, 1 give index 1 as the
        // minimum. That is not always the oldest entry, because RemoveAt moves the last pair into
        // the gap.
        if (maximum ? order > 0 : order < 0) best = i;
    }
    return best;
}

RValue* CDS_Priority::FindMin()
{
    const int32_t best = BestIndex(false);
    return best >= 0 ? &m_Values[best] : nullptr;
}

RValue* CDS_Priority::FindMax()
{
    const int32_t best = BestIndex(true);
    return best >= 0 ? &m_Values[best] : nullptr;
}

void CDS_Priority::RemoveAt(int32_t index)
{
    // The index must lie in 0 to count - 1, which is not checked here; callers pass a position
    // they have just found.
    m_Values[index].Free();
    m_Priorities[index].Free();
    const int32_t last = m_Count - 1;
    // Moving the last pair into the gap avoids shifting the rest, and both arrays move together so
    // that each value keeps its priority. The last slots are then zeroed without a release, which
    // also covers removing the last pair itself.
    m_Values[index] = m_Values[last];
    m_Priorities[index] = m_Priorities[last];
    DS_SetZero(m_Values[last]);
    DS_SetZero(m_Priorities[last]);
    m_Count = last;
}

void CDS_Priority::DeleteMin(RValue& result)
{
    // Set first so that an empty queue yields 0. Unlike the target of Pop, result is assigned to,
    // so it must already be a valid value.
    result.AssignReal(0.0);
    const int32_t best = BestIndex(false);
    if (best < 0) return;
    result.AssignValue(m_Values[best]);
    RemoveAt(best);
}

void CDS_Priority::DeleteMax(RValue& result)
{
    result.AssignReal(0.0);
    const int32_t best = BestIndex(true);
    if (best < 0) return;
    // The result takes its own copy before RemoveAt releases the one in the queue.
    result.AssignValue(m_Values[best]);
    RemoveAt(best);
}

void CDS_Priority::Clear()
{
    for (int32_t i = 0; i < m_Count; ++i) {
        m_Values[i].Free();
        m_Priorities[i].Free();
    }
    m_Count = 0;
    DS_ResizeSlots(&m_Values, &m_ValueCapacity, 0);
    DS_ResizeSlots(&m_Priorities, &m_PriorityCapacity, 0);
    DS_GCProxy_Detach(&m_Proxy);
}

void CDS_Priority::Copy(const CDS_Priority* source)
{
    if (source == this) return;
    if (source == nullptr) {
        Clear();
        return;
    }
    DsStoreScope store(&m_Proxy, DS_KIND_PRIORITY, this, source->m_Proxy != nullptr);
    // The count is still the old one during both copies, because it tells each how many old slots
    // to release; it takes the source's count only after both succeed.
    if (!CopySlots(&m_Values, &m_ValueCapacity, m_Count, source->m_Values, source->m_ValueCapacity)) return;
    if (!CopySlots(&m_Priorities, &m_PriorityCapacity, m_Count, source->m_Priorities, source->m_PriorityCapacity)) {
        m_Count = 0;
        return;
    }
    m_Count = source->m_Count;
}
