#pragma once
// Whether a typed reference still names something: what JSON text decoding
// checks before it hands a reference back to scripts.

#include <cstdint>

// Assets when they have a name; data structures when their slot is live;
// instances when the index is -4 (no instance) or names a live instance;
// buffers, vertex buffers, debugger references, particle systems and types
// and flex panels when the index lies inside their table; surfaces, vertex
// formats and time sources when their table holds the id; emitters and
// layers (numbered within their system or room) for any index from 0; any
// other reference is taken as existing.
bool Ref_Exists(int32_t typeCode, int32_t index);
