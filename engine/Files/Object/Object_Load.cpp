/*
 * Turns the object chunk into objects in two phases. The first reads each record into an
 * ObjectPlace and checks offsets, sizes, event numbers and parent chains without touching the
 * existing objects. Only when the whole chunk has passed are the old objects deleted and the new
 * ones built, so a refused chunk leaves the object table as it was. Parents are resolved and their
 * events inherited after every object exists, and the internal object comes last.
 */
#include "engine/Files/Object/Object_Load.h"

#include <cinttypes>
#include <vector>

#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Run/Chunk_Support.h"

namespace {

// actionList is the offset as stored in the chunk, with 0 for an event without an action list.
struct EventPlace {
    int32_t kind;
    int32_t subkind;
    uint32_t actionList;
};

// What the checking phase hands to Build. record and name are pointers, not copies, so the chunk's
// data must stay in memory until Build has run. An entry with present false is a gap in the table.
struct ObjectPlace {
    bool present = false;
    const uint8_t* record = nullptr;
    uint64_t recordAt = 0;
    const char* name = "";
    int32_t parent = -1;
    std::vector<EventPlace> events;
};

// An action list: its count must fit the chunk, and its first action (when
// there is one) must be a whole record inside it.
bool CheckActionList(std::string* error, const FormChunk& chunk, uint64_t fieldAt, uint32_t offset)
{
    if (offset == 0) return true;
    uint32_t count = 0;
    const uint8_t* entries = nullptr;
    if (!Chunk_List(error, chunk, fieldAt, "action list", offset, 4, &count, &entries)) return false;
    if (count == 0) return true;
    const uint32_t first = Chunk_LoadU32(entries);
    if (first == 0) return true;
    const uint8_t* record = nullptr;
    // The first entry follows the list's 4-byte count, so offset + 4 is the place an error is
    // reported for.
    return Chunk_Record(error, chunk, offset + 4, "action record", first, EventAction_RecordBytes, &record);
}

bool ReadPlace(std::string* error, const FormChunk& chunk, uint32_t index, uint32_t recordOffset, ObjectPlace* out)
{
    // The table is a 4-byte count followed by 4 bytes for each object: the entry for index 3 lies
    // 16 bytes into the chunk.
    const uint64_t tableAt = chunk.offset + 4 + uint64_t{index} * 4;
    const uint8_t* r = nullptr;
    if (!Chunk_Record(error, chunk, tableAt, "object record", recordOffset, Objt_RecordBytes, &r)) return false;
    out->present = true;
    out->record = r;
    out->recordAt = recordOffset;
    if (!Chunk_Text(error, chunk, recordOffset, "object name", Chunk_LoadU32(r), &out->name)) return false;
    out->parent = static_cast<int32_t>(Chunk_LoadU32(r + 12));

    const uint32_t points = Chunk_LoadU32(r + 60);
    const uint32_t events = Chunk_LoadU32(r + 64);
    // Record offsets count from the same origin as chunk.offset, so that is taken off first. In a
    // chunk at 1000 of size 500, a record ending at 1268 leaves 232 bytes.
    const uint64_t room = chunk.size - (recordOffset + Objt_RecordBytes - chunk.offset);
    // Widened to 64 bits before multiplying; in 32 bits a huge count could wrap to a small number
    // and pass the test.
    const uint64_t needed = uint64_t{points} * 8 + uint64_t{events} * Objt_EventBytes;
    if (needed > room) {
        return Chunk_Fail(error, chunk, recordOffset + 60,
                          "object %" PRIu32 ": %" PRIu32 " physics points and %" PRIu32 " events need %" PRIu64
                          " bytes, only %" PRIu64 " remain",
                          index, points, events, needed, room);
    }
    const uint64_t eventsAt = recordOffset + Objt_RecordBytes + uint64_t{points} * 8;
    for (uint32_t e = 0; e < events; ++e) {
        const uint64_t at = eventsAt + uint64_t{e} * Objt_EventBytes;
        // Needs no bounds test of its own, as the total for all events was compared with the
        // remaining room above.
        const uint8_t* p = chunk.payload + (at - chunk.offset);
        const uint32_t kind = Chunk_LoadU32(p);
        const uint32_t subkind = Chunk_LoadU32(p + 4);
        // A subkind above INT32_MAX would turn negative in the cast to int32_t below.
        if (kind >= Objt_KindCount || subkind > INT32_MAX) {
            return Chunk_Fail(error, chunk, at, "object %" PRIu32 ": event (%" PRIu32 ", %" PRIu32 ") is no event",
                              index, kind, subkind);
        }
        const uint32_t actions = Chunk_LoadU32(p + 8);
        if (!CheckActionList(error, chunk, at + 8, actions)) return false;
        out->events.push_back({static_cast<int32_t>(kind), static_cast<int32_t>(subkind), actions});
    }
    return true;
}

// Every parent names an object of the chunk, and no chain comes back to an
// object it passed.
bool CheckParents(std::string* error, const FormChunk& chunk, const std::vector<ObjectPlace>& places)
{
    const auto n = static_cast<int64_t>(places.size());
    // Every link is checked before any chain is walked: a chain passes through
    // objects later in the table.
    for (size_t i = 0; i < places.size(); ++i) {
        const ObjectPlace& place = places[i];
        if (!place.present || place.parent == -1) continue;
        // The range is tested before the index is used. A parent that falls on a gap in the table
        // is refused like one outside it.
        if (place.parent < 0 || place.parent >= n || !places[static_cast<size_t>(place.parent)].present) {
            return Chunk_Fail(error, chunk, place.recordAt + 12, "object %zu names parent %" PRId32 ", no object", i,
                              place.parent);
        }
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const ObjectPlace& place = places[i];
        if (!place.present || place.parent == -1) continue;
        int64_t steps = 0;
        for (int32_t at = place.parent; at != -1; at = places[static_cast<size_t>(at)].parent) {
            // Meeting the starting object again shows a loop through it. The step count catches
            // loops further up: with three objects and links 0 to 1, 1 to 2 and 2 to 1, the walk
            // from 0 never returns to 0 but fails at its fourth step.
            if (at == static_cast<int32_t>(i) || ++steps > n) {
                return Chunk_Fail(error, chunk, place.recordAt + 12, "object %zu: its parent chain loops", i);
            }
        }
    }
    return true;
}

// Reads the record without any bounds tests, so it may only run on places that ReadPlace and
// CheckParents have accepted.
void Build(uint32_t index, const ObjectPlace& place)
{
    CObject* object = Object_Add(static_cast<int32_t>(index), place.name);
    if (object == nullptr) return;
    const uint8_t* r = place.record;
    object->m_spriteIndex = static_cast<int32_t>(Chunk_LoadU32(r + 4));
    object->m_maskIndex = static_cast<int32_t>(Chunk_LoadU32(r + 8));
    object->m_ParentIndex = place.parent;
    // Made signed before the conversion to float: the stored 0xFFFFFF9C is depth -100, where a
    // direct conversion would give about 4.29 billion.
    object->m_depth = static_cast<float>(static_cast<int32_t>(Chunk_LoadU32(r + 16)));
    const uint32_t flags = Chunk_LoadU32(r + 20);
    object->m_solid = (flags & Objt_FlagSolid) != 0;
    object->m_visible = (flags & Objt_FlagVisible) != 0;
    object->m_persistent = (flags & Objt_FlagPersistent) != 0;
    object->m_managed = (flags & Objt_FlagManaged) != 0;
    if (object->m_managed) object->m_Flags |= ObjectFlag_Managed;

    ObjectPhysics& physics = object->m_Physics;
    physics.usesPhysics = Chunk_LoadU32(r + 24) != 0;
    physics.shape = static_cast<int32_t>(Chunk_LoadU32(r + 28));
    physics.density = Chunk_LoadF32(r + 32);
    physics.restitution = Chunk_LoadF32(r + 36);
    physics.group = static_cast<int32_t>(Chunk_LoadU32(r + 40));
    physics.linearDamping = Chunk_LoadF32(r + 44);
    physics.angularDamping = Chunk_LoadF32(r + 48);
    physics.friction = Chunk_LoadF32(r + 52);
    const uint32_t physicsFlags = Chunk_LoadU32(r + 56);
    physics.sensor = (physicsFlags & Objt_PhysicsSensor) != 0;
    physics.awake = (physicsFlags & Objt_PhysicsAwake) != 0;
    physics.kinematic = (physicsFlags & Objt_PhysicsKinematic) != 0;
    const uint32_t points = Chunk_LoadU32(r + 60);
    physics.points.resize(uint64_t{points} * 2);
    // The points follow the fixed record as two floats each, so 3 points take 24 bytes. ReadPlace
    // skips the same 8 bytes per point to find the events.
    for (uint64_t i = 0; i < uint64_t{points} * 2; ++i) physics.points[i] = Chunk_LoadF32(r + Objt_RecordBytes + i * 4);

    for (const EventPlace& e : place.events) {
        auto* event = new CEvent(object->GetIndex());
        event->LoadCode(e.actionList);
        object->AddEvent(e.kind, e.subkind, event);
    }
}

} // namespace

