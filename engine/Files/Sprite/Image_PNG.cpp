// PNG through libpng from memory: every colour type and depth becomes 8-bit
// RGBA, and the main thread's shared decoder keeps its last image until it
// is released.

#include <png.h>

#include <csetjmp>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Image_Internal.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr uint32_t SignatureBytes = 8;

// Everything one decode holds, so that a libpng error (a longjmp) can leave
// the reading function with nothing to unwind: the caller frees the record.
struct PNG_Decoder {
    bool error;
    const uint8_t* data;
    uint32_t size;
    uint32_t position;
    int32_t width, height;
    png_structp png;
    png_infop info;
    png_infop endInfo;
    // Not released with the libpng structures: DeleteDecoder frees it or leaves it to the caller.
    uint8_t* pixels;
    png_bytep* rows;
};

// libpng prints its errors before it jumps back unless the handler jumps
// itself: the decode's own message is enough.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped; libpng would otherwise print them itself.
void Quiet(png_structp, png_const_charp) {}

void ReadPngFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* d = static_cast<PNG_Decoder*>(png_get_io_ptr(png));
    // Position never exceeds size, so the subtraction cannot wrap. png_error does not return: it
    // jumps back into Decode, and the copy is not reached.
    if (count > d->size - d->position) png_error(png, "read past the end of the data");
    std::memcpy(out, d->data + d->position, count);
    d->position += static_cast<uint32_t>(count);
}

// Each pointer is cleared once released, so a second call does no harm. That happens regularly:
// Decode calls this on its way out and DeleteDecoder calls it again.
void ReleaseStructs(PNG_Decoder* d)
{
    if (d->png != nullptr) png_destroy_read_struct(&d->png, &d->info, &d->endInfo);
    d->png = nullptr;
    d->info = nullptr;
    d->endInfo = nullptr;
    MemoryManager_Free(d->rows);
    d->rows = nullptr;
}

// Reads the header (and, with readPixels, the image into d->pixels, which
// is allocated when null). Calls setjmp: holds nothing with a destructor.
bool Decode(PNG_Decoder* d, bool readPixels)
{
    // Null data comes in with size 0 and stops here, before its pointer is read.
    if (d->size < SignatureBytes || png_sig_cmp(d->data, 0, SignatureBytes) != 0) {
        DebugConsole.Output("Not a PNG\n");
        return false;
    }
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, d, JumpBack, Quiet);
    if (d->png == nullptr) return false;
    d->info = png_create_info_struct(d->png);
    d->endInfo = png_create_info_struct(d->png);
    if (d->info == nullptr || d->endInfo == nullptr) {
        ReleaseStructs(d);
        return false;
    }
    // The first pass returns 0. Any later libpng error lands here a second time with 1, from
    // however deep in the library. State needed afterwards is reached through d, which this
    // function never reassigns, and a half-filled pixel block is left for DeleteDecoder.
    if (setjmp(png_jmpbuf(d->png)) != 0) {
        d->error = true;
        ReleaseStructs(d);
        DebugConsole.Output("ReadPNG :: a PNG error occured\n");
        return false;
    }
    png_set_user_limits(d->png, Image_MaxSide, Image_MaxSide); // checked again below against the limit in force
    // The signature was checked above, so reading starts behind it, and png_set_sig_bytes below
    // tells libpng the same. The two must agree or the chunks would be read from the wrong place.
    d->position = SignatureBytes;
    png_set_read_fn(d->png, d, ReadPngFromMemory);
    png_set_sig_bytes(d->png, SignatureBytes);
    png_read_info(d->png, d->info);

    const int type = png_get_color_type(d->png, d->info);
    const int depth = png_get_bit_depth(d->png, d->info);
    const bool transparency = png_get_valid(d->png, d->info, PNG_INFO_tRNS) != 0;
    // Each route ends in four channels. A 4-bit grey image is widened to 8 bits, spread to RGB and
    // given alpha 255 by the filler. A palette with a tRNS chunk becomes RGB with alpha from that
    // chunk, so it gets no filler. RGBA needs none of these steps.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d->png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(d->png);
    if (transparency) png_set_tRNS_to_alpha(d->png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d->png);
    if (!transparency && (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_PALETTE))
        png_set_filler(d->png, 0xFF, PNG_FILLER_AFTER);
    if (readPixels) {
        // Without this a 16-bit image would have eight bytes per pixel and fail the row check
        // below.
        png_set_strip_16(d->png);
        png_set_interlace_handling(d->png);
    }
    // Must follow the requests above: it makes the row size reported below describe the converted
    // rows.
    png_read_update_info(d->png, d->info);
    const png_uint_32 w = png_get_image_width(d->png, d->info);
    const png_uint_32 h = png_get_image_height(d->png, d->info);
    // Raised as a libpng error so that it leaves through the same clean-up as a damaged file.
    if (!Image_SidesFit(w, h)) png_error(d->png, "image too large");
    d->width = static_cast<int32_t>(w);
    d->height = static_cast<int32_t>(h);
    if (!readPixels) {
        ReleaseStructs(d);
        return true;
    }
    const png_size_t rowBytes = png_get_rowbytes(d->png, d->info);
    // The pixel block has room for exactly four bytes per pixel, so a row 100 wide must be 400
    // bytes; longer rows would be written past its end.
    if (rowBytes != 4 * static_cast<png_size_t>(w)) png_error(d->png, "unexpected row size");
    if (d->pixels == nullptr) d->pixels = Image_AllocPixels(d->width, d->height);
    d->rows = static_cast<png_bytep*>(MemoryManager_Alloc(sizeof(png_bytep) * h, __FILE__, __LINE__, false));
    for (png_uint_32 y = 0; y < h; ++y) d->rows[y] = d->pixels + static_cast<size_t>(y) * rowBytes;
    png_read_image(d->png, d->rows);
    // Reads the chunks after the image. An error here still fails the whole decode, although the
    // pixels are complete.
    png_read_end(d->png, d->endInfo);
    ReleaseStructs(d);
    return true;
}

