// Least form until the grind rails are built: a swimmer never catches a
// rail.

#include "game/core/player_states/SwoleNames.h"

namespace game {

kit::Value Script_grind_swim_catch(kit::Args)
{
    return false;
}

} // namespace game
