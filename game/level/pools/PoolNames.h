#pragma once
// The names the liquid pieces' sources share (the water and slime pools,
// the level adjuster, the water blower, its bubbles and the coconut): their
// fields, the signal system's names they call and the built-ins they use,
// declared once here on top of the player's and the debris' names.

#include "game/core/PlayerNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::pools {

using namespace core::player;
using fx::debris::CreateSilentAt;
using fx::debris::WaterDebris1;

// ---- the pools ------------------------------------------------------------------------------
inline Var image_alpha{"image_alpha"}, destroy_on_hit{"destroy_on_hit"}, xprevious{"xprevious"},
    yprevious{"yprevious"};

// ---- the level adjuster ---------------------------------------------------------------------
inline Var tile_amount{"tile_amount"}, time_duration{"time_duration"}, trigger{"trigger"},
    invert_test{"invert_test"}, on_time{"on_time"}, tick_amount{"tick_amount"}, current{"current"},
    activated{"activated"}, on_ticks{"on_ticks"};

// ---- the blower -------------------------------------------------------------------------------
inline Var bubble_speed{"bubble_speed"}, tumbo_speed_incr{"tumbo_speed_incr"}, top{"top"}, bottom{"bottom"},
    x_begin{"x_begin"}, x_end{"x_end"}, fx_obj{"fx_obj"}, fx_count{"fx_count"},
    tumbo_speed_max{"tumbo_speed_max"}, bubble_hspd{"bubble_hspd"}, bubble_vspd{"bubble_vspd"},
    xspd_max{"xspd_max"}, yspd_max{"yspd_max"}, main_update{"main_update"}, Spawn{"Spawn"}, depth{"depth"},
    bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"};

// ---- the bubble -------------------------------------------------------------------------------
inline Var extended_life{"extended_life"}, liquid{"liquid"};

// ---- the coconut ------------------------------------------------------------------------------
inline Var on_bounce_speed{"on_bounce_speed"}, float_speed{"float_speed"}, hit_once{"hit_once"},
    hurt_sprite{"hurt_sprite"}, awaiting_state{"awaiting_state"}, fall_and_follow_state{"fall_and_follow_state"},
    float_and_follow_state{"float_and_follow_state"}, drift_in_jets_state{"drift_in_jets_state"};

// ---- results of the collision scripts ---------------------------------------------------------
inline Var collide_x{"collide_x"}, collide_y{"collide_y"};

// ---- the signal system ------------------------------------------------------------------------
inline Var SignalBus{"SignalBus"}, AddBus{"AddBus"}, GetBus{"GetBus"}, AddSignalType{"AddSignalType"},
    GetSignalStatus{"GetSignalStatus"};

// ---- built-ins -------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, instance_place{"instance_place"},
    instance_place_list{"instance_place_list"}, place_meeting{"place_meeting"},
    collision_rectangle{"collision_rectangle"}, ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"},
    ds_list_find_value{"ds_list_find_value"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    floor_of{"floor"}, random{"random"}, game_get_speed{"game_get_speed"}, draw_self{"draw_self"},
    draw_line_colour{"draw_line_colour"}, point_distance{"point_distance"};

// The engine's colour for blue (red in the low byte).
inline constexpr int64_t kBlue = 0xFF0000;
// Settings in seconds count steps at this rate.
inline constexpr double kStepsPerSecond = 60;

} // namespace game::level::pools
