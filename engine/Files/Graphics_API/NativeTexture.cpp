// Native textures: surface formats, creation, stored images, CPU pixels,
// lazy device objects with their mip chains and multisampled targets, stage
// binding and the built-in textures.

#include "engine/Files/Graphics_API/NativeTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/BlockDecode.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "engine/Platform/MemoryManager.h"
#include "host/gfx/GfxDevice.h"

namespace {

// The device refuses anything larger, whatever the feature level.
constexpr int32_t LargestSide = 16384;
// The white texture is 16 x 16, so its RGBA8 pixels take 16 x 16 x 4 = 1024 bytes.
constexpr int32_t WhiteSide = 16;

// Head of a singly linked list through NativeTexture::next. NewTexture links each record in front,
// and GR_Texture_DestroyNative unlinks it just before freeing it.
NativeTexture* List = nullptr;
// Largest side for textures with CPU pixels. NativeTexture_Create clamps to it and
// NativeTexture_CreateOverPixels refuses anything above it. It holds 2048 until
// GR_UpdateMaxTextureSize works out the value for the device.
int32_t MaxTextureSide = 2048;
// The texture each stage was last given, used to skip repeated binds. Null stands for a stage
// showing white, whether nothing was requested or the requested texture had no device objects.
NativeTexture* StageTextures[SamplerStage_Count] = {};
NativeTexture* White = nullptr;
NativeTexture* FrameBuffer = nullptr;
uint64_t BindCount = 0;
// While set, DeviceSamples reports block formats as unsupported, so the CPU decoder runs even on a
// device that could sample them.
bool ForceBlockDecoder = false;
bool Bc7RefusalLogged = false;

// ---- stored images ------------------------------------------------------------------------

enum class ImageKind { None, Raw, Gif, Png, Qoi, Jpeg, Dds };

// The kind of stored image bytes by their first four bytes (JPEG by three).
ImageKind ImageKindOf(const void* bytes, uint64_t size)
{
    // The size test comes first because the comparisons below read four bytes.
    if (bytes == nullptr || size < 4) return ImageKind::None;
    const auto* b = static_cast<const uint8_t*>(bytes);
    if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageKind::Jpeg;
    if (std::memcmp(b, "RAW ", 4) == 0) return ImageKind::Raw;
    if (std::memcmp(b, "GIF8", 4) == 0) return ImageKind::Gif;
    if (std::memcmp(b, "\x89PNG", 4) == 0) return ImageKind::Png;
    if (std::memcmp(b, "fioq", 4) == 0 || std::memcmp(b, "2zoq", 4) == 0) return ImageKind::Qoi;
    if (std::memcmp(b, "DDS ", 4) == 0) return ImageKind::Dds;
    return ImageKind::None;
}

// Puts together four bytes, lowest first, so neither the alignment of the pointer nor the byte
// order of the machine matters. The bytes 10 01 00 00 (hex) give 16 + 256 = 272.
int32_t LoadI32(const uint8_t* p)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(value);
}

struct RawHeader {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t format = SurfaceFormat_RGBA8;
};

// The header of a "RAW " image, when its size is positive and the bytes
// after it hold every pixel.
bool ReadRawHeader(const void* bytes, uint64_t size, RawHeader* out)
{
    // This must come before the subtraction further down: the sizes are unsigned, and a buffer
    // shorter than the header would wrap round to a huge remainder.
    if (size < RawImage_HeaderBytes) return false;
    const auto* b = static_cast<const uint8_t*>(bytes);
    RawHeader h;
    h.width = LoadI32(b + 4);
    h.height = LoadI32(b + 8);
    // The value 1 picks the two-byte format and any other value means RGBA8, so an unknown value
    // is read as four bytes per pixel.
    h.format = LoadI32(b + 12) == 1 ? SurfaceFormat_RGBA4 : SurfaceFormat_RGBA8;
    if (h.width <= 0 || h.height <= 0) return false;
    // More bytes than needed are accepted, fewer are not. A 10 x 6 RGBA8 image needs 240 bytes
    // after the header. The output is written only once this has passed.
    if (SurfaceFormat_ImageBytes(h.format, h.width, h.height) > size - RawImage_HeaderBytes) return false;
    *out = h;
    return true;
}

// Pixels to make a device texture from, decoded from stored image bytes;
// the decoder's pixels go back through its release.
struct DecodedImage {
    // What the device reads. It may point into memory this struct does not own: for a raw image it
    // points inside the stored bytes, and owned stays null so that nothing is released.
    const void* data = nullptr;
    uint64_t bytes = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t* owned = nullptr;
    void (*release)(uint8_t*) = nullptr;

    DecodedImage() = default;
    // Copying is ruled out because two copies would each hand the same pixels to the release
    // function.
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;
    ~DecodedImage()
    {
        if (owned != nullptr && release != nullptr) release(owned);
    }
    void Take(uint8_t* pixels, int32_t w, int32_t h, uint64_t size, void (*free)(uint8_t*))
    {
        // Ownership is recorded before the size is checked, so pixels that came with an unusable
        // size are still released, while data stays null and tells the caller that decoding
        // failed.
        owned = pixels;
        release = free;
        if (pixels == nullptr || w <= 0 || h <= 0) return;
        data = pixels;
        width = w;
        height = h;
        bytes = size;
    }
};

// Fits ReadPNG_Cleanup, which takes no pointer, to the release signature that DecodedImage calls.
// The pointer is ignored.
void ReleasePng(uint8_t*) { ReadPNG_Cleanup(); }

// Fills out from the stored bytes, choosing the decoder by the leading bytes. On failure out->data
// stays null, and SetupD3DTexture then keeps the size already in the record and makes a texture
// without sending pixels.
void DecodeNative(const NativeTexture* t, DecodedImage* out)
{
    const uint32_t size = t->sourceSize;
    int32_t w = 0;
    int32_t h = 0;
    switch (ImageKindOf(t->source, size)) {
    case ImageKind::Raw: {
        RawHeader header;
        if (!ReadRawHeader(t->source, size, &header)) return;
        // Raw pixels need no decoding, so the device is given the stored bytes just past the
        // header. They must stay in place until the upload is done.
        out->data = static_cast<const uint8_t*>(t->source) + RawImage_HeaderBytes;
        out->bytes = size - RawImage_HeaderBytes;
        out->width = header.width;
        out->height = header.height;
        return;
    }
    case ImageKind::Gif: {
        uint8_t* pixels = ReadGIF(t->source, size, &w, &h, true);
        // The first factor is 64-bit so that the product is not worked out in 32 bits, and the
        // size is clamped at zero because a negative one would turn into a huge unsigned count.
        out->Take(pixels, w, h, uint64_t{4} * std::max(w, 0) * std::max(h, 0), FreeGIFPixels);
        return;
    }
    case ImageKind::Png: {
        // The last argument carries the scalable choice made in GR_Texture_DecodeImage, which had
        // to be kept as a flag because decoding happens here, much later.
        uint8_t* pixels = Texture_DecodePNG(t->source, size, &w, &h, (t->flags & NativeFlag_NoScale) == 0);
        out->Take(pixels, w, h, uint64_t{4} * std::max(w, 0) * std::max(h, 0), ReleasePng);
        return;
    }
    case ImageKind::Qoi: {
        uint8_t* pixels = ReadQOI(t->source, size, &w, &h);
        out->Take(pixels, w, h, uint64_t{4} * std::max(w, 0) * std::max(h, 0), ReadPNG_FreeImage);
        return;
    }
    case ImageKind::Jpeg: {
        uint8_t* pixels = ReadJPEG(t->source, size, &w, &h);
        out->Take(pixels, w, h, uint64_t{4} * std::max(w, 0) * std::max(h, 0), FreeJPEGPixels);
        return;
    }
    case ImageKind::Dds: {
        uint32_t bytes = 0;
        int32_t mips = 0;
        uint32_t format = 0;
        if (!DDS_GetInfo(t->source, size, &w, &h, &mips, &format)) return;
        // The byte count comes from the reader instead of being worked out from width and height,
        // since the data can hold further mip levels. UploadOwnMips uses this count as its limit.
        uint8_t* pixels = DDS_ReadPixels(t->source, size, &bytes);
        out->Take(pixels, w, h, bytes, FreeDDSPixels);
        return;
    }
    case ImageKind::None: return;
    }
}

