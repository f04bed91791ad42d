#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Room/Room_Names.h"

#include <cinttypes>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Room/Layer_Build.h"
#include "engine/Files/Room/Layer_Copy.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kRoomLoadTag = "Files/Room/Room_Main";

// A list at an image offset (0: empty) whose entries are record offsets of
// records of entryBytes bytes inside the chunk, 4-byte aligned.
bool CheckRecordList(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what,
                     uint32_t listOffset, uint64_t entryBytes, uint32_t* countOut)
{
    *countOut = 0;
    if (listOffset == 0) return true;
    uint32_t count = 0;
    const uint8_t* entries = nullptr;
    if (!Chunk_List(error, chunk, fieldAt, what, listOffset, 4, &count, &entries)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = Chunk_LoadU32(entries + uint64_t{i} * 4);
        const uint8_t* record = nullptr;
        if (!Chunk_Record(error, chunk, listOffset + 4 + uint64_t{i} * 4, what, offset, entryBytes, &record)) {
            return false;
        }
        if (offset % 4 != 0) {
            return Chunk_Fail(error, chunk, listOffset + 4 + uint64_t{i} * 4, "%s offset %" PRIu32 " is not 4-byte aligned",
                              what, offset);
        }
    }
    *countOut = count;
    return true;
}

// Text fields at the given byte positions of a record.
bool CheckTexts(std::string* error, const FormChunk& chunk, uint32_t recordOffset, const uint8_t* record,
                std::initializer_list<uint32_t> positions, const char* what)
{
    for (uint32_t at : positions) {
        const char* text = nullptr;
        if (!Chunk_Text(error, chunk, recordOffset + at, what, Chunk_LoadU32(record + at), &text)) return false;
    }
    return true;
}

bool CheckTilemap(std::string* error, const FormChunk& chunk, uint64_t dataAt, const uint8_t* data)
{
    const auto tileSet = static_cast<int32_t>(Chunk_LoadU32(data));
    if (tileSet < 0) return true;
    const auto width = static_cast<int32_t>(Chunk_LoadU32(data + 4));
    const auto height = static_cast<int32_t>(Chunk_LoadU32(data + 8));
    const int64_t cells = int64_t{width} * height;
    if (width < 0 || height < 0 || cells > Tilemap_MaxCells) {
        return Chunk_Fail(error, chunk, dataAt + 4, "tilemap of %" PRId32 " x %" PRId32 " cells (at most %" PRId64
                          " cells, none negative)", width, height, Tilemap_MaxCells);
    }
    const uint64_t streamAt = dataAt + 12;
    const uint64_t available = chunk.offset + chunk.size - streamAt;
    if (Layer_CellStreamLength(data + 12, available, cells) < 0) {
        return Chunk_Fail(error, chunk, streamAt, "the cell stream of %" PRId64 " cells is cut off by the chunk's end",
                          cells);
    }
    return true;
}

bool CheckAssetLists(std::string* error, const FormChunk& chunk, uint64_t dataAt, const uint8_t* data)
{
    static constexpr struct {
        uint32_t bytes;
        const char* what;
    } kLists[5] = {
        {RoomAsset_LegacyTileBytes, "legacy tile"}, {RoomAsset_SpriteBytes, "sprite item"},
        {RoomAsset_SequenceBytes, "sequence item"}, {RoomAsset_ParticleBytes, "particle system item"},
        {RoomAsset_TextBytes, "text item"},
    };
    for (uint32_t l = 0; l < 5; ++l) {
        const uint32_t listOffset = Chunk_LoadU32(data + l * 4);
        uint32_t count = 0;
        if (!CheckRecordList(error, chunk, dataAt + l * 4, kLists[l].what, listOffset, kLists[l].bytes, &count)) {
            return false;
        }
        if (l == 0 || count == 0) continue;
        // Every item but the legacy tiles starts with its name; texts also
        // carry their text at 0x28.
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t offset = Chunk_LoadU32(chunk.payload + (listOffset + 4 + uint64_t{i} * 4 - chunk.offset));
            const uint8_t* item = chunk.payload + (offset - chunk.offset);
            if (!CheckTexts(error, chunk, offset, item, {0}, "item name")) return false;
            if (l == 4 && !CheckTexts(error, chunk, offset, item, {0x28}, "text")) return false;
        }
    }
    return true;
}

