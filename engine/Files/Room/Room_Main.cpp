/*
 * Owns the room templates and their live copies, and carries a room from its template through its
 * start to its end. Room_Activate must run before Room_CreateInstances and Room_RunCreationCode,
 * because those two work on CurrentRoom and ignore their index argument. Copies can share room
 * data with the record they came from, so live records are deleted before templates, and replaced
 * templates last of all. The CurrentRoom pointer and the index kept by Room_SetCurrent are
 * separate state: Room_MakeCurrent and Room_FreeLive set both, while Room_Activate and Room_End
 * change only the pointer.
 */
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Room/Room_Main.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "engine/Platform/MemoryManager.h"

// Does not own the room it points at; the record belongs to its slot in Table.live.
CRoom* CurrentRoom = nullptr;

namespace {

// rooms, names and live have the same length, and each resize changes all three together. InTable
// tests only rooms, and its callers then index the other two with the same number.
struct RoomTable {
    std::vector<CRoom*> rooms;
    // Null for an empty entry. When entries go, text that GameData_Contains places inside the game
    // data is left alone, as it is no allocation of its own.
    std::vector<char*> names;
    std::vector<CRoom*> live;
    // Records that room_assign replaced: rooms copied from them (live rooms
    // and other assigned records) share their room data and instance
    // records, so they go only with the whole table.
    std::vector<CRoom*> replaced;
    std::vector<int32_t> order;
    // The last id given out, not the next one: after a reset Room_NextInstanceId returns 100001.
    int32_t lastInstanceId = 100000;
    int32_t lastTileId = 10000000;
};
RoomTable Table;


// Accepts null, so callers can pass empty slots without a test.
void DeleteRoom(CRoom* room)
{
    if (room == nullptr) return;
    room->Clear();
    delete room;
}

// Once no room is left that could share their data.
void FreeReplaced()
{
    for (CRoom* room : Table.replaced) DeleteRoom(room);
    Table.replaced.clear();
}

bool InTable(int32_t room)
{
    return room >= 0 && static_cast<size_t>(room) < Table.rooms.size();
}

// Appends a name "__newroom<index>" and an empty slot; the new index.
int32_t AppendRoomSlot()
{
    // The new index is the old length: with 5 entries the new one is index 5, named "__newroom5".
    // The resizes below may move the arrays, so a reference into them must not be held across this
    // call; the CRoom pointers themselves stay valid.
    const auto index = static_cast<int32_t>(Table.names.size());
    char name[128];
    std::snprintf(name, sizeof name, "__newroom%d", index);
    Table.names.push_back(String_Duplicate(name));
    Table.rooms.resize(Table.names.size(), nullptr);
    Table.live.resize(Table.rooms.size(), nullptr);
    return index;
}

// Runs code for the creation walk, ending the game as an event would when a
// script exception escapes it.
void RunCreationUnit(CInstance* self, CCode* code)
{
    RValue result{};
    // Gives Free a valid kind to look at even when the code throws before it stores a result.
    result.kind = KIND_UNDEFINED;
    try {
        Code_ExecuteChecked(self, self, code, &result, 0);
    } catch (const ZQQVLException& exception) {
        // Freed before the handler is called, so the value is released even if control does not
        // come back here.
        result.Free();
        HandleUncaughtException(exception);
    }
    result.Free();
}

// An instance's own code (pre-create or creation code) runs under its
// object's event, so an error in it names that event and object.
void RunInstanceCode(CInstance* instance, CCode* code, int32_t eventKind)
{
    if (code == nullptr) return;
    // Holds until this function returns, so it covers the whole run of the code, including the
    // handling of an exception in RunCreationUnit.
    EventIdentityScope identity(eventKind, 0, instance->i_objectindex);
    RunCreationUnit(instance, code);
}

// While a room change is pending, placed instances of the room being left
// behind get their events (as event dispatch allows them) but not their own
// code, unless they or the room outlast the change.
bool SkipsInstanceCode(const CRoom* room, const CInstance* instance)
{
    // Asked again before each piece of code, because the event that has just run may itself have
    // requested a room change.
    if (NewRoomCode.load(std::memory_order_relaxed) == NewRoomCode_None) return false;
    if (room->m_Persistent) return false;
    return (instance->m_Instflags & (INSTANCE_FLAG_PERSISTENT | INSTANCE_FLAG_UI_LAYER)) == 0;
}

} // namespace

// ---- the table --------------------------------------------------------------------

void Room_ResetTable()
{
    // Room_FreeAll also sets the current room to none and puts the id counters back to their start
    // values.
    Room_FreeAll();
    Window_SetGUISize(-1, -1);
}

