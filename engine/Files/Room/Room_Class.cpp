// The room record: construction, reset, copying, clearing, instance
// records, the id lists, and reading a saved room back.

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Room/Room_Class.h"

#include <cstring>
#include <vector>

#include "engine/Files/Buffer/BufferReader.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Room/Layer_Copy.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kRoomClassTag = "Files/Room/Room_Class";
// The private room data of a room made at run time; only its address and
// its instance list matter to the engine.
constexpr uint32_t kRoomDataBytes = 108;
// Byte offset of the speed in that block: InitEmptyRoomData writes a 32-bit integer over bytes 16
// to 19.
constexpr uint32_t kRoomDataSpeedAt = 16;

// Shared by all rooms. While false, the first room's creation order is gathered on its template by
// AddInstanceRecord and taken over whole by CopyFrom; CopyFrom sets it true at its end.
bool FirstRoomEntered = false;


// Returns a block with space for count record pointers after the 64-bit count, or null when memory
// ran out. Space for at least one pointer is asked for, so a count of 0 still gives a real block.
InstanceRecordBlock* AllocRecordBlock(int64_t count)
{
    const uint64_t bytes = sizeof(int64_t) + sizeof(InstanceRecord*) * static_cast<uint64_t>(count > 0 ? count : 1);
    auto* block = static_cast<InstanceRecordBlock*>(MemoryManager_Alloc(bytes, kRoomClassTag, __LINE__, true));
    if (block != nullptr) block->count = count;
    return block;
}

// Grows a list by the step (doubling when step is 0); false when memory ran out.
bool GrowIds(RoomIdList* list, int32_t step)
{
    // With step 0 the capacity goes 0, 1, 2, 4, 8; with step 256 it goes 0, 256, 512.
    const int32_t grown = step > 0 ? list->capacity + step : (list->capacity == 0 ? 1 : list->capacity * 2);
    auto* ids = static_cast<int32_t*>(
        MemoryManager_Realloc(list->ids, sizeof(int32_t) * static_cast<uint64_t>(grown), kRoomClassTag, __LINE__, true));
    // The list is left as it was on failure: the old array and capacity stay in use, and the
    // callers drop the new id.
    if (ids == nullptr) return false;
    list->ids = ids;
    list->capacity = grown;
    return true;
}

// Removes the first match only and fills the gap with the last id, so order is not kept: taking 5
// from 5, 7, 9 leaves 9, 7. An id that is not in the list changes nothing.
void RemoveId(RoomIdList* list, int32_t id)
{
    for (int32_t i = 0; i < list->count; ++i) {
        if (list->ids[i] != id) continue;
        list->ids[i] = list->ids[--list->count];
        return;
    }
}

// The instances of a list, gathered first: events run for them may change it.
std::vector<CInstance*> Snapshot(const InstanceLinkList& list)
{
    std::vector<CInstance*> out;
    out.reserve(static_cast<size_t>(list.count));
    // The list is a ring through its sentinel, so the walk ends on coming back to it; an empty
    // list's sentinel links to itself.
    for (const InstanceLink* link = list.sentinel.next; link != &list.sentinel; link = link->next) {
        out.push_back(link->instance);
    }
    return out;
}

// Makes the instance of one room-data record in the room (CopyFrom step 8).
void CreateFromRecord(CRoom* room, const InstanceRecord& record)
{
    auto* instance = new CInstance(static_cast<float>(record.x), static_cast<float>(record.y), record.id,
                                   record.objectIndex, false);
    instance->m_pCreationCode = Code_Get(record.creationCode);
    instance->m_pPreCreationCode = Code_Get(record.preCreationCode);
    instance->SetImageXScale(record.xscale);
    instance->SetImageYScale(record.yscale);
    instance->i_imagespeed = record.imageSpeed;
    instance->i_imageindex = static_cast<float>(record.imageIndex);
    instance->i_lastImageNumber = static_cast<float>(record.imageIndex);
    // The colour packs alpha in the top byte and the blend in the lower three: 0x80FF0000 gives
    // blend 0xFF0000 and alpha 128 / 255, about 0.5.
    instance->i_imageblend = record.colour & 0xFFFFFFu;
    instance->i_imagealpha = static_cast<float>(record.colour >> 24) / 255.0f;
    instance->SetImageAngle(record.angle);
    instance->UpdateUntransformedFlag();
    // Looks the id up in the room's layers, so these must be in place already; CopyFrom copies
    // them before it makes any instance.
    instance->m_LayerID = Layer_GetInstanceLayerId(room, record.id);
    room->AddInstance(instance);
    // Comes last, when scale, angle and room membership are set; the room's own physics world has
    // been made by then.
    CInstance::CreatePhysicsBody(instance, room);
}

} // namespace

