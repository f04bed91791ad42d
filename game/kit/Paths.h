#pragma once
// path_get_x and path_get_y for game code that samples a path every frame
// for many instances (a boss riding its path): a path named by a number or
// a reference and a position that is a number are sampled here as the
// built-in samples them, without a call through the built-in table. Any
// other argument (a text, a struct, undefined) goes to the built-in, which
// reads or refuses it as it does.
//
//   x = kit::path_get_x(current_path, at);
//
// Not part of Kit.h: code that declares a built-in of this name for itself
// would find two. Main thread only.

#include "game/kit/Value.h"

namespace kit {

Value path_get_x(const Value& path, const Value& position);
Value path_get_y(const Value& path, const Value& position);

// path_get_x and then path_get_y of the same path and position, as a rider
// asks both for its next point: the point is found once for both.
struct PathSample {
    Value x, y;
};
PathSample path_get_xy(const Value& path, const Value& position);

} // namespace kit
