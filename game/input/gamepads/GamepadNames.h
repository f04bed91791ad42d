#pragma once
// The names the gamepad sources use beyond the library's shared ones
// (InputNames.h): the identity members of a gamepad struct and the statics
// of discovery, the type lookup and the transforms.

#include "game/kit/Variables.h"

namespace game::input {

// Gamepad structs.
inline const kit::Var __gamepadIndex{"__gamepadIndex"};
inline const kit::Var __guid{"__guid"};
inline const kit::Var __vendor{"__vendor"};
inline const kit::Var __product{"__product"};
inline const kit::Var __xinput{"__xinput"};
inline const kit::Var __steamHandleIndex{"__steamHandleIndex"};

// Functions' statics.
inline const kit::Var _struct{"_struct"};
inline const kit::Var _typeLookupStruct{"_typeLookupStruct"};

} // namespace game::input
