/*
 * Gives layer elements what they need while a room runs and takes it away again, with
 * m_RuntimeCreated on the element telling Layer_CreateElementRuntime and
 * Layer_ReleaseElementRuntime whether there is work to do. Layers_RoomStart creates the parts
 * first, then places leftover instances, drops elements left without one and finally reorders
 * deactivated ones. Layers_ReleaseRuntime undoes this for room layers only. Other layers keep
 * their parts and wait in the file-wide Pending list between Layers_MoveUILayersToPending and
 * Layer_InsertPendingLayers, which enters their ids in the new room's indexes.
 */
#include "engine/Files/Room/Layer_Runtime.h"

#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_List.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_ScriptInstances.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"

namespace {

// Layers that belong to no room, newest last.
struct PendingList {
    CLayer* first = nullptr;
    CLayer* last = nullptr;
    int32_t count = 0;
};
// One list serves the whole process. A layer is unlinked from its room before it is pushed here,
// and unlinked from here before a room takes it.
PendingList Pending;

// An element whose owner is missing keeps its record whole (so it can be
// drawn once the owner exists); the first of each kind is said in the log.
void NoteMissingOwner(uint32_t kind, const char* what)
{
    // The extra slot lets a kind index the array directly, and the test below keeps larger kinds
    // out of it. The flags are static, so a message is said once per process, not once per room.
    static bool told[LayerElement_KindCount + 1] = {};
    if (kind > LayerElement_KindCount || told[kind]) return;
    told[kind] = true;
    DebugConsole.Output("Layer %s\n", what);
}

// When no instance can be made the element stays unmarked, so a later create call tries again.
void CreateSequenceRuntime(CRoom* room, CLayerSequenceElement* element)
{
    CSequenceInstance* instance = CSequenceManager::CreateInstance();
    if (instance == nullptr) {
        ReportWarning("Couldn't create new sequence instance for layer element\n");
        return;
    }
    instance->sequence = element->m_SequenceIndex;
    instance->headPosition = element->m_HeadPosition;
    // A missing asset does not stop creation: the instance keeps the speed scale it was made with,
    // and is still registered and sent its create event.
    if (CSequenceManager::GetSequence(element->m_SequenceIndex) != nullptr) {
        instance->speedScale = element->m_Speed;
    } else {
        NoteMissingOwner(LayerElement_Sequence, "sequence elements: no sequence asset is loaded; they play nothing");
    }
    if (room != nullptr) room->AddSequenceElementId(element->m_ID);
    // The id is stored before the create event runs, so code called by the event can already get
    // from the element to its instance.
    element->m_InstanceID = instance->id;
    CSequenceManager::CallEventMethod(instance, SequenceEvent_Create, 0);
    element->m_RuntimeCreated = true;
}

} // namespace

// ---- run-time parts ----------------------------------------------------------------------

void Layer_CreateElementRuntime(CRoom* room, CLayer* layer, CLayerElement* element)
{
    if (room == nullptr || layer == nullptr || element == nullptr || element->m_RuntimeCreated) return;
    switch (element->m_Kind) {
    case LayerElement_Instance:
        Layer_BindInstanceElement(room, layer, static_cast<CLayerInstanceElement*>(element));
        return; // binding sets the flag when an instance was found
    case LayerElement_OldTilemap:
        Layer_BuildLegacyTileBlocks(room, layer, static_cast<CLayerOldTilemapElement*>(element));
        return;
    case LayerElement_ParticleSystem: {
        // A room-data element makes its system from its asset, under the id
        // the data gives, unless that system lives on (a persistent room).
        auto* particles = static_cast<CLayerParticleElement*>(element);
        // An asset index of -1 means there is nothing to create. A failed creation leaves
        // m_SystemID as it was, yet the element is still marked, so it is not tried again until a
        // release clears the flag.
        if (particles->m_AssetIndex != -1 && !ParticleSystem_Exists(particles->m_SystemID)) {
            const int32_t id = ParticleSystem_CreateFromAsset(particles->m_AssetIndex, layer->m_ID, false,
                                                              element->m_ID, particles->m_SystemID);
            if (id >= 0) particles->m_SystemID = id;
        }
        break;
    }
    case LayerElement_Sequence:
        CreateSequenceRuntime(room, static_cast<CLayerSequenceElement*>(element));
        return;
    // These kinds have nothing to make here; they only get the flag.
    case LayerElement_Background:
    case LayerElement_Sprite:
    case LayerElement_Tilemap:
    case LayerElement_Tile:
    case LayerElement_Text:
        break;
    default:
        return;
    }
    element->m_RuntimeCreated = true;
}

