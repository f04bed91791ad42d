#pragma once
// The names the one-way block's and the falling wall's sources share: their
// own variables and methods, and the built-ins they call, declared once here
// on top of the player's and the updating objects' names.

#include "game/core/PlayerNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::oneway {

using namespace core::player;

// ---- the one-way block -------------------------------------------------------------------
inline Var open{"open"}, art{"art"}, dirt_hit{"dirt_hit"}, air_was{"air_was"}, clank{"clank"}, no_hop{"no_hop"},
    tick{"tick"};

// ---- the falling wall --------------------------------------------------------------------
inline Var variable_endd{"variable_endd"}, mve{"mve"}, lnd{"lnd"};

// ---- the hit result's members --------------------------------------------------------------
inline Var get_on_hit_results_struct{"get_on_hit_results_struct"}, hit_fail{"hit_fail"},
    should_combo{"should_combo"};

// ---- built-in variables --------------------------------------------------------------------
inline Var depth{"depth"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"},
    bbox_bottom{"bbox_bottom"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, place_meeting{"place_meeting"}, dcos{"dcos"}, dsin{"dsin"},
    draw_set_colour{"draw_set_colour"}, draw_line{"draw_line"}, draw_line_width{"draw_line_width"};

// Colours as the script writes them (blue-green-red).
inline constexpr double kOpenEdgeColour = 0x8AE0FF, kCrackColour = 0x12223A, kWhite = 0xFFFFFF;

} // namespace game::level::oneway
