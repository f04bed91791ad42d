// __InputGetGamepadOutput(gamepadIndex): the first input constant pressed
// beyond 0.25 (a stick by its positive axis constant, whichever way it is
// pushed), or undefined.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGetGamepadOutput(Args args)
{
    const Value index = args[0];
    line(1);
    if (!(index >= 0)) return undefined;
    if (!InputGameHasFocus()) return undefined;
    if (!InputDeviceIsConnected(index)) return undefined;
    if (!gamepad_is_connected(index)) return undefined;

    line(2);
    const Value readArray = __InputGamepadGetReadArray(index);
    for (int k = 0; k < INPUT_GAMEPAD_INPUT_COUNT; ++k) {
        const Value constant = INPUT_GAMEPAD_FIRST + k;
        if (abs(readArray[k](index, constant)) > 0.25) return constant;
    }
    return undefined;
}

} // namespace game
