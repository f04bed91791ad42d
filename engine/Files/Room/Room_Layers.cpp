// Layers and elements of a room: lookups, creation and ordering, layer
// values, depth changes with merging, and removal.

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Room/Room_Layers.h"

#include <strings.h>

#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Room/Layer_List.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Layer ids and element ids run in separate sequences. The first two counters feed
// Layer_NextLayerId together; element ids start at 0, so 0 is a valid element id and -1 is left to
// mean failure.
int32_t LastLayerId = 0;
int32_t RoomDataMaxLayerId = 0;
int32_t NextElementId = 0;

// Elements queued for removal at the next flush.
std::unordered_set<CLayerElement*>& PendingElements()
{
    static std::unordered_set<CLayerElement*> set;
    return set;
}

// Walks of the current room's layers or of a layer's elements under way,
// and the layers whose destruction waits for the flush because of them.
int32_t WalkDepth = 0;

// Ids are kept instead of pointers, so an entry whose layer has gone by the time of the flush
// simply fails its lookup.
std::vector<int32_t>& PendingLayerDestroys()
{
    static std::vector<int32_t> ids;
    return ids;
}


// ---- the layer list ----------------------------------------------------------------------

void LinkLayerBefore(CRoom* room, CLayer* layer, CLayer* before)
{
    List_LinkBefore(room->m_pFirstLayer, room->m_pLastLayer, room->m_LayerCount, layer, before);
}

// Touches the list and its count but not m_LayerMap. A caller must either link the layer again, as
// Layer_SetDepth does, or remove its id from the map too, as MergeInto and Layer_Destroy do.
void UnlinkLayer(CRoom* room, CLayer* layer)
{
    List_Unlink(room->m_pFirstLayer, room->m_pLastLayer, room->m_LayerCount, layer);
}

// Whether an instance element counts as part of a kind-1 layer's leading
// run: not bound, or bound to an instance outside the deactivated list.
bool InLeadingRun(const CLayerElement* element)
{
    if (element->m_Kind != LayerElement_Instance) return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->m_pInstance;
    return instance == nullptr || (instance->m_Instflags & INSTANCE_FLAG_KEEP_ACTIVE) == 0;
}

// Despite its name, INSTANCE_FLAG_KEEP_ACTIVE is the flag ApplyActivation sets once it has moved
// an instance to the deactivated list. INSTANCE_FLAG_DEACTIVATED can be set earlier, before that
// move, so it is not the one tested here.
bool IsDeactivatedInstance(const CLayerElement* element)
{
    if (element->Kind() != LayerElement_Instance) return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->m_pInstance;
    return instance != nullptr && (instance->m_Instflags & INSTANCE_FLAG_KEEP_ACTIVE) != 0;
}