bool CheckLayer(std::string* error, const FormChunk& chunk, uint64_t fieldAt, uint32_t offset)
{
    const uint8_t* r = nullptr;
    if (!Chunk_Record(error, chunk, fieldAt, "layer record", offset, Room_LayerRecordBytes, &r)) return false;
    if (!CheckTexts(error, chunk, offset, r, {0x00, 0x28}, "layer text")) return false;
    const uint32_t properties = Chunk_LoadU32(r + 0x2C);
    const uint64_t room = chunk.size - (offset + Room_LayerRecordBytes - chunk.offset);
    if (uint64_t{properties} * Room_LayerPropertyBytes > room) {
        return Chunk_Fail(error, chunk, offset + 0x2C, "effect property count %" PRIu32 " needs %" PRIu64
                          " bytes, only %" PRIu64 " remain", properties,
                          uint64_t{properties} * Room_LayerPropertyBytes, room);
    }
    const bool hasEffect = Chunk_LoadU32(r + 0x28) != 0;
    for (uint32_t p = 0; hasEffect && p < properties; ++p) {
        const uint32_t at = Room_LayerRecordBytes + p * Room_LayerPropertyBytes;
        if (!CheckTexts(error, chunk, offset, r, {at + 4, at + 8}, "effect property text")) return false;
    }
    const uint64_t dataAt = offset + Room_LayerRecordBytes + uint64_t{properties} * Room_LayerPropertyBytes;
    const uint64_t left = chunk.offset + chunk.size - dataAt;
    const uint8_t* data = chunk.payload + (dataAt - chunk.offset);
    const auto need = [&](uint64_t bytes) {
        if (bytes <= left) return true;
        return Chunk_Fail(error, chunk, dataAt, "layer type data needs %" PRIu64 " bytes, only %" PRIu64 " remain",
                          bytes, left);
    };
    switch (static_cast<int32_t>(Chunk_LoadU32(r + 0x08))) {
    case RoomLayer_Background:
        return need(40);
    case RoomLayer_Instances: {
        if (!need(4)) return false;
        const uint32_t count = Chunk_LoadU32(data);
        return need(4 + uint64_t{count} * 4);
    }
    case RoomLayer_Assets:
        return need(20) && CheckAssetLists(error, chunk, dataAt, data);
    case RoomLayer_Tilemap:
        return need(12) && CheckTilemap(error, chunk, dataAt, data);
    default:
        return true;
    }
}

