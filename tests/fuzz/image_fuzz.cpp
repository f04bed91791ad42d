// Fuzz target of the stored-image readers: any bytes go to every decoder
// and size probe (each refuses another kind's first bytes at once) and to
// the bitmap steps a sprite load takes after decoding, and, split into
// blocks, to the decoder of the bitmaps inside old vector payloads; a broken
// image must be refused, never read or written past its bounds, and never
// leak.
//
// Built and run by scripts/fuzz.sh, seeded with tests/data/images.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/VectorSprite_Bitmap.h"

namespace {

// The decoded pixels through the loader and bitmap steps of a sprite load,
// with background removal and smoothing on.
void ThroughBitmaps(const uint8_t* pixels, int32_t w, int32_t h)
{
    if (pixels == nullptr) return;
    std::unique_ptr<BitmapLoader> loader(BitmapLoader::Create(pixels, w, h));
    if (!loader) return;
    std::unique_ptr<TBitmap> bitmap(loader->CreateBitmap(0));
    CBitmap32 frame(bitmap.get(), true, true, true);
    BitmapBounds bounds;
    frame.GetOpaqueBounds(&bounds);
}

// The bytes as an old vector payload's bitmap: byte 0 picks the kind (0 to
// 10), bytes 1 to 4 the sides (16 bits each), bytes 5 to 10 the sizes of the
// alpha, palette and tables blocks (16 bits each, cut to what is there);
// the image block is the rest. Each block is an exact-size copy.
void ThroughVectorBitmap(const uint8_t* data, size_t size)
{
    if (size < 11) return;
    auto word = [&](size_t at) { return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8; };
    size_t at = 11;
    auto take = [&](uint32_t wanted) {
        const size_t n = std::min<size_t>(wanted, size - at);
        std::vector<uint8_t> block(data + at, data + at + n);
        at += n;
        return block;
    };
    const std::vector<uint8_t> alpha = take(word(5));
    const std::vector<uint8_t> palette = take(word(7));
    const std::vector<uint8_t> tables = take(word(9));
    const std::vector<uint8_t> image = take(uint32_t(size - at));
    VectorBitmapBlocks b;
    b.kind = data[0] % 11;
    b.width = int32_t(word(1));
    b.height = int32_t(word(3));
    b.image = image.empty() ? nullptr : image.data();
    b.imageBytes = uint32_t(image.size());
    b.alpha = alpha.empty() ? nullptr : alpha.data();
    b.alphaBytes = uint32_t(alpha.size());
    b.palette = palette.empty() ? nullptr : palette.data();
    b.paletteBytes = uint32_t(palette.size());
    b.tables = tables.empty() ? nullptr : tables.data();
    b.tablesBytes = uint32_t(tables.size());
    VectorBitmapPixels pixels;
    VectorBitmap_Decode(b, &pixels, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RunnerState_MarkMainThread();
    // Legal images of the largest size would spend the fuzzer's memory limit.
    Image_SetSideLimitForTests(1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so any read past the input is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* in = bytes.empty() ? nullptr : bytes.data();
    const auto n = static_cast<uint32_t>(size);
    int32_t w = 0;
    int32_t h = 0;

    PNG_GetSize(in, n, &w, &h);
    QOI_GetSize(in, n, &w, &h);
    GIF_GetSize(in, n, &w, &h);
    JPEG_GetSize(in, n, &w, &h);
    int32_t mips = 0;
    uint32_t format = 0;
    DDS_GetInfo(in, n, &w, &h, &mips, &format);
    uint32_t ddsBytes = 0;
    FreeDDSPixels(DDS_ReadPixels(in, n, &ddsBytes));

    uint8_t* pixels = Texture_DecodePNG(in, n, &w, &h, true);
    ThroughBitmaps(pixels, w, h);
    ReadPNG_Cleanup();
    pixels = ReadQOI(in, n, &w, &h);
    ThroughBitmaps(pixels, w, h);
    ReadPNG_FreeImage(pixels);
    pixels = ReadGIF(in, n, &w, &h, true);
    ThroughBitmaps(pixels, w, h);
    FreeGIFPixels(pixels);
    pixels = ReadJPEG(in, n, &w, &h);
    ThroughBitmaps(pixels, w, h);
    FreeJPEGPixels(pixels);
    ThroughVectorBitmap(in, size);
    return 0;
}