// Moves every element of source into target (merging two dynamic layers).
void MergeInto(CRoom* room, CLayer* source, CLayer* target)
{
    // Split the source into its three runs first.
    std::vector<CLayerElement*> leading, middle, trailing;
    // Both flags go one way. A source of active A, active B, tile T, active C, deactivated D
    // splits into leading A B, middle T C and trailing D: C comes after a non-instance, so it no
    // longer counts as leading. Whatever follows the first deactivated instance is trailing,
    // whatever its kind.
    bool pastLeading = false;
    bool inTrailing = false;
    for (CLayerElement* e = source->m_pFirst; e != nullptr; e = e->m_pNext) {
        if (!inTrailing && IsDeactivatedInstance(e)) inTrailing = true;
        if (inTrailing) {
            trailing.push_back(e);
        } else if (!pastLeading && e->Kind() == LayerElement_Instance && !IsDeactivatedInstance(e)) {
            leading.push_back(e);
        } else {
            pastLeading = true;
            middle.push_back(e);
        }
    }
    // Where the middle run goes: after the target's last active instance.
    CLayerElement* lastActive = nullptr;
    CLayerElement* firstDeactivated = nullptr;
    // Stops at the first deactivated instance, so lastActive is the last active instance in front
    // of the deactivated ones. Either pointer may stay null.
    for (CLayerElement* e = target->m_pFirst; e != nullptr; e = e->m_pNext) {
        if (IsDeactivatedInstance(e)) {
            firstDeactivated = e;
            break;
        }
        if (e->Kind() == LayerElement_Instance) lastActive = e;
    }
    // The vectors now hold the elements, so the source list can be emptied at once and each
    // element linked into the target without being unlinked singly.
    source->m_pFirst = nullptr;
    source->m_pLast = nullptr;
    source->m_ElementCount = 0;
    // Corrects the two back references to the layer: the element's pointer and the bound
    // instance's layer id. The room's element maps are keyed by element and instance id and point
    // at the elements themselves, so they stay valid.
    const auto adopt = [&](CLayerElement* e) {
        e->m_pLayer = target;
        if (e->Kind() == LayerElement_Instance) {
            if (CInstance* instance = static_cast<CLayerInstanceElement*>(e)->m_pInstance) {
                instance->m_LayerID = target->m_ID;
            }
        }
    };
    // The target's old first element is remembered before anything is added. Linking each leading
    // element before that same one keeps their order: A, B in front of X gives A B X.
    CLayerElement* front = target->m_pFirst;
    for (CLayerElement* e : leading) {
        adopt(e);
        Layer_LinkElementBefore(target, e, front);
    }
    // Read after the leading run is in place. With no active instance in the target, the middle
    // run starts right behind the leading elements just added, or at the front when there were
    // none. Source A T D merged into target a t d ends as A a T t D d.
    CLayerElement* afterActive = lastActive != nullptr ? lastActive->m_pNext : target->m_pFirst;
    if (lastActive == nullptr && !leading.empty()) afterActive = leading.back()->m_pNext;
    for (CLayerElement* e : middle) {
        adopt(e);
        Layer_LinkElementBefore(target, e, afterActive);
    }
    // With no deactivated instance in the target the anchor is null, which appends the run at the
    // end.
    for (CLayerElement* e : trailing) {
        adopt(e);
        Layer_LinkElementBefore(target, e, firstDeactivated);
    }
    // The source layer goes back to the pool here, so pointers to it are dead once this returns.
    // It must leave the list and the id map first, or lookups would still reach it.
    UnlinkLayer(room, source);
    room->m_LayerMap.Remove(source->m_ID);
    Layer_FreeContents(source);
    LayerPool_GiveLayer(source);
}

// Accepts numbers, bools, references and method structs. A plain struct falls through to the
// error, and the slot keeps its former value. A null value clears the slot to -1, which
// Layer_ValueNamesScript reads as no script.
bool StoreScriptValue(CLayer* layer, RValue* slot, const RValue* value, const char* name)
{
    if (value != nullptr) {
        switch (value->Kind()) {
        case KIND_NUMBER:
        case KIND_INT32:
        case KIND_INT64:
        case KIND_BOOL:
        case KIND_REF:
            break;
        case KIND_STRUCT:
            if (value->pObj != nullptr && value->pObj->m_Kind == ZQOBJECT_KIND_METHOD) break;
            [[fallthrough]];
        default:
            ReportRuntimeError("%s :: invalid script reference", name);
            return false;
        }
    }
    // A layer is not itself a collected object, so a struct it holds is reported to the collector
    // through a proxy. The proxy is made the first time a struct is stored, and layers that hold
    // plain numbers go without one.
    if (value != nullptr && value->Kind() == KIND_STRUCT && layer->m_pProxy == nullptr) {
        layer->m_pProxy = new Layer_GCProxy(layer);
    }
    GCRootsGuard keep(layer->m_pProxy);
    if (value == nullptr) {
        slot->Free();
        slot->kind = KIND_NUMBER;
        slot->val = -1.0;
    } else {
        slot->Assign(*value);
    }
    // The proxy may be older than the struct it now refers to, so the collector has to be told of
    // the new reference after the assignment.
    if (value != nullptr && value->Kind() == KIND_STRUCT) GC_WriteBarrier(layer->m_pProxy, value->pObj);
    return true;
}

// strcasecmp's folding in the C locale the engine runs in: A to Z only.
inline unsigned char FoldAscii(char c)
{
    // The cast comes first because char may be signed, and bytes above 127 would otherwise compare
    // as negative. 'G' (71) becomes 'g' (103); digits, underscores and non-ASCII bytes pass
    // unchanged.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

} // namespace

// ---- lookups ---------------------------------------------------------------------------

