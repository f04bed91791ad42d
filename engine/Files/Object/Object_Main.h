#pragma once
// The object table: object index -> object. The game data's objects are not
// loaded here yet, so no index names an object.

#include <cstdint>

class CObject;

// The object with that index, or null.
CObject* Object_Find(int32_t objectIndex);
