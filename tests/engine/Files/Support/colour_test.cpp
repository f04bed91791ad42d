#include "engine/Files/Graphics/Graphics_Support/Colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Expected hue/saturation/value triples and colours were computed with a
// separate single-precision model of the conversions.
TEST(Colour, RGBToHSVTable) {
  struct Case {
    uint32_t colour;
    float hue, saturation, value;
  };
  const Case cases[] = {
      {0x0000FF, 0, 255, 255},                 // red
      {0xFF0000, 170, 255, 255},               // blue: 240 degrees
      {0x00FF00, 85, 255, 255},                // green: 120 degrees
      {0x000000, 0, 0, 0},                     // black
      {0xFFFFFF, 0, 0, 255},                   // white
      {0x808080, 0, 0, 128},                   // grey
      {0xFF00FF, 212.5f, 255, 255},            // magenta: -60 degrees wraps to 300
      {0x336699, 21.249998f, 170, 153},        // red is the maximum
      {0x12AB34, 75.555557f, 228.15790f, 171},  // green is the maximum
      {0xC0FFEE, 53.968250f, 62.999996f, 255},
      {0xAB0000FF, 0, 255, 255},               // alpha bits are ignored
  };
  for (const Case& c : cases) {
    ColourHSV hsv{-1, -1, -1};
    Colour_RGBToHSV(&hsv, c.colour);
    EXPECT_FLOAT_EQ(hsv.hue, c.hue) << std::hex << c.colour;
    EXPECT_FLOAT_EQ(hsv.saturation, c.saturation) << std::hex << c.colour;
    EXPECT_FLOAT_EQ(hsv.value, c.value) << std::hex << c.colour;
  }
}

TEST(Colour, HSVToRGBTable) {
  struct Case {
    float hue, saturation, value;
    uint32_t colour;
  };
  const Case cases[] = {
      {255, 255, 255, 0x0000FF},  // hue 360 degrees counts as 0: red
      {0, 0, 200, 0xC8C8C8},      // no saturation: grey of the value
      {85, 255, 255, 0x00FF00},   {170, 255, 255, 0xFF0000}, {30, 200, 150, 0x207396},
      {200.5f, 100, 255, 0xFF9BE3}, {128, 128, 128, 0x807F40}, {10, 255, 128, 0x001E80},
      {254, 1, 254, 0xFDFDFE},
  };
  for (const Case& c : cases) {
    ColourHSV hsv;
    hsv.Set(c.hue, c.saturation, c.value);
    EXPECT_EQ(hsv.ToRGB(), c.colour) << c.hue << "," << c.saturation << "," << c.value;
  }
}

TEST(Colour, HSVSetClampsAndOddFieldsStayDefined) {
  ColourHSV hsv;
  hsv.Set(-5, 300, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(hsv.hue, 0.0f);
  EXPECT_EQ(hsv.saturation, 255.0f);
  EXPECT_EQ(hsv.value, 0.0f);

  // The fields are open to callers; values Set would never store still give a
  // colour rather than an undefined conversion.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const ColourHSV odd[] = {{nan, 255, 255}, {inf, 255, 255}, {1e30f, 255, 255}, {-1e30f, 255, 255},
                           {0, nan, 255},   {0, 255, nan},   {0, 255, 1e30f},   {0, 255, -1e30f}};
  for (const ColourHSV& h : odd) {
    const uint32_t c = h.ToRGB();
    EXPECT_EQ(c & 0xFF000000u, 0u);
  }
  EXPECT_EQ((ColourHSV{0, 255, 1e30f}).ToRGB(), 0x0000FFu);  // channels saturate at 255
  EXPECT_EQ((ColourHSV{0, 255, -1e30f}).ToRGB(), 0u);        // and stop at 0
}

TEST(Colour, MergeRoundsHalfToEvenAndWraps) {
  struct Case {
    uint32_t a, b;
    float t;
    uint32_t expected;
  };
  const Case cases[] = {
      {0x000000, 0x030303, 0.5f, 0x020202},  // 1.5 -> 2
      {0x000000, 0x010101, 0.5f, 0x000000},  // 0.5 -> 0
      {0x000000, 0x050505, 0.5f, 0x020202},  // 2.5 -> 2
      {0x000000, 0x070707, 0.5f, 0x040404},  // 3.5 -> 4
      {0x000000, 0x000080, 2.0f, 0x000000},  // 256 wraps to 0
      {0x000000, 0x000001, -1.0f, 0x0000FF}, // -1 wraps to 255
      {0x102030, 0x405060, 0.0f, 0x102030},
      {0x102030, 0x405060, 1.0f, 0x405060},
      {0xFF112233, 0xEE445566, 0.5f, 0x2A3C4C},  // alpha is not carried
      {0x0000FF, 0x000000, 1e30f, 0x000000},     // huge amounts stay defined
      {0x0000FF, 0x000000, std::numeric_limits<float>::quiet_NaN(), 0x000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Colour_Merge(c.a, c.b, c.t), c.expected)
        << std::hex << c.a << " " << c.b << " t=" << c.t;
  }
}

TEST(Colour, MultiplyAndColour3) {
  for (uint32_t c : {0x000000u, 0x123456u, 0xFFFFFFu, 0x80FF01u})
    EXPECT_EQ(Colour_Multiply(0xFFFFFF, c), c) << std::hex << c;
  EXPECT_EQ(Colour_Multiply(0x808080, 0x808080), 0x404040u);
  EXPECT_EQ(Colour_Multiply(0xFF000000u, 0x00FFFFFFu), 0u);

  static_assert(sizeof(Colour3) == 3);
  Colour3 c3;
  c3.Set(0x1FF, -1, 0x80);
  uint8_t bytes[3];
  std::memcpy(bytes, &c3, 3);
  EXPECT_EQ(bytes[0], 0x80);  // blue first
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 0xFF);  // red last
  EXPECT_EQ(c3.ToColour(), 0x80FFFFu);
}

}  // namespace
