// InputPlugInGamepadResetMapping(gamepadIndex, input): one input of the pad
// reads through the generic reader again.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGamepadResetMapping(Args args)
{
    const Value st = statics([](const Value& s) { s[_genericReadArray] = __InputSystem()[__genericReadArray]; });
    const Value entry = args[1] - INPUT_GAMEPAD_FIRST;
    line(1);
    const Value readers = __InputGamepadGetReadArray(args[0]);
    if (is_undefined(readers)) return undefined;
    line(2);
    // Read first: a code past the generic readers raises before anything changes.
    const Value generic = variable_clone(array_get(st[_genericReadArray], entry));
    readers[entry] = generic;
    return undefined;
}

} // namespace game
