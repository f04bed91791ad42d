#pragma once
// The names the bump, the swole form's states, the swim dash and the collect
// sequence share beyond the ground pound's and the dash's (PoundDashNames.h):
// the bump's timers, the swim's turning speed, what rails and decals answer,
// the water kinds' debris options and the built-ins these sources call.

#include "game/core/player_states/MovesNames.h"
#include "game/core/player_states/PoundDashNames.h"
#include "game/fx/PresentationNames.h"
#include "game/level/WaterNames.h"

namespace game::player_swole {

using namespace core::player_pound_dash;
using core::movement::point_direction, core::movement::abs;
using core::update::iangle;
using core::update::image_number;
using core::update::max;
using core::update::timr;
using core::update::timr2;
using core::manager::clamp;
using core::manager::in_zone_transition;
using core::manager::ClearMasks;
using core::manager::water_controls;
using core::manager::PopCameraState;
using fx::presentation::UnpauseLevelTrack;

// The bump's timers and the swim's turning speed.
inline Var bump_timr{"bump_timr"}, bump_fly{"bump_fly"}, turn_spd{"turn_spd"};

// What a rail answers about its last step, the rail stand-in's own step, and
// what an impact decal is thrown with.
inline Var simulate_last_move_x{"simulate_last_move_x"}, mvx{"mvx"}, mvy{"mvy"}, dir{"dir"};
using core::player_moves::simulate_last_move_y;

// The debris options of a splash.
using level::scaling_f;

// The shifter's fields.
inline Var xpos{"xpos"}, ypos{"ypos"}, func{"func"};

inline Builtin array_contains{"array_contains"}, sprite_get_speed{"sprite_get_speed"},
    angle_difference{"angle_difference"}, point_distance{"point_distance"}, script_get_name{"script_get_name"},
    string_split{"string_split"}, string_join_ext{"string_join_ext"}, asset_get_index{"asset_get_index"},
    layer_get_all_elements{"layer_get_all_elements"}, layer_instance_get_instance{"layer_instance_get_instance"};

// The bumped state's fall limit.
inline constexpr double kBumpMaxVspd = 7;
// The hit flags of every attack of the swole form.
inline constexpr double kSwoleHitFlags = 2;
// Frames after a punch before the swole form may punch again.
inline constexpr double kSwolePunchLockout = 15;

} // namespace game::player_swole
