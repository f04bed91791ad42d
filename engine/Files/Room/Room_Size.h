#pragma once
// The current room's size as the renderer asks for it. Rooms carry no size
// yet, so there is none: the renderer then uses 1 x 1.

#include <cstdint>

// False when there is no current room.
bool Room_GetCurrentSize(int32_t* width, int32_t* height);
