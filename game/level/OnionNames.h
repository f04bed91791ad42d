#pragma once
// The names the onions' sources share (the pickup, the dropped onion and the
// collect effects): their fields and methods and the built-ins they call,
// declared once here on top of the updating objects' names.

#include "game/core/UpdateNames.h"

namespace game::level::onions {

using namespace core::update;

// ---- the onion's fields and methods ------------------------------------------------------------
inline Var spawned{"spawned"}, combo_payout{"combo_payout"}, onion_amount{"onion_amount"},
    CollectOnion{"CollectOnion"}, tile_size{"tile_size"}, attracting{"attracting"}, offscr{"offscr"},
    frequency{"frequency"}, amplitude{"amplitude"}, t_start{"t_start"}, start_index{"start_index"},
    period_seconds{"period_seconds"}, onions{"onions"};

// ---- the dropped onion's and the effects' fields ---------------------------------------------
inline Var die_timer{"die_timer"}, i_xscale{"i_xscale"}, i_yscale{"i_yscale"}, flicker{"flicker"}, life{"life"},
    dir{"dir"}, depth{"depth"}, image_blend{"image_blend"}, image_alpha{"image_alpha"};

// ---- built-in variables --------------------------------------------------------------------
inline Var current_time{"current_time"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, distance_to_object{"distance_to_object"},
    random_range{"random_range"}, choose{"choose"}, cos{"cos"}, sin{"sin"}, place_meeting{"place_meeting"},
    instance_place{"instance_place"}, draw_sprite_ext{"draw_sprite_ext"};

// pi as the script's number.
inline constexpr double kPi = 3.141592653589793;

} // namespace game::level::onions
