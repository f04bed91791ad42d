#include "engine/Files/Base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The state as it stood when this test program's static objects were built,
// before any test could draw.
RandomState StateAtStart() {
  RandomState s;
  Random_SaveState(s);
  return s;
}
const RandomState g_StateAtStart = StateAtStart();

// Expected values below were worked out with a separate short script written
// from the published WELL512a reference (the original macro form, not this
// file's step order) and the LCG seeding; they are not taken from this code.
constexpr uint32_t kSeed0Words[16] = {38,   162,   567,   1890,  6210, 20317, 849, 2811,
                                      9218, 30140, 32927, 42028, 6212, 20324, 872, 2886};
constexpr uint32_t kSeed0Draws[20] = {
    0xcf0c5fec, 0xe6e40fce, 0x4d8d590e, 0xee447205, 0x8ca676e8, 0x53ea9f82, 0x77e5a50e,
    0xa138bb3d, 0x61c429b5, 0xc848e662, 0x309085cb, 0xac9b93c6, 0xf116dc81, 0x654bbdcf,
    0x29966548, 0x39cceca9, 0xf732ad3a, 0xb53ae9f4, 0x5b49b85f, 0x7eee74d8};

std::vector<uint32_t> Draw(int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random_Next());
  return out;
}

bool SameState(const RandomState& a, const RandomState& b) {
  for (int i = 0; i < 16; ++i)
    if (a.words[i] != b.words[i]) return false;
  return a.index == b.index && a.seed == b.seed;
}

TEST(Random, SeedZeroFillsWordsAndDrawsTheReferenceSequence) {
  EXPECT_EQ(Random_Seed(0), 0u);
  RandomState s;
  Random_SaveState(s);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.words[i], kSeed0Words[i]) << "word " << i;
  EXPECT_EQ(s.index, 0u);
  EXPECT_EQ(s.seed, 0u);

  // 20 draws wrap the index around the 16 words more than once.
  const std::vector<uint32_t> draws = Draw(20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(draws[i], kSeed0Draws[i]) << "draw " << i;
  Random_SaveState(s);
  EXPECT_EQ(s.index, (15u * 20u) & 15u);
}

TEST(Random, StartUpStateIsTheSeedZeroState) {
  Random_Seed(0);
  RandomState seeded;
  Random_SaveState(seeded);
  EXPECT_TRUE(SameState(g_StateAtStart, seeded));
}

TEST(Random, OtherSeedsAndMaskedSeeding) {
  EXPECT_EQ(Random_Seed(12345), 12345u);
  const std::vector<uint32_t> expected = {0x9f2e1bc8, 0xea6d9b00, 0x3610b680, 0x57740f7f,
                                          0x855f164b, 0x7c933449, 0xb6eed111, 0xec909511};
  EXPECT_EQ(Draw(8), expected);

  EXPECT_EQ(Random_SeedMasked(12345), 12345u);
  RandomState s;
  Random_SaveState(s);
  EXPECT_EQ(s.words[0], 0x1da03218u);
  EXPECT_EQ(s.words[1], 0x4adc687bu);
  EXPECT_EQ(s.words[3], 0x566d32cdu);
  EXPECT_EQ(s.seed, 12345u);
  EXPECT_EQ(s.index, 0u);
  const std::vector<uint32_t> masked = {0x6f511684, 0x189b1734, 0x8411cf82, 0xa08bec05,
                                        0x6b6d5b7d, 0x5526dbe1, 0x3bbed1e4, 0x78116d50};
  EXPECT_EQ(Draw(8), masked);

  Random_Seed(0xFFFFFFFFu);
  const std::vector<uint32_t> top = {0x012963b2, 0xd56008e0, 0xa3ed13c4, 0xc68d1b96};
  EXPECT_EQ(Draw(4), top);
}

TEST(Random, SaveAndRestoreReproduceTheSequence) {
  Random_Seed(777);
  Draw(5);  // somewhere in the middle of the words
  RandomState saved;
  Random_SaveState(saved);
  const std::vector<uint32_t> first = Draw(40);

  Random_Seed(1);  // anything else in between
  Draw(3);
  Random_RestoreState(saved);
  EXPECT_EQ(Draw(40), first);

  // Restoring the same record twice gives two identical generators.
  Random_RestoreState(saved);
  const std::vector<uint32_t> again = Draw(40);
  EXPECT_EQ(again, first);
}

TEST(Random, RestoredIndexOutsideTheWordsIsReduced) {
  Random_Seed(0);
  RandomState s;
  Random_SaveState(s);
  s.index = 0xFFFFFFF0u;  // as read from a corrupt recording
  Random_RestoreState(s);
  RandomState back;
  Random_SaveState(back);
  EXPECT_EQ(back.index, 0u);
  EXPECT_EQ(Random_Next(), kSeed0Draws[0]);
}

TEST(Random, IntUsesTheMagnitudeOfN) {
  struct Case {
    int32_t n;
    uint32_t range;
  };
  const Case cases[] = {{10, 10}, {-10, 10}, {1, 1}, {-1, 1}, {INT32_MAX, 2147483647u},
                        {INT32_MIN, 2147483648u}};
  for (const Case& c : cases) {
    Random_Seed(0);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(Random_Int(c.n), kSeed0Draws[i] % c.range) << "n=" << c.n << " draw " << i;
    }
  }
}

TEST(Random, IntOfZeroReturnsZeroWithoutDrawing) {
  Random_Seed(0);
  EXPECT_EQ(Random_Int(0), 0u);
  EXPECT_EQ(Random_Next(), kSeed0Draws[0]);
}

TEST(Random, RealScalesTheDrawIntoAHalfOpenRange) {
  Random_Seed(0);
  EXPECT_EQ(Random_Real(1.0), kSeed0Draws[0] / 4294967296.0);
  EXPECT_EQ(Random_Real(10.0), kSeed0Draws[1] / 4294967296.0 * 10.0);
  EXPECT_EQ(Random_Real(-2.0), kSeed0Draws[2] / 4294967296.0 * -2.0);
  EXPECT_EQ(Random_Real(0.0), 0.0);

  // Below x for every draw, including a subnormal x where the product rounds
  // up to x itself.
  for (double x : {1.0, 3.0, 1e300, std::numeric_limits<double>::denorm_min()}) {
    Random_Seed(0);
    for (int i = 0; i < 50; ++i) {
      const double r = Random_Real(x);
      EXPECT_GE(r, 0.0);
      EXPECT_LT(r, x) << "x=" << x;
    }
  }
}

}  // namespace
