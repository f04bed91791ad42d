#pragma once
// The names the master gator's sources share (the boss object, its ten
// state scripts, its hits and its upkeep): the boss's own variables, the
// state bindings it keeps under the states' names, the states' remembered
// values, the members they reach on the arena's other pieces and the
// built-ins they call beyond the enemy parent's, declared once here.

#include "game/enemies/SeaEnemyNames.h"

namespace game::enemies::gator {

using namespace sea;

// ---- the boss's own variables ---------------------------------------------------------------
inline Var forces_dash{"forces_dash"}, left_triggered{"left_triggered"}, right_triggered{"right_triggered"},
    is_panicked{"is_panicked"}, panicked_multi{"panicked_multi"}, trash_max_count{"trash_max_count"},
    harm_bounce_max_time{"harm_bounce_max_time"}, harm_bounce_timer{"harm_bounce_timer"}, in_slime{"in_slime"},
    starting_hp{"starting_hp"}, hp{"hp"}, target_x{"target_x"}, SignalBus{"SignalBus"}, reset_all{"reset_all"},
    punch_fx_t{"punch_fx_t"}, land_air{"land_air"}, spin_x{"spin_x"}, spin_y{"spin_y"}, trail{"trail"},
    trail_t{"trail_t"}, parent_on_hit{"parent_on_hit"}, on_death_callback{"on_death_callback"},
    phwishies{"phwishies"}, hit_flags{"hit_flags"}, hurtmask{"hurtmask"}, sprite{"sprite"};
// A trail point: position, frame, drawn scales and angle.
inline Var trail_i{"i"}, trail_xs{"xs"}, trail_ys{"ys"}, trail_a{"a"};

// ---- the state bindings, each under its state's name ----------------------------------------
inline Var cannon_binding{"gator_state_cannon"}, daze_binding{"gator_state_cannon_daze"},
    harm_binding{"gator_state_harm"}, idle_binding{"gator_state_idle"},
    walk_binding{"gator_state_imposing_walk"}, jump_enter_binding{"gator_state_jump_enter"},
    jump_exit_binding{"gator_state_jump_exit"}, pushed_binding{"gator_state_pushed"},
    swim_cannon_binding{"gator_state_swim_cannon"}, swim_trash_binding{"gator_state_swim_trash"};

// ---- the states' remembered values ----------------------------------------------------------
inline Var reset{"reset"}, hit_pool{"hit_pool"}, timer{"timer"}, time_max{"time_max"}, dust_t{"dust_t"},
    dash_spd{"dash_spd"}, hurt_time{"hurt_time"}, idle_timer{"idle_timer"}, step_fr{"step_fr"},
    timer_max{"timer_max"}, max_time{"max_time"}, hit_count{"hit_count"}, count{"count"},
    started_blasting{"started_blasting"}, dash_inst{"dash_inst"}, swim_timer{"swim_timer"},
    cooldown{"cooldown"};

// ---- members read or written on the arena's other pieces ------------------------------------
inline Var Start{"Start"}, next_in_chain{"next_in_chain"}, approach_speed{"approach_speed"},
    target_scale{"target_scale"}, finished{"finished"},
    SetThrown{"SetThrown"}, time_to_max_pressure{"time_to_max_pressure"}, top_max_time{"top_max_time"},
    grow_speed{"grow_speed"}, shrink_speed{"shrink_speed"}, pressure_build_up_state{"pressure_build_up_state"},
    player_rez{"player_rez"}, rez_timer{"rez_timer"}, rez_max{"rez_max"}, play_seq{"play_seq"},
    pre_transform_state{"pre_transform_state"}, hit_fail{"hit_fail"}, should_combo{"should_combo"},
    force_hit{"force_hit"}, GetSignalStatus{"GetSignalStatus"}, AddSignalType{"AddSignalType"},
    AddBus{"AddBus"}, CreateSilentAt{"CreateSilentAt"}, ImpactDebris{"ImpactDebris"},
    hspeed{"hspeed"}, is_dead{"is_dead"};

// ---- built-in variables -----------------------------------------------------------------------
inline Var bbox_right{"bbox_right"}, xprevious{"xprevious"}, yprevious{"yprevious"},
    image_alpha_v{"image_alpha"};

// ---- built-ins ----------------------------------------------------------------------------------
inline Builtin point_distance{"point_distance"}, point_direction{"point_direction"}, random_of{"random"},
    choose{"choose"}, rectangle_in_rectangle{"rectangle_in_rectangle"},
    instance_nearest{"instance_nearest"}, is_nan{"is_nan"}, draw_sprite_ext_b{"draw_sprite_ext"},
    array_shuffle_ext{"array_shuffle_ext"};
inline Var current_time{"current_time"};

// The fixed level instances the dazed slide reads: the left and right
// triggers (each with a "pressed" signal) and the left and right ends of
// the slide (only their x).
inline constexpr int64_t kLeftTriggerId = 101005, kRightTriggerId = 101007, kLeftDashEndId = 101008,
                         kRightDashEndId = 101014;
// The room's cage, whose sequence the death resumes.
inline constexpr int64_t kCageId = 100969;

// The hitbox teams and flags of the gator's attacks.
inline constexpr int64_t kEnemyTeam = 1, kHeavyFlags = 2, kBodyFlags = 0;

// The remembered values of a state script (made on its first run), or
// undefined while it has not run.
Value StateStatics(const kit::Script& state_script);

// Whether the player stands in the swole form.
bool IsSwolePlayer(const Value& who);

} // namespace game::enemies::gator
