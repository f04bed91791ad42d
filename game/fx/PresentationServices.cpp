// The glint of a room's tiles as the game manager calls it, until the
// presentation builds it: still.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_glint_room()
kit::Value Script_glint_room(kit::Args)
{
    return kit::Value();
}

} // namespace game
