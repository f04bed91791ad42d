#pragma once
// The names the breakable blocks' sources share (the plain block, the three
// facades, the mega and Swumbo blocks and the onion block): their
// variables, the player's fields their hits read, and the built-ins they
// call, declared once here on top of the updating objects' names.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::destructibles {

using namespace core::update;

// ---- the blocks' own fields ------------------------------------------------------------------
inline Var alpha{"alpha"}, tileset{"tileset"}, tile_id{"tile_id"}, signal_bus{"signal_bus"}, block_ini{"block_ini"},
    held{"held"}, bus_missing_noted{"bus_missing_noted"};

// ---- what the hit framework and the buses hand over ---------------------------------------------
inline Var hit_flags{"hit_flags"}, get_on_hit_results_struct{"get_on_hit_results_struct"}, hit_fail{"hit_fail"},
    should_combo{"should_combo"}, force_hit{"force_hit"}, skip_hit{"skip_hit"};
inline Var SignalBus{"SignalBus"}, AddBus{"AddBus"}, AddSignalType{"AddSignalType"},
    GetSignalStatus{"GetSignalStatus"};

// ---- the player's fields the hits read ----------------------------------------------------------
inline Var j_action_held{"j_action_held"}, j_down{"j_down"};

// ---- the geyser's --------------------------------------------------------------------------------
inline Var cap_top{"cap_top"};

// ---- built-in variables --------------------------------------------------------------------------
inline Var depth{"depth"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"}, mask_index{"mask_index"};

// ---- built-ins -----------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, instance_place{"instance_place"}, draw_tile{"draw_tile"};

// The team a geyser's break is credited to.
inline constexpr double kGeyserTeam = 4;

} // namespace game::level::destructibles