CLayer* Layer_FindById(CRoom* room, int32_t id)
{
    if (room == nullptr) return nullptr;
    const LayerIdMap::Cell* cell = room->m_LayerMap.Find(id);
    return cell != nullptr ? static_cast<CLayer*>(cell->value) : nullptr;
}

CLayer* Layer_FindByName(CRoom* room, const char* name)
{
    if (room == nullptr || name == nullptr) return nullptr;
    // Objects ask for layers by name every frame (the underground tile layer
    // for every decoration prop); most layers differ at the first letter,
    // which is compared here before the full call.
    const unsigned char first = FoldAscii(name[0]);
    // When names repeat, the layer nearest the front of the list wins. Layers without a name are
    // skipped, since strcasecmp may not be given null.
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        if (layer->m_pName == nullptr || FoldAscii(layer->m_pName[0]) != first) continue;
        if (strcasecmp(layer->m_pName, name) == 0) return layer;
    }
    return nullptr;
}

CLayer* Layer_FindAtDepth(CRoom* room, int32_t depth, bool dynamicOnly)
{
    if (room == nullptr) return nullptr;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        if (layer->m_Depth > depth) return nullptr;
        if (layer->m_Depth == depth && (!dynamicOnly || layer->m_Dynamic)) return layer;
    }
    return nullptr;
}

CLayerElement* Layer_FindElement(CRoom* room, int32_t id, CLayer** outLayer)
{
    if (room == nullptr) return nullptr;
    // A one-entry cache in front of the index, for runs of calls on the same element.
    // Layer_RemoveElement clears it when the cached element goes; without that it would hand out
    // an element already returned to the pool.
    CLayerElement* element = room->m_pElementCache;
    if (element == nullptr || element->m_ID != id) {
        element = room->m_ElementIndex.Find(id);
        if (element != nullptr) room->m_pElementCache = element;
    }
    // On a miss outLayer is left untouched, so the caller must test the returned element or set
    // the variable beforehand.
    if (element != nullptr && outLayer != nullptr) *outLayer = element->m_pLayer;
    return element;
}

CLayerInstanceElement* Layer_FindInstanceElement(CRoom* room, int32_t instanceId)
{
    if (room == nullptr) return nullptr;
    // This map is keyed by instance id, unlike m_ElementIndex, which is keyed by element id. The
    // two ids are unrelated numbers.
    const LayerIdMap::Cell* cell = room->m_InstanceElementMap.Find(instanceId);
    return cell != nullptr ? static_cast<CLayerInstanceElement*>(cell->value) : nullptr;
}

int32_t Layer_GetInstanceLayerId(CRoom* room, int32_t instanceId)
{
    const CLayerInstanceElement* element = Layer_FindInstanceElement(room, instanceId);
    return element != nullptr && element->m_pLayer != nullptr ? element->m_pLayer->m_ID : -1;
}

void Room_VisitLayersInDrawOrder(CRoom* room, bool (*visit)(CLayer* layer, void* context), void* context)
{
    if (room == nullptr) return;
    // The layers as they stand when the walk starts, by id: a visit may move
    // a layer (layer_depth) or add one, and a layer destroyed meanwhile is no
    // longer found.
    std::vector<int32_t> ids;
    ids.reserve(static_cast<size_t>(room->m_LayerCount > 0 ? room->m_LayerCount : 0));
    // The list is walked from its tail, so the visit order is the reverse of list order: layers at
    // depths 0, 100 and 200 are visited as 200, 100, 0.
    for (CLayer* layer = room->m_pLastLayer; layer != nullptr; layer = layer->m_pPrev) ids.push_back(layer->m_ID);
    // While the guard lives, Layer_DestroyWhenSafe queues layers of the current room instead of
    // destroying them. Its destructor also covers the early return when a visit answers false.
    LayerWalkGuard walk;
    for (int32_t id : ids) {
        CLayer* layer = Layer_FindById(room, id);
        if (layer != nullptr && !visit(layer, context)) return;
    }
}

LayerWalkGuard::LayerWalkGuard()
{
    // A counter and not a flag, because walks can nest: an inner walk that ends must not make the
    // outer one look finished.
    ++WalkDepth;
}

