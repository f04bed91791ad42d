#pragma once
// The script built-ins that add rooms at run time: room_add, room_duplicate
// and room_assign, over the room table's Room_Add, Room_Duplicate and
// Room_Assign.

// room_add(): a reference to a new empty room ("__newroom<index>").
// room_duplicate(room): a reference to a copy of the room, or -1 when the
// value names no room.
// room_assign(destination, source): the destination room becomes a copy of
// the source; false (nothing changed) unless both rooms exist.
// Registered with the "Resource.." group.
void Function_RoomAssets_Register();
