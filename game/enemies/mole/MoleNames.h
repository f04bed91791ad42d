#pragma once
// The names the moles' sources share (the surface mole with its holes, its
// underground body, and the light a hole pair leaves below): their own
// variables and the built-ins they call beyond the enemy parent's, declared
// once here.

#include "game/enemies/EnemyNames.h"

namespace game::enemies::mole {

using namespace enemies;

// ---- the surface mole --------------------------------------------------------------------
inline Var vision_range{"vision_range"}, hearing_range{"hearing_range"}, leash_dist{"leash_dist"},
    idle_time{"idle_time"}, idle_move_time{"idle_move_time"}, max_holes{"max_holes"},
    underground_body{"underground_body"}, is_digging{"is_digging"}, holes{"holes"}, lights{"lights"},
    try_and_create_hole{"try_and_create_hole"}, parent_hit{"parent_hit"}, ini_x{"ini_x"},
    ini_xscale{"ini_xscale"}, leash_x_max{"leash_x_max"}, target_x{"target_x"},
    mole_state_popout{"mole_state_popout"}, mole_state_idle_above_ground{"mole_state_idle_above_ground"},
    mole_state_popin{"mole_state_popin"}, mole_state_dig_surface{"mole_state_dig_surface"},
    mole_state_idle_below_ground{"mole_state_idle_below_ground"};

// ---- the underground mole ------------------------------------------------------------------
inline Var surface_body{"surface_body"}, move_state{"move_state"}, turn_around_state{"turn_around_state"};

// ---- what is read and written on others ----------------------------------------------------
inline Var draw_special_hole{"draw_special_hole"}, hit_dir{"hit_dir"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, layer_get_visible{"layer_get_visible"},
    dot_product{"dot_product"}, point_distance{"point_distance"}, darctan2{"darctan2"},
    game_get_speed{"game_get_speed"}, object_get_name{"object_get_name"};

// The enemies' team, of both moles' attack and vulnerable areas.
inline constexpr int64_t kMoleTeam = 1;

// Frames in a second at the game's speed (game_get_speed's frames-per-second mode).
inline Value FramesPerSecond()
{
    return game_get_speed(0);
}

// The hole clean-up that ends the surface mole's ini (mole_holes.cpp).
void ClearMoleHoles();

// The death callbacks' shared first step: the linked body (a variable of
// self) made active again; whether it names a live instance. A link to
// something gone is reported once and dropped, so the dead body's later
// frames leave it alone.
bool ActivateLinkedBody(const Var& link);

} // namespace game::enemies::mole
