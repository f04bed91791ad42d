#pragma once
// The names the Brimble fight's pieces share (the shield wall, the slime
// laser, the spike, the attackers and the plane): their own variables, the
// boss's variables they read, and the built-ins they call beyond the enemy
// parent's, declared once here.

#include "game/enemies/EnemyNames.h"

namespace game::enemies::brimble_parts {

using namespace enemies;

// ---- the boss's variables the pieces read or write ---------------------------------------------
inline Var shield_angle{"shield_angle"}, shield_pieces{"shield_pieces"}, shield_radii{"shield_radii"},
    shield_orbit{"shield_orbit"}, rock_spd{"rock_spd"}, laser_x{"laser_x"}, laser_y{"laser_y"},
    blaster_scale{"blaster_scale"}, puff_off{"puff_off"}, yprevious{"yprevious"};

// ---- the shield wall ------------------------------------------------------------------------------
inline Var piece_number{"piece_number"}, hitbox_enabled{"hitbox_enabled"}, respawn_timer{"respawn_timer"},
    respawn_ticks{"respawn_ticks"}, r_offset{"r_offset"}, node_i{"node_i"}, hurt_t{"hurt_t"},
    circle_state{"circle_state"}, IsOpenForward{"IsOpenForward"}, hit_flags{"hit_flags"};
// The gathering particle's controller and the set-ups handed to creation.
inline Var xo{"xo"}, yo{"yo"}, inst{"inst"}, rot_spd{"rot_spd"}, func{"func"}, hb_team{"hb_team"},
    triggers_combo{"triggers_combo"}, spawned{"spawned"}, hspeed{"hspeed"};
// The boxes' and their result structs' members beyond the enemy's.
inline Var owner_v{"owner"}, force_hit{"force_hit"}, hit_fail{"hit_fail"};

// ---- the slime laser ---------------------------------------------------------------------------------
inline Var start_width{"start_width"}, start_height{"start_height"}, curr_width{"curr_width"},
    curr_height{"curr_height"}, max_width{"max_width"}, max_height{"max_height"},
    tile_per_second{"tile_per_second"}, timer{"timer"}, life{"life"}, poof_i{"poof_i"}, vert_buff{"vert_buff"},
    surf{"surf"}, format{"format"}, main_state{"main_state"}, thicken_state{"thicken_state"},
    drain_state{"drain_state"}, fade_out_state{"fade_out_state"};
inline GlobalVar brimble_laser{"brimble_laser"}, application_surface{"application_surface"};
inline Var sdf_blend{"sdf_blend"}, id_repeat{"id_repeat"}, orb_size{"orb_size"},
    repeat_dist_factor{"repeat_dist_factor"};

// ---- the spike -------------------------------------------------------------------------------------------
inline Var spin_dir{"spin_dir"}, start_state{"start_state"};

// ---- the plane -----------------------------------------------------------------------------------------
inline Var can_board{"can_board"}, fly_spd{"fly_spd"}, after_death{"after_death"}, puff_t{"puff_t"},
    image_blend{"image_blend"}, brimble_plane_entry{"brimble_plane_entry"}, fly_state{"fly_state"};

// ---- built-ins -------------------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, choose{"choose"}, irandom_range{"irandom_range"},
    random_range{"random_range"}, random_b{"random"}, angle_difference{"angle_difference"},
    game_get_speed{"game_get_speed"}, sprite_get_number{"sprite_get_number"}, draw_sprite_ext{"draw_sprite_ext"},
    variable_instance_exists_b{"variable_instance_exists"}, draw_rectangle{"draw_rectangle"},
    surface_create{"surface_create"}, surface_exists{"surface_exists"}, surface_free{"surface_free"},
    surface_set_target{"surface_set_target"}, surface_reset_target{"surface_reset_target"},
    surface_get_texture{"surface_get_texture"}, surface_get_width{"surface_get_width"},
    surface_get_height{"surface_get_height"}, draw_clear_alpha{"draw_clear_alpha"},
    vertex_create_buffer{"vertex_create_buffer"}, vertex_delete_buffer{"vertex_delete_buffer"},
    vertex_format_begin{"vertex_format_begin"}, vertex_format_add_position{"vertex_format_add_position"},
    vertex_format_add_custom{"vertex_format_add_custom"}, vertex_format_add_texcoord{"vertex_format_add_texcoord"},
    vertex_format_end{"vertex_format_end"}, vertex_begin{"vertex_begin"}, vertex_position{"vertex_position"},
    vertex_float4{"vertex_float4"}, vertex_texcoord{"vertex_texcoord"}, vertex_end{"vertex_end"},
    vertex_submit{"vertex_submit"}, gpu_set_blendenable{"gpu_set_blendenable"},
    gpu_set_alphatestenable{"gpu_set_alphatestenable"}, gpu_set_ztestenable{"gpu_set_ztestenable"},
    shader_set{"shader_set"}, shader_reset{"shader_reset"}, shader_get_uniform{"shader_get_uniform"},
    shader_get_sampler_index{"shader_get_sampler_index"}, shader_set_uniform_f{"shader_set_uniform_f"},
    shader_set_uniform_f_array{"shader_set_uniform_f_array"}, shader_set_uniform_i{"shader_set_uniform_i"},
    texture_set_stage{"texture_set_stage"}, layer_get_visible{"layer_get_visible"}, sin_b{"sin"};

// The pieces' boxes and the attackers are on the enemies' side.
inline constexpr int64_t kEnemyTeam = 1;
// The flags of the player's ordinary attacks, the plane's among them.
inline constexpr int64_t kPlayerFlags = 1;
// The colours of the pieces' drawing: the shadow's dark grey and white.
inline constexpr double kShadowColour = 0x151515, kWhite = 0xFFFFFF;

} // namespace game::enemies::brimble_parts
