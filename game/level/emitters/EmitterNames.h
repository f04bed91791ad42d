#pragma once
// The names the emitters' and the slime pump's sources share: the emitter
// settings rooms give, the fields the base and its kinds keep, the pump's
// timeline members, the members of other objects they write, and the
// built-ins they call, declared once here on top of the player's and the
// updating objects' names.

#include "game/core/PlayerNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::emitters {

using namespace core::player;

// ---- the emitter settings (variable definitions) ----------------------------------------------
inline Var signal_name{"signal_name"}, emitter_type{"emitter_type"}, sprite{"sprite"}, fx_obj{"fx_obj"},
    fx_count{"fx_count"}, period{"period"}, duration{"duration"}, min_speed{"min_speed"}, max_speed{"max_speed"},
    spd_damping{"spd_damping"};

// ---- the base's fields and methods -----------------------------------------------------------
inline Var duration_clock{"duration_clock"}, is_finished{"is_finished"}, iterator_direction{"iterator_direction"},
    SetAliveFromSignal{"SetAliveFromSignal"}, main_update{"main_update"}, is_active{"is_active"}, Spawn{"Spawn"};

// ---- the directed force emitter ------------------------------------------------------------
inline Var spd_ramp{"spd_ramp"}, spd_max{"spd_max"}, top{"top"}, bottom{"bottom"}, x_begin{"x_begin"},
    x_end{"x_end"}, iterator{"iterator"}, param{"param"}, list_length{"list_length"}, xspd_max{"xspd_max"},
    yspd_max{"yspd_max"}, found_holders{"found_holders"};

// ---- the cone emitter ------------------------------------------------------------------------
inline Var fx_sound{"fx_sound"}, fx_gain_boost{"fx_gain_boost"}, dwidth{"dwidth"}, dheight{"dheight"},
    anchor_c_clockwise{"anchor_c_clockwise"}, anchor_clockwise{"anchor_clockwise"}, emitter_angle{"emitter_angle"};

// ---- the slime pump, and what it writes on splats and the transition -------------------------
inline Var hit{"hit"}, alpha{"alpha"}, splat_in{"splat_in"}, dark{"dark"}, i_xscale{"i_xscale"},
    i_yscale{"i_yscale"};

// ---- the signal system -----------------------------------------------------------------------
inline Var GetSignalStatus{"GetSignalStatus"};

// ---- built-in variables ----------------------------------------------------------------------
inline Var depth{"depth"}, mask_index{"mask_index"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"},
    bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"};

// ---- built-ins -------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, game_get_speed{"game_get_speed"}, floor_of{"floor"},
    random_range{"random_range"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    darctan2{"darctan2"}, instance_place_list{"instance_place_list"}, ds_list_create{"ds_list_create"},
    ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"}, draw_self{"draw_self"},
    draw_sprite_ext{"draw_sprite_ext"}, collision_rectangle{"collision_rectangle"},
    object_get_name{"object_get_name"};

} // namespace game::level::emitters
