// Colour conversions and mixes shared by the colour built-ins, fonts and
// particles. A colour is a 32-bit integer with red in bits 0-7, green in 8-15
// and blue in 16-23; bits 24-31 (alpha, where a caller uses it) are ignored.
#pragma once

#include <cstdint>

// Hue, saturation and value, each on a 0..255 scale (hue maps 0..360 degrees).
struct ColourHSV {
  float hue;
  float saturation;
  float value;

  // Stores each component clamped to 0..255 (a NaN counts as 0).
  void Set(float h, float s, float v);
  uint32_t ToRGB() const;
};

void Colour_RGBToHSV(ColourHSV* out, uint32_t colour);

// Per channel a * (1 - t) + b * t in single precision, rounded half to even;
// only the low 8 bits are kept, so amounts outside 0..1 wrap the channel.
uint32_t Colour_Merge(uint32_t a, uint32_t b, float t);

// Per channel a * b / 255, truncated.
uint32_t Colour_Multiply(uint32_t a, uint32_t b);

// Three bytes in the order blue, green, red.
struct Colour3 {
  uint8_t blue;
  uint8_t green;
  uint8_t red;

  // Stores the low byte of each.
  void Set(int r, int g, int b);
  uint32_t ToColour() const;
};

// An alpha 0..1 as a byte: trunc(clamp(alpha, 0, 1) x 255), so 0.5 gives
// 127; a NaN gives 0.
uint32_t Colour_AlphaToByte(float alpha);

// The colour's low 24 bits under an alpha byte (bits 24-31).
inline uint32_t Colour_WithAlpha(uint32_t colour, uint32_t alphaByte)
{
  return alphaByte << 24 | (colour & 0xFFFFFFu);
}
