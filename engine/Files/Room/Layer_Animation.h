#pragma once
// The per-step layer animation: every layer of a room scrolls by its speeds,
// and the elements that animate by themselves (backgrounds, sprites,
// tilemaps) advance their frames. Main thread only.

#include <cstdint>

class CRoom;

// The frame count that animations wrap at: 0 for a sprite index that names
// no sprite; for a skeleton sprite the length in frames (at the sprite's
// speed, truncated) of its default animation, 1 without skeleton data; else
// the sprite's frame count.
int32_t Sprite_GetFrameCount(int32_t spriteIndex);

// One step of the room's layers at fps frames per second.
void Room_UpdateLayerAnimation(CRoom* room, double fps);