void RoomView::SetDefaults()
{
    // The surface id outlives the reset; the other fields go back to their initial values.
    const int32_t surface = surfaceId;
    *this = RoomView();
    surfaceId = surface;
}

void RoomIdList::Free()
{
    // Capacity goes to 0 with the array, so the list can be used again: the next add allocates
    // afresh.
    MemoryManager_Free(ids);
    ids = nullptr;
    count = 0;
    capacity = 0;
}

bool Room_FirstRoomEntered()
{
    return FirstRoomEntered;
}

void Room_ResetFirstRoomEntered()
{
    FirstRoomEntered = false;
}

// Gives 0 for a null room and for a room without a block, so callers can loop on the count without
// testing either.
int64_t Room_InstanceRecordCount(const CRoom* room)
{
    return room != nullptr && room->m_pInstanceRecords != nullptr ? room->m_pInstanceRecords->count : 0;
}

// ---- life --------------------------------------------------------------------------

CRoom::CRoom()
{
    // The views come first, since SetDefaults resets the ones it finds and makes none.
    for (RoomView*& view : m_Views) view = new RoomView();
    SetDefaults();
}

CRoom::~CRoom()
{
    // Clear has run before (the room table and the live rooms delete
    // through it); whatever is left goes now, without events.
    FreeActiveInstances(false);
    FreeDeactivatedInstances(false);
    // Goes after the instances, whose bodies live in this world.
    delete m_pPhysicsWorld;
    m_pPhysicsWorld = nullptr;
    Layers_FreeAll(this);
    FreeRoomData();
    ClearInstanceRecords();
    for (RoomView*& view : m_Views) {
        delete view;
        view = nullptr;
    }
    MemoryManager_Free(m_Caption);
    MemoryManager_Free(m_CreationCodeMarker);
    MemoryManager_Free(m_Name);
    m_CreationOrder.Free();
    m_SequenceElements.Free();
    m_EffectLayers.Free();
    // Keeps the global from pointing at a deleted room.
    if (CurrentRoom == this) CurrentRoom = nullptr;
}

// Frees only the block this room allocated. m_pRoomData may instead point at another room's data,
// borrowed in CopyFrom; then m_pRoomDataBlock is null and the pointer is just forgotten.
void CRoom::FreeRoomData()
{
    MemoryManager_Free(m_pRoomDataBlock);
    m_pRoomDataBlock = nullptr;
    m_pRoomData = nullptr;
}

// Brings the room back to an empty 640 by 480 at speed 30, running no events for the instances it
// frees. It does not delete m_pPhysicsWorld or the views: Clear and the destructor do that.
void CRoom::SetDefaults()
{
    m_Width = 640;
    m_Height = 480;
    m_Speed = 30;
    FreeRoomData();
    ClearInstanceRecords();
    MemoryManager_Free(m_Caption);
    m_Caption = nullptr;
    MemoryManager_Free(m_CreationCodeMarker);
    m_CreationCodeMarker = nullptr;
    m_CreationCode = nullptr;
    m_PhysicsWorld = false;
    for (RoomView* view : m_Views) {
        if (view != nullptr) view->SetDefaults();
    }
    FreeActiveInstances(false);
    FreeDeactivatedInstances(false);
    m_CreationOrder.Free();
    Layers_FreeAll(this);
    m_LayerMap.Clear();
    m_ElementIndex.Clear();
    m_InstanceElementMap.Clear();
    // The cache would otherwise still point at an element that went with the layers.
    m_pElementCache = nullptr;
    // Only the count is reset, so the array is kept for reuse; Free would give it back.
    m_SequenceElements.count = 0;
    Collision_ResetTrees(true);
}

