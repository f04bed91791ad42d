// InputPlayerGetDevice([playerIndex]): the player's device.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

// Reads the device from the player's record as it stands; an omitted index means player 0.
Value Script_InputPlayerGetDevice(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    return ReadPath(st, {_playerArray, at(args.opt(0, 0)), __device});
}

} // namespace game
