// Least form until the cannons are built: a named function the normal state
// calls with the cannon it overlaps; it loads nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// enter_cannon(cannon)
kit::Value Script_enter_cannon(kit::Args)
{
    return kit::Value();
}

} // namespace game
