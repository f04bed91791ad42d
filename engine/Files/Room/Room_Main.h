#pragma once
// The room table and the current room, as far as rooms exist before their
// own subsystem: the table knows how many rooms the game has, their names and
// whether each is persistent and has a live record, and the room switch asks
// it to start, end and free rooms. Rooms carry no instances, layers, physics
// worlds or creation code yet, so those calls find nothing to do.
//
// Until rooms are read from the game data, the table is made from the general
// header's room order: one room for every index up to the highest one the
// order names, room i called "room<i>". Main thread only.

#include <cstdint>
#include <vector>

class CRoom;

// The current room's record: null before the first room and while no room
// is loaded. Rooms have no records yet, so it stays null; the index of the
// current room is Room_GetCurrent (Room_Names.h).
extern CRoom* CurrentRoom;

// ---- the table --------------------------------------------------------------------

// Makes the table from a room order (indices of the rooms in play order). An
// index below 0 or above Room_MaxIndex is left out of the order. Any live
// record is forgotten.
void Room_InitFromOrder(const std::vector<int32_t>& roomOrder);
constexpr int32_t Room_MaxIndex = 65535;
// Empties the table and the order (tests, shutdown).
void Room_ResetTable();

// Rooms in the table.
int32_t Room_Count();
// The room's name; null for an index outside the table.
const char* Room_NameOf(int32_t room);
// The first room of the order, or -1 when the order is empty.
int32_t Room_First();
bool Room_Exists(int32_t room);

bool Room_IsPersistent(int32_t room);
void Room_SetPersistent(int32_t room, bool persistent);
// True while the room has a live record (from its start until it ends, and
// after that while it is persistent).
bool Room_IsLive(int32_t room);

// ---- room start and end -------------------------------------------------------------

// Makes the room's live record from its template when it has none. True when
// the room already had one (a persistent room visited before), which only
// relinks its instances.
bool Room_Activate(int32_t room);
// Pre-Create, pre-create code, Create and creation code of each of the
// room's instances in creation order.
void Room_CreateInstances(int32_t room);
// The room's creation code.
void Room_RunCreationCode(int32_t room);
// The room ends: its live record goes unless the room is persistent.
void Room_End(int32_t room);
// Frees every live record (the end of the game).
void Room_FreeAll();

// ---- the current room during the frame -------------------------------------------------

// Removes the instances marked as destroyed from the current room.
void Room_RemoveDestroyedInstances();
// Moves the instances whose activation changed between the room's lists.
void Room_ApplyActivation();
// True when the current room has a physics world.
bool Room_HasPhysicsWorld();
