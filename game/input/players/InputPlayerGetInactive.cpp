// InputPlayerGetInactive([time], [playerIndex]): whether the player has had no input for
// longer than the time (500 ms).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerGetInactive(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const Value time = args.opt(0, 500);
    line(1);
    return current_time - st[_playerArray][args.opt(1, 0)][__lastInputTime] > time;
}

} // namespace game