// Gives the room a data block of its own, with the same speed of 30 that SetDefaults uses. The
// block's address also serves as the room's identity in IsFirstRoom.
void CRoom::InitEmptyRoomData()
{
    FreeRoomData();
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(kRoomDataBytes, kRoomClassTag, __LINE__, true));
    if (block != nullptr) {
        const int32_t speed = 30;
        std::memcpy(block + kRoomDataSpeedAt, &speed, sizeof speed);
    }
    m_pRoomData = block;
    m_pRoomDataBlock = block;
}

// Compares data addresses, not room objects: a live room that borrowed the first room's data
// counts as the first room too, while a copy with its own block does not. A room without data is
// never first.
bool CRoom::IsFirstRoom() const
{
    const CRoom* first = Room_Get(Room_First());
    return first != nullptr && m_pRoomData != nullptr && first->m_pRoomData == m_pRoomData;
}

// ---- instance records and id lists -------------------------------------------------------

void CRoom::ClearInstanceRecords()
{
    // The pointer is dropped in every case, but memory is freed only as far as the flags say:
    // nothing for a borrowed block, the block alone when m_OwnsRecords is false, or the block and
    // each record.
    InstanceRecordBlock* block = m_pInstanceRecords;
    m_pInstanceRecords = nullptr;
    if (block == nullptr || !m_OwnsRecordBlock) return;
    for (int64_t i = 0; m_OwnsRecords && i < block->count; ++i) MemoryManager_Free(block->records[i]);
    MemoryManager_Free(block);
}

// Adds a record by building a new block one slot longer, and returns the new instance id, or -1
// with the room unchanged when the block or the new record can't be allocated.
int32_t CRoom::AddInstanceRecord(float x, float y, int32_t objectIndex)
{
    const int64_t count = Room_InstanceRecordCount(this);
    InstanceRecordBlock* block = AllocRecordBlock(count + 1);
    auto* record = static_cast<InstanceRecord*>(MemoryManager_Alloc(sizeof(InstanceRecord), kRoomClassTag, __LINE__, true));
    if (block == nullptr || record == nullptr) {
        MemoryManager_Free(block);
        MemoryManager_Free(record);
        return -1;
    }
    // Every record becomes the room's own, so the block can be freed whole.
    for (int64_t i = 0; i < count; ++i) {
        const InstanceRecord* old = m_pInstanceRecords->records[i];
        if (old == nullptr) continue;
        auto* copy = static_cast<InstanceRecord*>(MemoryManager_Alloc(sizeof(InstanceRecord), kRoomClassTag, __LINE__, true));
        if (copy != nullptr) *copy = *old;
        block->records[i] = copy;
    }
    // The cast cuts the fraction off toward zero: 12.9 becomes 12 and -12.9 becomes -12.
    record->x = static_cast<int32_t>(x);
    record->y = static_cast<int32_t>(y);
    record->objectIndex = objectIndex;
    record->id = Room_NextInstanceId();
    record->xscale = 1.0f;
    record->yscale = 1.0f;
    record->imageSpeed = 1.0f;
    record->colour = 0xFFFFFFFFu;
    block->records[count] = record;
    // Must come after the copy loop, which reads the old records, and before the ownership flags
    // change, since it goes by the flags that belong to the old block.
    ClearInstanceRecords();
    m_pInstanceRecords = block;
    m_OwnsRecordBlock = true;
    m_OwnsRecords = true;
    // Before the first room is entered, its template collects the ids here and CopyFrom hands them
    // on. Later, or for other rooms, CopyFrom adds each id as it makes the instance.
    if (!FirstRoomEntered && IsFirstRoom()) AddCreationOrderId(record->id, 0);
    return record->id;
}

// The hint sizes only the first allocation; later growth is by 256. With a hint of 40 the capacity
// is 40, and the 41st id takes it to 296. Duplicates are not looked for, and an id is dropped when
// memory runs out.
void CRoom::AddCreationOrderId(int32_t id, int32_t capacityHint)
{
    if (m_CreationOrder.capacity == 0) {
        if (!GrowIds(&m_CreationOrder, capacityHint > 0 ? capacityHint : 256)) return;
    } else if (m_CreationOrder.count == m_CreationOrder.capacity && !GrowIds(&m_CreationOrder, 256)) {
        return;
    }
    m_CreationOrder.ids[m_CreationOrder.count++] = id;
}

