// Least form until the dig holes are built: a punch never enters a hole.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// punch_dig(dx, dy): whether the punch entered a dig hole.
kit::Value Script_punch_dig(kit::Args)
{
    return false;
}

} // namespace game
