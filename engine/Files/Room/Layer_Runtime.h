#pragma once
// What layer elements need at run time, made when a room starts and released
// when it ends: instance elements their instances, sequence elements their
// sequence instances, particle-system elements their systems, legacy tile
// layers their draw blocks. Also the pending list, through which the layers
// of the UI kinds go from one room to the next, and the shared instance that
// layer scripts run with. Main thread only.

#include <cstdint>

class CInstance;
class CRoom;
struct CLayer;
struct CLayerElement;
struct CLayerOldTilemapElement;

void Layer_CreateElementRuntime(CRoom* room, CLayer* layer, CLayerElement* element);
void Layer_ReleaseElementRuntime(CRoom* room, CLayerElement* element);
void Layer_BuildLegacyTileBlocks(CRoom* room, CLayer* layer, CLayerOldTilemapElement* element);

// Room start: run-time parts made, the room's instances placed, room-data
// instance elements without an instance removed, deactivated instances'
// elements moved to the ends of their layers.
void Layers_RoomStart(CRoom* room);
// The frame-stage form: the current room.
void Layers_RoomStart();
// Room end: the run-time parts of the kind-1 layers released, the script
// instance dropped.
void Layers_ReleaseRuntime(CRoom* room);
// Moves the room's layers of the UI kinds to the pending list.
void Layers_MoveUILayersToPending(CRoom* room);
// Moves the pending layers (newest first) into the room.
void Layer_InsertPendingLayers(CRoom* room);
// The frame-stage form: the current room.
void Layer_InsertPendingLayers();
// Layers waiting in the pending list.
int32_t Layer_PendingLayerCount();
// Puts a layer (with its elements) on the pending list.
void Layer_PushPending(CLayer* layer);
// Frees every pending layer and its elements (end of the game).
void Layer_FreePendingLayers();

// The shared instance of layer scripts: made (of the internal object, id 0)
// when a layer gets a script while none exists.
CInstance* Layers_EnsureScriptInstance();
// Destroys it at once when the collector is off, else leaves it to the
// collector; the pointer is cleared.
void Layers_DropScriptInstance();
