#pragma once
// The names the movement kit's sources share: the moving instance's
// variables, the platforms' and boxes' variables, and the built-ins the
// movers call, each bound to its slot when the game data loads. Declared
// once here; those the save data's sources share already (floor,
// array_push, is_string, show_debug_message) come from CoreNames.h.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"

namespace game::core::movement {

// Built-in instance variables.
inline const kit::Var x{"x"}, y{"y"}, yprevious{"yprevious"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"},
    bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, object_index{"object_index"}, id{"id"},
    image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, image_angle{"image_angle"},
    sprite_index{"sprite_index"}, visible{"visible"}, direction{"direction"}, layer{"layer"};

// The moving instance's variables.
inline const kit::Var hspd{"hspd"}, vspd{"vspd"}, in_collision{"in_collision"}, state{"state"},
    ignore_owp{"ignore_owp"}, force_no_owp_displace{"force_no_owp_displace"};

// The collision results' members.
inline const kit::Var collide_x{"collide_x"}, collide_y{"collide_y"};

// Built-in functions.
inline const kit::Builtin instance_place{"instance_place"}, place_meeting{"place_meeting"},
    distance_to_object{"distance_to_object"}, point_direction{"point_direction"}, abs{"abs"}, sign{"sign"},
    ceil{"ceil"}, asset_has_tags{"asset_has_tags"}, tag_get_asset_ids{"tag_get_asset_ids"},
    array_concat{"array_concat"}, array_unique{"array_unique"},
    array_union{"array_union"}, is_method{"is_method"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"}, instance_exists{"instance_exists"}, instance_destroy{"instance_destroy"},
    instance_create_layer{"instance_create_layer"}, instance_create_depth{"instance_create_depth"},
    layer_exists{"layer_exists"}, layer_create{"layer_create"}, layer_get_id{"layer_get_id"},
    variable_instance_exists{"variable_instance_exists"}, ds_list_create{"ds_list_create"},
    ds_list_clear{"ds_list_clear"}, ds_list_destroy{"ds_list_destroy"}, ds_list_find_value{"ds_list_find_value"},
    collision_line_list{"collision_line_list"}, collision_rectangle_list{"collision_rectangle_list"}, instance_place_list{"instance_place_list"},
    draw_rectangle{"draw_rectangle"}, draw_set_colour{"draw_set_colour"},
    dcos{"dcos"}, dsin{"dsin"}, object_is_ancestor{"object_is_ancestor"};

// The one-way platforms' park position and the landing margin.
inline constexpr double kParkY = -1000;
inline constexpr double kLandingMargin = 3;

} // namespace game::core::movement
