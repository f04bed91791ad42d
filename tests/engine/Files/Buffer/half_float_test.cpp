// IEEE 754 halves of the f16 data type, against the Python standard
// library's reading of every bit pattern.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/Files/Buffer/Buffer_Encoding.h"
#include "tests/support/PythonPeer.h"

namespace {

// Checks the conversions in both directions, first on chosen singles around the limits of the
// format, then on each of the 65536 half patterns. Halves are compared as bit patterns, so the
// sign of zero counts. FloatBits makes a single from its exact bits where a decimal literal would
// be hard to verify.
float FloatBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST(HalfFloat, EncodesTheEdgesOfTheRange)
{
    // Near the top, halves are 32 apart: 65520 lies midway between 65504 and 65536 and goes up to
    // infinity, while 65519 goes down. The tie at 1 + 2^-11 goes up to 0x3C01, but the tie at
    // 2^-25 gives 0.
    const struct {
        const char* what;
        float value;
        uint16_t half;
    } cases[] = {
        {"1", 1.0f, 0x3C00},
        {"largest finite half", 65504.0f, 0x7BFF},
        {"rounds down to the largest finite half", 65519.0f, 0x7BFF},
        {"rounds up to infinity", 65520.0f, 0x7C00},
        {"too large", 70000.0f, 0x7C00},
        {"too large, negative", -1e6f, 0xFC00},
        {"infinity", INFINITY, 0x7C00},
        {"a NaN", NAN, 0x7E00},
        {"smallest subnormal", std::ldexp(1.0f, -24), 0x0001},
        {"largest single below the smallest normal", FloatBits(0x387FFFFF), 0x0400},
        {"half the smallest subnormal", std::ldexp(1.0f, -25), 0x0000},
        // The processor would reduce a shift of 45 to 13 and give 0x0400.
        {"far below the subnormals", std::ldexp(1.0f, -46), 0x0000},
        {"negative zero", -0.0f, 0x8000},
        {"subnormal 3 x 2^-24", 3 * std::ldexp(1.0f, -24), 0x0003},
        {"ties round away from zero", 1.0f + std::ldexp(1.0f, -11), 0x3C01},
    };
    for (const auto& c : cases) EXPECT_EQ(HalfFromFloat(c.value), c.half) << c.what;
}

TEST(HalfFloat, EveryHalfDecodesAsPythonReadsItAndReencodesToItself)
{
    // Python prints the double each half stands for as 16 hex digits of its
    // bits, one half per line.
    const std::string output = PythonPeer::Run(R"(
import struct, sys
out = []
for h in range(65536):
    x = struct.unpack('<e', struct.pack('<H', h))[0]
    out.append(struct.pack('<d', x).hex())
sys.stdout.write('\n'.join(out))
)");
    std::istringstream lines(output);
    std::string line;
    int checked = 0;
    for (uint32_t h = 0; h < 65536 && std::getline(lines, line); ++h) {
        uint64_t bits = 0;
        // The digits come in little-endian byte order, so pair i is shifted by 8 * i bits. 1.0
        // arrives as 000000000000f03f and becomes 0x3FF0000000000000.
        for (int i = 0; i < 8; ++i) bits |= std::stoull(line.substr(2 * i, 2), nullptr, 16) << (8 * i);
        double expected;
        std::memcpy(&expected, &bits, sizeof expected);

        const float decoded = FloatFromHalf(static_cast<uint16_t>(h));
        // A NaN equals nothing, itself included, so its sign is checked and the comparisons below
        // are skipped.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(decoded)) << std::hex << h;
            EXPECT_EQ(std::signbit(decoded), (h & 0x8000) != 0) << std::hex << h;
            ++checked;
            continue;
        }
        EXPECT_EQ(static_cast<double>(decoded), expected) << std::hex << h;
        // 0.0 and -0.0 compare equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(decoded), std::signbit(expected)) << std::hex << h;
        EXPECT_EQ(HalfFromFloat(decoded), h) << std::hex << h;
        ++checked;
    }
    // The loop ends early if Python printed too few lines or none; without this count the test
    // would then pass.
    EXPECT_EQ(checked, 65536);
}

} // namespace
