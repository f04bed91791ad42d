// Atlas page images read from files (skeleton sprites added at run time):
// the file's first bytes choose the decoder. Sizes a file states are checked
// against the bytes it holds before any pixel is read.

#include <cstring>
#include <string>

#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Turns the bytes of an image file into a texture and ties that texture to an atlas page. The page
// loader looks in the save area and then in the bundle, passes the bytes to the function that
// picks a decoder, and frees them whatever the result. A failed load is reported as texture -1 and
// leaves the page as it was, so its holder, width and height change together or not at all.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t PageU32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint32_t PageU24(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16; }

} // namespace

int32_t SkeletonAtlas_TextureFromFileBytes(const uint8_t* b, uint32_t size, int32_t* width, int32_t* height)
{
    *width = *height = 0;
    // Four bytes are the least the signature tests below compare; the longer PNG test checks for
    // its eight itself.
    if (b == nullptr || size < 4) return -1;
    int32_t w = 0, h = 0;
    int32_t texture = -1;
    if (std::memcmp(b, "RAW ", 4) == 0) {
        // The RAW header takes 16 bytes: the tag, the width, the height and a word that is not
        // read. Testing this first also keeps the subtraction of 16 in the size test from
        // wrapping. A 2 x 2 image needs 2 * 2 * 4 = 16 pixel bytes, so its file must hold at least
        // 32.
        if (size < 16) return -1;
        const uint32_t rw = PageU32(b + 4), rh = PageU32(b + 8);
        // The stated size must fit the pixels the file holds.
        if (rw == 0 || rh == 0 || rw > 65536 || rh > 65536 || uint64_t{rw} * rh * 4 > uint64_t{size} - 16) return -1;
        w = static_cast<int32_t>(rw);
        h = static_cast<int32_t>(rh);
        // The narrowing cast loses nothing: the byte count was found to be no larger than size -
        // 16.
        texture = GR_Texture_CreateFromPixels(w, h, b + 16, static_cast<uint32_t>(uint64_t{rw} * rh * 4),
                                              SurfaceFormat_RGBA8, 0);
    } else if (std::memcmp(b, "GIF8", 4) == 0) {
        uint8_t* pixels = ReadGIF(b, size, &w, &h, false);
        if (pixels == nullptr) return -1;
        texture = GR_Texture_CreateFromPixels(w, h, pixels, static_cast<uint32_t>(uint64_t{4} * w * h), SurfaceFormat_RGBA8, 0);
        // The pixels are released whether or not a texture was made; a failed creation is caught
        // by the shared test after the branches.
        FreeGIFPixels(pixels);
    } else if (size >= 8 && std::memcmp(b, kPngSignature, 8) == 0) {
        uint8_t* pixels = ReadPNG(b, size, &w, &h);
        if (pixels == nullptr) return -1;
        texture = GR_Texture_CreateFromPixels(w, h, pixels, static_cast<uint32_t>(uint64_t{4} * w * h), SurfaceFormat_RGBA8, 0);
        ReadPNG_FreeImage(pixels);
    } else if (std::memcmp(b, "fioq", 4) == 0 || std::memcmp(b, "2zoq", 4) == 0 || std::memcmp(b, "qoif", 4) == 0) {
        uint8_t* pixels = ReadQOI(b, size, &w, &h);
        if (pixels == nullptr) return -1;
        texture = GR_Texture_CreateFromPixels(w, h, pixels, static_cast<uint32_t>(uint64_t{4} * w * h), SurfaceFormat_RGBA8, 0);
        ReadPNG_FreeImage(pixels);
    } else if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        uint8_t* pixels = ReadJPEG(b, size, &w, &h);
        if (pixels == nullptr) return -1;
        texture = GR_Texture_CreateFromPixels(w, h, pixels, static_cast<uint32_t>(uint64_t{4} * w * h), SurfaceFormat_RGBA8, 0);
        FreeJPEGPixels(pixels);
    } else if (PageU32(b) == 0x5CA1AB13u) {
        // The 24-bit sizes must be readable and describe some pixels.
        if (size < 13) return -1;
        // Width comes from bytes 7 to 9 and height from bytes 10 to 12, which is why 13 bytes are
        // required. The bytes 00 01 00 read as 256.
        w = static_cast<int32_t>(PageU24(b + 7));
        h = static_cast<int32_t>(PageU24(b + 10));
        if (w <= 0 || h <= 0) return -1;
        // The whole file goes on, header included, with its own size as the byte count; nothing is
        // decoded here.
        texture = GR_Texture_CreateFromPixels(w, h, b, size, SurfaceFormat_RGBA8, 0);
    } else {
        return -1;
    }
    if (texture < 0) return -1;
    *width = w;
    *height = h;
    return texture;
}

bool SkeletonAtlas_LoadPageFile(spAtlasPage* page, const char* path)
{
    if (page == nullptr || path == nullptr) return false;
    char* bytes = nullptr;
    int32_t size = 0;
    if (LoadSave_SaveFileExists(path)) {
        bytes = LoadSave_ReadSaveFile(path, &size);
    } else if (LoadSave_BundleFileExists(path)) {
        bytes = LoadSave_ReadBundleFile(path, &size);
    }
    int32_t w = 0, h = 0;
    const int32_t texture = bytes != nullptr && size > 0
                                ? SkeletonAtlas_TextureFromFileBytes(reinterpret_cast<const uint8_t*>(bytes),
                                                                     static_cast<uint32_t>(size), &w, &h)
                                : -1;
    // The texture call has finished with the bytes, so they can go before the result is looked at.
    MemoryManager_Free(bytes);
    if (texture < 0) return false;
    // The page keeps this holder until SkeletonAtlas_DisposePageTexture deletes it.
    auto* holder = new SkeletonPageTexture();
    holder->textureId = texture;
    page->rendererObject = holder;
    page->width = w;
    page->height = h;
    return true;
}
