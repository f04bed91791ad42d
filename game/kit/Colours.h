#pragma once
// A colour's parts as game code reads them on its hot paths, without three
// calls of built-ins:
//
//   ColourParts c = colour_parts(colour);    colour_get_red(colour), _green(colour), _blue(colour)
//
// Main thread only.

#include "game/kit/Value.h"

namespace kit {

struct ColourParts {
    Value red, green, blue;
};

// The red, green and blue parts (0 to 255, reals) of a colour as
// colour_get_red, colour_get_green and colour_get_blue give them; a value
// that is no number goes to the built-ins, which raise what they raise.
ColourParts colour_parts(const Value& colour);

} // namespace kit