// Keeps each layer id once: adding one that is already listed does nothing.
void CRoom::AddEffectLayer(int32_t layerId)
{
    for (int32_t i = 0; i < m_EffectLayers.count; ++i) {
        if (m_EffectLayers.ids[i] == layerId) return;
    }
    if (m_EffectLayers.count == m_EffectLayers.capacity && !GrowIds(&m_EffectLayers, 0)) return;
    m_EffectLayers.ids[m_EffectLayers.count++] = layerId;
}

void CRoom::RemoveEffectLayer(int32_t layerId)
{
    RemoveId(&m_EffectLayers, layerId);
}

void CRoom::ClearEffectLayers()
{
    m_EffectLayers.count = 0;
}

// Unlike AddEffectLayer this does not look for duplicates, so an id added twice needs two
// removals.
void CRoom::AddSequenceElementId(int32_t elementId)
{
    if (m_SequenceElements.count == m_SequenceElements.capacity && !GrowIds(&m_SequenceElements, 0)) return;
    m_SequenceElements.ids[m_SequenceElements.count++] = elementId;
}

void CRoom::RemoveSequenceElementId(int32_t elementId)
{
    RemoveId(&m_SequenceElements, elementId);
}

// ---- copying --------------------------------------------------------------------------------

void CRoom::CopyFrom(CRoom* source, bool clearFirst, bool createInstances)
{
    // With a null source, clearFirst still decides the outcome: the room is either reset or left
    // alone.
    if (clearFirst) SetDefaults();
    if (source == nullptr) return;

    MemoryManager_Free(m_Caption);
    // Each room frees its own caption and marker, so the strings are duplicated rather than
    // shared.
    m_Caption = String_Duplicate(source->m_Caption);
    m_Width = source->m_Width;
    m_Height = source->m_Height;
    m_Speed = source->m_Speed;
    m_Persistent = source->m_Persistent;
    MemoryManager_Free(m_CreationCodeMarker);
    m_CreationCodeMarker = String_Duplicate(source->m_CreationCodeMarker);
    m_CreationCode = source->m_CreationCode;
    m_PhysicsWorld = source->m_PhysicsWorld;
    m_PhysicsGravityX = source->m_PhysicsGravityX;
    m_PhysicsGravityY = source->m_PhysicsGravityY;
    m_PhysicsPixToMeters = source->m_PhysicsPixToMeters;
    // A live room steps a world of its own, made before its instances so
    // they can take bodies in it.
    if (source->m_pPhysicsWorld != nullptr) {
        delete m_pPhysicsWorld;
        m_pPhysicsWorld = new CPhysicsWorld(*source->m_pPhysicsWorld);
    }
    m_EnableViews = source->m_EnableViews;
    m_ClearViewportBackground = source->m_ClearViewportBackground;
    m_ClearDisplayBuffer = source->m_ClearDisplayBuffer;

    for (int32_t v = 0; v < Room_ViewCount; ++v) {
        RoomView* to = m_Views[v];
        const RoomView* from = source->m_Views[v];
        if (to == nullptr || from == nullptr) continue;
        // The surface belongs to the destination view, so it is carried across the whole-struct
        // copy.
        const int32_t surface = to->surfaceId;
        *to = *from;
        to->surfaceId = surface;
        // Each view gets a clone of the source's camera, so that moving it in this room leaves the
        // source's alone. The id is -1 when there is no clone.
        const CViewCamera* clone = CCameraSet::CloneCamera(from->cameraID);
        to->cameraID = clone != nullptr ? clone->m_ID : -1;
    }

    Layers_CopyFrom(this, source);

    // A room that owns its data gets a fresh block and deep copies of the records, so later
    // changes to either room don't reach the other.
    if (m_OwnsRoomData) {
        InitEmptyRoomData();
        ClearInstanceRecords();
        const int64_t count = Room_InstanceRecordCount(source);
        if (count > 0) {
            InstanceRecordBlock* block = AllocRecordBlock(count);
            for (int64_t i = 0; block != nullptr && i < count; ++i) {
                const InstanceRecord* from = source->m_pInstanceRecords->records[i];
                if (from == nullptr) continue;
                auto* copy =
                    static_cast<InstanceRecord*>(MemoryManager_Alloc(sizeof(InstanceRecord), kRoomClassTag, __LINE__, true));
                if (copy != nullptr) *copy = *from;
                block->records[i] = copy;
            }
            m_pInstanceRecords = block;
            m_OwnsRecordBlock = true;
            m_OwnsRecords = true;
        }
    } else {
        // Otherwise data and records are borrowed, and the source must keep them for as long as
        // this room points at them. The cleared flag makes ClearInstanceRecords forget the block
        // without freeing it.
        FreeRoomData();
        ClearInstanceRecords();
        m_pRoomData = source->m_pRoomData;
        m_pInstanceRecords = source->m_pInstanceRecords;
        m_OwnsRecordBlock = false;
    }

    const bool sourceIsFirst = source->IsFirstRoom();
    // Takes the template's gathered order over in one go. The loop below then adds no ids for this
    // case, or each would be listed twice.
    if (source->m_CreationOrder.count > 0 && !FirstRoomEntered && sourceIsFirst) {
        for (int32_t i = 0; i < source->m_CreationOrder.count; ++i) {
            AddCreationOrderId(source->m_CreationOrder.ids[i], source->m_CreationOrder.count);
        }
    }

    if (createInstances && source->m_pRoomData != nullptr && source->m_pInstanceRecords != nullptr) {
        InstanceRecordBlock* records = source->m_pInstanceRecords;
        for (int64_t i = 0; i < records->count; ++i) {
            const InstanceRecord* record = records->records[i];
            // An id that is being carried already has its instance; making it from the record as
            // well would give two with the same id.
            if (record == nullptr || record->objectIndex < 0 || Run_IsCarriedInstanceId(record->id)) continue;
            // An object the table lacks would give an instance of nothing.
            if (Object_Find(record->objectIndex) == nullptr) continue;
            CreateFromRecord(this, *record);
            if (FirstRoomEntered || !sourceIsFirst) AddCreationOrderId(record->id, 0);
        }
    }

    // Set only now, because the order tests above must still see the old value during the first
    // room's own copy.
    if (IsFirstRoom()) FirstRoomEntered = true;
    // The source's own instances would be duplicated here; templates never
    // hold any (rooms assigned at run time are made without instances).
}

