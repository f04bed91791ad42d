// Least form of a state a later issue builds: a named function that the
// player's spawn, damage and hit handling can store and compare; calling it
// does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_swumbo_state_cannon_ball(kit::Args)
{
    return kit::Value();
}

} // namespace game