PNG_Decoder* NewDecoder(const void* data, uint32_t size)
{
    // The record comes cleared, and ReleaseStructs and the test for existing pixels depend on its
    // pointers starting as null.
    auto* d = static_cast<PNG_Decoder*>(MemoryManager_Alloc(sizeof(PNG_Decoder), __FILE__, __LINE__, true));
    d->data = static_cast<const uint8_t*>(data);
    d->size = data != nullptr ? size : 0;
    return d;
}

void DeleteDecoder(PNG_Decoder* d, bool keepPixels)
{
    if (d == nullptr) return;
    ReleaseStructs(d);
    if (!keepPixels) MemoryManager_Free(d->pixels);
    MemoryManager_Free(d);
}

} // namespace

void Image_HalveByGlobalScale(uint8_t* pixels, int32_t* width, int32_t* height, bool halving)
{
    int32_t k = halving ? Texture_GetGlobalScale() : 1;
    // At scale 4 a 100 x 50 image becomes 50 x 25 and then 25 x 12, odd sides rounding down. It
    // stops early once a side is 1.
    while (k >= 2 && *width >= 2 && *height >= 2) {
        Image_HalveBox(*width / 2, *height / 2, pixels, *width, *height, pixels);
        *width /= 2;
        *height /= 2;
        k /= 2;
    }
}

namespace {

// The main thread's decoder and the bytes its image came from.
PNG_Decoder* Shared = nullptr;
// The source is recognised by address and size, not by content. Bytes rewritten in place need a
// ReadPNG_Cleanup before they are decoded anew.
const void* SharedSource = nullptr;
uint32_t SharedSize = 0;

int32_t GlobalScale = 1;

} // namespace

void Texture_SetGlobalScale(int32_t scale) { GlobalScale = scale < 1 ? 1 : scale; }
int32_t Texture_GetGlobalScale() { return GlobalScale; }

// Reports the stored size, before any halving, so it can be larger than what Texture_DecodePNG
// gives for the same bytes.
bool PNG_GetSize(const void* data, uint32_t size, int32_t* width, int32_t* height)
{
    PNG_Decoder* d = NewDecoder(data, size);
    const bool ok = Decode(d, false);
    *width = ok ? d->width : -1;
    *height = ok ? d->height : -1;
    DeleteDecoder(d, false);
    return ok;
}

uint8_t* ReadPNG(const void* data, uint32_t size, int32_t* width, int32_t* height)
{
    PNG_Decoder* d = NewDecoder(data, size);
    const bool ok = Decode(d, true);
    // Taken before the record is freed below; ok then tells DeleteDecoder to spare the pixels,
    // which now belong to the caller.
    uint8_t* pixels = ok ? d->pixels : nullptr;
    *width = ok ? d->width : -1;
    *height = ok ? d->height : -1;
    DeleteDecoder(d, ok);
    return pixels;
}

