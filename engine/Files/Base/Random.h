// The runtime's single pseudo-random generator (WELL512a).
//
// Every random draw of the engine comes from this one process-wide state, so a
// fixed seed repeats every sequence, and saving and restoring the state lets
// replays and re-simulations draw exactly the same numbers. The generator is not
// locked: it belongs to the main thread.
#pragma once

#include <cstdint>

// A copy of the generator state. Its 72 bytes are written raw into recordings
// and rollback states, so the layout is fixed: the 16 words, index, seed.
struct RandomState {
  uint32_t words[16];
  uint32_t index;  // position in words, 0..15
  uint32_t seed;   // the value given to the last seeding
};
static_assert(sizeof(RandomState) == 72, "RandomState is written raw into saved data");

// Seeds with x = (x * 214013 + 2531011) >> 16 per word, starting from x = seed.
// Returns the seed.
uint32_t Random_Seed(uint32_t seed);

// Seeds with x = (x * 214013 + 2531011) & 0x7FFFFFFF per word. Returns the seed.
uint32_t Random_SeedMasked(uint32_t seed);

// One WELL512a step.
uint32_t Random_Next();

// Random_Next() modulo |n|: 0 .. |n| - 1. The smallest integer counts as 2^31.
// n == 0 has no range to draw from: it returns 0 without drawing.
uint32_t Random_Int(int32_t n);

// A draw in 0 .. range - 1, where range 0 stands for 2^64 (any 64-bit
// value). A range of at most 2^32 takes one step, Random_Next() % range, so
// small ranges draw as Random_Int does; a larger one takes two steps, the
// first giving the high 32 bits, and the 64-bit value is taken % range.
// Recordings and rollback replay these exact steps.
uint64_t Random_Int64(uint64_t range);

// A real in [0, x) (in (x, 0] for a negative x).
double Random_Real(double x);

void Random_SaveState(RandomState& out);
// A state read from outside (a recording, a rollback buffer) may carry any
// index; it is reduced to 0..15 so that a draw never leaves the 16 words.
void Random_RestoreState(const RandomState& in);
