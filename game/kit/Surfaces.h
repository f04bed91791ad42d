#pragma once
// What game code may know of a surface's contents without reading them
// back: a stamp that changes whenever the surface may have been written
// (drawn into, copied or filled into, made anew). Code that has worked out
// what a surface holds keeps the stamp beside that knowledge and trusts it
// while the surface still answers the same stamp.
//
//   const uint64_t s = surface_write_stamp(drops_ping_pong_surf);
//   if (s != 0 && s == cleared_at) { ...still as it was left... }

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

// The surface's present write stamp, never 0 and never the same for two
// different contents of any surface; 0 for a value that names no surface
// and for a surface that is a draw target now (or waits on the target
// stack), whose pixels draws may be changing.
uint64_t surface_write_stamp(const Value& surface);

} // namespace kit
