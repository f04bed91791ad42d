#pragma once
// The names the rock roach, the seal and the seal's ball share: their own
// variables, the members of the boxes, the contact struct and the player
// they read, and the built-ins beyond the enemy parent's, declared once here.

#include "game/enemies/EnemyNames.h"
#include "game/fx/DebrisNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::enemies::balls {

using namespace kit;
using namespace enemies;

// ---- the roach -------------------------------------------------------------------------------
inline Var leash_dist{"leash_dist"}, idle_move_time{"idle_move_time"}, owning_seal{"owning_seal"}, ini_x{"ini_x"},
    ini_xscale{"ini_xscale"}, idle_state{"idle_state"}, move_state{"move_state"}, drop_state{"drop_state"},
    hit_state{"hit_state"}, parent_on_hit{"parent_on_hit"}, leash_x_max{"leash_x_max"}, target_x{"target_x"},
    idle_time{"idle_time"};

// ---- the seal ----------------------------------------------------------------------------------
inline Var dodge_hops{"dodge_hops"}, dodge_hops_max{"dodge_hops_max"}, ball{"ball"}, balance_ball{"balance_ball"},
    throwing_state{"throwing_state"}, thrown_state{"thrown_state"}, period{"period"};

// ---- the seal's ball ---------------------------------------------------------------------------
inline Var draw_depth{"draw_depth"}, rider{"rider"}, is_balancing{"is_balancing"}, balance_state{"balance_state"},
    respawn_state{"respawn_state"}, Bounce{"Bounce"}, water_kinds{"water_kinds"};

// ---- what the hit exchange writes and reads ----------------------------------------------------
inline Var hit_flags{"hit_flags"}, is_dead{"is_dead"}, force_hit{"force_hit"};

// ---- the contact struct of collide_bounce -------------------------------------------------------
inline Var collide_x{"collide_x"}, collide_y{"collide_y"};

// ---- built-in variables ------------------------------------------------------------------------
inline Var bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"},
    mask_index{"mask_index"}, xprevious{"xprevious"};

// ---- built-ins ---------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"},
    point_direction{"point_direction"}, point_distance{"point_distance"}, collision_rectangle{"collision_rectangle"},
    draw_sprite_ext{"draw_sprite_ext"}, gpu_set_depth{"gpu_set_depth"}, frac{"frac"}, floor_of{"floor"},
    cos_of{"cos"}, instance_find{"instance_find"}, sprite_get_number{"sprite_get_number"};

// The team of the player's attacks, and of the enemies'.
inline constexpr int64_t kPlayerTeam = 0, kEnemyTeam = 1;
// The flags of a hit that pops a ball at once, and of a thrown or kicked ball's own hitbox.
inline constexpr int64_t kPopFlags = 2, kBallFlags = 1;

// The player instance the balls read, or noone when the room has none: each
// read of the player skips its step then.
inline Value Player()
{
    return instance_exists(obj_tumbo).Truth() ? instance_find(obj_tumbo, 0) : Value(noone);
}

} // namespace game::enemies::balls