// ---- device formats -----------------------------------------------------------------------

bool HostFormatFor(const NativeTexture* t, HostGfxFormat* out)
{
    // A depth buffer of another format has nothing the device could make.
    if ((t->flags & NativeFlag_DepthBuffer) != 0 && t->format != SurfaceFormat_Depth) return false;
    // An unknown format gives false, and SetupD3DTexture then makes no device objects.
    return SurfaceFormat_HostFormat(t->format, out);
}

// Needs a device: the pointer is not tested here, so callers check it first, as SetupD3DTexture
// does.
bool DeviceSamples(HostGfxFormat format)
{
    return !(ForceBlockDecoder && HostGfx_IsBlockFormat(format)) &&
           (GR_D3D_Device->FormatSupport(format) & HostGfx_FormatSample) != 0;
}

// ---- mip chains -----------------------------------------------------------------------------

int32_t MipCount(int32_t width, int32_t height)
{
    // Counts level 0 and then one level for each halving of the longer side, rounding down. 256 x
    // 64 gives 9 levels (256, 128 ... 1) and 5 x 3 gives 3 (5, 2, 1).
    int32_t levels = 1;
    for (int32_t side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

// One level of a mip chain from the one above it: a 2 x 2 box per pixel, or
// pairs of pixels when the level above is one pixel wide or high.
void Downsample(const uint8_t* src, int32_t sw, int32_t sh, uint8_t* dst, int32_t dw, int32_t dh)
{
    for (int32_t y = 0; y < dh; ++y) {
        for (int32_t x = 0; x < dw; ++x) {
            uint8_t* out = dst + (static_cast<size_t>(y) * dw + x) * 4;
            // A side of one pixel cannot supply a second row or column, so just two pixels are
            // averaged along the other side. From a 1 x 4 level, y = 1 averages rows 2 and 3.
            if (sw == 1 || sh == 1) {
                const int32_t x0 = sw == 1 ? 0 : 2 * x;
                const int32_t y0 = sh == 1 ? 0 : 2 * y;
                const int32_t x1 = sw == 1 ? 0 : std::min(2 * x + 1, sw - 1);
                const int32_t y1 = sh == 1 ? 0 : std::min(2 * y + 1, sh - 1);
                const uint8_t* a = src + (static_cast<size_t>(y0) * sw + x0) * 4;
                const uint8_t* b = src + (static_cast<size_t>(y1) * sw + x1) * 4;
                for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((a[c] + b[c]) / 2);
                continue;
            }
            // The destination is half the source rounded down, so 2x + 1 and 2y + 1 stay inside
            // the level above. A source 5 pixels wide gives 2, which read columns 0 to 3, and
            // column 4 is dropped.
            const uint8_t* p00 = src + (static_cast<size_t>(2 * y) * sw + 2 * x) * 4;
            const uint8_t* p01 = p00 + 4;
            const uint8_t* p10 = p00 + static_cast<size_t>(sw) * 4;
            const uint8_t* p11 = p10 + 4;
            // The sum is an int, at most 4 x 255 = 1020, so it cannot overflow a byte before the
            // division. Fractions are cut off: 255, 255, 0, 0 gives 127.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((p00[c] + p01[c] + p10[c] + p11[c]) / 4);
        }
    }
}

// Levels 1 .. levels-1 made on the CPU from RGBA8 level 0; two scratch
// levels used in turn, so there is one pass and no allocation per level.
void UploadGeneratedMips(HostGfxTexture* made, const void* data, int32_t w, int32_t h, int32_t levels)
{
    // Room for level 1, the largest level made here, so the later ones fit too. For a 256 x 256
    // image this is 128 x 128 x 4 = 65536 bytes per buffer.
    const size_t scratch = static_cast<size_t>(std::max(w / 2, 1)) * std::max(h / 2, 1) * 4;
    std::vector<uint8_t> a(scratch);
    std::vector<uint8_t> b(scratch);
    const auto* above = static_cast<const uint8_t*>(data);
    int32_t aw = w;
    int32_t ah = h;
    uint8_t* out = a.data();
    for (int32_t level = 1; level < levels; ++level) {
        const int32_t lw = std::max(aw / 2, 1);
        const int32_t lh = std::max(ah / 2, 1);
        Downsample(above, aw, ah, out, lw, lh);
        GR_D3D_Device->UpdateTexture(made, level, 0, 0, lw, lh, out, lw * 4);
        // The level just written becomes the source of the next, so the output moves to the other
        // buffer. Level 1 goes to a, level 2 is read from a and written to b, and so on. Writing
        // in place would overwrite pixels still to be read.
        above = out;
        out = out == a.data() ? b.data() : a.data();
        aw = lw;
        ah = lh;
        if (lw == 1 && lh == 1) break;
    }
}

// A chain the image carries itself: each level follows the one above it in
// the pixel data; levels beyond the data are left as they are.
void UploadOwnMips(HostGfxTexture* made, HostGfxFormat format, const uint8_t* data, uint64_t bytes, int32_t w,
                   int32_t h, int32_t levels)
{
    // Level 0 was sent by SetupD3DTexture, so reading starts right behind it. With BC1 at 8 bytes
    // a block, an 8 x 8 image has 32 bytes in level 0, level 1 (4 x 4) at byte 32 and level 2 (2 x
    // 2, still one whole block) at byte 40.
    uint64_t at = static_cast<uint64_t>(HostGfx_LevelBytes(format, w, h));
    for (int32_t level = 1; level < levels; ++level) {
        const int32_t lw = std::max(w >> level, 1);
        const int32_t lh = std::max(h >> level, 1);
        const auto size = static_cast<uint64_t>(HostGfx_LevelBytes(format, lw, lh));
        // Testing at first keeps the unsigned subtraction from wrapping, so a truncated image ends
        // the chain without a read past its data.
        if (at > bytes || size > bytes - at) break;
        GR_D3D_Device->UpdateTexture(made, level, 0, 0, lw, lh, data + at,
                                     static_cast<int32_t>(HostGfx_RowBytes(format, lw)));
        at += size;
    }
}

// ---- stages and helpers -------------------------------------------------------------------

void DetachFromAllStages(NativeTexture* texture)
{
    // Goes through GR_SetTextureStage so that the render state's requested texture is cleared as
    // well. That matters when the record itself is about to be freed; ForgetDeviceBindings leaves
    // the request in place.
    for (int32_t stage = 0; stage < SamplerStage_Count; ++stage) {
        if (StageTextures[stage] == texture) GR_SetTextureStage(stage, nullptr);
    }
}

HostGfxTexture* WhiteView();

// The device forgets a texture whose views are going, while the stages'
// requested textures stay: the next bind makes the views again.
void ForgetDeviceBindings(NativeTexture* texture)
{
    for (int32_t stage = 0; stage < SamplerStage_Count; ++stage) {
        if (StageTextures[stage] != texture) continue;
        // Clearing the entry makes the next GR_D3D_BindTexture with this texture do its work
        // instead of returning early because the stage seems to hold it already.
        StageTextures[stage] = nullptr;
        if (GR_D3D_Device != nullptr) GR_D3D_Device->BindTexture(stage, WhiteView());
    }
}

HostGfxTexture* WhiteView()
{
    // Null before the built-in textures are made or after they are destroyed. Mip mode -1 matches
    // none of the mip rules in EnsureCreated, so the white texture is remade only when its device
    // objects are missing or stale.
    if (White == nullptr) return nullptr;
    NativeTexture::EnsureCreated(White, true, -1, nullptr, 0, 0);
    return NativeTexture_DeviceTexture(White);
}

bool DeviceCurrent(const NativeTexture* t)
{
    // Objects carry the generation of the device that made them. After the device is made anew the
    // numbers differ, and the old pointers count as absent although t->device is not null.
    return t != nullptr && t->device != nullptr && t->device->generation == GR_D3D_DeviceGeneration();
}

// A texture record linked at the head of the list, with nothing else set.
NativeTexture* NewTexture(uint32_t format)
{
    auto* t = static_cast<NativeTexture*>(MemoryManager_Alloc(sizeof(NativeTexture), __FILE__, __LINE__, true));
    t->format = format;
    t->textureId = -1;
    t->samples = 1;
    t->next = List;
    List = t;
    return t;
}

} // namespace

// ---- surface formats ------------------------------------------------------------------------

uint32_t SurfaceFormat_BytesPerPixel(uint32_t format)
{
    // The default of 1 covers R8 and also the block formats, for which a size per pixel has no
    // use. Sizes of block images have to come from SurfaceFormat_RowBytes and
    // SurfaceFormat_ImageBytes.
    switch (format) {
    case SurfaceFormat_RGBA8:
    case SurfaceFormat_Depth:
    case SurfaceFormat_R32F: return 4;
    case SurfaceFormat_R16F:
    case SurfaceFormat_RGBA4:
    case SurfaceFormat_RG8: return 2;
    case SurfaceFormat_RGBA16F: return 8;
    case SurfaceFormat_RGBA32F: return 16;
    default: return 1;
    }
}

bool SurfaceFormat_IsBlock(uint32_t format)
{
    // Relies on the values from BC1 to BC3, with their Alt forms, lying next to each other. A new
    // format given a value in that range would be treated as blocks.
    return (format >= SurfaceFormat_BC1 && format <= SurfaceFormat_BC3) || format == SurfaceFormat_BC7;
}

// For block formats this is the size of one row of 4 x 4 blocks, rounded up to whole blocks. Width
// 5 needs (5 + 3) / 4 = 2 blocks, which is 16 bytes in BC1 and 32 in BC3.
uint64_t SurfaceFormat_RowBytes(uint32_t format, int32_t width)
{
    if (width <= 0) return 0;
    if (!SurfaceFormat_IsBlock(format)) return uint64_t{SurfaceFormat_BytesPerPixel(format)} * width;
    // BC1 blocks are half the size of the others.
    const uint64_t blockBytes = format <= SurfaceFormat_BC1Alt ? 8 : 16;
    return blockBytes * static_cast<uint64_t>((width + 3) / 4);
}

// Size of one level, without further mips, in 64 bits. A 5 x 5 BC3 image has 2 rows of 2 blocks,
// so 2 x 32 = 64 bytes. Sizes of zero or less give 0.
uint64_t SurfaceFormat_ImageBytes(uint32_t format, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return 0;
    const uint64_t rows = SurfaceFormat_IsBlock(format) ? static_cast<uint64_t>((height + 3) / 4) : height;
    return SurfaceFormat_RowBytes(format, width) * rows;
}

// The Alt formats share the device format of their partner. For an unknown format out is left
// untouched, so the result has to be tested before out is used.
bool SurfaceFormat_HostFormat(uint32_t format, HostGfxFormat* out)
{
    switch (format) {
    case SurfaceFormat_BC1:
    case SurfaceFormat_BC1Alt: *out = HostGfxFormat::BC1; return true;
    case SurfaceFormat_BC2:
    case SurfaceFormat_BC2Alt: *out = HostGfxFormat::BC2; return true;
    case SurfaceFormat_BC3: *out = HostGfxFormat::BC3; return true;
    case SurfaceFormat_BC7: *out = HostGfxFormat::BC7; return true;
    case SurfaceFormat_RGBA8: *out = HostGfxFormat::RGBA8; return true;
    case SurfaceFormat_Depth: *out = HostGfxFormat::Depth24Stencil8; return true;
    case SurfaceFormat_R16F: *out = HostGfxFormat::R16F; return true;
    case SurfaceFormat_R32F: *out = HostGfxFormat::R32F; return true;
    case SurfaceFormat_RGBA4: *out = HostGfxFormat::BGRA4; return true;
    case SurfaceFormat_R8: *out = HostGfxFormat::R8; return true;
    case SurfaceFormat_RG8: *out = HostGfxFormat::RG8; return true;
    case SurfaceFormat_RGBA16F: *out = HostGfxFormat::RGBA16F; return true;
    case SurfaceFormat_RGBA32F: *out = HostGfxFormat::RGBA32F; return true;
    default: return false;
    }
}

// The single-sample texture that shaders read. It gives null for a missing texture as well as for
// objects of an earlier device, so callers need no generation test of their own.
HostGfxTexture* NativeTexture_DeviceTexture(const NativeTexture* texture)
{
    return DeviceCurrent(texture) ? texture->device->texture : nullptr;
}

// The texture to draw into: the multisampled one where it exists. What is drawn there reaches the
// texture returned by NativeTexture_DeviceTexture through the resolve in EnsureCreated.
HostGfxTexture* NativeTexture_TargetTexture(const NativeTexture* texture)
{
    if (!DeviceCurrent(texture)) return nullptr;
    return texture->device->multisampled != nullptr ? texture->device->multisampled : texture->device->texture;
}

NativeTexture* GR_Texture_NativeList() { return List; }

// Read when device objects are made, so textures that already have theirs keep them until they are
// released and made again.
void GR_Texture_ForceBlockDecoder(bool on) { ForceBlockDecoder = on; }

// ---- creation -----------------------------------------------------------------------------

NativeTexture* NativeTexture_Create(int32_t width, int32_t height, int32_t mipLevels, uint32_t creationFlags,
                                    uint32_t format)
{
    NativeTexture* t = NewTexture(format);
    // A size of zero or less still gives a linked record, but without flags or pixels.
    // SetupD3DTexture makes nothing for it, and the caller still has to destroy it.
    if (width <= 0 || height <= 0) return t;
    if ((creationFlags & NativeCreate_MarkForMips) != 0) t->flags |= NativeFlag_MarkedForMips;
    if ((creationFlags & NativeCreate_Persistent) != 0) t->flags |= NativeFlag_Persistent;
    const bool renderTarget = (creationFlags & NativeCreate_RenderTarget) != 0;
    // The render target flag wins when both are given.
    const bool depth = !renderTarget && (creationFlags & NativeCreate_Depth) != 0;
    if (depth) t->flags |= NativeFlag_DepthBuffer;
    // Targets keep the requested size without the clamp below and get no CPU pixels. The missing
    // pixels are how SetupD3DTexture later recognises a render target.
    if (renderTarget || depth) {
        t->width = width;
        t->height = height;
        t->mipLevels = 0;
        return t;
    }
    // Each side is limited by itself, so the shape can change: with a limit of 2048, 3000 x 100
    // becomes 2048 x 100.
    t->width = std::min(width, MaxTextureSide);
    t->height = std::min(height, MaxTextureSide);
    t->mipLevels = mipLevels;
    t->ownedPixels = MemoryManager_Alloc(SurfaceFormat_ImageBytes(format, t->width, t->height), __FILE__, __LINE__,
                                         false);
    // Two pointers because pixels may belong to someone else, as in
    // NativeTexture_CreateOverPixels. Destroying the texture frees ownedPixels and leaves pixels
    // alone.
    t->pixels = t->ownedPixels;
    return t;
}

NativeTexture* NativeTexture_CreateFromPixels(const void* pixels, uint32_t byteCount, int32_t width, int32_t height,
                                              ImageInfo* info, uint32_t format, uint32_t creationFlags)
{
    NativeTexture* t = NativeTexture_Create(width, height, 0, creationFlags, format);
    if ((creationFlags & NativeCreate_RawCopy) != 0) {
        // A raw copy moves bytes without looking at rows and stops at the smaller of the two
        // sizes. Nothing is sent to the device here; the pixels go up when the device objects are
        // made.
        const uint64_t capacity = SurfaceFormat_ImageBytes(format, t->width, t->height);
        if (t->ownedPixels != nullptr && pixels != nullptr) {
            std::memcpy(t->ownedPixels, pixels, static_cast<size_t>(std::min<uint64_t>(capacity, byteCount)));
        }
    } else {
        // Receives the size as asked for, not as clamped, because the source rows are still that
        // wide; CopySurface cuts them to the texture. Its result is not passed on, so the record
        // comes back even when the copy was refused.
        Graphics::CopySurface(t, width, height, pixels, byteCount, format);
    }
    if (info != nullptr) {
        info->width = std::min(width, MaxTextureSide);
        info->height = std::min(height, MaxTextureSide);
        info->bitsPerPixel = static_cast<int32_t>(8 * SurfaceFormat_BytesPerPixel(format));
        info->mipLevels = 0;
        info->format = format;
    }
    return t;
}

NativeTexture* NativeTexture_CreateOverPixels(void* pixels, int32_t width, int32_t height)
{
    // A size above the limit is refused instead of clamped, because the rows of the caller's
    // buffer are exactly width pixels apart and a narrower texture would read them at the wrong
    // places.
    if (pixels == nullptr || width <= 0 || height <= 0 || width > MaxTextureSide || height > MaxTextureSide) {
        return nullptr;
    }
    NativeTexture* t = NewTexture(SurfaceFormat_RGBA8);
    t->width = width;
    t->height = height;
    // Borrowed: ownedPixels is not set, so the caller frees this memory and must keep it until the
    // texture is destroyed.
    t->pixels = pixels;
    NativeTexture::UploadRect(t, 0, 0, width, height);
    return t;
}

// Keeps a pointer to the bytes instead of a copy. Once a texture is returned,
// GR_Texture_DestroyNative frees them unless they lie in the game data or the embedded textures.
// When null is returned no record was made and the bytes remain the caller's.
NativeTexture* GR_Texture_DecodeImage(void* bytes, uint32_t byteCount, ImageInfo* info, bool scalable)
{
    const ImageKind kind = ImageKindOf(bytes, byteCount);
    if (kind == ImageKind::None) return nullptr;
    NativeTexture* t = nullptr;
    if (kind == ImageKind::Raw) {
        RawHeader header;
        if (!ReadRawHeader(bytes, byteCount, &header)) {
            DebugConsole.Output("Raw texture image: its size does not match its %u bytes\n", byteCount);
            return nullptr;
        }
        t = NewTexture(header.format);
        t->width = header.width;
        t->height = header.height;
    } else {
        // Nothing is decoded until the device objects are made: the size
        // comes from the image's header.
        t = NewTexture(SurfaceFormat_RGBA8);
        // A placeholder size, kept when the header cannot be read. The record is still returned
        // with its source, so the failure shows up as a message and a 1 x 1 size rather than as
        // null.
        t->width = 1;
        t->height = 1;
        if (!scalable) t->flags |= NativeFlag_NoScale;
        int32_t w = 0;
        int32_t h = 0;
        bool read = false;
        switch (kind) {
        case ImageKind::Gif: read = GIF_GetSize(bytes, byteCount, &w, &h); break;
        case ImageKind::Png: read = PNG_GetSize(bytes, byteCount, &w, &h); break;
        case ImageKind::Qoi: read = QOI_GetSize(bytes, byteCount, &w, &h); break;
        case ImageKind::Jpeg: read = JPEG_GetSize(bytes, byteCount, &w, &h); break;
        case ImageKind::Dds: {
            int32_t mips = 0;
            uint32_t format = SurfaceFormat_RGBA8;
            read = DDS_GetInfo(bytes, byteCount, &w, &h, &mips, &format);
            if (read) {
                t->format = format;
                // For an image with its own chain mipLevels counts all levels including level 0.
                // SetupD3DTexture reads it that way when the own-chain flag is set, but adds one
                // for generated chains.
                if (mips > 1) {
                    t->flags |= NativeFlag_OwnMipChain;
                    t->mipLevels = mips;
                }
            }
            break;
        }
        default: break;
        }
        if (read && w > 0 && h > 0) {
            t->width = w;
            t->height = h;
        } else {
            DebugConsole.Output("an error occured\n");
        }
    }
    // With a source set and pixels left null, CopySurface and UploadRect return false for this
    // texture, and its device objects are made from the stored bytes.
    t->source = bytes;
    t->sourceSize = byteCount;
    if (info != nullptr) {
        info->width = t->width;
        info->height = t->height;
        info->format = t->format;
        info->mipLevels = kind == ImageKind::Dds ? t->mipLevels : 0;
        info->bitsPerPixel = t->format == SurfaceFormat_RGBA8 ? 32 : 16;
    }
    return t;
}

// Copies an image into the texture's CPU pixels, cut to the texture's size, and then sends them to
// the device. Each false return comes before the first write, so a refused copy leaves the texture
// unchanged.
bool Graphics::CopySurface(NativeTexture* texture, int32_t width, int32_t height, const void* source,
                           uint32_t sourceBytes, uint32_t sourceFormat)
{
    if (texture == nullptr || texture->width == 0 || texture->height == 0 || width <= 0 || height <= 0) return false;
    if (sourceFormat != texture->format) {
        DebugConsole.Output("Graphics::CopySurface - source buffer does not match format of destination texture\n");
        return false;
    }
    // Render targets, depth buffers and textures made from stored images have no CPU pixels to
    // write to.
    if (texture->pixels == nullptr) return false;
    auto* dst = static_cast<uint8_t*>(texture->pixels);
    const auto* src = static_cast<const uint8_t*>(source);
    if (SurfaceFormat_IsBlock(sourceFormat)) {
        // Blocks cannot be cut into rows of pixels: the image must match whole.
        const uint64_t bytes = SurfaceFormat_ImageBytes(sourceFormat, texture->width, texture->height);
        if (width != texture->width || height != texture->height || source == nullptr || sourceBytes < bytes) {
            DebugConsole.Output(
                "Graphics::CopySurface - source buffer does not have enough data for specified width/height\n");
            return false;
        }
        std::memcpy(dst, src, static_cast<size_t>(bytes));
    } else {
        const uint64_t b = SurfaceFormat_BytesPerPixel(sourceFormat);
        const int32_t rows = std::min(texture->height, height);
        // Just the rows that will be copied must be present, but at the full source width. A 100 x
        // 50 RGBA8 image for a 64 x 64 texture needs 4 x 50 x 100 = 20000 bytes, of which 256 per
        // row are used.
        if (source == nullptr || static_cast<uint64_t>(sourceBytes) < b * static_cast<uint64_t>(rows) * width) {
            DebugConsole.Output(
                "Graphics::CopySurface - source buffer does not have enough data for specified width/height\n");
            return false;
        }
        const size_t dstStride = b * static_cast<size_t>(texture->width);
        const size_t srcStride = b * static_cast<size_t>(width);
        const size_t copy = b * static_cast<size_t>(std::min(texture->width, width));
        for (int32_t y = 0; y < rows; ++y) std::memcpy(dst + y * dstStride, src + y * srcStride, copy);
        // The pixel beyond the image repeats its edge, so that filtering at
        // the border of a padded texture does not bleed in garbage.
        if (width < texture->width) {
            // With a 100 pixel image in a 128 pixel texture, column 100 receives a copy of column
            // 99 in each copied row. Columns 101 and up are not touched.
            for (int32_t y = 0; y < rows; ++y) {
                std::memcpy(dst + y * dstStride + width * b, dst + y * dstStride + (width - 1) * b, b);
            }
        }
        // The same for the row below the image. It repeats the copied part of the last row, so the
        // pixel diagonally beyond the corner is still open.
        if (height < texture->height) std::memcpy(dst + height * dstStride, dst + (height - 1) * dstStride, copy);
        if (width < texture->width && height < texture->height) {
            // Fills that diagonal pixel, which neither the column loop nor the row copy reaches,
            // from the last pixel of the source.
            std::memcpy(dst + height * dstStride + width * b, src + (height - 1) * srcStride + (width - 1) * b, b);
        }
    }
    NativeTexture::UploadRect(texture, 0, 0, texture->width, texture->height);
    return true;
}

// ---- device objects -------------------------------------------------------------------------

bool NativeTexture::UploadRect(NativeTexture* t, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // The result says whether there are CPU pixels to send from, not whether anything was sent: a
    // missing device texture or an empty rectangle also returns true.
    if (t == nullptr || t->pixels == nullptr) return false;
    HostGfxTexture* device = NativeTexture_DeviceTexture(t);
    // The rectangle is cut to the texture so that no pixel outside it is read. With x = -5 and w =
    // 20 columns 0 to 14 remain.
    const int32_t left = std::max(x, 0);
    const int32_t top = std::max(y, 0);
    const int32_t right = std::min(x + w, t->width);
    const int32_t bottom = std::min(y + h, t->height);
    // Without device objects there is nothing to update, since SetupD3DTexture sends the current
    // pixels whole when it makes them.
    if (device == nullptr || right <= left || bottom <= top) return true;
    HostGfxFormat format = HostGfxFormat::RGBA8;
    if (!HostFormatFor(t, &format) || SurfaceFormat_IsBlock(t->format)) {
        // Blocks are sent whole, or decoded again when the device could not
        // take them: the device objects are simply made again.
        ReleaseViews(t);
        return true;
    }
    // The device reads the rectangle straight out of the texture's own
    // pixels, a whole row of the texture apart: a gathered copy cost a
    // fresh buffer the size of the rectangle (sixteen megabytes for a
    // 2048-square page) on every upload.
    const uint64_t b = SurfaceFormat_BytesPerPixel(t->format);
    // Distance between rows in bytes. For a 2048 wide RGBA8 texture it is 8192, so a rectangle at
    // (10, 3) starts at 3 x 8192 + 10 x 4 = 24616.
    const uint64_t pitch = b * static_cast<uint64_t>(t->width);
    const auto* pixels = static_cast<const uint8_t*>(t->pixels);
    GR_D3D_Device->UpdateTexture(device, 0, left, top, right - left, bottom - top,
                                 pixels + static_cast<uint64_t>(top) * pitch + static_cast<uint64_t>(left) * b,
                                 static_cast<int32_t>(pitch));
    return true;
}

// Makes the device objects from the CPU pixels, the given pixels or the stored image, in that
// order of testing. It overwrites t->device, so the old objects must be released first, as
// EnsureCreated does. The early returns leave t->device as it was, null after that release, and a
// bind then shows white.
void SetupD3DTexture(NativeTexture* t, int32_t mipMode, const void* pixels, int32_t pw, int32_t ph)
{
    if (t == nullptr || GR_D3D_Device == nullptr) return;
    t->flags &= ~NativeFlag_HasMips;
    t->samples = 1;
    const bool depth = (t->flags & NativeFlag_DepthBuffer) != 0;

    // Where the pixels come from.
    DecodedImage decoded;
    const void* data = nullptr;
    uint64_t dataBytes = 0;
    int32_t w = t->width;
    int32_t h = t->height;
    bool renderTarget = false;
    // Without a stored image the given pixels are ignored. No CPU pixels means a render target,
    // unless the depth flag says otherwise.
    if (t->source == nullptr) {
        data = t->pixels;
        dataBytes = SurfaceFormat_ImageBytes(t->format, w, h);
        renderTarget = data == nullptr && !depth;
    } else if (pixels != nullptr) {
        data = pixels;
        w = pw;
        h = ph;
        dataBytes = SurfaceFormat_ImageBytes(t->format, w, h);
    } else {
        DecodeNative(t, &decoded);
        data = decoded.data;
        dataBytes = decoded.bytes;
        if (data != nullptr) {
            // The decoder's size replaces the one read from the header, as the pixels have to be
            // sent with the size they really have. The record's width and height are not changed.
            w = decoded.width;
            h = decoded.height;
        }
    }

    if (w > LargestSide || h > LargestSide) {
        char message[256];
        std::snprintf(message, sizeof message,
                      "Attempting to create a texture of size %d x %d in SetupD3DTexture, this is bigger than the "
                      "maximum allowable dimension (%d)\n",
                      t->width, t->height, LargestSide);
        ShowMessage(message);
        return;
    }
    if (w <= 0 || h <= 0) return;
    HostGfxFormat format = HostGfxFormat::RGBA8;
    if (!HostFormatFor(t, &format)) return;
    // Too few bytes for level 0 means the texture is made without an upload, instead of letting
    // the device read past the end of the data.
    if (data != nullptr && dataBytes < static_cast<uint64_t>(HostGfx_LevelBytes(format, w, h))) data = nullptr;

    // Blocks the device cannot sample are decoded here; BC7 has no decoder.
    std::vector<uint8_t> unpacked;
    if (HostGfx_IsBlockFormat(format) && !DeviceSamples(format)) {
        if (format == HostGfxFormat::BC7) {
            if (!Bc7RefusalLogged) {
                DebugConsole.Output("BC7 textures cannot be sampled on this device; they draw as white\n");
                Bc7RefusalLogged = true;
            }
            // No device objects are made, so GR_D3D_BindTexture finds no view and binds white in
            // their place.
            return;
        }
        if (data != nullptr) {
            // The vector is declared outside this block because data points into it until the
            // upload further down.
            unpacked.resize(static_cast<size_t>(w) * h * 4);
            BlockDecode_ToRGBA8(t->format, data, dataBytes, w, h, unpacked.data());
            data = unpacked.data();
            dataBytes = unpacked.size();
        }
        // From here on format differs from t->format, which stays a block format. UploadRect
        // relies on that to release and remake such a texture instead of sending pixels in place.
        format = HostGfxFormat::RGBA8;
    }

    // Remembered on the record because EnsureCreated looks at it later, when mip mode 1 is asked
    // for a texture made without mips.
    if (t->format == SurfaceFormat_RGBA8 && !renderTarget && !depth) t->flags |= NativeFlag_CanGenerateMips;
    const bool ownChain = (t->flags & NativeFlag_OwnMipChain) != 0;
    int32_t levels = 1;
    // Mode 1 generates mips for RGBA8 textures, mode 2 just for those marked at creation, and
    // other modes for none.
    if (((t->flags & NativeFlag_CanGenerateMips) != 0 && mipMode == 1) ||
        (mipMode == 2 && (t->flags & NativeFlag_MarkedForMips) != 0)) {
        levels = MipCount(w, h);
        // Here mipLevels counts the levels below level 0, and 0 sets no limit. A 256 x 256 texture
        // can have 9 levels; with mipLevels = 3 it gets min(9, 3 + 1) = 4.
        if (t->mipLevels > 0) levels = std::min(levels, t->mipLevels + 1);
        // Only 8-bit RGBA levels are filtered on the CPU.
        if (format != HostGfxFormat::RGBA8) levels = 1;
    }
    // A carried chain is used whatever the mip mode, and its count is limited to what the size
    // allows: a header claiming 12 levels for 256 x 256 gives 9.
    if (ownChain) levels = std::max(1, std::min(t->mipLevels, MipCount(w, h)));
    if (renderTarget || depth || data == nullptr) levels = 1;

    HostGfxTextureDesc desc;
    desc.width = w;
    desc.height = h;
    desc.mipLevels = levels;
    desc.format = format;
    // The device description treats depth buffers as targets too, while the local renderTarget
    // stays false for them.
    desc.renderTarget = renderTarget || depth;
    HostGfxTexture* made = GR_D3D_Device->CreateTexture(desc);
    GR_D3D_CheckDeviceError("GR_D3D_Device->CreateTexture2D", __FILE__, __LINE__);
    if (made == nullptr) return;

    // Render targets and depth buffers draw into a multisampled texture
    // when the display asks for one and the device offers it.
    HostGfxTexture* multisampled = nullptr;
    const auto wanted = static_cast<int32_t>(GR_Device().wantedMultisample);
    if (desc.renderTarget && wanted >= 1 && GR_D3D_Device->SupportsSamples(wanted)) {
        HostGfxTextureDesc msDesc = desc;
        msDesc.samples = wanted;
        // An addition to the plain texture, which stays as the place the samples are resolved into
        // for reading. If this fails, multisampled stays null, samples stays 1 and drawing goes to
        // the plain texture.
        multisampled = GR_D3D_Device->CreateTexture(msDesc);
        GR_D3D_CheckDeviceError("GR_D3D_Device->CreateTexture2D", __FILE__, __LINE__);
        if (multisampled != nullptr) t->samples = wanted;
    }

    if (data != nullptr && !renderTarget && !depth) {
        GR_D3D_Device->UpdateTexture(made, 0, 0, 0, w, h, data, static_cast<int32_t>(HostGfx_RowBytes(format, w)));
        if (levels > 1) {
            if (ownChain) UploadOwnMips(made, format, static_cast<const uint8_t*>(data), dataBytes, w, h, levels);
            else UploadGeneratedMips(made, data, w, h, levels);
            // Tells EnsureCreated that the chain exists, so that a further request in mode 1 or 2
            // does not make the texture again.
            t->flags |= NativeFlag_HasMips;
        }
    }
    auto* objects = static_cast<DeviceTextureObjects*>(
        MemoryManager_Alloc(sizeof(DeviceTextureObjects), __FILE__, __LINE__, true));
    objects->width = w;
    objects->height = h;
    objects->mipLevels = levels;
    objects->renderTarget = desc.renderTarget;
    objects->texture = made;
    objects->multisampled = multisampled;
    // The stamp that DeviceCurrent compares to tell these objects from those of a later device.
    objects->generation = GR_D3D_DeviceGeneration();
    objects->flags = multisampled != nullptr ? DeviceFlag_Multisampled : 0;
    t->device = objects;
    // The flag pairs this notice with the one in ReleaseViews, so each making is reported once and
    // each release once.
    if ((t->flags & NativeFlag_DeviceMade) == 0) {
        t->flags |= NativeFlag_DeviceMade;
        Texture_TraceUnpacked(t->textureId);
        GR_Texture_NativeChanged(t->textureId);
    }
}

// Makes device objects when they are missing, stale or have the wrong mips for mipMode, then
// resolves multisampled drawing if asked. The pixels are used just when the texture is remade; for
// a texture that is already current they are ignored.
void NativeTexture::EnsureCreated(NativeTexture* t, bool resolve, int32_t mipMode, const void* pixels,
                                  int32_t width, int32_t height)
{
    if (t == nullptr || GR_D3D_Device == nullptr) return;
    const uint32_t f = t->flags;
    bool remake = !DeviceCurrent(t);
    // Mode 0 wants no mips, so a texture holding a chain is made again.
    if (mipMode == 0 && (f & NativeFlag_HasMips) != 0) remake = true;
    if (mipMode == 1 && (f & NativeFlag_HasMips) == 0 && (f & NativeFlag_CanGenerateMips) != 0) remake = true;
    // Mode 2 remakes in both directions: a marked texture that lacks mips gains them, and one that
    // has mips without being marked or carrying its own chain loses them.
    if (mipMode == 2 && (((f & NativeFlag_MarkedForMips) != 0 && (f & NativeFlag_HasMips) == 0) ||
                         ((f & NativeFlag_HasMips) != 0 &&
                          (f & (NativeFlag_MarkedForMips | NativeFlag_OwnMipChain)) == 0))) {
        remake = true;
    }
    if (remake) {
        // The old objects go first because SetupD3DTexture overwrites the pointer to them.
        ReleaseViews(t);
        SetupD3DTexture(t, mipMode, pixels, width, height);
    }
    // Read after the remake, which replaces or clears the pointer. DeviceCurrent is tested before
    // d is used because d is null when making the objects failed.
    DeviceTextureObjects* d = t->device;
    if (resolve && DeviceCurrent(t) && (d->flags & DeviceFlag_Unresolved) != 0 &&
        (d->flags & DeviceFlag_Multisampled) != 0) {
        GR_D3D_Device->ResolveTexture(d->multisampled, d->texture);
        // Cleared so that later binds do not resolve again until something marks the target as
        // unresolved.
        d->flags &= ~DeviceFlag_Unresolved;
    }
}

// Drops the device objects but keeps the record, the stored image and the CPU pixels, from which
// EnsureCreated can make them again. A render target has neither, so its contents are lost.
void NativeTexture::ReleaseViews(NativeTexture* t)
{
    if (t == nullptr || t->device == nullptr) return;
    if ((t->flags & NativeFlag_DeviceMade) != 0) {
        t->flags &= ~NativeFlag_DeviceMade;
        Texture_TraceFlushed(t->textureId);
        GR_Texture_NativeChanged(t->textureId);
    }
    // Objects of an older device went with it.
    if (GR_D3D_Device != nullptr && DeviceCurrent(t)) {
        GR_D3D_Device->DestroyTexture(t->device->texture);
        GR_D3D_Device->DestroyTexture(t->device->multisampled);
    }
    // The small record comes from the memory manager and not from the device, so it is freed even
    // when its device objects belonged to an older device.
    MemoryManager_Free(t->device);
    t->device = nullptr;
    t->samples = 1;
}

// No stage is named here, so the mip setting of stage 0 decides whether the texture is made with
// mips.
void GR_Texture_PrepareNative(NativeTexture* texture)
{
    NativeTexture::EnsureCreated(texture, true,
                                 static_cast<int32_t>(RenderStateManager::GetSamplerState(0, SS_MipEnable)), nullptr,
                                 0, 0);
}

// Saves decoding the stored image by passing pixels the caller already has. It has an effect only
// if the device objects need making.
void GR_Texture_UploadNative(NativeTexture* texture, const void* pixels, int32_t width, int32_t height)
{
    if (texture == nullptr || pixels == nullptr) return;
    NativeTexture::EnsureCreated(texture, true,
                                 static_cast<int32_t>(RenderStateManager::GetSamplerState(0, SS_MipEnable)), pixels,
                                 width, height);
}

void GR_Texture_UnbindNative(NativeTexture* texture)
{
    if (texture == nullptr) return;
    // References to the texture are dropped before its views are released, so that the batch, the
    // render targets and the stages do not hold device objects that no longer exist.
    GR_Batch_ForgetTexture(texture);
    GR_RenderTargets_Forget(texture);
    ForgetDeviceBindings(texture);
    NativeTexture::ReleaseViews(texture);
}

void GR_Texture_DestroyNative(NativeTexture* texture)
{
    if (texture == nullptr) return;
    RenderStateManager::ForgetTexture(texture);
    GR_Batch_ForgetTexture(texture);
    // A surface still set as a colour target is not freed: the error is reported and the record
    // stays valid. The frame buffer texture is exempt so that it can be replaced, which is why
    // callers must leave FrameBuffer set until this has returned.
    if (texture != FrameBuffer && GR_RenderTargets_IsColourTarget(texture)) {
        ReportRuntimeError("Cannot free this surface - call surface_reset_target before calling surface_free\n");
        return;
    }
    GR_RenderTargets_Forget(texture);
    DetachFromAllStages(texture);
    // Slots that borrowed it as a stand-in must not keep pointing at it.
    GR_Texture_ForgetBorrowed(texture);
    NativeTexture::ReleaseViews(texture);
    texture->reserved = 0;
    // Stored bytes inside the game data or the embedded textures are part of a larger block that
    // is not this texture's to free. Other sources were handed over by GR_Texture_DecodeImage.
    if (texture->source != nullptr && !GameData_Contains(texture->source) &&
        !EmbeddedTextures_Contains(texture->source)) {
        MemoryManager_Free(texture->source);
    }
    texture->source = nullptr;
    MemoryManager_Free(texture->ownedPixels);
    // Walks the links themselves rather than the records, so removing the head needs no special
    // case.
    for (NativeTexture** link = &List; *link != nullptr; link = &(*link)->next) {
        if (*link == texture) {
            *link = texture->next;
            break;
        }
    }
    // The built-in pointers are cleared here, whoever destroys the texture, so that WhiteView and
    // the getters do not return freed memory.
    if (White == texture) White = nullptr;
    if (FrameBuffer == texture) FrameBuffer = nullptr;
    MemoryManager_Free(texture);
}

void GR_Texture_ReleaseAllNative(bool all)
{
    // Unbinding leaves the record linked, so following next afterwards is valid. Textures marked
    // persistent keep their device objects unless all is set.
    for (NativeTexture* t = List; t != nullptr; t = t->next) {
        if (all || (t->flags & NativeFlag_Persistent) == 0) GR_Texture_UnbindNative(t);
    }
}

void GR_UpdateMaxTextureSize()
{
    int32_t side = 2048;
    switch (GR_Device().featureLevel) {
    case 0x9100:
    case 0x9200: side = 2048; break;
    case 0x9300: side = 4096; break;
    case 0xA000:
    case 0xA100: side = 8192; break;
    case 0xB000:
    case 0xB100: side = 16384; break;
    default: side = 2048; break;
    }
    // The smaller of the two limits counts: feature level 0xB000 allows 16384, but a device
    // reporting 8192 gives 8192. Without a device the table value stands. Existing textures keep
    // their size.
    if (GR_D3D_Device != nullptr) side = std::min(side, GR_D3D_Device->MaxTextureSize());
    MaxTextureSide = side;
}

int32_t GR_GetMaxTextureSize() { return MaxTextureSide; }

// ---- stages ----------------------------------------------------------------------------------

NativeTexture* GR_GetStageTexture(int32_t stage)
{
    return stage >= 0 && stage < SamplerStage_Count ? StageTextures[stage] : nullptr;
}

uint64_t GR_TextureBindCount() { return BindCount; }

void GR_Texture_ForgetStages()
{
    // Changes nothing on the device. It makes the next bind of a texture go through instead of
    // being skipped as a repeat.
    for (NativeTexture*& texture : StageTextures) texture = nullptr;
}

void GR_SetTextureStage(int32_t stage, NativeTexture* texture)
{
    // The request is stored before the bind is tried, so it stays on record even if the bind is
    // refused or skipped.
    RenderStateManager::SetBoundTexture(stage, texture);
    GR_D3D_BindTexture(stage, texture, false);
}

// Puts a texture on a device stage, making its device objects first when needed. With force the
// repeat test and the render target test are both left out.
void GR_D3D_BindTexture(int32_t stage, NativeTexture* texture, bool force)
{
    if (stage < 0 || stage >= SamplerStage_Count) return;
    // A repeat returns before EnsureCreated, so changed mip settings or an unresolved target are
    // not picked up this way. Force is needed to bring the same texture up to date on its stage.
    if (!force && StageTextures[stage] == texture) return;
    // A texture cannot be read and drawn into at the same time. Just the top entry of the target
    // stack is looked at, being the one in use, and a refused bind leaves the stage with its
    // earlier texture.
    if (!force && texture != nullptr && GR_RenderTargetDepth() > 0) {
        const RenderTargetEntry& top = GR_RenderTargetTop();
        if (top.depth == texture && (texture->flags & NativeFlag_DepthBuffer) != 0) {
            DebugConsole.Output("Trying to set texture that is also bound as depth buffer - bailing...\n");
            return;
        }
        for (NativeTexture* colour : top.colour) {
            if (colour == texture) {
                DebugConsole.Output("Trying to set texture that is also bound as surface - bailing...\n");
                return;
            }
        }
    }
    if (GR_D3D_Device == nullptr) return;
    if (texture == nullptr) {
        StageTextures[stage] = nullptr;
        // An empty stage gets the white texture, so shaders that sample it read white.
        GR_D3D_Device->BindTexture(stage, WhiteView());
        ++BindCount;
        return;
    }
    // A stage that gets a texture needs its sampler built from the stored values.
    if (StageTextures[stage] == nullptr) DeviceStates_MarkDirty(DeviceGroup_Sampler0 << stage);
    StageTextures[stage] = texture;
    NativeTexture::EnsureCreated(texture, true,
                                 static_cast<int32_t>(RenderStateManager::GetSentSamplerState(stage, SS_MipEnable)),
                                 nullptr, 0, 0);
    HostGfxTexture* view = NativeTexture_DeviceTexture(texture);
    if (view == nullptr) {
        // Recording the stage as empty instead of filled lets the next request for this texture
        // try again. Otherwise it would be skipped as a repeat while white stays bound.
        StageTextures[stage] = nullptr;
        view = WhiteView();
    }
    GR_D3D_Device->BindTexture(stage, view);
    ++BindCount;
    ++DebugOverlay_FrameStats.textureSwaps;
}

void GR_UnbindAllStages()
{
    if (GR_D3D_Device == nullptr) return;
    // Works on the device side alone: the textures requested in RenderStateManager stay recorded
    // there.
    for (int32_t stage = 0; stage < SamplerStage_Count; ++stage) {
        StageTextures[stage] = nullptr;
        GR_D3D_Device->BindTexture(stage, WhiteView());
        ++BindCount;
    }
}

// ---- built-in textures --------------------------------------------------------------------------

NativeTexture* NativeTexture_CreateWhite()
{
    NativeTexture* t = NativeTexture_Create(WhiteSide, WhiteSide, 0, 0, SurfaceFormat_RGBA8);
    // All four channels are 0xFF, so multiplying a colour by a sample of this texture leaves both
    // the colour and the alpha as they were.
    std::vector<uint8_t> pixels(static_cast<size_t>(WhiteSide) * WhiteSide * 4, 0xFF);
    Graphics::CopySurface(t, WhiteSide, WhiteSide, pixels.data(), static_cast<uint32_t>(pixels.size()),
                          SurfaceFormat_RGBA8);
    return t;
}

NativeTexture* GR_WhiteTexture() { return White; }
NativeTexture* GR_FrameBufferTexture() { return FrameBuffer; }

void GR_CreateFrameBufferTexture()
{
    const GR_DeviceRecord& d = GR_Device();
    // A display size of 0 is raised to 1, because NativeTexture_Create would otherwise return a
    // record without size or flags. Being persistent, the texture keeps its device objects when
    // GR_Texture_ReleaseAllNative is called without all.
    FrameBuffer = NativeTexture_Create(std::max(d.displayWidth, 1), std::max(d.displayHeight, 1), 0,
                                       NativeCreate_RenderTarget | NativeCreate_Persistent, SurfaceFormat_RGBA8);
    NativeTexture::EnsureCreated(FrameBuffer, true, -1, nullptr, 0, 0);
}

void GR_DestroyBuiltinTextures()
{
    if (White != nullptr) GR_Texture_DestroyNative(White);
    if (FrameBuffer != nullptr) GR_Texture_DestroyNative(FrameBuffer);
    White = nullptr;
    FrameBuffer = nullptr;
}

void GR_RecreateBuiltinTextures()
{
    // The old textures are destroyed before the pointers are overwritten; otherwise their records
    // would stay in the list with nothing else naming them.
    GR_DestroyBuiltinTextures();
    White = NativeTexture_CreateWhite();
    GR_CreateFrameBufferTexture();
}

void GR_RecreateFrameBufferTexture()
{
    // Destroyed while FrameBuffer still points at it, since that comparison lets
    // GR_Texture_DestroyNative free it even when it is a current target. The new one takes its
    // size from the device record at this moment, and the white texture is left as it is.
    if (FrameBuffer != nullptr) GR_Texture_DestroyNative(FrameBuffer);
    FrameBuffer = nullptr;
    GR_CreateFrameBufferTexture();
}
