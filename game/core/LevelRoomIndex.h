#pragma once
// A level room's world or level piece ("w2", "l3") as an index into the world
// table: the piece's digits less 1, at least 0 (the names count from 1).

#include "game/kit/Kit.h"

namespace game::core {

// Undefined when the piece holds no digit (the cursor is to stay).
kit::Value LevelRoomIndex(const kit::Value& piece);

} // namespace game::core
