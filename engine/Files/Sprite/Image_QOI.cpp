// The engine's own compressed texture format: "fioq" holds a stream of
// one-byte-tagged operations over a running pixel and a 64-entry table of
// recent pixels; "2zoq" is the same stream packed with bzip2.

#include <bzlib.h>

#include <cstring>

#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Image_Internal.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Decodes an image held in memory into a new buffer of four bytes per pixel. ReadQOI checks the
// header, unpacks a bzip2 form into a temporary buffer and passes what follows the header to
// RunOperations. The packed form holds a whole plain image, header included, so both forms end in
// the same decoder. Width and height leave ReadQOI as -1 unless decoding succeeds. The caller owns
// the returned pixels and gives them back through ReadPNG_FreeImage.
constexpr uint32_t QoiHeaderBytes = 12;
// The widest operation (1111RGBA with every flag) takes five bytes for one
// pixel, so no honest plain form is longer than this per pixel.
constexpr uint64_t MostBytesPerPixel = 5;

// Sign-extends a two's complement field: flipping the sign bit and then subtracting it maps the
// upper half to negatives. With two bits, 3 becomes 3 ^ 2 = 1, then 1 - 2 = -1. The value must
// have no bits above the field.
int32_t Signed(uint32_t value, int bits)
{
    const uint32_t sign = 1u << (bits - 1);
    return static_cast<int32_t>((value ^ sign)) - static_cast<int32_t>(sign);
}

// Runs the operation stream into pixels; false when the stream ends before
// the last pixel or a run reaches past it.
bool RunOperations(const uint8_t* in, uint64_t length, uint8_t* pixels, uint64_t pixelCount)
{
    uint8_t p[4] = {0, 0, 0, 255};
    uint8_t table[64][4] = {};
    uint64_t at = 0;
    uint64_t written = 0;
    auto need = [&](uint64_t n) { return at + n <= length; };
    // The slot is the xor of the four channels, low six bits: (1, 2, 3, 255) goes to slot 63. A
    // later pixel with the same slot replaces it.
    auto remember = [&] { std::memcpy(table[(p[0] ^ p[1] ^ p[2] ^ p[3]) & 63], p, 4); };
    while (written < pixelCount) {
        if (!need(1)) return false;
        const uint8_t tag = in[at++];
        uint64_t repeat = 1;
        if ((tag & 0xC0) == 0x00) {
            std::memcpy(p, table[tag & 63], 4);
        } else if ((tag & 0xE0) == 0x40) {
            repeat = (tag & 31) + 1u;
        } else if ((tag & 0xE0) == 0x60) {
            if (!need(1)) return false;
            // Long runs go on where the short ones end at 32: 33 to 8224 pixels. Bytes 0x61 0x02
            // give 256 + 2 + 33 = 291.
            repeat = ((tag & 31u) * 256u + in[at++]) + 32u + 1u;
        } else if ((tag & 0xC0) == 0x80) {
            // Differences run from -2 to 1; the cast back to a byte wraps, so 0 - 1 gives 255.
            // Alpha stays as it was.
            p[0] = static_cast<uint8_t>(p[0] + Signed((tag >> 4) & 3, 2));
            p[1] = static_cast<uint8_t>(p[1] + Signed((tag >> 2) & 3, 2));
            p[2] = static_cast<uint8_t>(p[2] + Signed(tag & 3, 2));
            remember();
        } else if ((tag & 0xE0) == 0xC0) {
            if (!need(1)) return false;
            const uint8_t gb = in[at++];
            p[0] = static_cast<uint8_t>(p[0] + Signed(tag & 31, 5));
            p[1] = static_cast<uint8_t>(p[1] + Signed(gb >> 4, 4));
            p[2] = static_cast<uint8_t>(p[2] + Signed(gb & 15, 4));
            remember();
        } else if ((tag & 0xF0) == 0xE0) {
            if (!need(2)) return false;
            const uint32_t v = ((tag & 15u) << 16) | (uint32_t{in[at]} << 8) | in[at + 1];
            at += 2;
            for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(p[c] + Signed((v >> (15 - 5 * c)) & 31, 5));
            remember();
        } else {
            // Flag 8 is red, down to 1 for alpha: 0xF9 is followed by a red and an alpha byte, and
            // unflagged channels keep their value.
            for (int c = 0; c < 4; ++c) {
                if ((tag & (8 >> c)) == 0) continue;
                if (!need(1)) return false;
                p[c] = in[at++];
            }
            remember();
        }
        // written is below pixelCount here, so the subtraction cannot wrap; a longer run would
        // write past the buffer.
        if (repeat > pixelCount - written) return false;
        for (uint64_t i = 0; i < repeat; ++i) std::memcpy(pixels + 4 * (written + i), p, 4);
        written += repeat;
    }
    return true;
}

} // namespace

