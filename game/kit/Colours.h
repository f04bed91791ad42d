#pragma once
// A colour's parts as game code reads them on its hot paths, without three
// calls of built-ins:
//
//   ColourParts c = colour_parts(colour);    colour_get_red(colour), _green(colour), _blue(colour)
//   Value c = merge_colour(a, b, amount);    merge_colour(a, b, amount)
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

// The colour amount of the way from a to b, as merge_colour gives it, worked
// out here when all three are reals; any other value goes to the built-in.
Value merge_colour(const Value& a, const Value& b, const Value& amount);

} // namespace kit
