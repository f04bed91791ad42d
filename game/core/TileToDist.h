#pragma once
// TileToDist(tiles) as C++: the tile width the script reads once, from its
// statics once its first call has read it (until then, the script's call),
// times tiles. The same value the script hands back.

#include "game/kit/Value.h"

namespace game::core {

kit::Value tile_distance(const kit::Value& tiles);

} // namespace game::core
