// __InputGamepadGetReadArray(gamepadIndex): the read array for a gamepad
// index: the pad's own for an index inside the gamepad array, the generic
// one otherwise. An index whose slot holds no pad gives undefined.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGamepadGetReadArray(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_gamepadArray] = __InputSystem()[__gamepadArray];
        s[_genericReadArray] = __InputSystem()[__genericReadArray];
    });
    const Value index = args[0];
    line(1);
    if (index >= 0 && index < array_length(st[_gamepadArray])) {
        const Value gamepad = st[_gamepadArray][index];
        if (!is_struct(gamepad)) return undefined;
        return gamepad[__readArray];
    }
    return st[_genericReadArray];
}

} // namespace game