bool OBJT_Load(const FormChunk& chunk, std::string* error)
{
    // Done ahead of the branch below, so the asset table is registered for game data without
    // objects too.
    Object_RegisterAssetTable();
    if (!chunk.present) {
        // Game data without objects still has the internal object.
        Object_DeleteAll();
        Object_CreateInternal(0);
        return true;
    }
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "object", &count)) return false;
    std::vector<ObjectPlace> places(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t recordOffset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        // An offset of 0 leaves the default place, which is not present. The gap is kept so that
        // later objects keep their index, which parents and collision events refer to.
        if (recordOffset != 0 && !ReadPlace(error, chunk, i, recordOffset, &places[i])) return false;
    }
    if (!CheckParents(error, chunk, places)) return false;

    // The last point at which loading can be refused has passed; nothing before this line changes
    // an existing object.
    Object_DeleteAll();
    for (uint32_t i = 0; i < count; ++i) {
        if (places[i].present) Build(i, places[i]);
    }
    // Two full passes after all objects are built, since a parent may come later in the table than
    // its child. Links are resolved for every object before any events are inherited.
    Object_ForEach([](CObject* object, void*) { object->ResolveParent(); }, nullptr);
    Object_ForEach([](CObject* object, void*) { object->InheritParentEvents(); }, nullptr);
    // After the game's objects, so its index is their count.
    Object_CreateInternal(static_cast<int32_t>(count));
    return true;
}

void Object_Free()
{
    Object_DeleteAll();
}
