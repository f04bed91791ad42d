// CPU decoding of the S3 block formats.

#include "engine/Files/Graphics_API/BlockDecode.h"

#include <cstring>

#include "engine/Files/Graphics_API/NativeTexture.h"

namespace {

// Built byte by byte, low byte first, so the block needs no alignment and the host's byte order
// does not matter.
uint32_t Load16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }

uint32_t Load32(const uint8_t* p) { return Load16(p) | Load16(p + 2) << 16; }

// Four RGBA colours of a colour block; threeColour lets a block whose first
// colour is not above its second use the three-colour mode with a
// transparent fourth colour (BC1 only).
void ColourTable(const uint8_t* block, bool threeColour, uint8_t table[4][4])
{
    const uint32_t c[2] = {Load16(block), Load16(block + 2)};
    for (int i = 0; i < 2; ++i) {
        const uint32_t r = (c[i] >> 11) & 31;
        const uint32_t g = (c[i] >> 5) & 63;
        const uint32_t b = c[i] & 31;
        // Copying the top bits into the low ones makes full intensity reach 255: red 31 gives 248
        // | 7 = 255, and 16 gives 128 | 4 = 132.
        table[i][0] = static_cast<uint8_t>(r << 3 | r >> 2);
        table[i][1] = static_cast<uint8_t>(g << 2 | g >> 4);
        table[i][2] = static_cast<uint8_t>(b << 3 | b >> 2);
        table[i][3] = 255;
    }
    // The order of the two raw 16-bit values picks the mode; equal values count as three-colour.
    // With reds 255 and 0, four-colour mode puts 170 and 85 between them, three-colour mode 127
    // and then transparent black.
    const bool four = !threeColour || c[0] > c[1];
    for (int k = 0; k < 3; ++k) {
        const uint32_t a = table[0][k];
        const uint32_t b = table[1][k];
        table[2][k] = static_cast<uint8_t>(four ? (2 * a + b) / 3 : (a + b) / 2);
        table[3][k] = static_cast<uint8_t>(four ? (a + 2 * b) / 3 : 0);
    }
    table[2][3] = 255;
    table[3][3] = four ? 255 : 0;
}

// Sixteen alphas of an interpolated alpha block (BC3).
void InterpolatedAlpha(const uint8_t* block, uint8_t alpha[16])
{
    const uint32_t a0 = block[0];
    const uint32_t a1 = block[1];
    uint64_t bits = 0;
    // Gathers the 48 bits of codes, three per pixel, with pixel 0 in the lowest bits.
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int p = 0; p < 16; ++p) {
        const uint32_t code = static_cast<uint32_t>(bits >> (3 * p)) & 7;
        // Codes 0 and 1 are the end values. With a0 = 200 and a1 = 60, code 2 gives (200 * 6 + 60)
        // / 7 = 180. When a0 is not above a1, codes 2 to 5 step in fifths, 6 is 0 and 7 is 255.
        uint32_t value = 0;
        if (code == 0) value = a0;
        else if (code == 1) value = a1;
        else if (a0 > a1) value = (a0 * (8 - code) + a1 * (code - 1)) / 7;
        else if (code < 6) value = (a0 * (6 - code) + a1 * (code - 1)) / 5;
        else value = code == 6 ? 0 : 255;
        alpha[p] = static_cast<uint8_t>(value);
    }
}

} // namespace

bool BlockDecode_ToRGBA8(uint32_t format, const void* blocks, uint64_t size, int32_t width, int32_t height,
                         uint8_t* out)
{
    if (format < SurfaceFormat_BC1 || format > SurfaceFormat_BC3 || blocks == nullptr || out == nullptr ||
        width <= 0 || height <= 0) {
        return false;
    }
    if (size < SurfaceFormat_ImageBytes(format, width, height)) return false;
    const bool bc1 = format <= SurfaceFormat_BC1Alt;
    const uint32_t blockBytes = bc1 ? 8 : 16;
    // Rounded up, so a width of 5 takes two blocks.
    const int32_t across = (width + 3) / 4;
    const int32_t down = (height + 3) / 4;
    const auto* src = static_cast<const uint8_t*>(blocks);
    for (int32_t by = 0; by < down; ++by) {
        for (int32_t bx = 0; bx < across; ++bx) {
            const uint8_t* block = src + (static_cast<uint64_t>(by) * across + bx) * blockBytes;
            // The 16-byte formats hold alpha in the first 8 bytes and colour in the last 8.
            const uint8_t* colour = bc1 ? block : block + 8;
            uint8_t table[4][4];
            ColourTable(colour, bc1, table);
            uint8_t alpha[16];
            bool ownAlpha = false;
            if (format == SurfaceFormat_BC3) {
                InterpolatedAlpha(block, alpha);
                ownAlpha = true;
            } else if (!bc1) {
                for (int p = 0; p < 16; ++p) {
                    // BC2 stores four bits of alpha per pixel, low half of each byte first; times
                    // 17 stretches 15 to 255.
                    const uint32_t a = (block[p / 2] >> (4 * (p & 1))) & 15;
                    alpha[p] = static_cast<uint8_t>(a * 17);
                }
                ownAlpha = true;
            }
            const uint32_t indices = Load32(colour + 4);
            for (int p = 0; p < 16; ++p) {
                const int32_t x = bx * 4 + (p & 3);
                const int32_t y = by * 4 + p / 4;
                // Edge blocks can reach past the image; skipping those pixels keeps writes inside
                // out.
                if (x >= width || y >= height) continue;
                uint8_t* dst = out + (static_cast<uint64_t>(y) * width + x) * 4;
                std::memcpy(dst, table[(indices >> (2 * p)) & 3], 4);
                // Replaces the table's alpha, which is 255 for BC2 and BC3.
                if (ownAlpha) dst[3] = alpha[p];
            }
        }
    }
    return true;
}
