// InputPlayerHasDeviceCount(): the number of players with a device.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerHasDeviceCount(Args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    int count = 0;
    for (int i = 0; i < INPUT_PLAYER_COUNT; ++i) {
        line(1);
        if (st[_playerArray][i][__device] != INPUT_DEVICE_NONE) ++count;
    }
    return count;
}

} // namespace game