LayerWalkGuard::~LayerWalkGuard()
{
    --WalkDepth;
}

bool Layer_WalkUnderway()
{
    return WalkDepth > 0;
}

void Layer_DestroyWhenSafe(CRoom* room, int32_t layerId)
{
    // The flush works on the current room, so a layer of another room cannot wait for it and is
    // destroyed at once, even during a walk.
    if (room == CurrentRoom && WalkDepth > 0) {
        CLayer* layer = Layer_FindById(room, layerId);
        if (layer == nullptr || layer->m_BeingDestroyed) return;
        // Asking twice for the same layer queues it once. Until the flush the layer stays in the
        // list and can still be found by id or name.
        for (int32_t id : PendingLayerDestroys()) {
            if (id == layerId) return;
        }
        PendingLayerDestroys().push_back(layerId);
        return;
    }
    Layer_Destroy(room, layerId);
}

int32_t Layer_PendingLayerDestroyCount()
{
    return static_cast<int32_t>(PendingLayerDestroys().size());
}

// ---- element lists ----------------------------------------------------------------------

void Layer_LinkElementBefore(CLayer* layer, CLayerElement* element, CLayerElement* before)
{
    // Links into the list and nothing more. m_pLayer and the room's maps are the caller's duty;
    // Layer_InsertElement does all of it.
    List_LinkBefore(layer->m_pFirst, layer->m_pLast, layer->m_ElementCount, element, before);
}

void Layer_UnlinkElement(CLayer* layer, CLayerElement* element)
{
    List_Unlink(layer->m_pFirst, layer->m_pLast, layer->m_ElementCount, element);
}

void Layer_MoveElement(CLayer* layer, CLayerElement* element, bool toEnd)
{
    if (layer == nullptr || element == nullptr) return;
    // An element already at the wanted end stays where it is. This also keeps the code below from
    // using the element as its own anchor.
    if (toEnd ? layer->m_pLast == element : layer->m_pFirst == element) return;
    Layer_UnlinkElement(layer, element);
    Layer_LinkElementBefore(layer, element, toEnd ? nullptr : layer->m_pFirst);
}

// ---- ids ----------------------------------------------------------------------------------

int32_t Layer_NextLayerId()
{
    // Continues from the higher of the two counters, so a run-time layer never takes an id at or
    // below the highest one reported from room data. With 5 handed out last and 12 in the room
    // data the next id is 13, then 14.
    LastLayerId = (LastLayerId > RoomDataMaxLayerId ? LastLayerId : RoomDataMaxLayerId) + 1;
    return LastLayerId;
}

int32_t Layer_NextElementId()
{
    return NextElementId++;
}

void Layer_SetRoomDataMaxId(int32_t id)
{
    // The mark only rises. Reporting 8 after 12 changes nothing, which keeps ids handed out
    // earlier from coming round again.
    if (id > RoomDataMaxLayerId) RoomDataMaxLayerId = id;
}

// ---- creation -------------------------------------------------------------------------------

void Layer_InsertIntoRoom(CRoom* room, CLayer* layer)
{
    if (room == nullptr || layer == nullptr) return;
    CLayer* before = nullptr;
    for (CLayer* existing = room->m_pFirstLayer; existing != nullptr; existing = existing->m_pNext) {
        // Layers of other kinds stand in front of the LayerKind_Room ones, each group by ascending
        // depth. A room layer skips the front group; another kind stops at the first room layer at
        // the latest. At equal depth the newcomer goes behind: 100 added to 0, 100, 200 lands just
        // before 200.
        if (layer->m_Kind == LayerKind_Room && existing->m_Kind != LayerKind_Room) continue;
        if (existing->m_Depth > layer->m_Depth ||
            (layer->m_Kind != LayerKind_Room && existing->m_Kind == LayerKind_Room)) {
            before = existing;
            break;
        }
    }
    LinkLayerBefore(room, layer, before);
    room->m_LayerMap.Insert(layer->m_ID, layer);
}

