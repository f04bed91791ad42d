#pragma once
// The room table, the room order, the live rooms and the current room.
//
// The table holds one template record per room asset (read from the ROOM
// chunk, Room_Load.h) plus the rooms scripts add at run time; each entry has
// a name. The room order (from the general header) lists room indices in
// play order. The live-room array, indexed like the table, holds the records
// being run or kept: a room's first start makes its live record from the
// template; a persistent room keeps it when left. Main thread only.

#include <cstdint>
#include <vector>

class CRoom;

// The room being run: null before the first room starts.
extern CRoom* CurrentRoom;

// ---- the table --------------------------------------------------------------------

// Empties the table, the names and the order (live records too); the game's
// GUI display state goes back to its start values.
void Room_ResetTable();
// Sets the table's length: new entries are empty, entries beyond it are
// cleared and deleted.
void Room_SetTableLength(int32_t length);
// Stores a template at an index inside the table (the old record is cleared
// and deleted); the name is copied.
void Room_SetEntry(int32_t index, CRoom* room, const char* name);

CRoom* Room_Get(int32_t room);
bool Room_Exists(int32_t room);
// The table's length, empty entries included.
int32_t Room_Count();
int32_t Room_CountExisting();
// The name; "<undefined>" for an index outside the table or an empty entry.
const char* Room_GetName(int32_t room);
// Index of the first existing room whose name equals the text byte for
// byte, -1 when none.
int32_t Room_FindByName(const char* name);
// Appends the index of every existing room, in index order.
void Room_ListIds(std::vector<int32_t>* out);

// ---- the order ----------------------------------------------------------------------

void Room_LoadOrder(const std::vector<int32_t>& order);
// The first and last entries of the order, -1 when it is empty.
int32_t Room_First();
int32_t Room_Last();
// The room after (before) it in the order, -1 when there is none.
int32_t Room_Next(int32_t room);
int32_t Room_Previous(int32_t room);

// ---- ids of new instances and tiles ----------------------------------------------------

void Room_SetLastInstanceId(int32_t id);
int32_t Room_GetLastInstanceId();
// Increments the counter and returns the new id.
int32_t Room_NextInstanceId();
void Room_SetLastTileId(int32_t id);
int32_t Room_GetLastTileId();

// ---- rooms made at run time -------------------------------------------------------------

// A new empty room named "__newroom<index>"; its index.
int32_t Room_Add();
// A copy of an existing room (its own room data and instance records), or -1.
int32_t Room_Duplicate(int32_t room);
// The destination's entry becomes a new copy of the source (sharing its room
// data and instance records; its instances are made when the room starts);
// false unless both exist. The record it replaces is kept until the table
// is freed: rooms started from it still read its data.
bool Room_Assign(int32_t destination, int32_t source);

// ---- preparation and end --------------------------------------------------------------

// The start-up preparation of rooms: nothing to prepare; true.
bool Room_Prepare();
// Frees the live rooms, the table, the order and the names (shutdown).
void Room_FreeAll();
// Frees the live rooms only; the templates stay for the next start (the end
// of the game, restart).
void Room_FreeLive();

// ---- live rooms ---------------------------------------------------------------------------

// The live record of a room, or null.
CRoom* Room_GetLive(int32_t room);
// A loaded game's rooms: the live record at the index is replaced (null
// empties it). The old record forgets its view cameras (a saved game brings
// its own) and is cleared and deleted; a current room that was it is none.
void Room_ReplaceLive(int32_t room, CRoom* record);
// The live record at the index becomes the current room (none outside the table).
void Room_MakeCurrent(int32_t room);
bool Room_IsPersistent(int32_t room);
bool Room_IsLive(int32_t room);

// ---- the frame and room switches (entries of the frame stage table) -------------------

// Makes the room's live record from its template when it has none, and
// makes it current. True when it had one already (a persistent room visited
// before).
bool Room_Activate(int32_t room);
// Pre-Create event, pre-creation code, Create event and creation code of each
// instance in the current room's creation order, which is then emptied. The
// two codes run under the instance's object and its Pre-Create or Create
// event; while a room change is pending they are skipped, except for a
// persistent instance or room and for instances on a UI layer.
void Room_CreateInstances(int32_t room);
// The room's creation code, under the room-creation-code event, with a new
// empty struct as self and other.
void Room_RunCreationCode(int32_t room);
// Room end: destroyed instances removed, layers' run-time parts released;
// a persistent room keeps its record (its UI layers go to the pending list),
// any other room's record is cleared and deleted.
void Room_End(int32_t room);
// The current room's destroyed instances leave it.
void Room_RemoveDestroyedInstances();
// The current room's instances move between its lists by their deactivated flag.
void Room_ApplyActivation();
// True when the current room has a physics world.
bool Room_HasPhysicsWorld();