// Kinds without a case below only lose the flag. A particle element's system is therefore left
// running, and the exists test in Layer_CreateElementRuntime finds it if the element is started
// again.
void Layer_ReleaseElementRuntime(CRoom* room, CLayerElement* element)
{
    if (element == nullptr || !element->m_RuntimeCreated) return;
    switch (element->Kind()) {
    case LayerElement_Instance: {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        // The instance is looked up by id and not through m_pInstance; when none is found only the
        // element's pointer is cleared. The instance itself is not destroyed, it just stops
        // belonging to a layer.
        if (CInstance* instance = FindInstanceById(instanceElement->m_InstanceID)) {
            instance->m_Instflags &= ~(INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_UI_LAYER | INSTANCE_FLAG_GUI_LAYER);
            instance->CollisionMarkDirty();
            instance->m_LayerID = -1;
        }
        instanceElement->m_pInstance = nullptr;
        break;
    }
    case LayerElement_OldTilemap: {
        auto* tiles = static_cast<CLayerOldTilemapElement*>(element);
        // The head moves on before the block is given back, because the block belongs to the pool
        // from then on.
        while (LegacyTileBlock* block = tiles->m_pFirstBlock) {
            tiles->m_pFirstBlock = block->m_pNext;
            LayerPool_GiveTileBlock(block);
        }
        tiles->m_pLastBlock = nullptr;
        tiles->m_BlockCount = 0;
        break;
    }
    case LayerElement_Sequence: {
        auto* sequence = static_cast<CLayerSequenceElement*>(element);
        if (room != nullptr) room->RemoveSequenceElementId(element->m_ID);
        // The clean-up event runs while the element still names the instance; the instance is
        // destroyed after it and the id cleared last.
        if (CSequenceInstance* instance = CSequenceManager::GetInstance(sequence->m_InstanceID)) {
            CSequenceManager::CallEventMethod(instance, SequenceEvent_CleanUp, 0);
            CSequenceManager::DestroyInstance(instance);
        }
        sequence->m_InstanceID = -1;
        break;
    }
    default:
        break;
    }
    element->m_RuntimeCreated = false;
}

// Copies the tile records into pool blocks for drawing. It appends without clearing old blocks, so
// it relies on being called for an element that has none, which the m_RuntimeCreated test in
// Layer_CreateElementRuntime sees to.
void Layer_BuildLegacyTileBlocks(CRoom*, CLayer*, CLayerOldTilemapElement* element)
{
    if (element == nullptr) return;
    element->m_TileCount = element->m_pTiles != nullptr ? element->m_pTiles->count : 0;
    for (int32_t i = 0; i < element->m_TileCount; ++i) {
        // A new block starts at tile 0 and at each multiple of the capacity. Linking before null
        // appends it, so m_pLastBlock is the block being filled.
        if (i % LegacyTileBlock_Capacity == 0) {
            List_LinkBefore(element->m_pFirstBlock, element->m_pLastBlock, element->m_BlockCount,
                            LayerPool_TakeTileBlock(), static_cast<LegacyTileBlock*>(nullptr));
        }
        const LegacyTileRecord& r = *element->m_pTiles->tiles[i];
        LegacyTileBlock* block = element->m_pLastBlock;
        LegacyTile& tile = block->tiles[block->count++];
        tile.x = static_cast<float>(r.x);
        tile.y = static_cast<float>(r.y);
        tile.index = r.index;
        tile.left = r.left;
        tile.top = r.top;
        tile.width = r.width;
        tile.height = r.height;
        tile.depth = static_cast<float>(r.depth);
        tile.id = r.id;
        tile.xscale = r.xscale;
        tile.yscale = r.yscale;
        // The colour holds alpha in its top byte and the blend in the low 24 bits: 0x40FF8000
        // gives blend 0xFF8000 and alpha 64 / 255, about 0.25.
        tile.blend = r.colour & 0xFFFFFFu;
        tile.alpha = static_cast<float>(r.colour >> 24) / 255.0f;
        tile.visible = true;
    }
    element->m_RuntimeCreated = true;
}

// ---- room start and end -------------------------------------------------------------------

