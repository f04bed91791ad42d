#pragma once
// draw_vertex_colour, draw_sprite_ext and draw_sprite_pos for game code that
// calls them for every vertex of a primitive it builds (a trail's strip, two
// vertices a point), every particle of a field or every swaying plant, each
// frame: arguments that are all reals (and, for the sprite, a sprite
// reference; for a colour, an integer constant as well) are drawn here as the
// built-in draws them, converted as it converts them, without a call through
// the built-in table. Any other argument goes to the built-in, which
// converts, refuses or raises as it does; so does every call while the
// built-in's record runs a routine other than the engine's own (a test's
// recording stand-in), which then sees each call.
//
//   kit::draw_vertex_colour(x, y, colour, alpha);
//   kit::draw_sprite_ext(sprite, subimg, x, y, xscale, yscale, rot, colour, alpha);
//   kit::draw_sprite_pos(sprite, subimg, x1, y1, x2, y2, x3, y3, x4, y4, alpha);
//
// Not part of Kit.h, as the real-number functions (Maths.h) are not: code
// that declares built-ins of these names for itself would find two.
// Main thread only.

#include "game/kit/Value.h"

namespace kit {

void draw_vertex_colour(const Value& x, const Value& y, const Value& colour, const Value& alpha);

void draw_sprite_ext(const Value& sprite, const Value& subimg, const Value& x, const Value& y, const Value& xscale,
                     const Value& yscale, const Value& rot, const Value& colour, const Value& alpha);

void draw_sprite_pos(const Value& sprite, const Value& subimg, const Value& x1, const Value& y1, const Value& x2,
                     const Value& y2, const Value& x3, const Value& y3, const Value& x4, const Value& y4,
                     const Value& alpha);

} // namespace kit
