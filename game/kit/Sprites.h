#pragma once
// A sprite's origin, size and speed read in place, for code that asks them
// of its sprite for every instance each frame (the decoration props cull
// against the view with them, a boss rides at its sprite's speed):
//
//   const kit::SpriteSize size = kit::sprite_size(sprite);
//   size.x_offset, size.y_offset, size.width, size.height
//
// Not part of Kit.h. Main thread only.

#include "game/kit/Value.h"

namespace kit {

struct SpriteSize {
    Value x_offset, y_offset, width, height;
};

// What sprite_get_xoffset, sprite_get_yoffset, sprite_get_width and
// sprite_get_height give for the sprite, in that order: a sprite reference
// or a number names the sprite as the built-ins read it, and a sprite that
// does not exist reads -1 for each; any other value goes to the built-ins
// themselves, which convert it or raise as they do.
SpriteSize sprite_size(const Value& sprite);

// sprite_get_speed for the sprite, read in place when the sprite is named
// as above and exists (its sequence's speed when it has one); a sprite that
// does not exist, which the built-in also names on the debug output, and
// any other value go to the built-in.
Value sprite_get_speed(const Value& sprite);

} // namespace kit