void Layers_RoomStart(CRoom* room)
{
    if (room == nullptr) return;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) Layer_CreateElementRuntime(room, layer, e);
    }
    // Instances of the room not yet on a layer (the active list holds the
    // instances this room knows; carried ones were placed already).
    std::vector<CInstance*> unplaced;
    // Both lists are circular, so a walk ends on returning to the sentinel. The instances are
    // gathered first so that no walk is under way while Layer_AddInstance works.
    for (InstanceLinkList* list : {&room->m_Active, &room->m_Deactivated}) {
        for (InstanceLink* link = list->sentinel.next; link != &list->sentinel; link = link->next) {
            if ((link->instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) == 0) unplaced.push_back(link->instance);
        }
    }
    for (CInstance* instance : unplaced) Layer_AddInstance(room, instance);
    // Room-data elements whose instance never came (destroyed by creation
    // code, or never made) go; ids are collected first, as removing one may
    // delete its dynamic layer.
    std::vector<int32_t> orphans;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            if (e->Kind() == LayerElement_Instance && static_cast<CLayerInstanceElement*>(e)->m_pInstance == nullptr) {
                orphans.push_back(e->m_ID);
            }
        }
    }
    for (int32_t id : orphans) Layer_RemoveElementById(room, id, true, false, true);
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        if (layer->m_Kind != LayerKind_Room) continue;
        std::vector<CLayerElement*> deactivated;
        // Gathered from last to first, then moved, since moving relinks the list being walked.
        // With elements A, B, C and A and C deactivated, C is moved first and then A.
        for (CLayerElement* e = layer->m_pLast; e != nullptr; e = e->m_pPrev) {
            if (e->Kind() != LayerElement_Instance) continue;
            const CInstance* instance = static_cast<CLayerInstanceElement*>(e)->m_pInstance;
            if (instance != nullptr && (instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0) deactivated.push_back(e);
        }
        for (CLayerElement* e : deactivated) Layer_MoveElement(layer, e, true);
    }
}

void Layers_RoomStart()
{
    Layers_RoomStart(CurrentRoom);
}

void Layers_ReleaseRuntime(CRoom* room)
{
    if (room != nullptr) {
        for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
            // Layers of other kinds keep their run-time parts, as they outlive the room.
            if (layer->m_Kind != LayerKind_Room) continue;
            for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) Layer_ReleaseElementRuntime(room, e);
        }
    }
    Layers_DropScriptInstance();
}

// ---- the pending list --------------------------------------------------------------------

void Layer_PushPending(CLayer* layer)
{
    if (layer != nullptr) List_LinkBefore(Pending.first, Pending.last, Pending.count, layer, static_cast<CLayer*>(nullptr));
}

void Layers_MoveUILayersToPending(CRoom* room)
{
    if (room == nullptr) return;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr;) {
        // Read before the push, which relinks the layer into the other list.
        CLayer* next = layer->m_pNext;
        if (layer->m_Kind != LayerKind_Room) {
            List_Unlink(room->m_pFirstLayer, room->m_pLastLayer, room->m_LayerCount, layer);
            room->m_LayerMap.Remove(layer->m_ID);
            Layer_PushPending(layer);
        }
        layer = next;
    }
}

// Taking from the end of the list brings the newest layer in first. A null room means the layers
// are freed instead.
void Layer_InsertPendingLayers(CRoom* room)
{
    while (CLayer* layer = Pending.last) {
        List_Unlink(Pending.first, Pending.last, Pending.count, layer);
        if (room == nullptr) {
            // With no room to take it the layer is done with.
            for (CLayerElement* e = layer->m_pFirst; e != nullptr;) {
                CLayerElement* next = e->m_pNext;
                Layer_RemoveElement(nullptr, layer, e, false, true);
                e = next;
            }
            // The elements are gone by now; the layer's own contents must go too before the pool
            // takes the record back.
            Layer_FreeContents(layer);
            LayerPool_GiveLayer(layer);
            continue;
        }
        Layer_InsertIntoRoom(room, layer);
        // The elements stay linked to their layer throughout, so only the room's indexes need
        // filling: by element id for all, by instance id for instance elements, and the sequence
        // id list, which creation filled only for the earlier room.
        for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            room->m_ElementIndex.Insert(e->m_ID, e);
            if (e->Kind() == LayerElement_Instance) {
                room->m_InstanceElementMap.Insert(static_cast<CLayerInstanceElement*>(e)->m_InstanceID, e);
            } else if (e->Kind() == LayerElement_Sequence) {
                room->AddSequenceElementId(e->m_ID);
            }
        }
    }
}

void Layer_InsertPendingLayers()
{
    // If there is no current room, this frees the pending layers and does not keep them waiting.
    Layer_InsertPendingLayers(CurrentRoom);
}

int32_t Layer_PendingLayerCount()
{
    return Pending.count;
}

void Layer_FreePendingLayers()
{
    Layer_InsertPendingLayers(nullptr);
}

// ---- the layers' script instance ------------------------------------------------------------

CInstance* Layers_EnsureScriptInstance()
{
    if (auto* existing = static_cast<CInstance*>(Room_GetLayerScriptInstance())) return existing;
    auto* instance = new CInstance(0.0f, 0.0f, 0, Object_InternalIndex(), false);
    Room_SetLayerScriptInstance(instance);
    return instance;
}

void Layers_DropScriptInstance()
{
    auto* instance = static_cast<CInstance*>(Room_GetLayerScriptInstance());
    if (instance == nullptr) return;
    // The shared pointer is cleared before the instance is let go, so nothing can fetch it from
    // the room code during its release.
    Room_SetLayerScriptInstance(nullptr);
    if (GC_IsEnabled()) {
        Instance_Release(instance);
    } else {
        instance->Free(false);
    }
}
