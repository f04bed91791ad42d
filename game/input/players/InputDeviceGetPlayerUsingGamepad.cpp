// InputDeviceGetPlayerUsingGamepad([connectedOnly]): the lowest index of a player on a
// gamepad, only among connected players unless connectedOnly is false.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDeviceGetPlayerUsingGamepad(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const bool connectedOnly = args.opt(0, true).Truth();
    for (int i = 0; i < INPUT_PLAYER_COUNT; ++i) {
        line(1);
        if ((!connectedOnly || InputPlayerIsConnected(i)) && InputDeviceIsGamepad(st[_playerArray][i][__device])) return i;
    }
    return undefined;
}

} // namespace game
