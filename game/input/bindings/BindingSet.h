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

// Whether a list is one the library can read as a verb's bindings: binding
// values (numbers) and empty slots (undefined, or JSON's null).
inline bool IsBindingList(const kit::Value& list)
{
    if (!is_array(list)) return false;
    for (int32_t i = 0; i < list.ArrayLength(); ++i) {
        const kit::Value binding = list[i];
        if (!kit::is_nullish(binding) && !is_numeric(binding).Truth()) return false;
    }
    return true;
}

// The binding in a slot of the player's chosen set, as InputBindingGet
// gives it: undefined for an empty slot and for any alternate outside the
// verb's list. Read in place by the lookups that ask for it every frame.
inline kit::Value BindingInSlot(const kit::Value& player, const kit::Value& forGamepad, const kit::Value& verb,
                                const kit::Value& alternate)
{
    const kit::Value list = ChosenBindingSet(player, forGamepad)[verb];
    kit::line(2);
    if (alternate < 0) return kit::undefined;
    if (alternate < BindingListLength(list)) return list[alternate];
    return kit::undefined;
}

} // namespace game::input
