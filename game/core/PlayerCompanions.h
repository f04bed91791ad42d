#pragma once
// Instances made beside the player (its companions, what it drops): on the
// player's layer, or at its depth when the player was made at a depth and
// so has no layer. Runs with the player as self; in obj_tumbo.cpp.

#include "game/kit/Kit.h"

namespace game::core::obj_tumbo {

kit::Value CreateBeside(const kit::Value& px, const kit::Value& py, const kit::Value& object);

} // namespace game::core::obj_tumbo