bool CheckRoom(std::string* error, const FormChunk& chunk, uint32_t index, uint32_t offset)
{
    const uint8_t* r = nullptr;
    if (!Chunk_Record(error, chunk, chunk.offset + 4 + uint64_t{index} * 4, "room record", offset, Room_RecordBytes, &r)) {
        return false;
    }
    if (!CheckTexts(error, chunk, offset, r, {0, 4}, "room text")) return false;
    const auto version = static_cast<int16_t>(Chunk_LoadU16(r + 38));
    uint32_t count = 0;
    const uint32_t views = Chunk_LoadU32(r + 44);
    if (views != 0) {
        const uint8_t* entries = nullptr;
        if (!Chunk_List(error, chunk, offset + 44, "view list", views, 4, &count, &entries)) return false;
        if (count > Room_ViewCount) {
            return Chunk_Fail(error, chunk, views, "room %" PRIu32 " has %" PRIu32 " views, at most %d", index, count,
                              Room_ViewCount);
        }
    }
    if (!CheckRecordList(error, chunk, offset + 44, "view", views, Room_ViewRecordBytes, &count)) return false;
    const uint32_t instances = Chunk_LoadU32(r + 48);
    if (!CheckRecordList(error, chunk, offset + 48, "instance record", instances, Room_InstanceRecordBytes, &count)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = Chunk_LoadU32(chunk.payload + (instances + 4 + uint64_t{i} * 4 - chunk.offset));
        const auto object = static_cast<int32_t>(Chunk_LoadU32(chunk.payload + (at + 8 - chunk.offset)));
        if (object >= 0 && Object_Find(object) == nullptr) {
            return Chunk_Fail(error, chunk, at + 8, "room %" PRIu32 ": an instance of object %" PRId32
                              ", which does not exist", index, object);
        }
    }
    for (const uint32_t listAt : {40u, 52u}) {
        uint32_t ignored = 0;
        const uint8_t* entries = nullptr;
        const uint32_t list = Chunk_LoadU32(r + listAt);
        if (list != 0 && !Chunk_List(error, chunk, offset + listAt, "list", list, 4, &ignored, &entries)) return false;
    }
    if (version >= 4 && Chunk_LoadU32(r + 56) != 0) {
        const uint8_t* ids = nullptr;
        if (!Chunk_List(error, chunk, offset + 56, "creation order", Chunk_LoadU32(r + 56), 4, &count, &ids)) {
            return false;
        }
    }
    if (version >= 3 && Chunk_LoadU32(r + 96) != 0) {
        const uint8_t* indices = nullptr;
        if (!Chunk_List(error, chunk, offset + 96, "sequence list", Chunk_LoadU32(r + 96), 4, &count, &indices)) {
            return false;
        }
    }
    if (version >= 2 && Chunk_LoadU32(r + 92) != 0) {
        const uint32_t layers = Chunk_LoadU32(r + 92);
        const uint8_t* entries = nullptr;
        if (!Chunk_List(error, chunk, offset + 92, "layer list", layers, 4, &count, &entries)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            if (!CheckLayer(error, chunk, layers + 4 + uint64_t{i} * 4, Chunk_LoadU32(entries + uint64_t{i} * 4))) {
                return false;
            }
        }
    }
    return true;
}

// Rooms whose sequence list waits for the sequence table, which is read
// after the rooms: the room's index, its record's image offset and the
// list, copied before the image is patched.
struct PendingSequenceList {
    int32_t room;
    uint32_t record;
    std::vector<int32_t> indices;
};
std::vector<PendingSequenceList> PendingSequenceLists;

uint32_t ListCount(uint32_t listOffset)
{
    uint32_t count = 0;
    if (listOffset != 0) GameData_ReadU32(listOffset, &count);
    return count;
}

uint32_t ListEntry(uint32_t listOffset, uint32_t i)
{
    uint32_t value = 0;
    GameData_ReadU32(uint64_t{listOffset} + 4 + uint64_t{i} * 4, &value);
    return value;
}


} // namespace

