#pragma once
// The mouse binding in use at this moment: the button held, a wheel turn, or
// a tap-click as the left button; undefined when the mouse rests. The mouse
// output scan answers it behind its focus and defocus gates; the update
// phase asks it directly, to lift the pointer's defocus block only once the
// mouse rests (behind that gate the answer would always be undefined).

#include "game/input/Input.h"

namespace game::input {

inline kit::Value MouseInUse(const kit::Value& system)
{
    const kit::Value button = mouse_button;
    if (button != 0) return button;
    if (mouse_wheel_up()) return INPUT_MOUSE_WHEEL_UP;
    if (mouse_wheel_down()) return INPUT_MOUSE_WHEEL_DOWN;
    if (system[__tapClick]) return 1;
    return kit::undefined;
}

} // namespace game::input
