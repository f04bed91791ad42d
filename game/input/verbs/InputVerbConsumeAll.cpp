// InputVerbConsumeAll([playerIndex]): InputVerbConsume for every verb slot of the player.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbConsumeAll(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_verbCount] = __InputSystem()[__verbCount];
    });
    const Value playerIndex = args.opt(0, 0);
    line(1);
    // A player index outside the array fails here, before any verb is consumed.
    const Value player = st[_playerArray][playerIndex];
    const int verbCount = Value(st[_verbCount]).Int();
    for (int verb = 0; verb < verbCount; ++verb) {
        line(2);
        InputVerbConsume(verb, playerIndex);
    }
    return undefined;
}

} // namespace game
