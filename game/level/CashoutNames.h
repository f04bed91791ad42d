#pragma once
// The names the combo cash-out's sources share: the counter's own fields and
// methods, the pickup's fields it sets, and the built-ins it calls. Declared
// once here, each one reference record.

#include "game/core/UpdateNames.h"

namespace game::level::cashout {

using namespace kit;
using namespace core::update;

// ---- the counter's fields and methods ------------------------------------------------------
inline Var onions{"onions"}, payout_amt{"payout_amt"}, frequency{"frequency"}, amplitude{"amplitude"},
    i_xscale{"i_xscale"}, i_yscale{"i_yscale"}, start_payout{"start_payout"}, break_payout{"break_payout"},
    log_denom{"log_denom"};

// ---- the payout pickup's fields --------------------------------------------------------------
inline Var spawned{"spawned"}, combo_payout{"combo_payout"}, onion_amount{"onion_amount"},
    CollectOnion{"CollectOnion"};

// ---- built-in variables and built-ins ----------------------------------------------------------
inline Var current_time{"current_time"}, image_blend{"image_blend"};
inline Builtin event_inherited{"event_inherited"}, ln{"ln"}, round{"round"}, cos{"cos"}, sin{"sin"},
    sprite_get_speed{"sprite_get_speed"}, draw_sprite_ext{"draw_sprite_ext"};

} // namespace game::level::cashout
