#pragma once
// The names the grind rails' sources share: the straight rail's and the arc
// rail's fields and methods, the rider's fields, the game manager's members
// they read, the built-ins they call, and the arc piece's evaluation, which
// the rail's bound methods and the rider's steps both use.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::level::rails {

using namespace kit;

// ---- built-in instance variables --------------------------------------------------------------
inline Var x{"x"}, y{"y"}, id{"id"}, object_index{"object_index"}, sprite_index{"sprite_index"},
    sprite_width{"sprite_width"}, image_angle{"image_angle"}, visible{"visible"}, layer{"layer"},
    depth{"depth"}, bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, bbox_top{"bbox_top"},
    xstart{"xstart"}, ystart{"ystart"}, sprite_xoffset{"sprite_xoffset"}, sprite_yoffset{"sprite_yoffset"};

// ---- the actor's fields and methods ------------------------------------------------------------
inline Var ini{"ini"}, parent_ini{"parent_ini"}, ini_team{"ini_team"}, ini_ispeed{"ini_ispeed"}, iangle{"iangle"},
    ialpha{"ialpha"}, on_hit{"on_hit"}, hit_owner{"hit_owner"}, update_bboxes{"update_bboxes"},
    ignore_cull_test{"ignore_cull_test"}, cull_padding{"cull_padding"}, AddToUpdateEvents{"AddToUpdateEvents"},
    AddToAlwaysUpdateEvents{"AddToAlwaysUpdateEvents"}, RemoveComponent{"RemoveComponent"},
    state{"state"}, hspd{"hspd"}, vspd{"vspd"}, xscale{"xscale"},
    iindex{"iindex"}, timr{"timr"}, xgum{"xgum"}, ygum{"ygum"}, ignore_owp{"ignore_owp"}, grounded{"grounded"},
    starting_x{"starting_x"}, starting_y{"starting_y"};

// ---- the straight rail ---------------------------------------------------------------------------
inline Var distance{"distance"}, move_duration_seconds{"move_duration_seconds"}, movement_axis{"movement_axis"},
    movement_type{"movement_type"}, button_inst{"button_inst"}, trigger{"trigger"}, trigger_type{"trigger_type"},
    max_delay{"max_delay"}, can_spawn_onions{"can_spawn_onions"}, rail_sprite{"rail_sprite"},
    return_to_start{"return_to_start"}, reverse_on_retrigger{"reverse_on_retrigger"}, width{"width"},
    height{"height"}, x_start{"x_start"}, ending_x{"ending_x"}, ending_y{"ending_y"}, percent{"percent"},
    previous_percent{"previous_percent"}, factor{"factor"}, modes{"modes"}, mode{"mode"}, delay{"delay"},
    ridden{"ridden"}, grind_hit{"grind_hit"}, touch_point_x{"touch_point_x"}, just_ini{"just_ini"},
    ret_state{"ret_state"}, ret_t{"ret_t"}, ret_free{"ret_free"}, rev_state{"rev_state"}, rev_was{"rev_was"},
    rev_free{"rev_free"}, owp_pair{"owp_pair"}, owp_looked{"owp_looked"}, SignalBus{"SignalBus"},
    onions{"onions"}, spawned_onions{"spawned_onions"}, do_once{"do_once"},
    standard_rail_component{"standard_rail_component"}, onion_spawning_component{"onion_spawning_component"},
    Reset{"Reset"}, simulate_last_move_x{"simulate_last_move_x"}, simulate_last_move_y{"simulate_last_move_y"},
    move_func{"move_func"}, tile_width{"tile_width"}, tile_height{"tile_height"}, xprevious{"xprevious"},
    yprevious{"yprevious"}, ForceMove{"ForceMove"}, my_solid{"my_solid"}, bbox_bottom{"bbox_bottom"},
    mask_index{"mask_index"}, image_xscale{"image_xscale"}, reveal_delay{"reveal_delay"},
    button_lost{"button_lost"}, c_list{"c_list"};
inline Var in{"in"}, out{"out"}, inout{"inout"};
inline Var AddBus{"AddBus"}, AddSignalType{"AddSignalType"}, GetSignalStatus{"GetSignalStatus"};

