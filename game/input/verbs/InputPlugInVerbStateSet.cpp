// InputPlugInVerbStateSet(verb, [prevHeld], [valueRaw], [valueClamp],
// [pressFrame], [playerIndex]): inside an UPDATE_PLAYER callback, overwrites
// the given fields of one verb state as they are (the press frame an
// absolute library frame); held follows a given clamped value.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInVerbStateSet(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    const Value verb = args[0];
    const Value prev = args.opt(1, undefined);
    const Value raw = args.opt(2, undefined);
    const Value clamped = args.opt(3, undefined);
    const Value pressFrame = args.opt(4, undefined);
    const Value playerIndex = nullish(args.opt(5, 0), 0);
    line(1);
    if (st[_system][__plugInCurrentCallback] != INPUT_PLUG_IN_CALLBACK::UPDATE_PLAYER) {
        __InputError("Cannot call InputPlugInVerbStateSet() outside of a INPUT_PLUG_IN_CALLBACK.UPDATE_PLAYER callback"_s);
    }
    line(2);
    const Value state = st[_playerArray][playerIndex][__verbStateArray][verb];
    if (!is_undefined(prev)) state[__prevHeld] = prev;
    if (!is_undefined(raw)) state[__valueRaw] = raw;
    if (!is_undefined(clamped)) {
        state[__valueClamp] = clamped;
        state[__held] = clamped > 0;
    }
    if (!is_undefined(pressFrame)) state[__pressFrame] = pressFrame;
    return undefined;
}

} // namespace game
