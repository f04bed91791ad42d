// GIF through giflib from memory: the first image, placed on the logical
// screen, its transparent index (the last graphic control block before it)
// made alpha 0.

#include <gif_lib.h>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Image_Internal.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The cursor giflib reads through. Position never passes size, which keeps the subtraction in
// ReadFromMemory from wrapping.
struct MemoryReader {
    const uint8_t* data;
    uint32_t size;
    uint32_t position;
};

// A read is all or nothing: when fewer bytes remain than were asked for, nothing is copied and the
// 0 makes giflib report an error.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count)
{
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    if (count < 0 || static_cast<uint32_t>(count) > r->size - r->position) return 0;
    std::memcpy(out, r->data + r->position, static_cast<size_t>(count));
    r->position += static_cast<uint32_t>(count);
    return count;
}

// What one decode holds, freed on every path by the caller.
struct GifDecode {
    GifFileType* gif = nullptr;
    uint8_t* pixels = nullptr;
    uint8_t* line = nullptr;
    // Whatever was reached before a decode stopped is released here; ReadGIF clears pixels first
    // when it hands them out.
    ~GifDecode()
    {
        int error = 0;
        if (gif != nullptr) DGifCloseFile(gif, &error);
        MemoryManager_Free(pixels);
        MemoryManager_Free(line);
    }
};

// Reads up to the first image's descriptor, noting the transparent index of
// graphic control blocks on the way. False at the end of the file or on an error.
bool FindFirstImage(GifFileType* gif, int* transparent)
{
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
        // Success leaves giflib at the start of this image's rows, which is where DecodeGif goes
        // on reading.
        if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
        if (record == TERMINATE_RECORD_TYPE) return false;
        if (record != EXTENSION_RECORD_TYPE) continue;
        int function = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &function, &block) == GIF_ERROR) return false;
        bool first = true;
        while (block != nullptr) {
            // The block's first byte is its length, then come the flags, two delay bytes and the
            // index. The bytes 4, 1, 0, 0, 7 therefore make index 7 transparent; with bit 0 of the
            // flags clear no index is taken.
            if (first && function == GRAPHICS_EXT_FUNC_CODE && block[0] == 4 && (block[1] & 1) != 0)
                *transparent = block[4];
            first = false;
            // giflib sets block to null after the last part of the extension, which ends this
            // loop.
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        }
    }
}

// Everything allocated goes into d, so the early returns need no clean-up. Width and height are
// set before the rows are read and mean something only when the result is true.
bool DecodeGif(GifDecode* d, const void* data, uint32_t size, int32_t* width, int32_t* height)
{
    // Null data is given size 0, so the first read fails and nothing is dereferenced.
    MemoryReader reader{static_cast<const uint8_t*>(data), data != nullptr ? size : 0, 0};
    int error = 0;
    d->gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (d->gif == nullptr) return false;
    GifFileType* gif = d->gif;
    if (!Image_SidesFit(gif->SWidth, gif->SHeight)) return false;
    int transparent = -1;
    if (!FindFirstImage(gif, &transparent)) return false;
    const GifImageDesc& desc = gif->Image;
    // The image has sides of its own and may be larger than the screen, so passing the screen
    // check says nothing about it.
    if (!Image_SidesFit(desc.Width, desc.Height)) return false;

    // The block starts cleared, so screen pixels the image does not cover stay fully transparent.
    d->pixels = Image_AllocPixels(gif->SWidth, gif->SHeight);
    *width = gif->SWidth;
    *height = gif->SHeight;
    // The image's own colour map goes before the one shared by the whole file.
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr) return true; // no colours: the image stays fully transparent

    // The image may be smaller than the screen and sit anywhere on it (even
    // partly outside): each row is read whole, and what lies off the screen dropped.
    d->line = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(desc.Width), __FILE__, __LINE__, false));
    // Interlaced rows are stored in four passes. An image 10 rows high arrives as rows 0, 8, then
    // 4, then 2, 6, then 1, 3, 5, 7, 9.
    static constexpr int PassStart[4] = {0, 4, 2, 1};
    static constexpr int PassStep[4] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? PassStart[pass] : 0;
        const int step = desc.Interlace ? PassStep[pass] : 1;
        for (int row = start; row < desc.Height; row += step) {
            if (DGifGetLine(gif, d->line, desc.Width) == GIF_ERROR) return false;
            // A row off the screen has to be decoded before it is dropped, because the next row
            // follows it in the stream. With Top 5 and a screen 8 high, row 3 falls on y 8 and is
            // skipped.
            const int64_t y = int64_t{desc.Top} + row;
            if (y < 0 || y >= gif->SHeight) continue;
            for (int col = 0; col < desc.Width; ++col) {
                const int64_t x = int64_t{desc.Left} + col;
                if (x < 0 || x >= gif->SWidth) continue;
                const int index = d->line[col];
                // An index past the colour map names no colour: the image is corrupt.
                if (index >= map->ColorCount) return false;
                uint8_t* p = d->pixels + 4 * (size_t(y) * gif->SWidth + size_t(x));
                const GifColorType& c = map->Colors[index];
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
                // Transparent pixels keep their map colour under alpha 0. Without a transparent
                // index the value is -1, which no index equals.
                p[3] = index == transparent ? 0 : 255;
            }
        }
    }
    return true;
}

// Working in place is sound because only pixels of alpha 0 are written, only others are read, and
// alpha never changes. A filled pixel thus never feeds its neighbour, and the colour spreads by
// exactly one pixel.
void BleedEdges(uint8_t* pixels, int32_t width, int32_t height)
{
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = pixels + 4 * (size_t(y) * width + x);
            if (p[3] != 0) continue;
            uint32_t sum[3] = {0, 0, 0};
            uint32_t n = 0;
            for (int32_t ny = y - 1; ny <= y + 1; ++ny) {
                for (int32_t nx = x - 1; nx <= x + 1; ++nx) {
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const uint8_t* q = pixels + 4 * (size_t(ny) * width + nx);
                    if (q[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += q[c];
                    ++n;
                }
            }
            // With no visible neighbour the pixel keeps its colour, and the division by zero is
            // avoided.
            if (n == 0) continue;
            // The average rounds down: reds of 200 and 101 give 150.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
}

} // namespace

bool GIF_GetSize(const void* data, uint32_t size, int32_t* width, int32_t* height)
{
    *width = -1;
    *height = -1;
    MemoryReader reader{static_cast<const uint8_t*>(data), data != nullptr ? size : 0, 0};
    int error = 0;
    // Opening already reads the screen's size, so no image has to be decoded.
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (gif == nullptr) return false;
    *width = gif->SWidth;
    *height = gif->SHeight;
    DGifCloseFile(gif, &error);
    return true;
}

uint8_t* ReadGIF(const void* data, uint32_t size, int32_t* width, int32_t* height, bool edgeBleed)
{
    *width = -1;
    *height = -1;
    GifDecode d;
    // Local sizes keep the caller's at -1 when the decode fails after it has set them.
    int32_t w = 0;
    int32_t h = 0;
    if (!DecodeGif(&d, data, size, &w, &h)) {
        DebugConsole.Output("ReadGIF :: a GIF error occured\n");
        return nullptr;
    }
    if (edgeBleed) BleedEdges(d.pixels, w, h);
    *width = w;
    *height = h;
    uint8_t* pixels = d.pixels;
    // Ownership passes to the caller; without this the destructor would free the block being
    // returned.
    d.pixels = nullptr;
    return pixels;
}

void FreeGIFPixels(uint8_t* pixels) { MemoryManager_Free(pixels); }
