#pragma once
// Values made text as game code makes them on its hot paths, without the
// call of a built-in:
//
//   Value k = kit::string(piece);      string(piece)
//
// A reference (an instance id, most often, made a struct key) is written
// straight into its string; any other value goes to the built-in, which
// answers as it always does. Main thread only.

#include "game/kit/Value.h"

namespace kit {

Value string(const Value& value);

} // namespace kit
