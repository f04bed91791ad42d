/*
 * Turns RGBA pixels into PNG through libpng, or into the fioq operation stream, which the packed
 * form then compresses with bzip2. The fioq encoder walks the pixels once with three pieces of
 * state: the previous pixel, a 64-entry table of earlier pixels and a pending run. A decoder has
 * to rebuild the first two in step, so any change to when they are updated changes the format.
 * Failures are thrown as ChunkWriteError.
 */
#include "tools/datafile/ImageEncoder.h"

#include <bzlib.h>
#include <png.h>

#include <cstring>

#include "tools/datafile/ChunkWriter.h"

namespace {

struct Pixel {
    uint8_t c[4];
    bool operator==(const Pixel& o) const { return std::memcmp(c, o.c, 4) == 0; }
};

int Hash(const Pixel& p) { return (p.c[0] ^ p.c[1] ^ p.c[2] ^ p.c[3]) & 63; }

// The signed range of the given width: 2 bits hold -2 to 1, 5 bits hold -16 to 15.
bool Fits(int value, int bits) { return value >= -(1 << (bits - 1)) && value < (1 << (bits - 1)); }

// Wraps modulo 256, so going from 255 to 1 is +2 and still fits a short operation.
int Delta(uint8_t to, uint8_t from) { return static_cast<int8_t>(static_cast<uint8_t>(to - from)); }

// Appends 12 bytes, with the numbers in little-endian order.
void Header(std::vector<uint8_t>& out, const char* magic, uint32_t width, uint32_t height, uint32_t extra)
{
    out.insert(out.end(), magic, magic + 4);
    out.push_back(static_cast<uint8_t>(width));
    out.push_back(static_cast<uint8_t>(width >> 8));
    out.push_back(static_cast<uint8_t>(height));
    out.push_back(static_cast<uint8_t>(height >> 8));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(extra >> (8 * i)));
}

// Runs of 1 to 32 take one byte, and 33 to 8224 take two with a 13-bit n - 33; longer runs are
// split. A run of 100 gives v = 67 and the bytes 0x60 0x43. Leaves run at 0.
void FlushRun(std::vector<uint8_t>& out, uint32_t& run)
{
    while (run > 0) {
        const uint32_t n = run > 8224 ? 8224 : run;
        if (n <= 32) {
            out.push_back(static_cast<uint8_t>(0x40 | (n - 1)));
        } else {
            const uint32_t v = n - 33;
            out.push_back(static_cast<uint8_t>(0x60 | (v >> 8)));
            out.push_back(static_cast<uint8_t>(v & 0xFF));
        }
        run -= n;
    }
}

} // namespace

std::vector<uint8_t> ImageEncoder_Png(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed; the second one writes. A row stride
    // of 0 means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw ChunkWriteError("PNG encoding failed");
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw ChunkWriteError("PNG encoding failed");
    out.resize(size);
    return out;
}

std::vector<uint8_t> ImageEncoder_Fioq(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0 || width > 65535 || height > 65535 || rgba.size() != size_t(width) * height * 4)
        throw ChunkWriteError("the compressed texture format holds 1 to 65535 pixels per side");
    std::vector<uint8_t> out;
    Header(out, "fioq", width, height, 0);
    // Starting values are part of the format: an image that begins with opaque black opens with a
    // run, and a first pixel of four zeros hits the zeroed table at index 0.
    Pixel previous{{0, 0, 0, 255}};
    Pixel table[64] = {};
    uint32_t run = 0;
    const size_t count = size_t(width) * height;
    for (size_t i = 0; i < count; ++i) {
        Pixel p;
        std::memcpy(p.c, &rgba[4 * i], 4);
        if (p == previous) {
            ++run;
            continue;
        }
        // The pending run covers earlier pixels, so it must go out before this pixel's own
        // operation.
        FlushRun(out, run);
        const int h = Hash(p);
        if (table[h] == p) {
            out.push_back(static_cast<uint8_t>(h));
            previous = p;
            continue;
        }
        const int dr = Delta(p.c[0], previous.c[0]);
        const int dg = Delta(p.c[1], previous.c[1]);
        const int db = Delta(p.c[2], previous.c[2]);
        const int da = Delta(p.c[3], previous.c[3]);
        // From here the shortest form that holds the differences is taken: one byte, two, three,
        // or raw channels. Differences 1, -1, 0 with equal alpha give 0x80 | 0x10 | 0x0C = 0x9C.
        if (da == 0 && Fits(dr, 2) && Fits(dg, 2) && Fits(db, 2)) {
            out.push_back(static_cast<uint8_t>(0x80 | ((dr & 3) << 4) | ((dg & 3) << 2) | (db & 3)));
        } else if (da == 0 && Fits(dr, 5) && Fits(dg, 4) && Fits(db, 4)) {
            out.push_back(static_cast<uint8_t>(0xC0 | (dr & 31)));
            out.push_back(static_cast<uint8_t>(((dg & 15) << 4) | (db & 15)));
        } else if (Fits(dr, 5) && Fits(dg, 5) && Fits(db, 5) && Fits(da, 5)) {
            const uint32_t v = uint32_t(dr & 31) << 15 | uint32_t(dg & 31) << 10 | uint32_t(db & 31) << 5 | uint32_t(da & 31);
            out.push_back(static_cast<uint8_t>(0xE0 | (v >> 16)));
            out.push_back(static_cast<uint8_t>(v >> 8));
            out.push_back(static_cast<uint8_t>(v));
        } else {
            // Bits 8, 4, 2 and 1 mark changed red, green, blue and alpha, and only those bytes
            // follow. If alpha alone jumps by 100, the output is 0xF1 and the new alpha.
            uint8_t flags = 0;
            for (int c = 0; c < 4; ++c)
                if (p.c[c] != previous.c[c]) flags |= static_cast<uint8_t>(8 >> c);
            out.push_back(static_cast<uint8_t>(0xF0 | flags));
            for (int c = 0; c < 4; ++c)
                if (p.c[c] != previous.c[c]) out.push_back(p.c[c]);
        }
        table[h] = p;
        previous = p;
    }
    // An image that ends in repeated pixels still has its last run pending.
    FlushRun(out, run);
    return out;
}

std::vector<uint8_t> ImageEncoder_Packed(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height)
{
    const std::vector<uint8_t> plain = ImageEncoder_Fioq(rgba, width, height);
    // bzip2 asks for 1% plus 600 bytes of room beyond the input so that incompressible data fits.
    std::vector<char> packed(plain.size() + plain.size() / 100 + 600);
    unsigned int length = static_cast<unsigned int>(packed.size());
    if (BZ2_bzBuffToBuffCompress(packed.data(), &length, const_cast<char*>(reinterpret_cast<const char*>(plain.data())),
                                 static_cast<unsigned int>(plain.size()), 9, 0, 0) != BZ_OK)
        throw ChunkWriteError("bzip2 packing failed");
    std::vector<uint8_t> out;
    // The size counts the inner stream with its own 12-byte header, since that whole stream is
    // what gets packed.
    Header(out, "2zoq", width, height, static_cast<uint32_t>(plain.size()));
    out.insert(out.end(), packed.begin(), packed.begin() + length);
    return out;
}
