#pragma once
// Stored images the builder writes for texture pages: PNG, and the engine's
// own compressed format, plain ("fioq") or packed with bzip2 ("2zoq"), in
// the layout its decoder reads (engine/Files/Sprite/ImageDecode.h):
// "fioq", u16 width, u16 height, u32 (the packed form's plain size), then
// the operation stream. Pixels are 8-bit RGBA, rows top-down.

#include <cstdint>
#include <vector>

std::vector<uint8_t> ImageEncoder_Png(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height);
// Sides of 1 .. 65535.
std::vector<uint8_t> ImageEncoder_Fioq(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height);
std::vector<uint8_t> ImageEncoder_Packed(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height);
