#pragma once
// The names the icon sources share: the icon system struct's fields and the
// statics the define and lookup functions keep them in.

#include "game/kit/Variables.h"

namespace game::input {

// The icon system struct.
inline const kit::Var __keyboardIconMap{"__keyboardIconMap"};
inline const kit::Var __gamepadTypeMap{"__gamepadTypeMap"};
inline const kit::Var __empty{"__empty"};
inline const kit::Var __unsupported{"__unsupported"};

// Functions' statics.
inline const kit::Var _keyboardIconMap{"_keyboardIconMap"};
inline const kit::Var _gamepadTypeMap{"_gamepadTypeMap"};

} // namespace game::input
