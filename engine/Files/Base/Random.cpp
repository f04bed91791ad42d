#include "engine/Files/Base/Random.h"

#include <cmath>

namespace {

constexpr RandomState SeededState(uint32_t seed, bool masked) {
  RandomState state{};
  uint32_t x = seed;
  for (uint32_t& word : state.words) {
    x = x * 214013u + 2531011u;
    x = masked ? (x & 0x7FFFFFFFu) : (x >> 16);
    word = x;
  }
  state.index = 0;
  state.seed = seed;
  return state;
}

// Built at compile time, so the very first draw (even one made by another
// static initialiser) sees the seed-0 state.
constinit RandomState g_State = SeededState(0, false);

}  // namespace

uint32_t Random_Seed(uint32_t seed) {
  g_State = SeededState(seed, false);
  return seed;
}

uint32_t Random_SeedMasked(uint32_t seed) {
  g_State = SeededState(seed, true);
  return seed;
}

uint32_t Random_Next() {
  uint32_t* s = g_State.words;
  uint32_t i = g_State.index & 15u;
  uint32_t a = s[i];
  uint32_t c = s[(i + 13) & 15];
  const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
  c = s[(i + 9) & 15];
  c ^= c >> 11;
  a = b ^ c;
  s[i] = a;
  const uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
  i = (i + 15) & 15;
  g_State.index = i;
  a = s[i];
  s[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
  return s[i];
}

uint32_t Random_Int(int32_t n) {
  if (n == 0) return 0;
  // Negate in unsigned arithmetic: abs() of the smallest integer overflows.
  const uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  return Random_Next() % range;
}

uint64_t Random_Int64(uint64_t range) {
  constexpr uint64_t kOneStep = uint64_t{1} << 32;
  if (range != 0 && range <= kOneStep) return Random_Next() % range;
  const uint64_t high = Random_Next();
  const uint64_t value = (high << 32) | Random_Next();
  return range == 0 ? value : value % range;
}

double Random_Real(double x) {
  const double unit = static_cast<double>(Random_Next()) * (1.0 / 4294967296.0);
  if (x == 1.0) return unit;
  double r = unit * x;
  // For a subnormal x the product can round up to x itself; the range is open.
  if (r == x && x != 0.0) r = std::nextafter(x, 0.0);
  return r;
}

void Random_SaveState(RandomState& out) { out = g_State; }

void Random_RestoreState(const RandomState& in) {
  g_State = in;
  g_State.index &= 15u;
}