void CRoom::LoadFromData(uint32_t recordOffset)
{
    SetDefaults();
    uint8_t* image = GameData_Base();
    uint8_t* r = image + recordOffset;
    m_pRoomData = r;
    MemoryManager_Free(m_Name);
    m_Name = String_Duplicate(GameData_TextAt(Chunk_LoadU32(r)));
    m_Caption = String_Duplicate(GameData_TextAt(Chunk_LoadU32(r + 4)));
    m_Width = static_cast<int32_t>(Chunk_LoadU32(r + 8));
    m_Height = static_cast<int32_t>(Chunk_LoadU32(r + 12));
    m_Speed = static_cast<int32_t>(Chunk_LoadU32(r + 16));
    m_Persistent = Chunk_LoadU32(r + 20) != 0;
    if (GameData_HasCodeChunk() || CompiledGame_Get() != nullptr) {
        m_CreationCodeMarker = String_Duplicate("");
        const auto code = static_cast<int32_t>(Chunk_LoadU32(r + 32));
        m_CreationCode = code == -1 ? nullptr : Code_Get(Code_AppendEntry(code, 0));
    }
    const uint16_t flags = Chunk_LoadU16(r + 36);
    m_EnableViews = (flags & Room_FlagViews) != 0;
    m_ClearViewportBackground = (flags & Room_FlagClearViewport) != 0;
    m_ClearDisplayBuffer = (flags & Room_FlagKeepDisplayBuffer) == 0;
    m_PhysicsWorld = false;
    if (GameData_FormatVersion() >= Room_PhysicsFormatVersion) {
        m_PhysicsWorld = Chunk_LoadU32(r + 60) != 0;
        // Stored as floats; a value no int can hold (or NaN) becomes the
        // smallest int rather than undefined behaviour.
        m_PhysicsGravityX = Real_ToInt32(Chunk_LoadF32(r + 80));
        m_PhysicsGravityY = Real_ToInt32(Chunk_LoadF32(r + 84));
        m_PhysicsPixToMeters = Chunk_LoadF32(r + 88);
    }
    if (m_PhysicsWorld) {
        // Templates are never stepped: their world only carries the settings
        // each live copy starts from.
        delete m_pPhysicsWorld;
        m_pPhysicsWorld = new CPhysicsWorld(m_PhysicsPixToMeters, Real_ToInt32(GEN8_Get().fps));
        m_pPhysicsWorld->SetGravity(static_cast<float>(m_PhysicsGravityX), static_cast<float>(m_PhysicsGravityY));
    }
    if (ListCount(Chunk_LoadU32(r + 40)) != 0) ReportRuntimeError("Background found");

    const uint32_t views = Chunk_LoadU32(r + 44);
    for (uint32_t i = 0; i < ListCount(views) && i < Room_ViewCount; ++i) {
        const uint8_t* v = image + ListEntry(views, i);
        RoomView* view = m_Views[i];
        const auto at = [v](uint32_t field) { return static_cast<int32_t>(Chunk_LoadU32(v + field)); };
        view->visible = Chunk_LoadU32(v) != 0;
        view->xview = static_cast<float>(at(4));
        view->yview = static_cast<float>(at(8));
        view->wview = static_cast<float>(at(12));
        view->hview = static_cast<float>(at(16));
        view->xport = at(20);
        view->yport = at(24);
        view->wport = at(28);
        view->hport = at(32);
        view->angle = 0.0f;
        view->hborder = at(36);
        view->vborder = at(40);
        view->hspeed = at(44);
        view->vspeed = at(48);
        view->object = at(52);
        CViewCamera* camera = CCameraSet::CreateFromViewRecord(view);
        view->cameraID = camera != nullptr ? camera->m_ID : -1;
    }

    const uint32_t instances = Chunk_LoadU32(r + 48);
    const uint32_t instanceCount = ListCount(instances);
    if (instanceCount != 0) {
        const uint64_t bytes = sizeof(int64_t) + sizeof(InstanceRecord*) * uint64_t{instanceCount};
        auto* block = static_cast<InstanceRecordBlock*>(MemoryManager_Alloc(bytes, kRoomLoadTag, __LINE__, true));
        if (block != nullptr) {
            block->count = instanceCount;
            for (uint32_t i = 0; i < instanceCount; ++i) {
                block->records[i] = reinterpret_cast<InstanceRecord*>(image + ListEntry(instances, i));
            }
            m_pInstanceRecords = block;
            m_OwnsRecordBlock = true;
            m_OwnsRecords = false;
        }
    }
    if (ListCount(Chunk_LoadU32(r + 52)) != 0) ReportRuntimeError("Room tiles found\n");

    const auto version = static_cast<int16_t>(Chunk_LoadU16(r + 38));
    if (version >= 4) {
        const uint32_t order = Chunk_LoadU32(r + 56);
        const uint32_t count = ListCount(order);
        for (uint32_t i = 0; i < count; ++i) {
            AddCreationOrderId(static_cast<int32_t>(ListEntry(order, i)), static_cast<int32_t>(count));
        }
    }
    if (version < 2) return;
    Layer_BuildFromRoomData(this, Chunk_LoadU32(r + 92));
}