void Room_SetTableLength(int32_t length)
{
    if (length < 0) length = 0;
    const auto n = static_cast<size_t>(length);
    for (size_t i = n; i < Table.rooms.size(); ++i) {
        // The live record goes before its template, whose room data it may share. Shrinking from 3
        // to 1 deletes entries 1 and 2 this way and leaves entry 0 untouched.
        DeleteRoom(Table.live[i]);
        DeleteRoom(Table.rooms[i]);
        if (Table.names[i] != nullptr && !GameData_Contains(Table.names[i])) MemoryManager_Free(Table.names[i]);
    }
    Table.rooms.resize(n, nullptr);
    Table.names.resize(n, nullptr);
    Table.live.resize(n, nullptr);
    // While entries remain, one of them may still share data with a replaced record, so those wait
    // until the table is empty.
    if (n == 0) FreeReplaced();
}

void Room_SetEntry(int32_t index, CRoom* room, const char* name)
{
    // Outside the table nothing is stored and the record stays with the caller. Inside it, the
    // table takes ownership.
    if (!InTable(index)) return;
    const auto i = static_cast<size_t>(index);
    // Storing the record that is already there only renames the entry. A live copy of the room is
    // not touched.
    if (Table.rooms[i] != room) DeleteRoom(Table.rooms[i]);
    Table.rooms[i] = room;
    MemoryManager_Free(Table.names[i]);
    Table.names[i] = room != nullptr ? String_Duplicate(name != nullptr ? name : "") : nullptr;
}

CRoom* Room_Get(int32_t room)
{
    return InTable(room) ? Table.rooms[static_cast<size_t>(room)] : nullptr;
}

bool Room_Exists(int32_t room)
{
    return Room_Get(room) != nullptr;
}

int32_t Room_Count()
{
    return static_cast<int32_t>(Table.rooms.size());
}

int32_t Room_CountExisting()
{
    int32_t count = 0;
    for (const CRoom* room : Table.rooms) count += room != nullptr ? 1 : 0;
    return count;
}

const char* Room_GetName(int32_t room)
{
    if (!Room_Exists(room)) return "<undefined>";
    const char* name = Table.names[static_cast<size_t>(room)];
    return name != nullptr ? name : "<undefined>";
}

