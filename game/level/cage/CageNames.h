#pragma once
// The names the cage's and its fragments' sources share: their fields and
// methods, the hit framework's names they read, the built-ins they call and
// the assets they name, declared once here on top of the updating objects'
// names.

#include "game/core/UpdateNames.h"

namespace game::level::cage {

using namespace core::update;

// ---- the cage's fields and methods ----------------------------------------------------------
inline Var victory_sprite{"victory_sprite"}, bonus_minigame{"bonus_minigame"}, was_punched{"was_punched"},
    start_outro{"start_outro"}, seq{"seq"}, play_seq{"play_seq"}, elementID{"elementID"};

// ---- the fragments' fields ------------------------------------------------------------------
inline Var bounce{"bounce"};

// ---- the hit framework's names --------------------------------------------------------------
inline Var get_on_hit_results_struct{"get_on_hit_results_struct"}, hit_fail{"hit_fail"}, skip_hit{"skip_hit"},
    collide_x{"collide_x"}, collide_y{"collide_y"}, Spawn{"Spawn"};

// ---- built-in variables ---------------------------------------------------------------------
inline Var image_index{"image_index"}, image_blend{"image_blend"}, image_alpha{"image_alpha"},
    sequence_instance{"sequence_instance"};

// ---- built-ins ------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, random_range{"random_range"}, choose{"choose"},
    point_distance{"point_distance"}, draw_sprite_ext{"draw_sprite_ext"},
    layer_sequence_headpos{"layer_sequence_headpos"}, layer_sequence_pause{"layer_sequence_pause"},
    layer_sequence_play{"layer_sequence_play"}, asset_get_index{"asset_get_index"};

// ---- assets ---------------------------------------------------------------------------------
// The victory jingle, played once when the cage breaks.
inline constexpr kit::SoundAsset kVictoryJingle = snd_cage_victory;

// The shadow's colour under the cage: red, green and blue 21 each.
inline constexpr double kCageShadow = 1381653;

} // namespace game::level::cage
