/*
 * Gives the windblown-particles code its shared vocabulary: each object binds a C++ identifier to
 * the text of an engine or script name, and nothing here runs any effect logic. Var handles serve
 * for the effect's own variables and methods as well as for the fields of its records, so one
 * handle such as frame or lifetime stands for that name on whichever holder it is used with. The
 * objects are inline, so source files that include the header share one definition of each.
 * Identifier and string have to be kept equal by hand, since a misspelt string still compiles and
 * simply names something else.
 */
#pragma once
// The names the windblown-particles layer effect uses: its parameters, its
// constants and running state, its methods, the blower, particle and trail
// records, and the built-ins it calls, each declared once.

#include "game/kit/Kit.h"
#include "game/kit/Maths.h"
#include "game/kit/Primitives.h"

namespace game::fx::wind {

using kit::Builtin;
using kit::GlobalVar;
using kit::Var;

// The real-number built-ins of the per-particle and per-vertex loops, and
// the particles' sprites and the trails' vertices, worked out or drawn in
// place for reals.
using kit::arccos;
using kit::cos;
using kit::draw_sprite_ext;
using kit::draw_vertex_colour;
using kit::floor;
using kit::frac;
using kit::lerp;
using kit::max;
using kit::merge_colour;
using kit::min;
using kit::sin;
using kit::sqrt;

// The effect type by name: the constructor as a method value.
inline const GlobalVar _effect_windblown_particles{"_effect_windblown_particles"};

// Parameters: particles.
inline Var param_num_particles{"param_num_particles"}, param_particle_spawn_time{"param_particle_spawn_time"},
    param_particle_spawn_all_at_start{"param_particle_spawn_all_at_start"},
    param_warmup_frames{"param_warmup_frames"}, param_sprite{"param_sprite"},
    param_particle_mass_min{"param_particle_mass_min"}, param_particle_mass_max{"param_particle_mass_max"},
    param_particle_start_sprite_scale{"param_particle_start_sprite_scale"},
    param_particle_end_sprite_scale{"param_particle_end_sprite_scale"},
    param_particle_initial_velocity_range_x_min{"param_particle_initial_velocity_range_x_min"},
    param_particle_initial_velocity_range_x_max{"param_particle_initial_velocity_range_x_max"},
    param_particle_initial_velocity_range_y_min{"param_particle_initial_velocity_range_y_min"},
    param_particle_initial_velocity_range_y_max{"param_particle_initial_velocity_range_y_max"},
    param_particle_initial_rotation_min{"param_particle_initial_rotation_min"},
    param_particle_initial_rotation_max{"param_particle_initial_rotation_max"},
    param_particle_rot_speed_min{"param_particle_rot_speed_min"},
    param_particle_rot_speed_max{"param_particle_rot_speed_max"},
    param_particle_lifetime_min{"param_particle_lifetime_min"},
    param_particle_lifetime_max{"param_particle_lifetime_max"},
    param_particle_update_skip{"param_particle_update_skip"},
    param_particle_spawn_border_prop{"param_particle_spawn_border_prop"},
    param_particle_src_blend{"param_particle_src_blend"}, param_particle_dest_blend{"param_particle_dest_blend"},
    param_particle_align_vel{"param_particle_align_vel"}, param_trails_only{"param_trails_only"};

// Parameters: particle colours.
inline Var param_particle_col_1{"param_particle_col_1"}, param_particle_col_2{"param_particle_col_2"},
    param_particle_col_3{"param_particle_col_3"}, param_particle_col_4{"param_particle_col_4"},
    param_particle_col_alt_1{"param_particle_col_alt_1"}, param_particle_col_alt_2{"param_particle_col_alt_2"},
    param_particle_col_alt_3{"param_particle_col_alt_3"}, param_particle_col_alt_4{"param_particle_col_alt_4"},
    param_particle_col_enabled_2{"param_particle_col_enabled_2"},
    param_particle_col_enabled_3{"param_particle_col_enabled_3"},
    param_particle_col_2_pos{"param_particle_col_2_pos"}, param_particle_col_3_pos{"param_particle_col_3_pos"};

// Parameters: trails.
inline Var param_trail_chance{"param_trail_chance"}, param_trail_lifetime_min{"param_trail_lifetime_min"},
    param_trail_lifetime_max{"param_trail_lifetime_max"}, param_trail_thickness_min{"param_trail_thickness_min"},
    param_trail_thickness_max{"param_trail_thickness_max"}, param_trail_col_1{"param_trail_col_1"},
    param_trail_col_2{"param_trail_col_2"}, param_trail_col_3{"param_trail_col_3"},
    param_trail_col_4{"param_trail_col_4"}, param_trail_col_alt_1{"param_trail_col_alt_1"},
    param_trail_col_alt_2{"param_trail_col_alt_2"}, param_trail_col_alt_3{"param_trail_col_alt_3"},
    param_trail_col_alt_4{"param_trail_col_alt_4"}, param_trail_col_enabled_2{"param_trail_col_enabled_2"},
    param_trail_col_enabled_3{"param_trail_col_enabled_3"}, param_trail_col_2_pos{"param_trail_col_2_pos"},
    param_trail_col_3_pos{"param_trail_col_3_pos"}, param_trail_min_segment_length{"param_trail_min_segment_length"},
    param_trail_src_blend{"param_trail_src_blend"}, param_trail_dest_blend{"param_trail_dest_blend"};

// Parameters: wind and forces.
inline Var param_force_grid_sizex{"param_force_grid_sizex"}, param_force_grid_sizey{"param_force_grid_sizey"},
    param_wind_vector_x{"param_wind_vector_x"}, param_wind_vector_y{"param_wind_vector_y"},
    param_num_blowers{"param_num_blowers"}, param_blower_size_min{"param_blower_size_min"},
    param_blower_size_max{"param_blower_size_max"}, param_blower_speed_min{"param_blower_speed_min"},
    param_blower_speed_max{"param_blower_speed_max"}, param_blower_rot_speed_min{"param_blower_rot_speed_min"},
    param_blower_rot_speed_max{"param_blower_rot_speed_max"}, param_blower_force_min{"param_blower_force_min"},
    param_blower_force_max{"param_blower_force_max"}, param_blower_camvec_scale{"param_blower_camvec_scale"},
    param_dragcoeff{"param_dragcoeff"}, param_grav_accel{"param_grav_accel"}, param_debug_grid{"param_debug_grid"};

// Constants and gradients.
inline Var air_density{"air_density"}, debug_grid_alpha{"debug_grid_alpha"}, debug_force_scale{"debug_force_scale"},
    particle_scale_compensation{"particle_scale_compensation"}, time_since_last_particle{"time_since_last_particle"},
    trails_use_trilists{"trails_use_trilists"}, particle_col{"particle_col"}, particle_alpha{"particle_alpha"},
    particle_col_alt{"particle_col_alt"}, particle_alpha_alt{"particle_alpha_alt"},
    particle_col_pos{"particle_col_pos"}, particle_col_dist{"particle_col_dist"}, trail_col{"trail_col"},
    trail_alpha{"trail_alpha"}, trail_col_alt{"trail_col_alt"}, trail_alpha_alt{"trail_alpha_alt"},
    trail_col_pos{"trail_col_pos"}, trail_col_dist{"trail_col_dist"};

// Running state.
inline Var frame{"frame"}, particles{"particles"}, num_particles{"num_particles"},
    trail_min_segment_length_sq{"trail_min_segment_length_sq"}, force_grid_sizex{"force_grid_sizex"},
    force_grid_sizey{"force_grid_sizey"}, force_grid{"force_grid"}, force_grid_centrex{"force_grid_centrex"},
    force_grid_centrey{"force_grid_centrey"}, force_grid_offsetx{"force_grid_offsetx"},
    force_grid_offsety{"force_grid_offsety"}, grid_margin{"grid_margin"}, last_view_centrex{"last_view_centrex"},
    last_view_centrey{"last_view_centrey"}, blowers{"blowers"}, num_blowers{"num_blowers"}, trails{"trails"},
    num_trails{"num_trails"}, views_minx{"views_minx"}, views_maxx{"views_maxx"}, views_miny{"views_miny"},
    views_maxy{"views_maxy"}, views_centrex{"views_centrex"}, views_centrey{"views_centrey"},
    sprwidth{"sprwidth"}, sprheight{"sprheight"};

// Which of the open cases (no region, no game speed, a grid too small, a
// skip below 1) this effect has said once in the debug output.
inline Var wind_told_region{"wind_told_region"}, wind_told_speed{"wind_told_speed"},
    wind_told_grid{"wind_told_grid"}, wind_told_skip{"wind_told_skip"};

// Methods.
inline Var update_colours{"update_colours"}, reset{"reset"}, cleanup{"cleanup"}, spawn_blower{"spawn_blower"},
    spawn_trail{"spawn_trail"}, add_trail_segment{"add_trail_segment"}, update_trails{"update_trails"},
    draw_trails{"draw_trails"}, setup_particle{"setup_particle"}, draw_particles{"draw_particles"}, step{"step"},
    room_start{"room_start"}, room_end{"room_end"}, layer_begin{"layer_begin"}, layer_end{"layer_end"};

// Records: blowers, particles, trails (shared names: posx, posy, velx, rot,
// rotspeed, lifetime, frame, cols, alphas).
inline Var velx{"velx"}, vely{"vely"}, posx{"posx"}, posy{"posy"}, size{"size"}, rotspeed{"rotspeed"}, rot{"rot"},
    force{"force"}, vecx{"vecx"}, vecy{"vecy"}, subimage{"subimage"}, mass{"mass"}, lifetime{"lifetime"},
    spawnframe{"spawnframe"}, lastposx{"lastposx"}, lastposy{"lastposy"}, cols{"cols"}, alphas{"alphas"},
    trail{"trail"}, tail_segment{"tail_segment"}, head_segment{"head_segment"}, total_num_segs{"total_num_segs"},
    halfwidth{"halfwidth"}, num_segs{"num_segs"}, pt1_posx{"pt1_posx"}, pt1_posy{"pt1_posy"}, pt2_posx{"pt2_posx"},
    pt2_posy{"pt2_posy"}, alphascale{"alphascale"};

// The engine's view and draw-event variables.
inline const GlobalVar view_enabled{"view_enabled"}, view_visible{"view_visible"}, view_camera{"view_camera"};
// Unlike the three view names above, which are GlobalVar and const, these four are plain Var
// handles, the kind that is read bare in the current scope or used as a key on a value, so the two
// kinds are not interchangeable. The event pair describes the event being run at that moment and
// has to be read during it, not stored for later: the engine's several draw events share one
// event_type and are told apart by event_number. The room's size changes with the room, so a copy
// taken in one room does not hold in the next.
inline Var room_width{"room_width"}, room_height{"room_height"}, event_type{"event_type"},
    event_number{"event_number"};

// Names already brought in from kit above, such as floor, lerp or max, cannot be declared again
// here, because a second declaration in this namespace would clash with the using line; ceil has
// no such line and so goes through Builtin. A blend mode, draw colour or alpha set through these
// stays in force for later drawing, so each gpu_push_state needs its gpu_pop_state, and a changed
// colour or alpha has to be set back. irandom_range includes both ends while sprite_get_number
// gives a count: a sprite of 4 frames has subimages 0 to 3, so the upper bound is the count less
// 1.
inline Builtin game_get_speed{"game_get_speed"}, camera_get_view_x{"camera_get_view_x"},
    camera_get_view_y{"camera_get_view_y"}, camera_get_view_width{"camera_get_view_width"},
    camera_get_view_height{"camera_get_view_height"}, ceil{"ceil"}, random{"random"},
    random_range{"random_range"}, irandom_range{"irandom_range"}, array_create{"array_create"},
    array_resize{"array_resize"}, array_length{"array_length"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, sprite_get_number{"sprite_get_number"},
    make_colour_rgb{"make_colour_rgb"},
    show_debug_message{"show_debug_message"}, gpu_set_blendmode_ext{"gpu_set_blendmode_ext"},
    gpu_push_state{"gpu_push_state"}, gpu_pop_state{"gpu_pop_state"}, draw_get_colour{"draw_get_colour"},
    draw_get_alpha{"draw_get_alpha"}, draw_set_colour{"draw_set_colour"}, draw_set_alpha{"draw_set_alpha"},
    draw_arrow{"draw_arrow"}, draw_circle{"draw_circle"},
    draw_primitive_begin{"draw_primitive_begin"}, draw_primitive_end{"draw_primitive_end"},
    variable_struct_exists{"variable_struct_exists"};

} // namespace game::fx::wind
