#include "engine/Files/Code/VM/VM_ArrayWriteState.h"

#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"

uint32_t VM_ReferenceCounter = 0;
ZQObjectBase* VM_ArrayWriteContainer = nullptr;

namespace {

// References live from the access that makes them to the store that uses
// them, a few instructions later; the last 64 are more than any nesting needs.
constexpr uint32_t kRecorded = 64;

struct RecordedReference {
    uint32_t stamp = 0;
    ZQObjectBase* holder = nullptr;
    int32_t tableIndex = -1;
    int32_t index = -1;
};
RecordedReference Recorded[kRecorded];

} // namespace

uint32_t VM_RecordArrayReference(ZQObjectBase* holder, int32_t index)
{
    const uint32_t stamp = ++VM_ReferenceCounter;
    RecordedReference& entry = Recorded[stamp % kRecorded];
    entry.stamp = stamp;
    entry.holder = holder;
    entry.tableIndex = holder != nullptr ? holder->m_TableIndex : -1;
    entry.index = index;
    return stamp;
}

RValue* VM_FollowArrayReference(const RValue& reference)
{
    if (reference.Kind() != KIND_PTR || reference.ptr == nullptr) return nullptr;
    const RecordedReference& entry = Recorded[reference.flags % kRecorded];
    if (entry.stamp != reference.flags || entry.holder == nullptr) return nullptr;
    // A holder the collector has freed is no longer in the object table.
    if (entry.tableIndex < 0 || ObjectTable_Get(entry.tableIndex) != entry.holder) return nullptr;
    RValueArray* array = static_cast<GCArrayThing*>(entry.holder)->m_pArray;
    if (array == nullptr || entry.index < 0 || entry.index >= array->length) return nullptr;
    return &array->elements[entry.index];
}

void VM_ClearArrayReferences()
{
    for (RecordedReference& entry : Recorded) entry = RecordedReference{};
}
