#pragma once
// MurmurHash3, 32-bit x86 variant: the hash behind the engine's name tables.

#include <cstddef>
#include <cstdint>

// Hashes len bytes at data with the given seed. Blocks are read as little-endian
// 32-bit words whatever the data's alignment. A null data pointer is allowed
// only with len 0.
uint32_t Hash_Murmur3(const void* data, size_t len, uint32_t seed);

// Hash of a NUL-terminated text's bytes (terminator excluded), seed 0.
// A null text hashes as the empty text.
uint32_t String_HashMurmur3(const char* text);

// True when both texts hold the same bytes up to and including the terminator.
// Two null texts are equal; a null text equals no non-null text.
bool String_Equals(const char* a, const char* b);
