// Least form until the issue that builds digging: punch_dig finds no hole to
// dig into, so the attacks that ask it go on as they are.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_punch_dig(kit::Args)
{
    return kit::Value(false);
}

} // namespace game
