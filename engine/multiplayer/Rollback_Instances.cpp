// The instance section of rollback states: selection, save, load into the
// running room, detached decoding and the persistent reference check.

#include "engine/multiplayer/Rollback_Instances.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Bytes.h"
#include "engine/multiplayer/Rollback_Deserialize.h"
#include "engine/multiplayer/Rollback_Serialize.h"
#include "engine/multiplayer/Rollback_State.h"

namespace {

struct MemoryManagerDelete {
    void operator()(int32_t* block) const { MemoryManager_Free(block); }
};

bool IsManaged(const CInstance* instance)
{
    return (instance->m_Instflags & INSTANCE_FLAG_MANAGED) != 0;
}

int32_t InternalObject()
{
    if (Object_InternalIndex() < 0) Object_CreateInternal();
    return Object_InternalIndex();
}

// Puts an instance that lost its layer element since the save back on the
// layer its layer id names. A layer id that names no layer of the room is
// left as it is: there is nowhere to put the instance.
void FixLayer(CRoom* room, CInstance* instance)
{
    if (instance->m_LayerID == -1) return;
    const int32_t holding = Layer_GetInstanceLayerId(room, instance->m_ID);
    if (holding == instance->m_LayerID) return;
    CLayer* layer = Layer_FindById(room, instance->m_LayerID);
    if (layer == nullptr) return;
    instance->m_LayerID = holding;
    Layer_AddInstanceToLayer(room, layer, instance, 0);
}

} // namespace

std::vector<CInstance*> Rollback_CollectManagedInstances()
{
    std::vector<CInstance*> selected;
    CRoom* room = CurrentRoom;
    if (room == nullptr) return selected;
    // The live instances of the room in the order a walk over all of them
    // meets them; a state is saved every frame, so the room's list is read
    // in place rather than through a copy.
    selected.reserve(static_cast<size_t>(std::max(room->m_Active.count, 0)));
    for (InstanceLink* link = room->m_Active.sentinel.next; link != &room->m_Active.sentinel; link = link->next) {
        CInstance* instance = link->instance;
        if (!instance->IsForgotten() && instance->IsLive() && IsManaged(instance)) selected.push_back(instance);
    }
    return selected;
}

bool Rollback_SaveInstances(IBuffer* buffer, int32_t** idList, int32_t* idListBytes, int32_t* count)
{
    *idList = nullptr;
    *idListBytes = 0;
    *count = 0;
    const std::vector<CInstance*> selected = Rollback_CollectManagedInstances();
    const auto n = static_cast<int32_t>(selected.size());
    const int32_t bytes = (n + 1) * 4;
    // Held until handed out, so an error thrown by a record leaks nothing.
    std::unique_ptr<int32_t, MemoryManagerDelete> list(
        static_cast<int32_t*>(MemoryManager_Alloc(static_cast<uint64_t>(bytes), __FILE__, __LINE__, true)));
    if (list == nullptr) return false;
    list.get()[0] = n;
    for (int32_t i = 0; i < n; ++i) list.get()[i + 1] = selected[static_cast<size_t>(i)]->m_ID;

    RollbackSerializer serializer(selected);
    RollbackByteWriter out(buffer);
    out.S32(n);
    for (CInstance* instance : selected) {
        if (!serializer.WriteInstance(out, instance)) return false;
    }
    if (!out.Ok()) return false;
    *count = n;
    *idListBytes = bytes;
    *idList = list.release();
    return true;
}

bool Rollback_LoadInstances(IBuffer* buffer, const int32_t* idList)
{
    CRoom* room = CurrentRoom;
    if (room == nullptr) {
        ReportRuntimeError("Rollback state: there is no room to load instances into.");
        return false;
    }
    std::vector<int32_t> order;
    if (idList != nullptr && idList[0] > 0) order.assign(idList + 1, idList + 1 + idList[0]);
    // Sorted copies answer membership; a state is loaded every frame, so
    // no hash nodes are made for it.
    std::vector<int32_t> saved(order);
    // Ids are mostly listed in increasing order already.
    if (!std::is_sorted(saved.begin(), saved.end())) std::sort(saved.begin(), saved.end());

    RollbackByteReader in(buffer);
    int32_t n = 0;
    if (!in.S32(&n)) {
        ReportRuntimeError("Rollback state ends early at byte %u (malformed input?).", in.Position());
        return false;
    }
    if (idList != nullptr && n != static_cast<int32_t>(order.size())) {
        ReportRuntimeError("Rollback state: it holds %d instances where its id list names %d (malformed input?).", n,
                           static_cast<int32_t>(order.size()));
        return false;
    }

    // Every managed instance of the room, those whose destruction waits for
    // a confirmed frame included (the iterator would skip them).
    std::vector<std::pair<int32_t, CInstance*>> kept;
    kept.reserve(saved.size());
    std::vector<CInstance*> newer;
    const int64_t frame = Rollback_GetFrame();
    for (InstanceLink* link = room->m_Active.sentinel.next; link != &room->m_Active.sentinel; link = link->next) {
        CInstance* instance = link->instance;
        constexpr uint32_t skipped = INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED;
        if (instance->IsForgotten() || !IsManaged(instance) || (instance->m_Instflags & skipped) != 0) continue;
        if (std::binary_search(saved.begin(), saved.end(), instance->m_ID)) {
            kept.emplace_back(instance->m_ID, instance);
            continue;
        }
        const bool deferredBefore =
            (instance->m_Instflags & INSTANCE_FLAG_DESTROYED) != 0 && instance->m_DestroyFrame <= frame;
        if (!deferredBefore) newer.push_back(instance);
    }
    // Destroyed after the walk: Clean Up events may change the room's lists.
    for (CInstance* instance : newer) {
        // A deferred destruction is carried out now, so the instance counts
        // as live for the destroy call.
        instance->m_Instflags &= ~INSTANCE_FLAG_DESTROYED;
        Instance_Destroy(instance, nullptr, Target_Self, false, true);
    }

    // The first instance of an id answers, as the room's walk met them.
    const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(kept.begin(), kept.end(), byId)) std::stable_sort(kept.begin(), kept.end(), byId);
    // The list names the instances in the room's order, which is mostly
    // the order of their ids: the entry after the last one found is tried
    // before a search.
    size_t next = 0;
    const auto keptWith = [&kept, &next](int32_t id) -> CInstance* {
        if (next < kept.size() && kept[next].first == id && (next == 0 || kept[next - 1].first != id)) {
            return kept[next++].second;
        }
        const auto it = std::lower_bound(kept.begin(), kept.end(), id,
                                         [](const auto& entry, int32_t key) { return entry.first < key; });
        if (it == kept.end() || it->first != id) return nullptr;
        next = static_cast<size_t>(it - kept.begin()) + 1;
        return it->second;
    };
    RollbackDeserializer reader(order);
    if (idList != nullptr || n == 0) {
        for (int32_t id : order) {
            if (CInstance* instance = keptWith(id)) {
                if (!reader.ReadInstance(in, instance, false)) return false;
                FixLayer(room, instance);
            } else {
                CInstance* made = room->CreateInstance(0.0f, 0.0f, InternalObject());
                if (!reader.ReadInstance(in, made, true)) return false;
            }
        }
    } else {
        if (n < 0 || static_cast<uint64_t>(n) * 194 > in.Left()) {
            ReportRuntimeError("Rollback state: instance count %d exceeds what the state holds (malformed input?).", n);
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            CInstance* made = room->CreateInstance(0.0f, 0.0f, InternalObject());
            if (!reader.ReadInstance(in, made, true)) return false;
        }
    }
    reader.ResolvePendingInstances();
    return true;
}

