// The collector proxy of a container: registration, marking by kind, freeing.

#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"

#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"

namespace {

// The object kind of a proxy.
constexpr int32_t kProxyObjectKind = 7;

// The cells of a large container mostly hold numbers: only values of the
// kinds the collector owns are handed on, the rest are passed over here.
void QueueRange(const RValue* values, int64_t first, int64_t end)
{
    // The range is half-open: with first equal to end nothing is read, so a container without
    // slots may pass a null array.
    for (int64_t i = first; i < end; ++i) {
        if (RValueKind_IsCollected(values[i].kind)) RValue_QueueMark(&values[i]);
    }
}

} // namespace

// The container pointer is borrowed: the proxy never deletes what it points to, and registration
// is left to DS_GCProxy_Attach.
DS_GCProxy::DS_GCProxy(int32_t kind, void* container)
    : ZQObjectBase(kProxyObjectKind), m_DsKind(kind), m_Container(container)
{
}

bool DS_GCProxy::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // A detached proxy can still be marked while something refers to it; it has no values left to
    // queue, and m_DsKind no longer names a container type.
    if (m_Container == nullptr) return true;
    switch (m_DsKind) {
    case DS_KIND_MAP: {
        const ChainedHash& table = static_cast<const CDS_Map*>(m_Container)->m_Table;
        // The mask is itself the last bucket index, hence <=: a mask of 7 walks buckets 0 to 7.
        for (int32_t b = 0; b <= table.mask; ++b) {
            for (const ChainedHashNode* node = table.buckets[b].first; node != nullptr; node = node->next) {
                // Unlike QueueRange, keys and values are handed on whatever their kind.
                RValue_QueueMark(&node->entry.key);
                RValue_QueueMark(&node->entry.value);
            }
        }
        break;
    }
    case DS_KIND_LIST: {
        const auto* list = static_cast<const CDS_List*>(m_Container);
        QueueRange(list->m_Items, 0, list->m_Count);
        break;
    }
    case DS_KIND_STACK: {
        const auto* stack = static_cast<const CDS_Stack*>(m_Container);
        QueueRange(stack->m_Items, 0, stack->m_Count);
        break;
    }
    case DS_KIND_QUEUE: {
        const auto* queue = static_cast<const CDS_Queue*>(m_Container);
        // Indexes are absolute, not counted from the head: head 3 and tail 5 queue slots 3 and 4.
        QueueRange(queue->m_Items, queue->m_Head, queue->m_Tail);
        break;
    }
    case DS_KIND_GRID: {
        const auto* grid = static_cast<const CDS_Grid*>(m_Container);
        // CellCount is 0 without storage; a 4 x 3 grid gives 12, so cells 0 to 11 are scanned.
        QueueRange(grid->m_cells, 0, grid->CellCount());
        break;
    }
    case DS_KIND_PRIORITY: {
        const auto* priority = static_cast<const CDS_Priority*>(m_Container);
        QueueRange(priority->m_Values, 0, priority->m_Count);
        // Priorities are values too and may hold collected kinds; both arrays share m_Count.
        QueueRange(priority->m_Priorities, 0, priority->m_Count);
        break;
    }
    default:
        break;
    }
    return true;
}

void DS_GCProxy::Free(bool keepSmallMap)
{
    // Members go first, since the object no longer exists after the delete.
    ReleaseMembers(keepSmallMap, nullptr);
    delete this;
}

void DS_GCProxy::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

DS_GCProxy* DS_GCProxy_Attach(DS_GCProxy** proxy, int32_t kind, void* container)
{
    // An existing proxy is reused, so repeated stores register the container only once.
    if (*proxy == nullptr) {
        auto* made = new DS_GCProxy(kind, container);
        ObjectContainer_Add(made);
        *proxy = made;
    }
    return *proxy;
}

void DS_GCProxy_Detach(DS_GCProxy** proxy)
{
    DS_GCProxy* detached = *proxy;
    if (detached == nullptr) return;
    // The fields are emptied because the proxy outlives this call: a later Mark must not follow a
    // pointer to a container that may be gone.
    detached->m_DsKind = -1;
    detached->m_Container = nullptr;
    ObjectContainer_Remove(detached);
    *proxy = nullptr;
}
