#pragma once
// The object-type lists every mover asks for each step, as C++: the list
// get_wall_types(), get_ground_types() or get_one_way_solids() gives,
// read from the script's statics once its first call has built it (until
// then, the script's call). The same value the script hands back.

#include "game/kit/Value.h"

namespace game::core {

kit::Value wall_types();
kit::Value ground_types();
kit::Value one_way_solids();

} // namespace game::core
