#pragma once
// The names the skim scripts share beyond the rails' own: the rider's skim
// and swim fields, the water surface's members they read, the drop's launch
// and the built-ins only the skims call.

#include "game/level/rails/RailNames.h"

namespace game::level::rails {

// ---- the rider ------------------------------------------------------------------------------------
inline Var skim_ex{"skim_ex"}, skim_ey{"skim_ey"}, skim_rail{"skim_rail"}, skim_t{"skim_t"}, yscale{"yscale"},
    pool_type{"pool_type"}, swmdash{"swmdash"}, stimr{"stimr"}, swmspd{"swmspd"};

// ---- the water surface and the drops --------------------------------------------------------------
inline Var skim_in{"skim_in"}, wd_owner{"wd_owner"}, image_yscale{"image_yscale"}, scaling_f{"scaling_f"},
    shrink{"shrink"}, SetScale{"SetScale"}, fhspd{"fhspd"}, fvspd{"fvspd"}, fdamping{"fdamping"};

// ---- built-ins ----------------------------------------------------------------------------------------
inline Builtin dsin{"dsin"}, dcos{"dcos"}, random_range{"random_range"};

// Whether a value names an instance that is still there.
inline bool Exists(const Value& v)
{
    return v.Truth() && instance_exists(v).Truth();
}

} // namespace game::level::rails
