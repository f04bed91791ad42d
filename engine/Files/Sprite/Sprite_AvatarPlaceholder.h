#pragma once
// The picture a player without an avatar image shows: a filled circle of
// radius 32 in a 64 x 64 frame, in the current drawing colour.

#include <cstdint>

// Draws the circle into a surface and makes its pixels the single frame of
// the sprite (when the index names one); the index, or -1 when no surface
// could be drawn to (no graphics device): nothing changes then.
int32_t Sprite_MakeAvatarPlaceholder(int32_t spriteIndex);
