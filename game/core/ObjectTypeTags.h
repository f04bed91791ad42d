#pragma once
// The object-type lists every mover asks for each step, as C++: the list
// get_wall_types(), get_ground_types() or get_one_way_solids() gives,
// read from the script's statics once its first call has built it (until
// then, the script's call). The same value the script hands back, read in
// place: only each script's first call writes its list, and the collector
// never runs inside script code, so the list lives at least as long as the
// mover's call that reads it.

#include "game/kit/ScriptStatics.h"

namespace game::core {

kit::HeldOrInPlace wall_types();
kit::HeldOrInPlace ground_types();
kit::HeldOrInPlace one_way_solids();

} // namespace game::core
