#pragma once
// Descriptions of rooms and tile sets as new structs, for scripts that read
// a room's design or a tile set's metrics without walking the layer built-ins.

#include "engine/Files/Code/Registry/Code_Function.h"

// tileset_get_info(tile set): the tile set's size, tile metrics, animation
// and collision sprite; undefined for a value that names no tile set.
void F_TilesetGetInfo(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// room_get_info(room, [views], [instances], [layers], [layer elements],
// [tile data], [running state]): the room's settings and, where asked,
// arrays of its views, placed instances, layers and their elements. The
// content flags default to true; the running state to false, which reads
// the stored design even when the room has a running copy. Undefined for a
// value that names no room.
void F_RoomGetInfo(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// Registers room_get_info (an addition to the "Resource.." group).
void Function_RoomInfo_Register();