// ---- the arc rail ----------------------------------------------------------------------------------
inline Var top_speed{"top_speed"}, rail_accel{"rail_accel"}, slope_grav{"slope_grav"}, stick_speed{"stick_speed"},
    fling_angle{"fling_angle"}, fling_speed{"fling_speed"}, fling_scale{"fling_scale"}, lock{"lock"},
    sweep{"sweep"}, radius{"radius"}, look{"look"}, has_onions{"has_onions"}, edge{"edge"},
    grab_angle{"grab_angle"};
// The piece: its shape, the results of its methods, its extents.
inline Var arc_k{"arc_k"}, len{"len"}, lap{"lap"}, off_x{"off_x"}, off_y{"off_y"}, px{"px"}, py{"py"}, pa{"pa"},
    pt{"pt"}, pd{"pd"}, ex0{"ex0"}, ey0{"ey0"}, ex1{"ex1"}, ey1{"ey1"}, at{"at"}, project{"project"},
    touch{"touch"};
// The drawing: the buffer record, the uniform handles, the trail.
inline Var vb{"vb"}, u_h{"u_h"}, strip{"strip"}, tr_head{"tr_head"}, tr_dir{"tr_dir"}, tr_od{"tr_od"};
inline Var main_{"main"}, sh{"sh"}, a_{"a"}, who{"who"}, time_{"time"}, o_{"o"}, a0{"a0"}, k_{"k"}, cap{"cap"},
    tr{"tr"};
// The onions the arc rail lays out.
inline Var spawned{"spawned"}, reveal_ispeed{"reveal_ispeed"}, reveal_signal{"reveal_signal"},
    hide_signal{"hide_signal"}, duration_max_seconds{"duration_max_seconds"}, increases_combo{"increases_combo"},
    revive_state{"revive_state"}, dies_on_hidden{"dies_on_hidden"}, death_state{"death_state"};
inline GlobalVar rail_vf{"rail_vf"}, rail_vbs{"rail_vbs"}, rail_vb_sweep{"rail_vb_sweep"};

// ---- the rider's fields -------------------------------------------------------------------------
inline Var torv_rail{"torv_rail"}, rail_t{"rail_t"}, rail_dir{"rail_dir"}, rail_spd{"rail_spd"}, rail_od{"rail_od"},
    rail_prev{"rail_prev"}, rail_left{"rail_left"}, rail_gp{"rail_gp"}, rail_qx{"rail_qx"}, rail_qy{"rail_qy"},
    rail_paused{"rail_paused"}, loop_me{"loop_me"}, rail_in_water{"rail_in_water"}, rail_wet_t{"rail_wet_t"},
    skim_ok{"skim_ok"}, skim_snd{"skim_snd"}, is_swole{"is_swole"}, j_jump_pressed{"j_jump_pressed"};
inline Var current_time{"current_time"}, skim_top{"skim_top"}, skim_from{"skim_from"};
// A skimmable water surface's piece: the start of its skim line and the
// heading there.
inline Var skim_sx{"skim_sx"}, skim_sy{"skim_sy"}, skim_a0{"skim_a0"};

// ---- the game manager ------------------------------------------------------------------------------
inline Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, hitbox_update_cbs{"hitbox_update_cbs"};

// ---- built-ins ---------------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    point_distance{"point_distance"}, instance_exists{"instance_exists"}, instance_place{"instance_place"},
    place_meeting{"place_meeting"}, instance_create_depth{"instance_create_depth"},
    instance_find{"instance_find"}, instance_destroy{"instance_destroy"},
    variable_instance_exists{"variable_instance_exists"}, variable_global_exists{"variable_global_exists"},
    rectangle_in_rectangle{"rectangle_in_rectangle"}, array_push{"array_push"}, array_length{"array_length"},
    array_resize{"array_resize"}, clamp{"clamp"}, ceil{"ceil"}, min{"min"}, max{"max"}, abs{"abs"}, lerp{"lerp"}, sign{"sign"}, object_is_ancestor{"object_is_ancestor"},
    tileset_get_info{"tileset_get_info"}, static_get{"static_get"}, string_of{"string"},
    show_debug_message{"show_debug_message"}, instance_place_list{"instance_place_list"},
    ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"};