uint8_t* Texture_DecodePNG(const void* data, uint32_t size, int32_t* width, int32_t* height, bool halving)
{
    // Handing back an image made from other bytes would show the wrong
    // picture when a caller forgot its release: only the same bytes reuse it.
    if (Shared != nullptr && (SharedSource != data || SharedSize != size)) ReadPNG_Cleanup();
    // The halving flag counts only here, when the image is decoded; a reused image keeps the size
    // it was made with.
    if (Shared == nullptr) {
        PNG_Decoder* d = NewDecoder(data, size);
        if (!Decode(d, true)) {
            DeleteDecoder(d, false);
            *width = -1;
            *height = -1;
            return nullptr;
        }
        Image_HalveByGlobalScale(d->pixels, &d->width, &d->height, halving);
        // Only a successful decode is kept, so bytes that failed are tried again on the next call.
        Shared = d;
        SharedSource = data;
        SharedSize = size;
    }
    *width = Shared->width;
    *height = Shared->height;
    // The shared decoder still owns these pixels. They last until ReadPNG_Cleanup or a call with
    // other bytes, and the caller must not free them.
    return Shared->pixels;
}

void ReadPNG_Cleanup()
{
    DeleteDecoder(Shared, false);
    Shared = nullptr;
    SharedSource = nullptr;
    SharedSize = 0;
}

namespace {
int32_t SideLimit = Image_MaxSide;
}

// Anything outside 1 to Image_MaxSide - 1 restores the full limit, so the hook can only lower it.
void Image_SetSideLimitForTests(int32_t side) { SideLimit = side > 0 && side < Image_MaxSide ? side : Image_MaxSide; }

bool Image_SidesFit(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= SideLimit && height <= SideLimit;
}

uint8_t* Image_AllocPixels(int32_t width, int32_t height)
{
    return static_cast<uint8_t*>(
        MemoryManager_Alloc(uint64_t{4} * uint64_t(width) * uint64_t(height), __FILE__, __LINE__, true));
}

// Destination may be the source as long as the new sides do not exceed the old: each pixel is then
// written at or before the place it is read from, and later reads lie further on.
void Image_HalveBox(int32_t newWidth, int32_t newHeight, uint8_t* destination, int32_t oldWidth, int32_t oldHeight,
                    const uint8_t* source)
{
    if (newWidth < 1 || newHeight < 1) return;
    // Shrinking 5 columns to 2 gives a step of 2.5. Pixel 0 averages columns 0 and 1, pixel 1
    // starts at 2.5, cut to 2, and averages columns 2 and 3; column 4 is not sampled.
    const uint32_t stepX = static_cast<uint32_t>((uint64_t(oldWidth) << 16) / uint64_t(newWidth));
    const uint32_t stepY = static_cast<uint32_t>((uint64_t(oldHeight) << 16) / uint64_t(newHeight));
    uint32_t fy = 0;
    for (int32_t y = 0; y < newHeight; ++y, fy += stepY) {
        const int32_t sy0 = static_cast<int32_t>(fy >> 16);
        // On the last source row the row is paired with itself instead of one past the end;
        // columns do the same below.
        const int32_t sy1 = sy0 + 1 < oldHeight ? sy0 + 1 : sy0;
        uint32_t fx = 0;
        for (int32_t x = 0; x < newWidth; ++x, fx += stepX) {
            const int32_t sx0 = static_cast<int32_t>(fx >> 16);
            const int32_t sx1 = sx0 + 1 < oldWidth ? sx0 + 1 : sx0;
            const uint8_t* a = source + 4 * (size_t(sy0) * oldWidth + sx0);
            const uint8_t* b = source + 4 * (size_t(sy0) * oldWidth + sx1);
            const uint8_t* c = source + 4 * (size_t(sy1) * oldWidth + sx0);
            const uint8_t* e = source + 4 * (size_t(sy1) * oldWidth + sx1);
            uint8_t* out = destination + 4 * (size_t(y) * newWidth + x);
            // The sum is formed as int, at most 1020, so it cannot overflow a byte. It rounds
            // down: 10, 11, 11 and 11 give 10.
            for (int ch = 0; ch < 4; ++ch) out[ch] = static_cast<uint8_t>((a[ch] + b[ch] + c[ch] + e[ch]) >> 2);
        }
    }
}
