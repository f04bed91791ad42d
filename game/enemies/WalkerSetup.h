#pragma once
// What the walking critters share beyond their numbers: the turn points
// fixed from the creation x, and the wait at each turn point that holds
// after every re-initialisation.

#include "game/enemies/CritterNames.h"

namespace game::enemies::critters {

constexpr double kWalkerWait = 50;

// After the parent's Create: the patrol, the sprites by role, the wait, the
// speed and the turn points, in that order.
inline void SetUpWalker(const Value& hurt, const Value& walk, const Value& idle, double speed)
{
    ini_state = enemy_state_patrol;
    hurt_sprite = hurt;
    walk_sprite = walk;
    idle_sprite = idle;
    wait = kWalkerWait;
    wlkspd = speed;
    tar_start = x;
    tar_left = tar_start + bounds_left;
    tar_right = tar_start + bounds_right;
}

// The walker's ini: the parent's, which resets the wait to its general
// default, and then the walker's own wait again.
inline void WalkerIni()
{
    parent_ini();
    wait = kWalkerWait;
}

} // namespace game::enemies::critters
