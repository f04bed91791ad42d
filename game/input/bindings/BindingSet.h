#pragma once
// The binding set a device-kind flag chooses: the player's gamepad set when
// the flag is true, its keyboard-and-mouse set otherwise.

#include "game/input/Input.h"

namespace game::input {

inline kit::Value ChosenBindingSet(const kit::Value& player, const kit::Value& forGamepad)
{
    if (forGamepad.Truth()) return player[__gamepadBindingArray];
    return player[__kbmBindingArray];
}

// The length of a binding list; a list that is not an array is empty.
inline kit::Value BindingListLength(const kit::Value& list)
{
    return is_array(list) ? array_length(list) : kit::Value(0);
}

} // namespace game::input
