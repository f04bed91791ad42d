#pragma once
// Room names and the current room for error texts. Before the first room
// starts there is no current room (-1); an index outside the room table
// (Room_Main.h, which names rooms) reads "<undefined>".

#include <cstdint>

// The room's name, "<undefined>" for a bad index.
const char* Room_GetName(int32_t roomIndex);

// Puts the room table into the asset registry (the room loader calls it).
void Room_RegisterAssetTable();

// Index of the current room (the built-in variable room); -1 before the
// first room starts.
int32_t Room_GetCurrent();
void Room_SetCurrent(int32_t roomIndex);