bool Rollback_ReadDetachedInstances(IBuffer* buffer, std::vector<CInstance*>* out)
{
    RollbackByteReader in(buffer);
    int32_t n = 0;
    if (!in.S32(&n)) {
        ReportRuntimeError("Rollback state ends early at byte %u (malformed input?).", in.Position());
        return false;
    }
    // A record takes at least 194 bytes.
    if (n < 0 || static_cast<uint64_t>(n) * 194 > in.Left()) {
        ReportRuntimeError("Rollback state: instance count %d exceeds what the state holds (malformed input?).", n);
        return false;
    }
    RollbackDeserializer reader;
    const int32_t internal = InternalObject();
    for (int32_t i = 0; i < n; ++i) {
        auto* instance = new CInstance(0, internal);
        out->push_back(instance);
        if (!reader.ReadDetachedInstance(in, instance)) return false;
    }
    return true;
}

// ---- persistent reference check -----------------------------------------------------------

PersistentReferenceCheck::PersistentReferenceCheck(const std::vector<CInstance*>& instances)
{
    for (const CInstance* instance : instances) ids_.insert(instance->m_ID);
}

void PersistentReferenceCheck::CheckInstance(CInstance* instance)
{
    if (instance->varMap != nullptr) CheckVariables(instance, instance->varMap, 0);
}

void PersistentReferenceCheck::CheckVariables(CInstance* instance, SlotMap* map, int32_t depth)
{
    for (int32_t i = 0; i < map->Capacity(); ++i) {
        const SlotMap::Cell* cell = map->CellAt(i);
        if (cell->hash <= 0 || cell->value == nullptr || cell->value->Kind() == KIND_UNSET) continue;
        CheckValue(instance, cell->key, *cell->value, depth + 1);
    }
}

void PersistentReferenceCheck::CheckValue(CInstance* instance, int32_t variableId, const RValue& value, int32_t depth)
{
    if (depth > ROLLBACK_MAX_DEPTH) {
        ReportRuntimeError("Rollback state: values are nested deeper than %d levels.", ROLLBACK_MAX_DEPTH);
        return;
    }
    switch (value.Kind()) {
    case KIND_ARRAY: {
        RValueArray* array = value.pArray;
        if (array == nullptr || IsVisited(instance, array->holder)) return;
        visited_.insert(array->holder);
        for (int32_t i = 0; i < array->length; ++i) CheckValue(instance, variableId, array->elements[i], depth + 1);
        return;
    }
    case KIND_STRUCT: {
        ZQObjectBase* object = value.pObj;
        if (object == nullptr || object->m_Kind == ZQOBJECT_KIND_INSTANCE || IsVisited(instance, object)) return;
        visited_.insert(object);
        if (object->varMap != nullptr) CheckVariables(instance, object->varMap, depth + 1);
        return;
    }
    case KIND_REF:
        if (ids_.count(static_cast<int32_t>(static_cast<uint32_t>(value.v64))) == 0) {
            DebugConsole.Output("Warning! Object referenced in variable '%s' does not exist in the current room. Likely "
                                "caused by creating the object in a different room. This reference will be replaced "
                                "with 'undefined' in Rollback state.\n",
                                Code_Variable_GetName(variableId));
        }
        return;
    default:
        return;
    }
}

bool PersistentReferenceCheck::IsVisited(CInstance* instance, const ZQObjectBase* object) const
{
    return object == instance || visited_.count(object) != 0;
}

void Rollback_CheckPersistentReferences()
{
    const std::vector<CInstance*> instances = Rollback_CollectManagedInstances();
    PersistentReferenceCheck check(instances);
    for (CInstance* instance : instances) {
        if ((instance->m_Instflags & INSTANCE_FLAG_PERSISTENT) != 0) check.CheckInstance(instance);
    }
}
