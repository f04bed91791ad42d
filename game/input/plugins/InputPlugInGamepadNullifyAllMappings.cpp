// InputPlugInGamepadNullifyAllMappings(gamepadIndex): every input of the pad
// (or, for an index outside the gamepad array, of the generic readers) reads 0.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace plug_in_gamepad_nullify_all {
// The reader of the inputs no gamepad has, which reads 0.
constexpr const Script& ReadNothing = anon_40_2_40_qvl_Script___InputSystem;
} // namespace plug_in_gamepad_nullify_all

Value Script_InputPlugInGamepadNullifyAllMappings(Args args)
{
    line(1);
    const Value readers = __InputGamepadGetReadArray(args[0]);
    if (is_undefined(readers)) return undefined;
    line(2);
    const int count = readers.ArrayLength();
    for (int i = 0; i < count; ++i) readers[i] = method(undefined, plug_in_gamepad_nullify_all::ReadNothing);
    return undefined;
}

} // namespace game
