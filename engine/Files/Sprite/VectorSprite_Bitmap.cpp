// Decoding the bitmaps of old kind-1 vector payloads by their bitmap kind.

#include "engine/Files/Sprite/VectorSprite_Bitmap.h"

#include <cstring>

#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Image_Internal.h"

#include <zlib.h>

namespace {

// Pixels from one of the image readers, copied out and released through
// the reader's own release.
bool TakeDecoded(uint8_t* pixels, int32_t w, int32_t h, void (*release)(uint8_t*), VectorBitmapPixels* out,
                 std::string* why, const char* what)
{
    // A reader may return a buffer with an unusable size; it is still released before the refusal.
    if (pixels == nullptr || w <= 0 || h <= 0) {
        if (pixels != nullptr) release(pixels);
        *why = std::string("the image block is not a readable ") + what;
        return false;
    }
    out->width = w;
    out->height = h;
    // Four bytes a pixel are copied, with the sides widened first so that the product is not
    // computed in 32 bits.
    out->rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    release(pixels);
    return true;
}

// The size comes from the JPEG itself; the width and height of the item play no part.
bool DecodeJpeg(const uint8_t* data, uint32_t size, VectorBitmapPixels* out, std::string* why)
{
    int32_t w = 0, h = 0;
    uint8_t* pixels = ReadJPEG(data, size, &w, &h);
    return TakeDecoded(pixels, w, h, FreeJPEGPixels, out, why, "JPEG");
}

// The deflated alpha plane into the alpha of each pixel in order. A stream
// that ends (or breaks) before every pixel has its alpha refuses the
// bitmap; bytes past the last pixel are not used.
bool InflateAlpha(const uint8_t* data, uint32_t size, VectorBitmapPixels* pixels, std::string* why)
{
    // Counted from the decoded JPEG's size, so the pixels must be filled in before this is called.
    const size_t count = size_t(pixels->width) * size_t(pixels->height);
    std::vector<uint8_t> alpha(count);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        *why = "the alpha block cannot be inflated";
        return false;
    }
    // The cast only satisfies zlib's pointer type; inflate does not write to its input.
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = size;
    z.next_out = alpha.data();
    z.avail_out = uInt(count);
    // The loop ends when every pixel has its alpha, at the end of the stream, or on an error.
    // Input that runs out early makes inflate report a buffer error, so a cut stream cannot loop
    // forever.
    int result = Z_OK;
    while (result == Z_OK && z.avail_out > 0) result = inflate(&z, Z_NO_FLUSH);
    const size_t produced = count - z.avail_out;
    inflateEnd(&z);
    // A 4 x 2 bitmap needs 8 alpha bytes; a stream that yields 6 is refused with "6 of 8" in the
    // reason.
    if (produced < count || (result != Z_OK && result != Z_STREAM_END)) {
        *why = "the alpha block holds " + std::to_string(produced) + " of " + std::to_string(count) +
               " pixels' alpha";
        return false;
    }
    // Only every fourth byte is replaced; the colours from the JPEG stay as decoded.
    for (size_t i = 0; i < count; ++i) pixels->rgba[4 * i + 3] = alpha[i];
    return true;
}

// Runs before the palette and raw decoders compute or allocate anything from the item's size,
// which comes straight from the payload.
bool ItemSize(const VectorBitmapBlocks& b, std::string* why)
{
    if (Image_SidesFit(b.width, b.height)) return true;
    *why = "the bitmap's size " + std::to_string(b.width) + " x " + std::to_string(b.height) + " is out of range";
    return false;
}

bool DecodePalette(const VectorBitmapBlocks& b, VectorBitmapPixels* out, std::string* why)
{
    if (!ItemSize(b, why)) return false;
    const uint64_t row = VectorBitmap_PaletteRowBytes(b.width);
    // The padding counts too: a 5 x 3 bitmap has rows of 8 bytes and needs 24, not 15. The last
    // row must be padded as well.
    if (row * uint64_t(b.height) > b.imageBytes) {
        *why = "the index block holds " + std::to_string(b.imageBytes) + " bytes, the rows need " +
               std::to_string(row * uint64_t(b.height));
        return false;
    }
    // An incomplete last entry is dropped, so 1023 bytes give 255 entries. An empty palette gives
    // 0, and the first index is then refused before the palette is read.
    const uint32_t entries = b.paletteBytes / 4;
    out->width = b.width;
    out->height = b.height;
    out->rgba.resize(size_t(b.width) * size_t(b.height) * 4);
    uint8_t* to = out->rgba.data();
    for (int32_t y = 0; y < b.height; ++y) {
        const uint8_t* from = b.image + row * uint64_t(y);
        for (int32_t x = 0; x < b.width; ++x, to += 4) {
            const uint8_t index = from[x];
            // Checked for each pixel, since a byte can name up to 256 entries and the palette may
            // hold fewer. Pixels already written are cleared by VectorBitmap_Decode.
            if (index >= entries) {
                *why = "palette index " + std::to_string(index) + " is past the palette's " +
                       std::to_string(entries) + " entries";
                return false;
            }
            const uint8_t* bgra = b.palette + 4 * size_t(index);
            // Stored as blue, green, red, alpha, while the output wants red first, so the first
            // and third bytes change places.
            to[0] = bgra[2];
            to[1] = bgra[1];
            to[2] = bgra[0];
            to[3] = bgra[3];
        }
    }
    return true;
}

