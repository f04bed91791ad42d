// InputPlayerIsConnected([playerIndex]): whether the player's status is a connected one.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerIsConnected(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value status = ReadPath(st, {_playerArray, at(args.opt(0, 0)), __status});
    return status == INPUT_PLAYER_STATUS::CONNECTED_THIS_FRAME || status == INPUT_PLAYER_STATUS::CONNECTED;
}

} // namespace game
