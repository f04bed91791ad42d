#pragma once
// The target pixels a room-space box lands on, and the scissor as plain
// numbers: a draw whose visible result is known to lie inside a box (a
// whole-view pass through a shader that discards everywhere else, a
// surface whose content covers only part of it) keeps the rasteriser to
// those pixels by narrowing the scissor around it. The primitives drawn are
// the same, so every pixel inside is shaded exactly as before.
//
//   const PixelBox saved = scissor_get();
//   scissor_set(pixel_box_intersect(saved, room_box_pixels(l, t, r, b, 1)));
//   ...draw...
//   scissor_set(saved);

#include <cstdint>

namespace kit {

// x, y, width, height in target pixels, rows from the top.
struct PixelBox {
    int32_t x, y, w, h;
    bool Empty() const { return w <= 0 || h <= 0; }
};

PixelBox scissor_get();
// Draws already batched are drawn first, with the scissor they were made under.
void scissor_set(const PixelBox& box);

// Every pixel of the present target that the room box [left, right] x [top,
// bottom] may cover under the present world, view and projection matrices
// and viewport, grown by margin pixels on each side for the rounding of the
// rasteriser; the whole viewport when the projection has depth in it or
// the numbers are not finite.
PixelBox room_box_pixels(double left, double top, double right, double bottom, int32_t margin);

// While on, every box above is the whole viewport, so a drawing kept to
// its boxes draws as it would without them: the reference that checks of
// such a drawing compare its pixels with.
void pixel_boxes_set_whole(bool whole);

PixelBox pixel_box_intersect(const PixelBox& a, const PixelBox& b);
// The smallest box holding both; an empty box adds nothing.
PixelBox pixel_box_union(const PixelBox& a, const PixelBox& b);

} // namespace kit