int32_t Room_FindByName(const char* name)
{
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Table.rooms.size(); ++i) {
        if (Table.rooms[i] != nullptr && Table.names[i] != nullptr && std::strcmp(Table.names[i], name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void Room_ListIds(std::vector<int32_t>* out)
{
    for (size_t i = 0; i < Table.rooms.size(); ++i) {
        if (Table.rooms[i] != nullptr) out->push_back(static_cast<int32_t>(i));
    }
}

// ---- the order ----------------------------------------------------------------------

void Room_LoadOrder(const std::vector<int32_t>& order)
{
    Table.order = order;
}

int32_t Room_First()
{
    return Table.order.empty() ? -1 : Table.order.front();
}

int32_t Room_Last()
{
    return Table.order.empty() ? -1 : Table.order.back();
}

int32_t Room_Next(int32_t room)
{
    // Signed, so that an empty order gives a start of -2 and the loop does not run. The last entry
    // is never tested, since nothing follows it. The search goes backwards, so for a room listed
    // twice the later place wins: in 3, 5, 3, 7 the room after 3 is 7.
    const auto count = static_cast<int64_t>(Table.order.size());
    for (int64_t i = count - 2; i >= 0; --i) {
        if (Table.order[static_cast<size_t>(i)] == room) return Table.order[static_cast<size_t>(i + 1)];
    }
    return -1;
}

int32_t Room_Previous(int32_t room)
{
    // Starts at 1 because the first entry has no predecessor. The search goes forwards: in 3, 5,
    // 3, 7 the room before 3 is 5.
    for (size_t i = 1; i < Table.order.size(); ++i) {
        if (Table.order[i] == room) return Table.order[i - 1];
    }
    return -1;
}

// ---- ids ------------------------------------------------------------------------------

void Room_SetLastInstanceId(int32_t id)
{
    Table.lastInstanceId = id;
}

int32_t Room_GetLastInstanceId()
{
    return Table.lastInstanceId;
}

int32_t Room_NextInstanceId()
{
    return ++Table.lastInstanceId;
}

void Room_SetLastTileId(int32_t id)
{
    Table.lastTileId = id;
}

int32_t Room_GetLastTileId()
{
    return Table.lastTileId;
}

// ---- rooms made at run time ----------------------------------------------------------------

int32_t Room_Add()
{
    const int32_t index = AppendRoomSlot();
    auto* room = new CRoom();
    // Its own empty room data; copies of the room share it.
    room->InitEmptyRoomData();
    Table.rooms[static_cast<size_t>(index)] = room;
    return index;
}

int32_t Room_Duplicate(int32_t source)
{
    CRoom* from = Room_Get(source);
    if (from == nullptr) return -1;
    const int32_t index = AppendRoomSlot();
    auto* room = new CRoom();
    // Set before CopyFrom, so the duplicate gets room data of its own; Room_Assign leaves it unset
    // and shares the source's.
    room->m_OwnsRoomData = true;
    room->CopyFrom(from, false, false);
    Table.rooms[static_cast<size_t>(index)] = room;
    return index;
}

bool Room_Assign(int32_t destination, int32_t source)
{
    CRoom* from = Room_Get(source);
    if (from == nullptr || !Room_Exists(destination)) return false;
    auto* room = new CRoom();
    // Instances belong to running rooms: the assigned template makes its
    // instances when the room starts, from the records it now has.
    room->CopyFrom(from, false, false);
    // Only the template changes. A live record of the destination stays as it is, and
    // Room_Activate goes on using it until Room_End or another call removes it. Assigning a room
    // to itself also works, as the copy is made before the old record is moved here.
    Table.replaced.push_back(Table.rooms[static_cast<size_t>(destination)]);
    Table.rooms[static_cast<size_t>(destination)] = room;
    return true;
}

// ---- preparation and end ------------------------------------------------------------------

bool Room_Prepare()
{
    return true;
}

void Room_FreeLive()
{
    // Cleared first, so that it never points at a record the loop has deleted.
    CurrentRoom = nullptr;
    for (CRoom*& room : Table.live) {
        DeleteRoom(room);
        room = nullptr;
    }
    Room_SetCurrent(-1);
}

void Room_FreeAll()
{
    // Live records first, then templates, then replaced records: the order in which nothing still
    // in use loses the data it shares.
    Room_FreeLive();
    for (CRoom*& room : Table.rooms) {
        DeleteRoom(room);
        room = nullptr;
    }
    FreeReplaced();
    for (char* name : Table.names) {
        if (name != nullptr && !GameData_Contains(name)) MemoryManager_Free(name);
    }
    // Also empties the order and restores both id counters.
    Table = RoomTable();
}

// ---- live rooms -------------------------------------------------------------------------------

CRoom* Room_GetLive(int32_t room)
{
    return InTable(room) ? Table.live[static_cast<size_t>(room)] : nullptr;
}

void Room_ReplaceLive(int32_t room, CRoom* record)
{
    // The function takes ownership of the record, so one that has no slot is deleted here.
    if (!InTable(room)) {
        delete record;
        return;
    }
    CRoom*& slot = Table.live[static_cast<size_t>(room)];
    if (slot != nullptr) {
        // Done before DeleteRoom, so that Clear finds no camera ids in the old views.
        for (RoomView* view : slot->m_Views) {
            if (view != nullptr) view->cameraID = -1;
        }
        // CurrentRoom stays null even though a new record takes the slot; Room_MakeCurrent has to
        // be called to select it.
        if (CurrentRoom == slot) CurrentRoom = nullptr;
        DeleteRoom(slot);
    }
    slot = record;
}

void Room_MakeCurrent(int32_t room)
{
    CurrentRoom = Room_GetLive(room);
    // An index without a live record gives -1, so the index and the pointer agree on "no room".
    Room_SetCurrent(CurrentRoom != nullptr ? room : -1);
}

bool Room_IsPersistent(int32_t room)
{
    // The live record decides when there is one, since its flag can differ from the template's
    // after the room has started.
    const CRoom* live = Room_GetLive(room);
    if (live != nullptr) return live->m_Persistent;
    const CRoom* entry = Room_Get(room);
    return entry != nullptr && entry->m_Persistent;
}

bool Room_IsLive(int32_t room)
{
    return Room_GetLive(room) != nullptr;
}

// ---- room start and end --------------------------------------------------------------------------

bool Room_Activate(int32_t room)
{
    if (!Room_Exists(room)) return false;
    // A reference to the slot, so the new record is already in the table while CopyFrom fills it.
    CRoom*& live = Table.live[static_cast<size_t>(room)];
    const bool revisit = live != nullptr;
    if (!revisit) {
        live = new CRoom();
        // The last argument is true only here: a live room makes its instances, while the
        // templates copied by Room_Duplicate and Room_Assign do not. CurrentRoom still has its
        // earlier value during the copy.
        live->CopyFrom(Table.rooms[static_cast<size_t>(room)], false, true);
    }
    CurrentRoom = live;
    return revisit;
}

void Room_CreateInstances(int32_t /*room*/)
{
    CRoom* room = CurrentRoom;
    if (room == nullptr) return;
    // The ids are copied first: creation code may add to the order.
    const std::vector<int32_t> order(room->m_CreationOrder.ids, room->m_CreationOrder.ids + room->m_CreationOrder.count);
    for (int32_t id : order) {
        // Looked up by id at each step, because code run for an earlier instance may have
        // destroyed a later one.
        CInstance* instance = FindInstanceById(id);
        if (instance == nullptr || instance->IsForgotten()) continue;
        if ((instance->m_Instflags & (INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED)) != 0) continue;
        // The flag works once: this walk runs no events or code for the instance and clears it, so
        // a later walk would treat the instance normally.
        if ((instance->m_Instflags & INSTANCE_FLAG_CREATION_SKIPPED) != 0) {
            instance->m_Instflags &= ~INSTANCE_FLAG_CREATION_SKIPPED;
            continue;
        }
        Instance_PerformEvent(instance, instance, EventKind_PreCreate, 0);
        if (!SkipsInstanceCode(room, instance)) RunInstanceCode(instance, instance->m_pPreCreationCode, EventKind_PreCreate);
        // Set between the two events, so Pre-Create still sees the instance as not created and
        // Create sees it as created.
        instance->m_Instflags |= INSTANCE_FLAG_CREATED;
        Instance_PerformEvent(instance, instance, EventKind_Create, 0);
        if (!SkipsInstanceCode(room, instance)) RunInstanceCode(instance, instance->m_pCreationCode, EventKind_Create);
    }
    // Ids added during the walk were not in the copy and are dropped here too. The test protects
    // against code that has changed the current room, whose order must not be emptied.
    if (CurrentRoom == room) room->m_CreationOrder.count = 0;
}

void Room_RunCreationCode(int32_t /*room*/)
{
    CRoom* room = CurrentRoom;
    if (room == nullptr || room->m_CreationCode == nullptr) return;
    // Self and other are a new empty struct of the call's own, sized for the
    // variables the compiled game declares; nothing keeps it afterwards.
    const CompiledGameInfo* game = CompiledGame_Get();
    // The larger of the two counts, or 0 without a compiled game. A negative count also becomes 0
    // before the cast to unsigned.
    const int32_t hint = game != nullptr ? std::max(game->globalVariableCount, game->variableCount) : 0;
    ZQObjectBase* scope = ZQObjectBase_Alloc(static_cast<uint32_t>(std::max(hint, 0)), KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (scope == nullptr) return;
    EventIdentityScope identity(EventType_RoomCreationCode, -1, -1);
    RunCreationUnit(Object_AsInstance(scope), room->m_CreationCode);
}

void Room_End(int32_t room)
{
    CRoom* live = Room_GetLive(room);
    if (live == nullptr) return;
    if (live->m_Persistent) {
        // The UI layers must leave the room before its layers lose their run-time parts.
        Layers_MoveUILayersToPending(live);
        Layers_ReleaseRuntime(live);
    } else {
        Layers_ReleaseRuntime(live);
        // The slot is emptied before the delete, so Room_GetLive cannot return the record while
        // Clear runs.
        Table.live[static_cast<size_t>(room)] = nullptr;
        DeleteRoom(live);
    }
    // Compares the address only; the record may already be deleted and must not be read here.
    if (CurrentRoom == live) CurrentRoom = nullptr;
}

void Room_RemoveDestroyedInstances()
{
    if (CurrentRoom != nullptr) CurrentRoom->RemoveDestroyedInstances(false);
}

void Room_ApplyActivation()
{
    // Activation_TakePending stands first, so it is called even when there is no current room.
    if (Activation_TakePending() && CurrentRoom != nullptr) CurrentRoom->ApplyActivation();
}

bool Room_HasPhysicsWorld()
{
    return CurrentRoom != nullptr && CurrentRoom->m_pPhysicsWorld != nullptr;
}

void Room_RegisterAssetTable()
{
    AssetTable table;
    // Counts empty entries too, so a walk from 0 to the count needs exists to pass over the gaps.
    table.count = Room_Count;
    table.exists = Room_Exists;
    table.name = Room_GetName;
    Asset_RegisterTable(AssetKind_Room, table);
}