inline Builtin vertex_format_begin{"vertex_format_begin"}, vertex_format_add_position{"vertex_format_add_position"},
    vertex_format_add_colour{"vertex_format_add_colour"}, vertex_format_add_texcoord{"vertex_format_add_texcoord"},
    vertex_format_end{"vertex_format_end"}, vertex_create_buffer{"vertex_create_buffer"},
    vertex_delete_buffer{"vertex_delete_buffer"}, vertex_begin{"vertex_begin"}, vertex_end{"vertex_end"},
    vertex_position{"vertex_position"}, vertex_colour{"vertex_colour"}, vertex_texcoord{"vertex_texcoord"},
    vertex_submit{"vertex_submit"}, shader_set{"shader_set"}, shader_reset{"shader_reset"},
    shader_get_uniform{"shader_get_uniform"}, shader_set_uniform_f{"shader_set_uniform_f"},
    view_get_camera{"view_get_camera"}, camera_get_view_x{"camera_get_view_x"},
    camera_get_view_y{"camera_get_view_y"}, camera_get_view_width{"camera_get_view_width"},
    camera_get_view_height{"camera_get_view_height"}, draw_set_alpha{"draw_set_alpha"},
    draw_line_width_colour{"draw_line_width_colour"};

// ---- numbers the rails share -------------------------------------------------------------------------
// The rider's origin lies this far from its contact point, on the riding side.
inline constexpr double kRideOffset = 22;
// The value of tr_od that means "no trail".
inline constexpr double kNoTrail = -1000000;
// Steps in one second: the rail counts its times in seconds.
inline constexpr double kStepsPerSecond = 60;
// The travel modes.
inline constexpr double kModeIn = 0, kModeOut = 1, kModeInOut = 2;

// ---- the arc piece (ArcPiece.cpp) ------------------------------------------------------------------
// Each works on self, the piece, and leaves its results in px, py, pa (and
// pt, pd for the projections), as the piece's bound methods do.
void PieceAt(const Value& d);
void PieceProject(const Value& qx, const Value& qy, const Value& near);
void PieceTouch(const Value& qx, const Value& qy);
// The same on a skimmable water surface (self the surface), whose piece
// starts at (skim_sx, skim_sy) heading skim_a0.
void SkimAt(const Value& d);
void SkimProject(const Value& qx, const Value& qy, const Value& near);
void SkimTouch(const Value& qx, const Value& qy);
// The extents of one lap, with their margin.
void PieceExtents();
// The arc rail's onion row (self the rail): the onions it holds are moved
// onto the arc, the missing ones made, the extra ones destroyed.
void LayOutOnions();
// Whether a piece is a full circle (or more).
bool IsLoop(const Value& piece);

// The rider's origin off a piece's last evaluated point: 22 px along pa + 90.
Value RideX(const Value& piece);
Value RideY(const Value& piece);

// Steps of the arc grind state (in the player's states): the loop crossing,
// which answers the piece ridden afterwards, and the end of a piece. Self is
// the player.
Value LoopCross(const Value& r, const Value& t0);
void EndOfPiece(const Value& r, bool swole, const Value& top);

// The grind sounds go through here, so that a test can hear them.
struct GrindSoundSink {
    virtual ~GrindSoundSink() = default;
    virtual void Play(const Value& sound) = 0;
    // A play with its looping and gain given (the skim's splash); heard as
    // a plain play unless the sink listens for the gain.
    virtual void PlayGain(const Value& sound, const Value& loop, const Value& gain)
    {
        (void)loop;
        (void)gain;
        Play(sound);
    }
    virtual void Stop(const Value& sound) = 0;
    virtual bool IsPlaying(const Value& sound) = 0;
};
// Null: the sounds go to the sound library.
GrindSoundSink*& GrindSounds();
void GrindPlay(const Value& sound);
void GrindPlayGain(const Value& sound, const Value& loop, const Value& gain);
void GrindStop(const Value& sound);
bool GrindIsPlaying(const Value& sound);

} // namespace game::level::rails
