// __InputSteamHandlesChanged(): whether Steam Input's controllers changed
// since the last call. Steam Input's gamepads are not discovered yet, so no
// handle is known and none changes.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputSteamHandlesChanged(Args)
{
    return false;
}

} // namespace game
