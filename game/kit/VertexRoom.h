#pragma once
// Vertices made in place at the end of a vertex buffer being written, for
// game code that packs many thousands of them in the buffer's format and
// would otherwise pack them elsewhere and append the copy (Vertices.h).
//
//   if (auto* room = static_cast<Corner*>(vertex_reserve(buffer, sizeof(Corner), 60))) {
//       room[0] = ...; ... room[n - 1] = ...;        at most 60 of them
//       vertex_commit(buffer, sizeof(Corner), n);    as vertex_append of those n
//   }

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// Room for up to count vertices of stride bytes at the buffer's end: null
// where vertex_append would refuse them, would have to grow the buffer
// first, or where the room holds bytes a reader could see (the caller then
// appends as before). The vertices stored there count only once
// vertex_commit hands them over, which must come before anything else
// touches the buffer; stored and never handed over, they read as zero.
void* vertex_reserve(const Value& buffer, uint32_t stride, uint32_t count);

// The first count vertices of the room just reserved become the buffer's, as
// vertex_append of those bytes would make them; false where it would refuse.
bool vertex_commit(const Value& buffer, uint32_t stride, uint32_t count);

} // namespace kit
