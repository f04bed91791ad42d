#pragma once
// The names the critters' sources share (the hopping critters, the walkers
// and the dragonfly): their variables and the built-ins several of them
// call. Declared once here, each one reference record.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::enemies::critters {

using namespace kit;

// What every actor has.
inline Var x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, xscale{"xscale"}, iindex{"iindex"}, grounded{"grounded"},
    state{"state"}, ini{"ini"}, ini_state{"ini_state"}, parent_ini{"parent_ini"}, sprite_index{"sprite_index"},
    idle_sprite{"idle_sprite"}, hurt_sprite{"hurt_sprite"}, timr{"timr"}, wait{"wait"}, gum_default{"gum_default"},
    x_orig{"x_orig"}, y_orig{"y_orig"}, gummy_hurt_scale{"gummy_hurt_scale"};

// The hopping critters.
inline Var jump{"jump"}, jump_height{"jump_height"}, hop_timer{"hop_timer"}, hop_timer_max{"hop_timer_max"},
    hop_start{"hop_start"}, hop_spd{"hop_spd"}, hop_wait{"hop_wait"}, hop_dist{"hop_dist"}, settle{"settle"},
    ground_ini{"ground_ini"}, far_state{"far_state"}, hop{"hop"};

// The walkers' turn points.
inline Var bounds_left{"bounds_left"}, bounds_right{"bounds_right"}, tar_start{"tar_start"}, tar_left{"tar_left"},
    tar_right{"tar_right"}, walk_sprite{"walk_sprite"}, wlkspd{"wlkspd"};

inline Builtin event_inherited{"event_inherited"}, instance_exists{"instance_exists"}, abs{"abs"}, sin{"sin"};

// The room-editor defaults every critter with turn points declares.
inline void DeclareBounds()
{
    bounds_left = 100;
    bounds_right = 0;
}

} // namespace game::enemies::critters
