// InputPlugInGamepadNullifyMapping(gamepadIndex, input): one input of the
// pad (or of the generic readers) reads 0.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace plug_in_gamepad_nullify {
// The reader of the inputs no gamepad has, which reads 0.
constexpr const Script& ReadNothing = anon_40_2_40_qvl_Script___InputSystem;
} // namespace plug_in_gamepad_nullify

Value Script_InputPlugInGamepadNullifyMapping(Args args)
{
    line(1);
    const Value readers = __InputGamepadGetReadArray(args[0]);
    if (is_undefined(readers)) return undefined;
    line(2);
    readers[args[1] - INPUT_GAMEPAD_FIRST] = method(undefined, plug_in_gamepad_nullify::ReadNothing);
    return undefined;
}

} // namespace game
