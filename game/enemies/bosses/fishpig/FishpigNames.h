#pragma once
// The names the fishpig fight's sources share (the boss, its force-missile
// triggers and the crate crushers): their own variables and methods, the
// members they reach on the room's switches, missiles and cage, and the
// built-ins they call beyond the enemy parent's, declared once here.

#include "game/enemies/EnemyNames.h"
#include "game/kit/Collision.h"

namespace game::enemies::bosses::fishpig {

using namespace enemies;

// ---- the boss's fight state --------------------------------------------------------------------
inline Var path_state{"path_state"}, dist_traveled{"dist_traveled"}, current_path{"current_path"},
    path_len{"path_len"}, spawn_timer{"spawn_timer"}, shots_fired{"shots_fired"},
    current_max_shots{"current_max_shots"}, harm_bounce_timer{"harm_bounce_timer"}, cycled_anim{"cycled_anim"},
    smk{"smk"}, smk_x{"smk_x"}, smk_y{"smk_y"}, lean{"lean"}, lean_v{"lean_v"}, bob{"bob"},
    waiting_states{"waiting_states"}, saw_swole{"saw_swole"}, crate_sent{"crate_sent"},
    fire_started{"fire_started"}, reload_step{"reload_step"}, reload_spd{"reload_spd"},
    reload_sprs{"reload_sprs"}, reload_mults{"reload_mults"}, fake_timr{"fake_timr"}, fake_prev{"fake_prev"},
    fake_advance{"fake_advance"}, fake_hx{"fake_hx"}, fake_hy{"fake_hy"}, fade{"fade"}, fade_col{"fade_col"},
    cage_x{"cage_x"}, cage_y{"cage_y"}, crates{"crates"};

// ---- the boss's methods --------------------------------------------------------------------------
inline Var sway{"sway"}, follow_path_state{"follow_path_state"}, section_waiting_state{"section_waiting_state"},
    try_fire_missile_state{"try_fire_missile_state"}, borked_weapon_state{"borked_weapon_state"},
    try_fixing_weapon_state{"try_fixing_weapon_state"}, firing_missiles_state{"firing_missiles_state"},
    set_reload_spr{"set_reload_spr"}, reload_state{"reload_state"}, forced_fire_state{"forced_fire_state"},
    fire_lobbed_missile{"fire_lobbed_missile"}, start_path{"start_path"}, FakeHit{"FakeHit"},
    fake_hurt{"fake_hurt"}, fake_go_next{"fake_go_next"}, fake_return{"fake_return"},
    squeel_piggy{"squeel_piggy"}, drop_cage{"drop_cage"}, start_death{"start_death"},
    dying_like_a_pig{"dying_like_a_pig"};

// ---- the crate crusher ---------------------------------------------------------------------------
inline Var solid_width{"solid_width"}, solid_height{"solid_height"}, solid_xoff{"solid_xoff"},
    solid_yoff{"solid_yoff"}, collision_dist{"collision_dist"}, first_faller{"first_faller"},
    blink_prev{"blink_prev"}, break_debris{"break_debris"}, awaiting_state{"awaiting_state"},
    falling_state{"falling_state"}, Begin{"Begin"}, crush_fishpig_state{"crush_fishpig_state"};

// ---- the force-missile trigger, the search light -------------------------------------------------
inline Var fired{"fired"}, wid{"wid"};

// ---- members of others: switches, missiles, the cage, the hit results, the callbacks' record ------
inline Var SignalBus{"SignalBus"}, GetSignalStatus{"GetSignalStatus"}, missile_target{"missile_target"},
    spawn_fired{"spawn_fired"}, squab{"squab"}, play_seq{"play_seq"}, hit_flags{"hit_flags"},
    hit_fail{"hit_fail"}, collide_x{"collide_x"}, collide_y{"collide_y"}, boss{"boss"},
    xprevious{"xprevious"}, yprevious{"yprevious"};

// ---- built-in variables ----------------------------------------------------------------------------
inline Var current_time{"current_time"}, image_index{"image_index"}, mask_index{"mask_index"}, bbox_left{"bbox_left"},
    bbox_right{"bbox_right"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"};

// ---- built-ins ---------------------------------------------------------------------------------------
inline Builtin path_get_length{"path_get_length"},
    asset_get_index{"asset_get_index"}, point_direction{"point_direction"}, irandom{"irandom"},
    random_of{"random"}, merge_colour{"merge_colour"}, game_get_speed{"game_get_speed"},
    sprite_get_speed_type{"sprite_get_speed_type"}, event_perform{"event_perform"}, ln{"ln"}, cos_of{"cos"},
    sin_of{"sin"}, floor_of{"floor"}, is_nan{"is_nan"}, call_later{"call_later"},
    angle_difference{"angle_difference"}, abs_value{"abs"}, show_error{"show_error"},
    event_inherited{"event_inherited"}, point_distance{"point_distance"}, random_range{"random_range"},
    draw_sprite_ext{"draw_sprite_ext"};
// The ride's test for solids near the boss, each frame.
inline kit::RectangleBuiltin collision_rectangle;

// Fixed room instances of the boss room, by id.
inline constexpr int32_t kFirstCrate = 100900, kCrateCount = 10, kFinalCrusher = 100736, kCage = 100737;
inline constexpr int32_t kSwitchWait0 = 100692, kSwitchWait1 = 100752, kSwitchWait3 = 100634;

// The event kind Create and the time sources' unit of frames.
inline constexpr int64_t kEvCreate = 0, kFrames = 1;

} // namespace game::enemies::bosses::fishpig
