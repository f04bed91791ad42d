// InputDeviceGetPlayerUsingGeneric(): the lowest index of a player on the
// generic device, connected or not; undefined when none is.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetPlayerUsingGeneric(Args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    for (int i = 0; i < INPUT_PLAYER_COUNT; ++i) {
        line(1);
        if (st[_playerArray][i][__device] == INPUT_DEVICE_GENERIC) return i;
    }
    return undefined;
}

} // namespace game