// ---- clearing ------------------------------------------------------------------------------

void CRoom::Clear()
{
    // The clean-up events run with this room as the current one, whichever room was current
    // before.
    CRoom* const savedCurrent = CurrentRoom;
    CurrentRoom = this;

    const auto cleanUp = [](const InstanceLinkList& list, uint32_t skip) {
        for (CInstance* instance : Snapshot(list)) {
            // Instances already forgotten or carrying a skipped flag get no event. The test is
            // made just before each event, so it sees what earlier events did to the instances
            // still waiting in the snapshot.
            if (instance->IsForgotten() || (instance->m_Instflags & skip) != 0) continue;
            // Set before the event, so code run from it finds the instance already marked as being
            // destroyed.
            instance->m_Instflags |= INSTANCE_FLAG_DESTROY_RUNNING;
            Instance_PerformEvent(instance, instance, EventKind_CleanUp, 0);
        }
    };
    cleanUp(m_Active, INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_PERSISTENT |
                          INSTANCE_FLAG_UI_LAYER);
    cleanUp(m_Deactivated, INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_PERSISTENT | INSTANCE_FLAG_UI_LAYER);

    Run_VisitCarriedInstances(
        [](CInstance* instance, void* room) {
            // The lambda captures nothing, so the room comes in through the void pointer. The
            // second argument is false for instances on a UI layer and true for the others.
            const bool uiLayer = (instance->m_Instflags & INSTANCE_FLAG_UI_LAYER) != 0;
            static_cast<CRoom*>(room)->RemoveCarriedInstance(instance, !uiLayer);
        },
        this);

    // SetDefaults frees the records, room data, caption and marker.
    SetDefaults();
    // A cleared room has null views from here on, which is why SetDefaults, CopyFrom and ReadState
    // test each view before using it.
    for (RoomView*& view : m_Views) {
        delete view;
        view = nullptr;
    }
    // Last: freeing the instances above destroyed their bodies in it.
    delete m_pPhysicsWorld;
    m_pPhysicsWorld = nullptr;
    m_SequenceElements.Free();
    m_EffectLayers.Free();
    // The earlier current room comes back, unless it was this one: a cleared room does not stay
    // current.
    CurrentRoom = savedCurrent == this ? nullptr : savedCurrent;
}