bool QOI_GetSize(const void* data, uint32_t size, int32_t* width, int32_t* height)
{
    *width = -1;
    *height = -1;
    if (data == nullptr || size < QoiHeaderBytes) return false;
    const auto* b = static_cast<const uint8_t*>(data);
    *width = b[4] | (b[5] << 8);
    *height = b[6] | (b[7] << 8);
    return true;
}

uint8_t* ReadQOI(const void* data, uint32_t size, int32_t* width, int32_t* height)
{
    *width = -1;
    *height = -1;
    if (data == nullptr || size < QoiHeaderBytes) return nullptr;
    const auto* b = static_cast<const uint8_t*>(data);
    const uint32_t magic = Image_ReadU32(b);
    if (magic != ImageTag_Qoi && magic != ImageTag_Qoz) return nullptr;
    const int32_t w = b[4] | (b[5] << 8);
    const int32_t h = b[6] | (b[7] << 8);
    if (!Image_SidesFit(w, h)) return nullptr;
    const uint64_t pixelCount = uint64_t(w) * uint64_t(h);

    const uint8_t* plain = b;
    uint64_t plainSize = size;
    uint8_t* unpacked = nullptr;
    if (magic == ImageTag_Qoz) {
        const uint32_t expected = Image_ReadU32(b + 8);
        // The stored size counts the inner header, so a 2 x 2 image may claim 12 to 32 bytes. This
        // is checked before the allocation it sizes.
        if (expected < QoiHeaderBytes || expected > QoiHeaderBytes + MostBytesPerPixel * pixelCount) return nullptr;
        unpacked = static_cast<uint8_t*>(MemoryManager_Alloc(expected, __FILE__, __LINE__, false));
        unsigned int got = expected;
        const int result = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(unpacked), &got,
                                                      const_cast<char*>(reinterpret_cast<const char*>(b + QoiHeaderBytes)),
                                                      size - QoiHeaderBytes, 1, 0);
        // The pixel buffer is sized from the outer header, so the inner one must name the same
        // sides, and it must be the plain form.
        if (result != BZ_OK || got != expected || Image_ReadU32(unpacked) != ImageTag_Qoi ||
            (unpacked[4] | (unpacked[5] << 8)) != w || (unpacked[6] | (unpacked[7] << 8)) != h) {
            MemoryManager_Free(unpacked);
            return nullptr;
        }
        plain = unpacked;
        plainSize = expected;
    }
    auto* pixels = static_cast<uint8_t*>(MemoryManager_Alloc(4 * pixelCount, __FILE__, __LINE__, true));
    const bool ok = RunOperations(plain + QoiHeaderBytes, plainSize - QoiHeaderBytes, pixels, pixelCount);
    MemoryManager_Free(unpacked);
    if (!ok) {
        MemoryManager_Free(pixels);
        return nullptr;
    }
    *width = w;
    *height = h;
    return pixels;
}

void ReadPNG_FreeImage(uint8_t* pixels) { MemoryManager_Free(pixels); }
