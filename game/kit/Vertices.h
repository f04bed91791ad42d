#pragma once
// Whole vertices appended to a vertex buffer that is being written, from
// game code that packs them itself in the buffer's format: one call for a
// run of vertices in place of one built-in call for every attribute of
// every vertex, for code that writes many thousands of them at once.
//
//   struct Corner { float x, y, z; uint32_t colour; };   the format's layout
//   Corner quad[6] = {...};
//   vertex_append(buffer, quad, sizeof(Corner), 6);      vertex_position_3d(...); vertex_argb(...); x 6

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// Appends count vertices of stride bytes each after the buffer's complete
// vertices. False, writing nothing, when the value names no buffer between
// vertex_begin and vertex_end, the format's vertex is not stride bytes, a
// vertex is half written by the attribute writers, or the buffer cannot
// grow to hold them.
bool vertex_append(const Value& buffer, const void* vertices, uint32_t stride, uint32_t count);

} // namespace kit
