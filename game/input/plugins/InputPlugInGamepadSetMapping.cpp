// InputPlugInGamepadSetMapping(gamepadIndex, input, reader): one input of the
// pad (or of the generic readers) reads through the given function.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGamepadSetMapping(Args args)
{
    line(1);
    const Value readers = __InputGamepadGetReadArray(args[0]);
    if (is_undefined(readers)) return undefined;
    line(2);
    readers[args[1] - INPUT_GAMEPAD_FIRST] = args[2];
    return undefined;
}

} // namespace game