// With a null room the layer is built but belongs to no list or map. Otherwise insertion comes
// last, because it reads the id, depth and kind set above it.
CLayer* Layer_Create(CRoom* room, int32_t depth, const char* name, uint32_t kind)
{
    CLayer* layer = LayerPool_TakeLayer();
    layer->m_ID = Layer_NextLayerId();
    layer->m_Depth = depth;
    layer->m_Kind = kind;
    layer->m_Dynamic = false;
    // The layer owns its copy of the name, which Layer_FreeContents later frees.
    layer->m_pName = String_Duplicate(name);
    if (room != nullptr) Layer_InsertIntoRoom(room, layer);
    return layer;
}

CLayer* Layer_CreateDynamic(CRoom* room, int32_t depth)
{
    CLayer* layer = Layer_Create(room, depth, nullptr, LayerKind_Room);
    // The mark lets Layer_SetDepth merge this layer with another dynamic one, and lets
    // Layer_RemoveElementPtr delete it once it is empty.
    layer->m_Dynamic = true;
    return layer;
}

void Layer_InsertElement(CRoom* room, CLayer* layer, CLayerElement* element, bool append)
{
    if (room == nullptr || layer == nullptr || element == nullptr) return;
    CLayerElement* before = nullptr;
    if (!append) {
        // In a room layer an instance goes to the very front, and anything else goes behind the
        // leading run of instances. With append set, neither rule applies and the element goes
        // last.
        if (layer->m_Kind == LayerKind_Room) {
            before = layer->m_pFirst;
            if (element->Kind() != LayerElement_Instance) {
                while (before != nullptr && InLeadingRun(before)) before = before->m_pNext;
            }
        } else {
            // Layers of other kinds are sorted by descending m_OrderKey, equal keys in order of
            // arrival. A new 5 among 9, 5, 5, 2 goes just before the 2.
            before = layer->m_pFirst;
            while (before != nullptr && before->m_OrderKey >= element->m_OrderKey) before = before->m_pNext;
        }
    }
    Layer_LinkElementBefore(layer, element, before);
    element->m_pLayer = layer;
    // Both maps take their key from the element now, so its id, and for an instance element
    // m_InstanceID, must be set before this call.
    room->m_ElementIndex.Insert(element->m_ID, element);
    if (element->Kind() == LayerElement_Instance) {
        room->m_InstanceElementMap.Insert(static_cast<CLayerInstanceElement*>(element)->m_InstanceID, element);
    }
}

int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool createRuntime)
{
    if (room == nullptr || layer == nullptr || element == nullptr) return -1;
    // Any id the element had is replaced. The id has to exist before insertion, which indexes by
    // it, and the runtime part is made last, when the element is already linked and can be found.
    element->m_ID = Layer_NextElementId();
    Layer_InsertElement(room, layer, element, false);
    if (createRuntime) Layer_CreateElementRuntime(room, layer, element);
    return element->m_ID;
}

int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool createRuntime,
                                bool dynamicOnly)
{
    if (room == nullptr || element == nullptr) return -1;
    CLayer* layer = Layer_FindAtDepth(room, depth, dynamicOnly);
    if (layer == nullptr) {
        // Only a dynamicOnly request creates the layer it lacks. Otherwise -1 comes back and the
        // element, linked nowhere, is still the caller's to deal with.
        if (!dynamicOnly) return -1;
        layer = Layer_CreateDynamic(room, depth);
    }
    return Layer_AddElement(room, layer, element, createRuntime);
}

CLayerParticleElement* Layer_NewParticleElement()
{
    return static_cast<CLayerParticleElement*>(LayerPool_TakeElement(LayerElement_ParticleSystem));
}

CLayerSequenceElement* Layer_NewSequenceElement()
{
    return static_cast<CLayerSequenceElement*>(LayerPool_TakeElement(LayerElement_Sequence));
}

CLayerSpriteElement* Layer_NewSpriteElement()
{
    return static_cast<CLayerSpriteElement*>(LayerPool_TakeElement(LayerElement_Sprite));
}

CLayerTextElement* Layer_NewTextElement()
{
    return static_cast<CLayerTextElement*>(LayerPool_TakeElement(LayerElement_Text));
}

// ---- layer values ----------------------------------------------------------------------------

