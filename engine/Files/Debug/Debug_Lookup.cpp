/*
 * Resolves a number received as an address by scanning the collector's object table for a match,
 * so a lookup costs time in proportion to the table's capacity. One search compares the objects
 * themselves, the other the bodies that array holders point to, and neither returns anything that
 * awaits the sweep.
 */
#include "engine/Files/Debug/Debug_Lookup.h"

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Debug/Debug_ReplyRecords.h"
#include "engine/Files/Debug/Debug_Reply.h"

namespace {

constexpr int32_t kLastReadableKind = 29;

bool Live(const ZQObjectBase* object)
{
    return object != nullptr && !GC_AwaitsSweep(object);
}

} // namespace

ZQObjectBase* Debug_FindLiveObject(uint64_t address)
{
    if (address == 0) return nullptr;
    const ObjectTable& table = g_ObjectTable;
    for (int32_t i = 0; i < table.capacity; ++i) {
        ZQObjectBase* object = table.entries[i];
        if (reinterpret_cast<uintptr_t>(object) != address) continue;
        // The address has matched, so an object that is dying or has a kind outside 0 to 29 ends
        // the search with null.
        if (!Live(object) || object->m_Kind > kLastReadableKind || object->m_Kind < 0) return nullptr;
        return object;
    }
    return nullptr;
}

const RValueArray* Debug_FindLiveArray(uint64_t address)
{
    if (address == 0) return nullptr;
    const ObjectTable& table = g_ObjectTable;
    for (int32_t i = 0; i < table.capacity; ++i) {
        ZQObjectBase* object = table.entries[i];
        // The kind is tested before the cast below, which is valid only for array holders.
        if (object == nullptr || object->m_Kind != ZQOBJECT_KIND_ARRAY_HOLDER || !Live(object)) continue;
        const RValueArray* body = static_cast<GCArrayThing*>(object)->m_pArray;
        if (reinterpret_cast<uintptr_t>(body) == address) return body;
    }
    return nullptr;
}

void Debug_WriteMembersForDebugger(IBuffer* reply, ZQObjectBase* object)
{
    Debug_WriteStructMembers(reply, object);
}
