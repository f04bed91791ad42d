// __InputVerbGroupsConfig(): where a game would declare its verb groups at
// start-up. This game declares none, and nothing calls it.

#include "game/input/Input.h"

namespace game {
using namespace kit;

Value Script___InputVerbGroupsConfig(Args)
{
    return undefined;
}

} // namespace game
