#pragma once
// Animation curve structs as game code reads them every frame:
//
//   curve_channel_count(curve)      array_length(curve.channels)
//
// Main thread only.

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// array_length(curve.channels): a curve struct's channel count is read where
// the curve keeps it, without the new array of channels that every read of
// `channels` makes. Anything but a curve struct, errors included, takes
// the read and the built-in.
Value curve_channel_count(const Value& curve);

} // namespace kit
