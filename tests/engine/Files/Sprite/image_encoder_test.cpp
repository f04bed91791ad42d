// The builder's encoder of the compressed texture format: what it writes,
// plain or packed, the engine's decoder reads back pixel for pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/Files/Sprite/ImageDecode.h"
#include "tools/datafile/ImageEncoder.h"

namespace {

TEST(CompressedFormatEncoder, RoundTripsThroughTheDecoder)
{
    std::mt19937 random(29);
    struct Case {
        uint32_t w, h;
        int palette; // how many colours the image draws from (runs, table hits, small and large steps)
    };
    for (const Case& c : {Case{1, 1, 1}, Case{97, 13, 3}, Case{64, 64, 40}, Case{300, 40, 100000}, Case{9000, 1, 1}}) {
        std::vector<uint32_t> colours(size_t(std::min(c.palette, 4096)));
        for (uint32_t& colour : colours) colour = random();
        std::vector<uint8_t> rgba(size_t(c.w) * c.h * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const uint32_t v = c.palette > 4096 ? random() : colours[random() % colours.size()];
            // Neighbouring pixels often differ only a little.
            const uint32_t near = (i >= 4 && random() % 3 == 0) ? (rgba[i - 4] | rgba[i - 3] << 8 | rgba[i - 2] << 16 | uint32_t(rgba[i - 1]) << 24) + 0x01FF0101u : v;
            std::memcpy(&rgba[i], &near, 4);
        }
        for (bool packed : {false, true}) {
            const std::vector<uint8_t> data =
                packed ? ImageEncoder_Packed(rgba, c.w, c.h) : ImageEncoder_Fioq(rgba, c.w, c.h);
            int32_t w = 0;
            int32_t h = 0;
            uint8_t* pixels = ReadQOI(data.data(), uint32_t(data.size()), &w, &h);
            ASSERT_NE(pixels, nullptr) << c.w << "x" << c.h << (packed ? " packed" : "");
            EXPECT_EQ(uint32_t(w), c.w);
            EXPECT_EQ(uint32_t(h), c.h);
            EXPECT_EQ(0, std::memcmp(pixels, rgba.data(), rgba.size())) << c.w << "x" << c.h;
            ReadPNG_FreeImage(pixels);
        }
    }
}

} // namespace
