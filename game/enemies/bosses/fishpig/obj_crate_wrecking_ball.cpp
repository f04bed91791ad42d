// obj_crate_wrecking_ball: the wrecking ball of the fishpig boss's room that
// breaks its crates. It is a plain wrecking ball in all it does; only its
// kind is what a crate asks of a hitter, and its strong hit, while it swings
// fast, is the kind of hit that breaks one. Hung just above the crates' row,
// it sweeps their tops when the player knocks it along the row; at rest it
// clears a player walking under it.

#include "game/enemies/bosses/fishpig/FishpigNames.h"
#include "game/level/movers/WreckNames.h"

namespace game {

namespace enemies::bosses::fishpig::crate_ball {

// The rope, from the ball's centre straight up to its fixed mount: it
// reaches above the room's ceiling line, out of the player's way.
constexpr double kRope = 176;

} // namespace enemies::bosses::fishpig::crate_ball

using namespace enemies::bosses::fishpig;

void Object_obj_crate_wrecking_ball_PreCreate_0()
{
    using namespace crate_ball;
    line(1);
    event_inherited();
    line(2);
    level::wreck::mount_x = x;
    level::wreck::mount_y = Value(y) - kRope;
}

} // namespace game
