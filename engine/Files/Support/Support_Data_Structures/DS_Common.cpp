// The precision, the store scope and the cascade of nested destructions that
// every container shares.

#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"

#include <cmath>
#include <vector>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Mutex.h"

double g_DsPrecision = DS_DEFAULT_PRECISION;
bool g_DsDebugWarnings = true;

void DS_SetPrecision(double precision)
{
    g_DsPrecision = std::fabs(precision);
}

int DS_Compare(const RValue& stored, const RValue& given)
{
    return RValue_Compare(stored, given, g_DsPrecision, false);
}

bool DS_ResizeSlots(RValue** items, int32_t* capacity, int32_t newCapacity)
{
    if (newCapacity <= 0) {
        MemoryManager_Free(*items);
        *items = nullptr;
        *capacity = 0;
        return true;
    }
    if (MemoryManager_ReallocPtr(items, static_cast<uint64_t>(newCapacity) * sizeof(RValue), "Files/Support/DS_Common",
                                 __LINE__) == nullptr)
        return false;
    // Slots beyond the old capacity may hold what the block held before (a
    // queue's cleared slots): they are new slots now.
    for (int32_t i = *capacity > 0 ? *capacity : 0; i < newCapacity; ++i) DS_SetZero((*items)[i]);
    *capacity = newCapacity;
    return true;
}

// ---- stores ----------------------------------------------------------------------------

DsStoreScope::DsStoreScope(DS_GCProxy** proxy, DsKind kind, void* container, bool collectable)
{
    if (!collectable) return;
    pushed_ = GCRoots_Push(DS_GCProxy_Attach(proxy, kind, container));
}

DsStoreScope::~DsStoreScope()
{
    if (pushed_) GCRoots_Pop(1);
}

// ---- the cascade -------------------------------------------------------------------------

namespace {

// A container queued for destruction: where it sits and what it is, so the
// slot is emptied only if it still holds that container.
struct DoomedContainer {
    DsKind kind;
    int32_t index;
    void* container;
};

// Touched only under "DsMutex".
struct CascadeState {
    // The stamp of the running cascade; 0 when none runs. Every container a
    // cascade clears or queues carries its stamp, which is how a second
    // mark of the same container is recognised.
    uint32_t stamp = 0;
    // Stamps come from one counter shared by lists and maps.
    uint32_t counter = 1;
    std::vector<DoomedContainer> doomed;
};

CascadeState& Cascade()
{
    static CascadeState state;
    return state;
}

// Queues the container at index of the kind's table unless it is missing or
// already belongs to the running cascade.
void Doom(DsKind kind, int32_t index)
{
    CascadeState& state = Cascade();
    void* container = DsTable_At(kind, index);
    if (container == nullptr) return;
    uint32_t* stamp = kind == DS_KIND_MAP ? &static_cast<CDS_Map*>(container)->m_DestroyStamp
                                          : &static_cast<CDS_List*>(container)->m_DestroyStamp;
    if (*stamp == state.stamp) return;
    *stamp = state.stamp;
    state.doomed.push_back({kind, index, container});
}

} // namespace

DsCascade::DsCascade(uint32_t* ownStamp)
{
    Mutex_Lock(DsMutex_Get());
    CascadeState& state = Cascade();
    if (state.stamp == 0) {
        outermost_ = true;
        if (++state.counter == 0) state.counter = 1;
        state.stamp = state.counter;
        state.doomed.clear();
    }
    *ownStamp = state.stamp;
}

DsCascade::~DsCascade()
{
    if (outermost_) {
        CascadeState& state = Cascade();
        // Left by an error: the queued containers stay where they are.
        state.doomed.clear();
        state.stamp = 0;
    }
    Mutex_Unlock(DsMutex_Get());
}

void DsCascade::DestroyMarked(const RValue& value)
{
    const uint32_t marks = value.kind & (RVALUE_MARK_NESTED_LIST | RVALUE_MARK_NESTED_MAP);
    if (marks == 0) return;
    const int32_t index = RValue_ToInt32(&value);
    Doom((marks & RVALUE_MARK_NESTED_MAP) != 0 ? DS_KIND_MAP : DS_KIND_LIST, index);
}

void DsCascade::Finish()
{
    if (!outermost_) return;
    CascadeState& state = Cascade();
    while (!state.doomed.empty()) {
        const DoomedContainer next = state.doomed.back();
        state.doomed.pop_back();
        if (DsTable_At(next.kind, next.index) != next.container) continue;
        // Its clear joins this cascade and queues what it marks in turn.
        if (next.kind == DS_KIND_MAP) {
            auto* map = static_cast<CDS_Map*>(next.container);
            map->Clear();
            delete map;
        } else {
            auto* list = static_cast<CDS_List*>(next.container);
            list->Clear();
            delete list;
        }
        DsTable_Forget(next.kind, next.index);
    }
}
