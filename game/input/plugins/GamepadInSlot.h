#pragma once
// The gamepad struct in a slot of the gamepad array, for the plug-in
// functions that reach a pad's record by index: undefined for an index
// outside the array (by the script's comparisons, so undefined is outside)
// and for an empty slot.

#include "game/input/InputBuiltins.h"
#include "game/kit/Kit.h"

namespace game::input {

inline kit::Value GamepadInSlot(const kit::Value& gamepads, const kit::Value& index)
{
    if (index < 0 || !(index < array_length(gamepads))) return kit::undefined;
    const kit::Value gamepad = gamepads[index];
    if (!is_struct(gamepad)) return kit::undefined;
    return gamepad;
}

} // namespace game::input
