#pragma once
// The checksum of a stored rollback frame: a Fletcher-32 variant over
// little-endian signed 16-bit words, sums folded every 360 words. Two runs of
// a deterministic game store frames with equal checksums.

#include <cstddef>
#include <cstdint>

// The sums wrap as 32-bit two's-complement values: a block of large words
// can carry the second sum past the signed range before it is folded.
uint32_t Rollback_Checksum(const uint8_t* bytes, size_t count);
