#pragma once
// The names the rooms' creation code shares: the variables its statements
// assign, the built-ins the title room's code calls, and the assets the
// statements name by a fixed index whose name is still free. Declared once
// here, each one reference record.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::rooms {

using core::manager::cam_h;

// Background shape spawners.
inline const kit::Var x_count{"x_count"}, y_count{"y_count"}, y_offset{"y_offset"};
// Parallax controls.
inline const kit::Var v_percent{"v_percent"}, h_percent{"h_percent"};
// Particle and cone emitters.
inline const kit::Var signal_name{"signal_name"}, sprite{"sprite"}, fx_obj{"fx_obj"}, fx_count{"fx_count"},
    period{"period"}, emitter_type{"emitter_type"}, min_speed{"min_speed"}, max_speed{"max_speed"},
    fx_sound{"fx_sound"}, fx_gain_boost{"fx_gain_boost"};
// Exits, creatures, patrolling enemies and design notes.
inline const kit::Var next_room{"next_room"}, leash_dist{"leash_dist"}, hearing_range{"hearing_range"},
    bounds_left{"bounds_left"}, bounds_right{"bounds_right"}, text{"text"};
// The level-select room's pieces.
inline const kit::Var sprite_index{"sprite_index"}, iindex{"iindex"};
// Geysers and liquid adjusters.
inline const kit::Var trigger_button{"trigger_button"}, top_max_time{"top_max_time"},
    time_to_max_pressure{"time_to_max_pressure"}, shrink_speed{"shrink_speed"}, target{"target"},
    tile_amount{"tile_amount"}, time_duration{"time_duration"}, trigger{"trigger"};

inline const kit::Builtin layer_get_all_elements{"layer_get_all_elements"};
inline const kit::Builtin array_get{"@@array_get@@"};

// Fixed indices whose assets have no name of their own yet: the emitters'
// particle sprite and the effect object they throw.
inline constexpr kit::SpriteAsset emitter_sprite{361};
inline constexpr kit::ObjectAsset emitter_fx{173};

} // namespace game::rooms
