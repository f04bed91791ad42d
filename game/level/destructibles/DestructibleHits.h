#pragma once
// The two ways a breakable block takes a hit, run with self the block: the
// standard hit of the plain, facade and onion blocks (any successful attack
// breaks it) and the strong hit of the steel, mega and Swumbo blocks (only
// strong attacks do, digging never). In DestructibleHits.cpp.

#include "game/level/destructibles/DestructibleNames.h"

namespace game::level::destructibles {

// The squash a break swells to: thin along a horizontal or vertical hit,
// 2 x 2 along any other direction.
struct Squash {
    double xs, ys;
};
Squash SquashFor(const Value& dir);

// The standard hit: ignored unless alive; the debris thrown in front of the
// block (behind the water it sits in); a player's ground pound ends on the
// block unless the player holds `gp_hold` (the action button for the plain
// block, down for the facades); no solid, no hurtbox, a squash, impact and
// rock debris, dying.
void StandardHit(const Value& dir, const Var& gp_hold);

// The strong hit: refused (a result struct that keeps the attack out of the
// combo) for anything but flags 2; `standing_counts` makes a refusal from an
// attacker standing on the block count as landed. A digging player gets
// true. Otherwise the block breaks with impact and metal debris behind it.
Value StrongHit(const Value& dir, bool standing_counts);

// The result of a hit that fails and feeds no combo.
Value RefusedHit();

} // namespace game::level::destructibles
