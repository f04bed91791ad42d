#pragma once
// Room changes: the first room, the switch between rooms with its room-end
// and room-start order, carried instances, the end of the game and restart.
// Every call into another subsystem goes through the frame stage table
// (FrameStages.h). Main thread only.
//
// The pending change is NewRoomCode (RunnerState.h). After each frame the
// main loop calls Run_HandleRoomSwitch, which acts on it:
//   -1 (none)        nothing
//   0 or more        switch to that room (an index outside the room table is
//                    reported on the OutputConsole and dropped)
//   -100 (end)       the main loop stops; the end of the game follows it
//   -400 (abort)     the same, without the game's Room End and Game End events
//   -200 (restart)   the end of the game (the global variables stay), pads
//                    announced again, then the first room
//   -300 (load)      the saved game named with the request is loaded
// Any other negative code is dropped. The code goes back to -1 before the
// change runs, so a change requested during it waits for the next frame.
//
// Room end: layer effects' room_end, Room End events, particle systems'
// room end (the ending room still current), virtual keys deleted, carried
// instances collected, destroyed instances removed, room cameras destroyed,
// the room's live record dropped unless the room is persistent.
//
// Room start: effect particles cleared, the live record made (a persistent
// room visited before keeps its own), input cleared, then for a new record:
// collision trees reset, cameras, canvas size, pending layers, UI layers,
// carried instances placed, layers' room start, particle systems' room start,
// the instances created (flush), Game Start events in the first room
// (flush), room creation code (flush); a persistent room visited again only
// gets the carried instances. Then Room Start events, layer effects'
// room_start, flush. Each flush is followed by removing destroyed instances.

#include <cstdint>

// The first room, at the start of the game and after a restart: memory
// figures printed, layer effects, render states and the default camera set
// up, the per-event object lists made ("Done ObjectLists"), the extensions'
// initialisation ("Done Extension_Initialize"; on failure ExitCode 1 and
// false), UI layers rebuilt on a restart, then the first room of the order.
// False, with nothing started, when the first room of the order is no room
// of the table.
bool Run_StartFirstRoom(bool restart = false);

// Acts on the pending room change; true when the main loop must stop.
bool Run_HandleRoomSwitch();

// Logs "Room switch from <old> to <new>", ends the current room and starts
// the given one.
void Run_RoomSwitch(int32_t room);
void Run_RoomEnd();
void Run_RoomStart(int32_t room, bool first);

// The end of the game (after the main loop, and within a restart): Room End
// and Game End events (not after an abort), sounds stopped, text state
// cleared, UI layers destroyed, layer effects shut down, a full collection;
// at the real end also the global roots released, the collector reset and the
// free object lists emptied; then every instance deleted, the rooms freed,
// the extensions' finalisation and the collision trees reset. A script
// exception ends the process through HandleUncaughtException.
void Run_EndGame(bool restart = false);

// Requests loading a saved game (room code -300) from the save file name.
void Run_RequestLoadGame(const char* fileName);

// Carried instances: the instances that move from the ending room to the next
// (persistent ones, and those on UI layers), each with the name of the layer
// it stood on. Collecting takes them out of a persistent room at once (any
// other room lets them go when it is cleared) and ends with the flush and
// the removal of destroyed instances; placing puts them into the current
// room, on the layer of that name when it has one, else on a layer at their
// depth.
class CInstance;
void Run_CollectCarriedInstances(bool withPersistent);
void Run_PlaceCarriedInstances();
int32_t Run_CarriedInstanceCount();
bool Run_IsCarriedInstanceId(int32_t id);
void Run_VisitCarriedInstances(void (*visit)(CInstance* instance, void* context), void* context);
