// InputOpposing(negative, positive, [playerIndex], [mostRecent]): -1, 0 or 1
// for the held verb of the pair; with both held, the later pressed one when
// mostRecent (true when not given), else 0.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputOpposing(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const Value negative = args[0];
    const Value positive = args[1];
    const Value playerIndex = args.opt(2, 0);
    const bool mostRecent = args.opt(3, true).Truth();
    line(1);
    const bool negativeHeld = InputCheck(negative, playerIndex).Truth();
    const bool positiveHeld = InputCheck(positive, playerIndex).Truth();
    if (!negativeHeld && !positiveHeld) return 0;
    if (negativeHeld && positiveHeld && !mostRecent) return 0;
    if (!positiveHeld) return -1;
    if (!negativeHeld) return 1;
    line(2);
    const Value player = st[_playerArray][playerIndex];
    if (!is_struct(player)) {
        __InputError("Opposing check unhandled"_s);
        return undefined;
    }
    if (player[__verbStateArray][negative][__pressFrame] > player[__verbStateArray][positive][__pressFrame]) return -1;
    return 1;
}

} // namespace game