void CRoom::BindInstanceCode()
{
    if (m_pRoomData == nullptr) return;
    if (m_pInstanceRecords == nullptr) {
        // The image is writable: readers patch it in place.
        Chunk_StoreU32(static_cast<uint8_t*>(const_cast<void*>(m_pRoomData)) + 48, 0);
        return;
    }
    for (int64_t i = 0; i < m_pInstanceRecords->count; ++i) {
        InstanceRecord* record = m_pInstanceRecords->records[i];
        record->creationCode = Code_AppendEntry(record->creationCode, 0);
        record->preCreationCode = Code_AppendEntry(record->preCreationCode, 0);
    }
}

void Room_PlaceSequenceLists()
{
    std::vector<PendingSequenceList> pending;
    pending.swap(PendingSequenceLists);
    const uint8_t* image = GameData_Base();
    for (const PendingSequenceList& entry : pending) {
        CRoom* room = Room_Get(entry.room);
        // The room must still be the one read from this image.
        if (room == nullptr || image == nullptr || room->m_pRoomData != image + entry.record) continue;
        CSequenceManager::AddRoomSequences(room, entry.indices.data(), static_cast<int32_t>(entry.indices.size()));
    }
}

bool ROOM_Load(const FormChunk& chunk, std::string* error)
{
    Room_RegisterAssetTable();
    const uint64_t at = chunk.offset;
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "room", &count)) return false;
    std::vector<uint32_t> offsets(count);
    for (uint32_t i = 0; i < count; ++i) {
        offsets[i] = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        if (offsets[i] == 0) continue;
        if (offsets[i] % 4 != 0) {
            return Chunk_Fail(error, chunk, at + 4 + uint64_t{i} * 4, "room record offset %" PRIu32
                              " is not 4-byte aligned", offsets[i]);
        }
        if (!CheckRoom(error, chunk, i, offsets[i])) return false;
    }

    Room_SetTableLength(0);
    Room_SetTableLength(static_cast<int32_t>(count));
    PendingSequenceLists.clear();
    for (uint32_t i = 0; i < count; ++i) {
        if (offsets[i] == 0) continue;
        auto* room = new CRoom();
        Room_SetEntry(static_cast<int32_t>(i), room, GameData_TextAt(Chunk_LoadU32(chunk.payload + (offsets[i] - at))));
        room->LoadFromData(offsets[i]);
        const uint8_t* r = chunk.payload + (offsets[i] - at);
        const uint32_t list = Chunk_LoadU32(r + 96);
        if (static_cast<int16_t>(Chunk_LoadU16(r + 38)) >= 3 && ListCount(list) > 0) {
            PendingSequenceList pending{static_cast<int32_t>(i), offsets[i], {}};
            for (uint32_t n = 0; n < ListCount(list); ++n) {
                pending.indices.push_back(static_cast<int32_t>(ListEntry(list, n)));
            }
            PendingSequenceLists.push_back(std::move(pending));
        }
    }
    // The image is patched only once every room has been read from it: the
    // records were checked unpatched, and a damaged file may lay one room's
    // instance records over another room's lists.
    for (uint32_t i = 0; i < count; ++i) {
        if (offsets[i] != 0) Room_Get(static_cast<int32_t>(i))->BindInstanceCode();
    }
    // The view cameras of the room data keep the slots below this one.
    CCameraSet::SetFirstRuntimeSlot(CCameraSet::GetLastFoundSlot());
    return true;
}