bool Layer_ValueNamesScript(const RValue* value)
{
    // Tests the form of the value, not whether such a script exists. Any number from 0 up passes,
    // while -1, the cleared state, does not.
    if (value == nullptr) return false;
    if (value->Kind() == KIND_STRUCT) return value->pObj != nullptr && value->pObj->m_Kind == ZQOBJECT_KIND_METHOD;
    switch (value->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return value->val >= 0.0;
    case KIND_INT32:
        return value->v32 >= 0;
    case KIND_INT64:
        return value->v64 >= 0;
    case KIND_REF:
        // Only the low 32 bits of a reference hold the index. Low bits of 5 give 5 and pass
        // whatever the upper half holds; low bits all set give -1 and fail.
        return static_cast<int32_t>(static_cast<uint32_t>(value->v64)) >= 0;
    default:
        return false;
    }
}

void Layer_SetScriptBegin(CLayer* layer, const RValue* value)
{
    if (layer != nullptr) StoreScriptValue(layer, &layer->m_BeginScript, value, "layer_script_begin");
}

void Layer_SetScriptEnd(CLayer* layer, const RValue* value)
{
    if (layer != nullptr) StoreScriptValue(layer, &layer->m_EndScript, value, "layer_script_end");
}

bool Layer_GetScriptBegin(const CLayer* layer)
{
    return layer != nullptr && Layer_ValueNamesScript(&layer->m_BeginScript);
}

bool Layer_GetScriptEnd(const CLayer* layer)
{
    return layer != nullptr && Layer_ValueNamesScript(&layer->m_EndScript);
}

void Layer_SetEffect(CLayer* layer, const RValue* value)
{
    // Unlike the script slots, this one takes a value of any kind without an error. Structs need
    // the same proxy and write barrier as there, and null leaves the slot undefined.
    if (layer == nullptr) return;
    if (value != nullptr && value->Kind() == KIND_STRUCT && layer->m_pProxy == nullptr) {
        layer->m_pProxy = new Layer_GCProxy(layer);
    }
    GCRootsGuard keep(layer->m_pProxy);
    if (value == nullptr) {
        layer->m_Effect.Free();
        layer->m_Effect.kind = KIND_UNDEFINED;
        return;
    }
    layer->m_Effect.Assign(*value);
    if (value->Kind() == KIND_STRUCT) GC_WriteBarrier(layer->m_pProxy, value->pObj);
}

void Layer_SetDepth(CRoom* room, CLayer* layer, int32_t depth, bool mayMerge)
{
    if (room == nullptr || layer == nullptr || layer->m_Depth == depth) return;
    const bool shallower = depth < layer->m_Depth;
    layer->m_Depth = depth;
    const bool merge = mayMerge && layer->m_Dynamic;
    // The walk starts at the neighbour on the side the layer moves to and ends at a layer of
    // another kind or one beyond the new depth, so a layer never leaves the group of its own kind.
    CLayer* stop = shallower ? layer->m_pPrev : layer->m_pNext;
    for (; stop != nullptr; stop = shallower ? stop->m_pPrev : stop->m_pNext) {
        if (stop->m_Kind != layer->m_Kind) break;
        if (shallower ? stop->m_Depth < depth : stop->m_Depth > depth) break;
        // Only two dynamic layers merge. The moved one is the one given up, so after a call with
        // mayMerge set the caller must not use its layer pointer again.
        if (merge && stop->m_Dynamic && stop->m_Depth == depth) {
            MergeInto(room, layer, stop);
            return;
        }
    }
    // Moving up: after the layer where the walk stopped (first when none);
    // moving down: before it (last when none).
    if (shallower) {
        // Equal depths are walked past in both directions. In 0, 50, 100, 200, moving 200 up to 50
        // stops at 0 and lands in front of the old 50; moving 0 down to 100 stops at 200 and lands
        // behind the old 100.
        CLayer* before = stop != nullptr ? stop->m_pNext : room->m_pFirstLayer;
        if (before == layer) return;
        UnlinkLayer(room, layer);
        LinkLayerBefore(room, layer, stop != nullptr ? stop->m_pNext : room->m_pFirstLayer);
    } else {
        if (stop != nullptr ? stop->m_pPrev == layer : room->m_pLastLayer == layer) return;
        UnlinkLayer(room, layer);
        LinkLayerBefore(room, layer, stop);
    }
}

// ---- removal ---------------------------------------------------------------------------------

