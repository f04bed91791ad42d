/*
 * Keeps the current room's index, -1 until one is set.
 */
#include "engine/Files/Room/Room_Names.h"

namespace {
int32_t CurrentRoomIndex = -1;
}

int32_t Room_GetCurrent() { return CurrentRoomIndex; }
void Room_SetCurrent(int32_t roomIndex) { CurrentRoomIndex = roomIndex; }
