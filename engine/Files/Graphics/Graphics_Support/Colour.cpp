#include "engine/Files/Graphics/Graphics_Support/Colour.h"

#include <cmath>

namespace {

float Clamp255(float x) {
  if (!(x > 0.0f)) return 0.0f;  // also catches NaN
  return x > 255.0f ? 255.0f : x;
}

// channel * 255 + 0.5, truncated and limited to a byte. Written so that NaN and
// huge values never reach a float-to-int conversion that is out of range.
uint32_t UnitToByte(float channel) {
  const float x = channel * 255.0f + 0.5f;
  if (x >= 255.0f) return 255;
  if (!(x >= 0.0f)) return 0;
  return static_cast<uint32_t>(x);
}

uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFFu; }

uint32_t MergeChannel(uint32_t a, uint32_t b, float t) {
  const float mixed = static_cast<float>(a) * (1.0f - t) + static_cast<float>(b) * t;
  if (!std::isfinite(mixed)) return 0;
  // nearbyint rounds halves to even in the default rounding mode; fmod of the
  // (exact) integer keeps the low 8 bits for any magnitude and sign.
  float wrapped = std::fmod(std::nearbyint(mixed), 256.0f);
  if (wrapped < 0.0f) wrapped += 256.0f;
  return static_cast<uint32_t>(wrapped) & 0xFFu;
}

}  // namespace

void ColourHSV::Set(float h, float s, float v) {
  hue = Clamp255(h);
  saturation = Clamp255(s);
  value = Clamp255(v);
}

void Colour_RGBToHSV(ColourHSV* out, uint32_t colour) {
  if (out == nullptr) return;
  const float r = static_cast<float>(Channel(colour, 0)) / 255.0f;
  const float g = static_cast<float>(Channel(colour, 8)) / 255.0f;
  const float b = static_cast<float>(Channel(colour, 16)) / 255.0f;
  const float max = std::fmax(r, std::fmax(g, b));
  const float min = std::fmin(r, std::fmin(g, b));
  const float delta = max - min;

  float hue = 0.0f;
  float saturation = 0.0f;
  if (max != 0.0f) {
    saturation = delta / max;
    if (saturation != 0.0f) {
      if (r == max) {
        hue = 60.0f * (g - b) / delta;
      } else if (g == max) {
        hue = 120.0f + 60.0f * (b - r) / delta;
      } else {
        hue = 240.0f + 60.0f * (r - g) / delta;
      }
      if (hue < 0.0f) hue += 360.0f;
    }
  }
  out->value = Clamp255(max * 255.0f);
  out->saturation = Clamp255(saturation * 255.0f);
  out->hue = Clamp255(hue * 255.0f / 360.0f);
}

uint32_t ColourHSV::ToRGB() const {
  float h = hue * 360.0f / 255.0f;
  if (h == 360.0f) h = 0.0f;
  const float s = saturation / 255.0f;
  const float v = value / 255.0f;

  float red = v, green = v, blue = v;
  if (s != 0.0f) {
    const float scaled = h / 60.0f;
    // The fields are public, so any float may arrive here; a sector that is
    // not a small finite number takes the last case rather than an undefined
    // conversion.
    int sector = 5;
    float f = 0.0f;
    if (std::fabs(scaled) < 8.0f) {
      sector = static_cast<int>(scaled);
      f = scaled - static_cast<float>(sector);
    }
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - f * s);
    const float t = v * (1.0f - (1.0f - f) * s);
    switch (sector) {
      case 0: red = v; green = t; blue = p; break;
      case 1: red = q; green = v; blue = p; break;
      case 2: red = p; green = v; blue = t; break;
      case 3: red = p; green = q; blue = v; break;
      case 4: red = t; green = p; blue = v; break;
      default: red = v; green = p; blue = q; break;
    }
  }
  return UnitToByte(red) | (UnitToByte(green) << 8) | (UnitToByte(blue) << 16);
}

uint32_t Colour_Merge(uint32_t a, uint32_t b, float t) {
  return MergeChannel(Channel(a, 0), Channel(b, 0), t) |
         (MergeChannel(Channel(a, 8), Channel(b, 8), t) << 8) |
         (MergeChannel(Channel(a, 16), Channel(b, 16), t) << 16);
}

uint32_t Colour_Multiply(uint32_t a, uint32_t b) {
  const uint32_t red = Channel(a, 0) * Channel(b, 0) / 255;
  const uint32_t green = Channel(a, 8) * Channel(b, 8) / 255;
  const uint32_t blue = Channel(a, 16) * Channel(b, 16) / 255;
  return red + green * 256 + blue * 65536;
}

void Colour3::Set(int r, int g, int b) {
  red = static_cast<uint8_t>(r);
  green = static_cast<uint8_t>(g);
  blue = static_cast<uint8_t>(b);
}

uint32_t Colour3::ToColour() const {
  return (static_cast<uint32_t>(blue) << 16) | (static_cast<uint32_t>(green) << 8) | red;
}

uint32_t Colour_AlphaToByte(float alpha) {
  if (!(alpha > 0.0f)) return 0;  // also catches NaN
  if (alpha >= 1.0f) return 255;
  return static_cast<uint32_t>(alpha * 255.0f);
}
