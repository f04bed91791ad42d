#pragma once
// layer_exists for game code that asks it of a layer by name for every
// instance each frame (each decoration prop asks whether the underground
// tiles are there): a name is looked for here as the built-in looks for it,
// among the layers of the room the layer built-ins read, without a call
// through the built-in table. Any other argument (a layer id) goes to the
// built-in, which reads, refuses or raises as it does; so does every call
// while the built-in's record runs a routine other than the engine's own (a
// test's recording stand-in), which then sees each call.
//
//   if (kit::layer_exists("TilesUnderground"_s).Truth()) ...
//
// Not part of Kit.h: code that declares a built-in of this name for itself
// would find two. Main thread only.

#include "game/kit/Value.h"

namespace kit {

Value layer_exists(const Value& layer);

} // namespace kit
