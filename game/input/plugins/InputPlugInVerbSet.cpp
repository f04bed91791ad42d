// InputPlugInVerbSet(verb, value, [rawValue], [playerIndex]): inside a
// COLLECT_PLAYER callback, replaces what was collected for one verb of a
// player this frame (the raw value is the value when not given).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInVerbSet(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    const Value verb = args[0];
    const Value value = args[1];
    const Value raw = args.opt(2, value);
    const Value playerIndex = args.opt(3, 0);
    line(1);
    if (st[_system][__plugInCurrentCallback] != INPUT_PLUG_IN_CALLBACK::COLLECT_PLAYER) {
        __InputError("Cannot call InputPlugInVerbSet() outside of a INPUT_PLUG_IN_CALLBACK.COLLECT_PLAYER callback"_s);
    }
    line(2);
    const Value player = st[_playerArray][playerIndex];
    player[__valueRawArray][verb] = raw;
    player[__valueClampArray][verb] = value;
    return undefined;
}

} // namespace game