void Layer_FreeContents(CLayer* layer)
{
    if (layer == nullptr) return;
    // A name may point into the loaded game data instead of the heap, and such memory must not be
    // freed singly.
    if (layer->m_pName != nullptr && !GameData_Contains(layer->m_pName)) {
        MemoryManager_Free(const_cast<char*>(layer->m_pName));
    }
    layer->m_pName = nullptr;
    LayerFxDescription_Free(layer->m_pFxDescription);
    layer->m_pFxDescription = nullptr;
    Layer_DetachGCProxy(layer);
}

void Layer_RemoveElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance, bool erasePending)
{
    if (layer == nullptr || element == nullptr) return;
    // A queued element that is removed early has to leave the queue, or the flush would later work
    // on a pooled element. A caller passing false must have taken it out already, as
    // Layer_RemovePendingElements does.
    if (erasePending && PendingElements().erase(element) > 0) element->m_Kind &= ~LayerElement_PendingDestroy;
    const uint32_t kind = element->Kind();
    if (room != nullptr) {
        room->m_ElementIndex.Remove(element->m_ID);
        if (room->m_pElementCache == element) room->m_pElementCache = nullptr;
    }
    if (kind < 1 || kind > LayerElement_KindCount) {
        ReportRuntimeError("Trying to remove layer element of unknown type: %d\n", static_cast<int>(element->m_Kind));
        return;
    }
    Layer_ReleaseElementRuntime(room, element);
    // The instance to destroy is only noted here. Its event runs after the element has been
    // unlinked and given back, so it never sees one half taken apart.
    int32_t destroyId = -1;
    switch (kind) {
    case LayerElement_Background: {
        auto* background = static_cast<CLayerBackgroundElement*>(element);
        delete background->m_pSettings;
        background->m_pSettings = nullptr;
        break;
    }
    case LayerElement_Instance: {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        if (room != nullptr) room->m_InstanceElementMap.Remove(instanceElement->m_InstanceID);
        // The bound instance is touched only while it is still the one its id
        // names: the end of the game deletes instances before their rooms.
        CInstance* instance = instanceElement->m_pInstance;
        if (instance != nullptr && FindInstanceById(instanceElement->m_InstanceID) == instance) {
            // Clearing the flags and the layer id leaves the instance bound to no layer. It lives
            // on unless destroyInstance is set.
            instance->m_Instflags &= ~(INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_UI_LAYER | INSTANCE_FLAG_GUI_LAYER);
            instance->CollisionMarkDirty();
            instance->m_LayerID = -1;
        }
        // -14 names the engine's own stand-in, never a real instance.
        if (destroyInstance && instanceElement->m_InstanceID != -14) destroyId = instanceElement->m_InstanceID;
        break;
    }
    case LayerElement_OldTilemap: {
        auto* tiles = static_cast<CLayerOldTilemapElement*>(element);
        MemoryManager_Free(tiles->m_pTiles);
        tiles->m_pTiles = nullptr;
        // The next pointer is saved in the list head before the block goes back to the pool, since
        // it may not be read from the block afterwards.
        while (LegacyTileBlock* block = tiles->m_pFirstBlock) {
            tiles->m_pFirstBlock = block->m_pNext;
            LayerPool_GiveTileBlock(block);
        }
        tiles->m_pLastBlock = nullptr;
        break;
    }
    case LayerElement_Tilemap: {
        auto* tilemap = static_cast<CLayerTilemapElement*>(element);
        // Cells may also lie in the loaded game data, which this element does not own.
        if (!GameData_Contains(tilemap->m_pCells)) MemoryManager_Free(tilemap->m_pCells);
        tilemap->m_pCells = nullptr;
        break;
    }
    case LayerElement_Text: {
        auto* text = static_cast<CLayerTextElement*>(element);
        if (text->m_pText != nullptr && !GameData_Contains(text->m_pText)) {
            MemoryManager_Free(const_cast<char*>(text->m_pText));
        }
        text->m_pText = nullptr;
        break;
    }
    default:
        break;
    }
    Layer_UnlinkElement(layer, element);
    MemoryManager_Free(element->m_pClipRect);
    element->m_pClipRect = nullptr;
    LayerPool_GiveElement(element);
    // Last: the Destroy event may change this very layer.
    if (destroyId >= 0) Instance_Destroy(nullptr, nullptr, destroyId, true);
}

