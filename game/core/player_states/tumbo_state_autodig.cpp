// Least form of tumbo_state_autodig, the automatic digging state, until the
// digging states are built: the camera follower maps its speed by this name;
// running it does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_tumbo_state_autodig(kit::Args)
{
    return kit::Value();
}

} // namespace game
