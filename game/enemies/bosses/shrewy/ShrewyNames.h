#pragma once
// The names the shrewy fight's sources share (the boss with its states and
// its hit handling, its boulders and the boulder spawner): their variables
// and methods, the members they read on others and the built-ins they call
// beyond the enemy parent's, declared once here.

#include "game/core/PhaseQueue.h"
#include "game/core/PlayerNames.h"
#include "game/enemies/EnemyNames.h"

namespace game::enemies::bosses::shrewy {

using namespace enemies;

// ---- the boss's variables ----------------------------------------------------------------
inline Var forces_dash{"forces_dash"}, is_panicked{"is_panicked"},
    panicked_multi{"panicked_multi"}, kick_started{"kick_started"}, rocks_to_drop{"rocks_to_drop"},
    starting_hp{"starting_hp"}, hp{"hp"}, panicked_hp{"panicked_hp"}, avoid_hspd{"avoid_hspd"},
    jump_start_x{"jump_start_x"}, target_x{"target_x"}, spin_timer{"spin_timer"}, exit_timer{"exit_timer"},
    opts{"opts"}, tornado_count{"tornado_count"}, tornado_select{"tornado_select"},
    rocks_select{"rocks_select"}, idle_time{"idle_time"}, windup_count{"windup_count"},
    windup_speed_base{"windup_speed_base"}, in_tornado{"in_tornado"}, avoid_cooldown{"avoid_cooldown"},
    harm_bounce_timer{"harm_bounce_timer"}, harm_bounce_max_time{"harm_bounce_max_time"},
    off_screen_teleport_delay{"off_screen_teleport_delay"}, can_hit{"can_hit"}, avoid_target{"avoid_target"};
using core::player::last_state;

// ---- the boss's methods --------------------------------------------------------------------
inline Var shrewy_stomp_state{"shrewy_stomp_state"}, shrewy_get_target_state{"shrewy_get_target_state"},
    set_jump_params{"set_jump_params"}, shrewy_kick_state{"shrewy_kick_state"},
    shrewy_idle_state{"shrewy_idle_state"}, shrewy_harmed_state{"shrewy_harmed_state"}, spin_snd{"spin_snd"},
    shrewy_avoid_state{"shrewy_avoid_state"}, shrewy_dig{"shrewy_dig"}, shrewy_teleport{"shrewy_teleport"},
    shrewy_exit_dig{"shrewy_exit_dig"}, shrewy_tornado_state{"shrewy_tornado_state"},
    shrewy_tornado_land_state{"shrewy_tornado_land_state"},
    shrewy_enter_tornado_state{"shrewy_enter_tornado_state"}, parent_on_hit{"parent_on_hit"},
    on_death_callback{"on_death_callback"};
// The statics of the idle and tornado states.
inline Var max_idle_time{"max_idle_time"}, max_windups{"max_windups"};

// ---- the boulder's variables and methods ---------------------------------------------------
inline Var is_mega{"is_mega"}, dying_time{"dying_time"}, bounced{"bounced"}, bounces{"bounces"},
    spawn_timer{"spawn_timer"}, shrewy_hit{"shrewy_hit"}, gravel_spawn_frame{"gravel_spawn_frame"},
    fall_delay_frames{"fall_delay_frames"}, max_fall_speed{"max_fall_speed"}, spin_dir{"spin_dir"},
    ialpha_mod{"ialpha_mod"}, still_in_spawn_collision{"still_in_spawn_collision"}, start_state{"start_state"},
    falling_state{"falling_state"}, player_hit{"player_hit"}, on_dead{"on_dead"};

// ---- the spawner's ----------------------------------------------------------------------------
inline Var period_seconds{"period_seconds"}, max_boulders_alive{"max_boulders_alive"}, clock{"clock"},
    tracked{"tracked"}, main_func{"main_func"};

// ---- members of others ------------------------------------------------------------------------
inline Var reset{"reset"}, play_seq{"play_seq"}, hit_flags{"hit_flags"}, hit_fail{"hit_fail"},
    should_combo{"should_combo"}, force_hit{"force_hit"}, collide_x{"collide_x"}, collide_y{"collide_y"},
    destroy_on_hit{"destroy_on_hit"}, hit_dir{"hit_dir"};
using core::player::pre_transform_state;

// ---- built-in variables ----------------------------------------------------------------------
inline Var bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"},
    image_index{"image_index"};

// ---- built-ins -------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, irandom{"irandom"}, irandom_range{"irandom_range"},
    choose{"choose"}, point_distance{"point_distance"}, point_direction{"point_direction"},
    collision_rectangle{"collision_rectangle"}, array_shuffle_ext{"array_shuffle_ext"},
    array_filter{"array_filter"}, dcos{"dcos"}, is_nan{"is_nan"}, floor_of{"floor"}, round_of{"round"},
    max_of{"max"}, game_get_speed{"game_get_speed"};
using core::update::abs_of;

// ---- assets -----------------------------------------------------------------------------------
inline constexpr kit::SpriteAsset kKickSprite = spr_vinechomp_base;
inline constexpr kit::ObjectAsset kPlainSolid = obj_solid;
inline constexpr kit::ObjectAsset kTrail = obj_dust;
inline constexpr kit::ObjectAsset kRockDebris = obj_object_173;
inline constexpr kit::ObjectAsset kReward = obj_onion_dropped;
// Sounds: the digging, the boss's hit, the impact, the spin, the wind-up.
inline constexpr kit::SoundAsset kDigSound = snd_loop_053, kHitSound = snd_sfx_135, kImpactSound = snd_sfx_137,
                                 kSpinSound = snd_loop_138, kWhooshSound = snd_sfx_139;
// The room in which boulders are never culled.
inline constexpr kit::RoomAsset kArenaRoom = rm_shrewy;
// The cage of the arena.
inline constexpr int32_t kCage = 101054;

// The boss's team and a struck boulder's: enemies and the player's side.
inline constexpr int64_t kEnemyTeam = 1, kPlayerTeam = 0;
// The flags of a struck boulder's hitbox.
inline constexpr int64_t kStruckFlags = 2;

// Whether a state slot holds the given state method.
inline bool InState(const Value& current, const Var& which)
{
    return current == Value(which);
}

// Whether no boss of the caller's object overlaps the camera's view
// (bounding boxes): the dig and the tornado's landing teleport then.
bool OffScreen();

} // namespace game::enemies::bosses::shrewy
