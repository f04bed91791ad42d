#pragma once
// The names the torv water surfaces' sources share: the surface's members
// (frame, arc, joins, phases, skim line and rail parameters), the actor's
// and the drop's members the queries and splashes touch, and the built-ins
// they call. The renderer's names they share come from WaterNames.h.

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game::level::torv {

using namespace level;

// ---- built-in instance variables ------------------------------------------------------------
inline Var id{"id"}, layer{"layer"}, mask_index{"mask_index"};

// ---- the surface: parameters, arc, joins, phases ----------------------------------------------
inline Var warble_top{"warble_top"}, warble_bottom{"warble_bottom"}, warble_left{"warble_left"},
    warble_right{"warble_right"}, sweep{"sweep"}, radius{"radius"}, skim_top{"skim_top"},
    skim_fling_angle{"skim_fling_angle"}, skim_fling_speed{"skim_fling_speed"};
inline Var wd_arc{"wd_arc"}, wd_R{"wd_R"}, wd_T{"wd_T"}, wd_ax{"wd_ax"}, wd_ay{"wd_ay"}, wd_first{"wd_first"},
    wd_last{"wd_last"}, wd_owner{"wd_owner"}, wd_join{"wd_join"}, wd_ph{"wd_ph"};

// ---- the skim line and the rail parameters a skim rides by ------------------------------------
inline Var skim_in{"skim_in"}, skim_sx{"skim_sx"}, skim_sy{"skim_sy"}, skim_a0{"skim_a0"}, arc_k{"arc_k"},
    len{"len"}, lap{"lap"}, grab_angle{"grab_angle"}, top_speed{"top_speed"}, rail_accel{"rail_accel"},
    slope_grav{"slope_grav"}, stick_speed{"stick_speed"}, fling_angle{"fling_angle"}, fling_speed{"fling_speed"},
    fling_scale{"fling_scale"}, lock{"lock"}, tr_head{"tr_head"}, tr_dir{"tr_dir"}, tr_od{"tr_od"},
    starting_x{"starting_x"}, starting_y{"starting_y"}, px{"px"}, py{"py"}, pa{"pa"}, pt{"pt"}, pd{"pd"},
    at{"at"}, project{"project"}, touch{"touch"}, skim_from{"skim_from"};
inline GlobalVar water_torv_mask{"water_torv_mask"}, water_torv_nomask{"water_torv_nomask"};

// ---- the actor and the drops --------------------------------------------------------------------
inline Var hspd{"hspd"}, vspd{"vspd"}, fhspd{"fhspd"}, fvspd{"fvspd"}, fdamping{"fdamping"}, shrink{"shrink"};

// ---- built-ins -------------------------------------------------------------------------------------
inline Builtin dsin{"dsin"}, dcos{"dcos"}, sin_of{"sin"}, cos_of{"cos"}, degtorad{"degtorad"},
    radtodeg{"radtodeg"}, arctan2{"arctan2"}, sign_of{"sign"}, round_of{"round"}, ceil_of{"ceil"}, min_of{"min"},
    clamp{"clamp"}, angle_difference{"angle_difference"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"}, is_array{"is_array"}, show_debug_message{"show_debug_message"};
inline Builtin event_inherited{"event_inherited"}, variable_global_exists{"variable_global_exists"},
    variable_instance_exists{"variable_instance_exists"}, instance_create_layer{"instance_create_layer"},
    instance_create_depth{"instance_create_depth"}, collision_point{"collision_point"},
    collision_point_list{"collision_point_list"}, ds_list_create{"ds_list_create"},
    ds_list_clear{"ds_list_clear"}, ds_list_size{"ds_list_size"}, ds_list_find_value{"ds_list_find_value"},
    ds_list_destroy{"ds_list_destroy"}, sprite_duplicate{"sprite_duplicate"},
    sprite_collision_mask{"sprite_collision_mask"}, sprite_create_from_surface{"sprite_create_from_surface"};

// The half-length and half-thickness of a surface's straight frame: its
// sprite is 8 by 8 pixels about its centre, and mirrored scales count as
// their size.
inline Value HalfLength(const Value& surface)
{
    return abs_of(surface[image_xscale]) * 4;
}
inline Value HalfThickness(const Value& surface)
{
    return abs_of(surface[image_yscale]) * 4;
}

// Whether an instance is a segment of a curved surface that still exists:
// such a segment stands for its owner.
inline bool HasLiveOwner(const Value& surface)
{
    return variable_instance_exists(surface, "wd_owner"_s).Truth() && instance_exists(surface[wd_owner]).Truth();
}

} // namespace game::level::torv
