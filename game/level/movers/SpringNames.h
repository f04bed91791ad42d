#pragma once
// The names the springboard's, the cloud platform's, the saw blade's and the
// spike strip's sources share: their fields and methods, the player's fields
// they read and write, the hit exchange's members and the built-ins they
// call, declared once here on top of the blocks' names.

#include "game/core/HitNames.h"
#include "game/level/blocks/BlockNames.h"

namespace game::level::springs {

using namespace level::blocks;

using core::hits::get_on_hit_other_results_struct;
using core::hits::get_on_hit_results_struct;
using core::hits::hit_dir;
using core::hits::hit_success;
using core::hits::on_hit_other;
using core::hits::on_hit_success_callback;
using core::hits::skip_hit;

// ---- the springboard ---------------------------------------------------------------------
inline Var regular_distance{"regular_distance"}, power_bounce_distance{"power_bounce_distance"},
    is_active{"is_active"}, regular_speed{"regular_speed"}, power_speed{"power_speed"}, Bounce{"Bounce"};

// ---- the cloud platform ------------------------------------------------------------------
// (its respawn_timer, respawn_timer_max and alpha are the action block's
// names, its loaded the game manager's)
inline Var wobble{"wobble"}, punched{"punched"}, bonked{"bonked"}, i_xscale{"i_xscale"}, i_yscale{"i_yscale"},
    frequency{"frequency"}, amplitude{"amplitude"}, trigger_death{"trigger_death"}, attracting{"attracting"};

// ---- the saw blade -----------------------------------------------------------------------
inline Var dist_x{"dist_x"}, dist_y{"dist_y"}, move_time{"move_time"}, smooth{"smooth"}, spin_spd{"spin_spd"},
    button_inst{"button_inst"}, trigger{"trigger"}, lock_x_inst{"lock_x_inst"}, lock_y_inst{"lock_y_inst"},
    spin_move{"spin_move"}, lock_ox{"lock_ox"}, lock_oy{"lock_oy"}, is_on{"is_on"}, saw_update{"saw_update"},
    t{"t"}, seg{"seg"}, base_x{"base_x"}, base_y{"base_y"};
inline Var SignalBus{"SignalBus"}, GetBus{"GetBus"}, GetSignalStatus{"GetSignalStatus"};

// ---- the spike strip ---------------------------------------------------------------------
inline Var bounce_up{"bounce_up"}, bounce_down{"bounce_down"}, bounce_side{"bounce_side"}, box_top{"box_top"},
    box_bot{"box_bot"}, box_in{"box_in"}, fit_box{"fit_box"}, bounce{"bounce"},
    parent_hit_other{"parent_hit_other"};

// ---- the player's fields -------------------------------------------------------------------
inline Var j_action_held{"j_action_held"}, hurt_timer{"hurt_timer"}, hurt_timer_max{"hurt_timer_max"};

// ---- built-in variables --------------------------------------------------------------------
inline Var image_alpha{"image_alpha"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin cos{"cos"}, floor{"floor"}, abs{"abs"}, sprite_get_speed{"sprite_get_speed"},
    game_get_speed{"game_get_speed"}, sprite_get_bbox_left{"sprite_get_bbox_left"},
    sprite_get_bbox_top{"sprite_get_bbox_top"}, sprite_get_bbox_right{"sprite_get_bbox_right"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"};

// The colours the pieces draw with.
inline constexpr double kWhite = 0xFFFFFF, kBlack = 0;

} // namespace game::level::springs
