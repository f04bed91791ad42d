#pragma once
// How the mouse checks resolve a button against one of the engine's checks
// for device 0 (held, pressed or released): a tap-click counts as the left
// button, for the left button (1) and any button (-1), and makes no button
// (0) false; the other buttons are the engine's answer unchanged.

#include "game/input/Input.h"

namespace game::input {

inline kit::Value ResolveMouseButton(const kit::Builtin& check, const kit::Value& system, const kit::Value& button)
{
    using kit::Value;
    if (button != 1 && button != -1 && button != 0) return check(0, button);
    const Value left = system[__tapClick] ? Value(true) : check(0, 1);
    if (button == 1) return left;
    if (button == -1) return left.Truth() || check(0, -1).Truth();
    return !left.Truth() && check(0, 0).Truth();
}

} // namespace game::input