bool DecodeRaw(const VectorBitmapBlocks& b, VectorBitmapPixels* out, std::string* why)
{
    if (!ItemSize(b, why)) return false;
    const uint64_t count = uint64_t(b.width) * uint64_t(b.height);
    // Whole pixels are compared, so 10 bytes count as 2 pixels and trailing bytes are ignored.
    // Unlike palette rows, these rows have no padding.
    if (b.imageBytes / 4 < count) {
        *why = "the pixel block holds " + std::to_string(b.imageBytes / 4) + " pixels, the bitmap has " +
               std::to_string(count);
        return false;
    }
    out->width = b.width;
    out->height = b.height;
    out->rgba.resize(size_t(count) * 4);
    for (size_t i = 0; i < size_t(count); ++i) {
        const uint8_t* bgra = b.image + 4 * i;
        uint8_t* to = &out->rgba[4 * i];
        to[0] = bgra[2];
        to[1] = bgra[1];
        to[2] = bgra[0];
        to[3] = bgra[3];
    }
    return true;
}

// Picks the decoder for the kind. On failure it may leave part of a bitmap in the output, which
// the caller has to clear.
bool DecodeKind(const VectorBitmapBlocks& b, VectorBitmapPixels* out, std::string* why)
{
    // A null image of 0 bytes gets past this check and is left to the kind's own decoder.
    if (b.imageBytes > 0 && b.image == nullptr) {
        *why = "the image block is missing";
        return false;
    }
    switch (b.kind) {
    case VectorBitmap_JpegSharedTables: {
        // Without shared tables this kind is read just like a plain JPEG.
        if (b.tablesBytes == 0 || b.tables == nullptr) return DecodeJpeg(b.image, b.imageBytes, out, why);
        // The tables stream first: the reader takes its tables and goes on
        // to the image that follows.
        std::vector<uint8_t> joined(size_t(b.tablesBytes) + b.imageBytes);
        std::memcpy(joined.data(), b.tables, b.tablesBytes);
        // The guard matters because the image may be null when it is empty, and memcpy must not be
        // given a null pointer even for 0 bytes.
        if (b.imageBytes > 0) std::memcpy(joined.data() + b.tablesBytes, b.image, b.imageBytes);
        // Two 32-bit sizes can add up to more than 32 bits hold, and the cast below would then
        // pass on a shortened length.
        if (joined.size() > UINT32_MAX) {
            *why = "the tables and the image together are too large";
            return false;
        }
        return DecodeJpeg(joined.data(), uint32_t(joined.size()), out, why);
    }
    case VectorBitmap_Jpeg: return DecodeJpeg(b.image, b.imageBytes, out, why);
    case VectorBitmap_JpegAlpha:
        // The colours must come first: InflateAlpha takes its pixel count from them and writes
        // into their alpha bytes.
        if (!DecodeJpeg(b.image, b.imageBytes, out, why)) return false;
        if (b.alpha == nullptr || b.alphaBytes == 0) {
            *why = "the alpha block is empty";
            return false;
        }
        return InflateAlpha(b.alpha, b.alphaBytes, out, why);
    case VectorBitmap_Png: {
        int32_t w = 0, h = 0;
        uint8_t* pixels = ReadPNG(b.image, b.imageBytes, &w, &h);
        // Each reader's pixels have to go back through the matching release function, which is why
        // it is passed along.
        return TakeDecoded(pixels, w, h, ReadPNG_FreeImage, out, why, "PNG");
    }
    case VectorBitmap_Gif: {
        int32_t w = 0, h = 0;
        uint8_t* pixels = ReadGIF(b.image, b.imageBytes, &w, &h, false);
        return TakeDecoded(pixels, w, h, FreeGIFPixels, out, why, "GIF");
    }
    case VectorBitmap_Palette:
    case VectorBitmap_PaletteAlpha: return DecodePalette(b, out, why);
    case VectorBitmap_Raw:
    case VectorBitmap_RawOpaque:
    case VectorBitmap_RawAlpha: return DecodeRaw(b, out, why);
    // Kinds outside the table end here, negative ones included; kind 10 gives "bitmap kind 10
    // makes no image".
    default: *why = "bitmap kind " + std::to_string(b.kind) + " makes no image"; return false;
    }
}

} // namespace

bool VectorBitmap_Decode(const VectorBitmapBlocks& blocks, VectorBitmapPixels* out, std::string* why)
{
    std::string local;
    // The decoders write the reason without testing the pointer, so a caller that passes null gets
    // a local string in its place.
    if (why == nullptr) why = &local;
    *out = VectorBitmapPixels{};
    // On failure the output is emptied again, since a JPEG whose alpha was refused or a palette
    // bitmap stopped midway has already filled it.
    if (DecodeKind(blocks, out, why)) return true;
    *out = VectorBitmapPixels{};
    return false;
}
