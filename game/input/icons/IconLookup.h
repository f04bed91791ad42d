#pragma once
// The icon of a binding, as InputIconGetDirect gives it, for the lookups
// that keep the icon system and its two tables in statics of their own:
// the keyboard-and-mouse table, or the table of the gamepad type (the
// generic type's table for a type without one); no binding shows the empty
// icon, a binding its table lacks the unsupported icon.

#include "game/input/InputConstants.h"
#include "game/input/InputNames.h"
#include "game/input/icons/IconNames.h"
#include "game/kit/Kit.h"

namespace game::input {

// A stored icon, or the unsupported one for none (undefined, or the null
// pointer a map gives for a value it cannot hold).
inline kit::Value IconOrUnsupported(const kit::Value& icon, const kit::Value& statics)
{
    if (icon.IsUndefined() || icon.IsNullPointer()) return statics[_system][__unsupported];
    return icon;
}

// statics holds the icon system as _system and its tables as
// _keyboardIconMap and _gamepadTypeMap; each is read only when the lookup
// needs it.
inline kit::Value IconLookup(const kit::Value& statics, const kit::Value& binding, const kit::Value& gamepad,
                             const kit::Value& gamepadType)
{
    using kit::map_find;
    // A number is never equal to undefined: the common case skips the comparison.
    if (!binding.IsReal() && binding == kit::undefined) return statics[_system][__empty];
    if (!gamepad) return IconOrUnsupported(map_find(statics[_keyboardIconMap], binding), statics);
    const kit::Value tables = statics[_gamepadTypeMap];
    kit::Value icons = map_find(tables, gamepadType);
    if (icons.IsUndefined()) icons = map_find(tables, INPUT_GAMEPAD_TYPE::OTHER);
    if (icons.IsUndefined()) return statics[_system][__unsupported];
    return IconOrUnsupported(map_find(icons, binding), statics);
}

} // namespace game::input
