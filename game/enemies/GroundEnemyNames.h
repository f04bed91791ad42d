#pragma once
// The names the ground patrollers' sources share (the snake and the
// swordfish, the squirrels, the skunk and its stink cloud): their own
// variables beyond the enemy's, and the built-ins they call. Declared once
// here, each one reference record.

#include "game/enemies/EnemyNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::enemies::ground {

using namespace kit;
using namespace enemies;

// ---- turn points and the dash ------------------------------------------------------------------
inline Var bounds_left{"bounds_left"}, bounds_right{"bounds_right"}, tar_start{"tar_start"},
    dash_dist{"dash_dist"}, dash_spd{"dash_spd"}, orig_off{"orig_off"}, block_size{"block_size"},
    max_dash_dist{"max_dash_dist"}, dash_timeout_max{"dash_timeout_max"}, dash_timeout{"dash_timeout"},
    main_func{"main_func"}, enemy_dash{"enemy_dash"}, enemy_dash_charge_up{"enemy_dash_charge_up"},
    start_x{"start_x"}, end_x{"end_x"}, destroy_on_hit{"destroy_on_hit"};

// ---- the squirrels -----------------------------------------------------------------------------
inline Var wait_time{"wait_time"}, walk_dist{"walk_dist"}, wait_base{"wait_base"}, timr_start{"timr_start"},
    stand_flip{"stand_flip"}, ground_ini{"ground_ini"};

// ---- the skunk and its cloud -------------------------------------------------------------------
inline Var sight_w{"sight_w"}, sight_h{"sight_h"}, run_sprite{"run_sprite"}, run_spd{"run_spd"},
    puff_rate{"puff_rate"}, puff_t{"puff_t"}, turn_wait{"turn_wait"}, turn_t{"turn_t"}, gnd{"gnd"},
    idle_state{"idle_state"}, run_state{"run_state"}, turn_state{"turn_state"}, puff_state{"puff_state"},
    owner{"owner"};

// ---- built-in variables ------------------------------------------------------------------------
inline Var bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"},
    image_blend{"image_blend"}, mask_index{"mask_index"}, image_index{"image_index"};

// ---- built-ins ---------------------------------------------------------------------------------
inline Builtin collision_rectangle{"collision_rectangle"}, round{"round"}, sprite_get_xoffset{"sprite_get_xoffset"},
    array_concat{"array_concat"}, draw_sprite_ext{"draw_sprite_ext"}, event_inherited{"event_inherited"};

} // namespace game::enemies::ground