// ---- a saved room --------------------------------------------------------------------------

bool CRoom::ReadState(IBuffer* buffer, bool rebuild)
{
    if (buffer == nullptr) return false;
    BufferReader in(buffer);
    // The reads must keep this order, which is the layout of the saved data: fields, views,
    // layers, then the two instance lists.
    char* caption = in.String();
    const int32_t width = in.S32();
    const int32_t height = in.S32();
    const int32_t speed = in.S32();
    const bool persistent = in.S32() != 0;
    char* marker = in.String();
    const bool enableViews = in.S32() != 0;
    // The header is read into locals and stored only after the check below, so a buffer that ends
    // inside it leaves the room unchanged.
    RoomView views[Room_ViewCount];
    for (RoomView& view : views) {
        view.visible = in.S32() != 0;
        // Position and size are saved as whole numbers and widened to float; the angle is the one
        // view field saved as a float.
        view.xview = static_cast<float>(in.S32());
        view.yview = static_cast<float>(in.S32());
        view.wview = static_cast<float>(in.S32());
        view.hview = static_cast<float>(in.S32());
        view.xport = in.S32();
        view.yport = in.S32();
        view.wport = in.S32();
        view.hport = in.S32();
        view.angle = in.F32();
        view.hborder = in.S32();
        view.vborder = in.S32();
        view.hspeed = in.S32();
        view.vspeed = in.S32();
        view.object = in.S32();
        view.surfaceId = in.S32();
        view.cameraID = in.S32();
    }
    if (!in.Ok()) {
        MemoryManager_Free(caption);
        MemoryManager_Free(marker);
        return false;
    }
    // From here the room owns the two strings just read, so its old ones are freed first.
    MemoryManager_Free(m_Caption);
    m_Caption = caption;
    MemoryManager_Free(m_CreationCodeMarker);
    m_CreationCodeMarker = marker;
    m_Width = width;
    m_Height = height;
    m_Speed = speed;
    m_Persistent = persistent;
    m_EnableViews = enableViews;
    for (int32_t v = 0; v < Room_ViewCount; ++v) {
        if (m_Views[v] != nullptr) *m_Views[v] = views[v];
    }

    const int32_t layers = in.S32();
    if (!in.Ok() || layers < 0) return false;
    // Layers come before the instances, so that Layer_AddInstance below has layers to put them on.
    for (int32_t i = 0; i < layers; ++i) {
        if (!Layer_ReadFromBuffer(this, buffer)) return false;
    }
    // The save holds two instance lists one after the other, each led by its count; a negative
    // count ends the read with false.
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t count = in.S32();
        if (!in.Ok() || count < 0) return false;
        for (int32_t i = 0; i < count; ++i) {
            CInstance* instance = CInstance_ReadSaved(buffer);
            if (instance == nullptr) return false;
            ObjectContainer_Add(instance);
            // The flag names the list, not the pass: a save made between an
            // instance_activate (or instance_deactivate) and the lists' next
            // update holds the instance in the list it was leaving, and the
            // update that would have moved it is not in the file.
            if ((instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) == 0) {
                m_Active.Append(&instance->m_SystemLinks[0]);
            } else {
                instance->m_Instflags |= INSTANCE_FLAG_KEEP_ACTIVE;
                m_Deactivated.Append(&instance->m_SystemLinks[0]);
            }
            if (rebuild) {
                InstanceMap_Add(instance);
                // The saved flag tells of a placement made before the save, so it is cleared
                // before Layer_AddInstance places the instance in this room. Without rebuild,
                // neither the instance map nor the layers are updated here.
                instance->m_Instflags &= ~INSTANCE_FLAG_ON_LAYER;
                Layer_AddInstance(this, instance);
            }
        }
    }
    return true;
}
