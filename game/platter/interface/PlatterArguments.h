#pragma once
// What the public functions make of their two kinds of argument: a pattern
// (an audio asset, standing for its sound pattern, or the name of a named
// pattern) and a voice handle that the voice map does not hold.

#include "game/kit/Kit.h"

namespace game::platter {

// The pattern object a pattern argument stands for, a name looked up in the
// pattern dictionary given. A name that no pattern has, and a value that is
// neither an asset reference nor a string, end the game with the library's
// error.
kit::Value PlatterPatternOf(const kit::Value& pattern, const kit::Value& patternDict);

// Whether a handle that the voice map does not hold may go to the engine's
// audio built-ins. The engine reads a sound argument as a 32-bit integer and
// keeps its low bits, so a library-made handle (an abstract or queue voice's,
// at or above 0xFF0000000000) would name whatever sound asset its low bits
// give: a number above the last engine sound instance is answered as a
// missing voice, as undefined is. So is the number of an engine sound
// instance that has ended or been stopped (a voice's handle after the voice
// has left the map): the engine's reads and changes of it would write "Index
// did not map to an existing sound instance" and give their default.
bool PlatterReachesEngine(const kit::Value& voice);

} // namespace game::platter
