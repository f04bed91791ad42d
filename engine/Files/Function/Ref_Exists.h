#pragma once
// Whether a typed reference still names something: what JSON text decoding
// checks before it hands a reference back to scripts.

#include <cstdint>

// Assets when they have a name; data structures when their slot is live;
// instances when the index is -4 (no instance) or names a live instance;
// time sources when their table still holds the id;
// any other reference is taken as existing.
bool Ref_Exists(int32_t typeCode, int32_t index);