void Layer_RemoveElementPtr(CRoom* room, CLayerElement* element, bool deleteEmptyDynamic, bool destroyInstance,
                            bool erasePending)
{
    if (element == nullptr) return;
    // Read first, because the element is back in the pool after the next call.
    CLayer* layer = element->m_pLayer;
    Layer_RemoveElement(room, layer, element, destroyInstance, erasePending);
    if (deleteEmptyDynamic && layer != nullptr && layer->m_Dynamic && layer->m_ElementCount == 0) {
        Layer_Destroy(room, layer->m_ID);
    }
}

void Layer_RemoveElementById(CRoom* room, int32_t id, bool deleteEmptyDynamic, bool destroyInstance,
                             bool erasePending)
{
    CLayerElement* element = Layer_FindElement(room, id, nullptr);
    if (element != nullptr) Layer_RemoveElementPtr(room, element, deleteEmptyDynamic, destroyInstance, erasePending);
}

void Layer_Destroy(CRoom* room, int32_t layerId)
{
    CLayer* layer = Layer_FindById(room, layerId);
    // A Destroy event run from the loop below may ask for this same layer again; the mark makes
    // that inner call return. A null room finds no layer and returns here too.
    if (layer == nullptr || layer->m_BeingDestroyed) return;
    layer->m_BeingDestroyed = true;
    // Destroy events may put new elements on the dying layer; they go too.
    while (layer->m_pFirst != nullptr) Layer_RemoveElement(room, layer, layer->m_pFirst, true, true);
    // The layer remains listed and findable while its elements go, so their Destroy events can
    // still look it up. Only once it is empty does it leave the list and the map.
    UnlinkLayer(room, layer);
    room->m_LayerMap.Remove(layer->m_ID);
    Layer_FreeContents(layer);
    LayerPool_GiveLayer(layer);
}

void Layer_QueueElementDelete(CLayerElement* element)
{
    if (element == nullptr) return;
    element->m_Kind |= LayerElement_PendingDestroy;
    // The index keeps kind words of its own for the accessors' test.
    if (CurrentRoom != nullptr) CurrentRoom->m_ElementIndex.RefreshKind(element);
    // The element stays linked and indexed until Layer_RemovePendingElements runs. Being a set,
    // the queue holds an element once however often it is queued.
    PendingElements().insert(element);
}

int32_t Layer_PendingElementCount()
{
    return static_cast<int32_t>(PendingElements().size());
}

void Layer_RemovePendingElements()
{
    auto& pending = PendingElements();
    // Each element leaves the queue before it is removed, and the start is read afresh each round,
    // because a removal may change the set. The bound instance is not destroyed here, but a
    // dynamic layer left empty is.
    while (!pending.empty()) {
        CLayerElement* element = *pending.begin();
        pending.erase(pending.begin());
        element->m_Kind &= ~LayerElement_PendingDestroy;
        Layer_RemoveElementPtr(CurrentRoom, element, true, false, false);
    }
    // Ids are never reused, so a layer of a room left since is simply not found.
    auto& layers = PendingLayerDestroys();
    // Taken out before the call, since Destroy events run by Layer_Destroy may queue more layers.
    // Those are handled in this same loop, in the order they were asked for.
    while (!layers.empty()) {
        const int32_t id = layers.front();
        layers.erase(layers.begin());
        Layer_Destroy(CurrentRoom, id);
    }
}

// ---- the target room ----------------------------------------------------------------------

int32_t Layer_TargetRoomIndex = -1;

void Layer_SetTargetRoom(int32_t roomIndex)
{
    Layer_TargetRoomIndex = roomIndex;
}

int32_t Layer_GetTargetRoomIndex()
{
    return Layer_TargetRoomIndex;
}

CRoom* Layer_GetNamedTargetRoom()
{
    // The live copy is used only when it is persistent. Otherwise the stored room entry is
    // preferred, and the current room is the fallback when the index names none.
    CRoom* live = Room_GetLive(Layer_TargetRoomIndex);
    if (live != nullptr && live->m_Persistent) return live;
    CRoom* entry = Room_Get(Layer_TargetRoomIndex);
    return entry != nullptr ? entry : CurrentRoom;
}
