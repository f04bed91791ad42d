// __InputBindingIsThumbstick(binding): whether a gamepad binding is either
// direction of a thumbstick axis; undefined is none.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputBindingIsThumbstick(Args args)
{
    const Value binding = args[0];
    if (is_undefined(binding)) return false;
    const Value axis = abs(binding);
    return axis == INPUT_GAMEPAD_AXIS_LH || axis == INPUT_GAMEPAD_AXIS_LV || axis == INPUT_GAMEPAD_AXIS_RH ||
           axis == INPUT_GAMEPAD_AXIS_RV;
}

} // namespace game
