#pragma once
// The per-step layer animation: every layer of a room scrolls by its speeds,
// and the elements that animate by themselves (backgrounds, sprites,
// tilemaps) advance their frames. Main thread only.

#include <cstdint>

class CRoom;

// The frame count that animations wrap at: 0 for a sprite index that names
// no sprite, else the sprite's frame count (1 for a skeleton sprite, whose
// animation length the skeleton runtime would give, until skeletons animate).
int32_t Sprite_GetFrameCount(int32_t spriteIndex);

// One step of the room's layers at fps frames per second.
void Room_UpdateLayerAnimation(CRoom* room, double fps);
