// Pixels between the device and memory outside the draw batch: read-back of
// rectangles and depth, direct writes, the frame's pixels, texture-to-target
// copies and the surface-format query. Every call waits for the GPU.

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Function/SurfacePixel.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Platform/MemoryManager.h"
#include "host/gfx/GfxDevice.h"

namespace {

// Depth texels: 24 bits of depth under 8 bits of stencil.
constexpr uint32_t DepthMask = 0xFFFFFF;
// 2 to the power 24, less 1: the largest depth a texel holds, and still exact as a float, so a
// full texel reads back as exactly 1.0.
constexpr float DepthScale = 16777215.0f;
// Feature levels below this cannot write depth from the CPU.
constexpr uint32_t FeatureLevel_10_1 = 0xA100;

// The part of a w x h rectangle at (x, y) that lies inside the texture, and
// where it sits in the rectangle. Empty when nothing lies inside.
struct Clip {
    int32_t left, top;       // in the texture
    int32_t width, height;   // copied
    int32_t skipX, skipY;    // rectangle columns and rows before it
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Works on sizes alone and needs no device. With a texture 10 wide, x = -2 and w = 5 give left 0,
// skipX 2 and width 3; x = 8 and w = 5 give left 8, skipX 0 and width 2. A rectangle wholly
// outside ends with a width or height of zero or less, which Empty reports.
Clip ClipRect(const NativeTexture* t, int32_t x, int32_t y, int32_t w, int32_t h)
{
    Clip c;
    c.left = std::max(x, 0);
    c.top = std::max(y, 0);
    c.skipX = x < 0 ? -x : 0;
    c.skipY = y < 0 ? -y : 0;
    c.width = std::min(w - c.skipX, t->width - c.left);
    c.height = std::min(h - c.skipY, t->height - c.top);
    return c;
}

// Device objects made (multisampled pixels resolved) after the batch drew
// what it holds; the device texture, or null.
HostGfxTexture* Prepare(NativeTexture* t)
{
    // Vertices still in the batch may draw into this texture, so they must reach the device before
    // its pixels are read or replaced.
    GR_Batch_Flush();
    if (t == nullptr || GR_D3D_Device == nullptr) return nullptr;
    NativeTexture::EnsureCreated(t, true, -1, nullptr, 0, 0);
    return NativeTexture_DeviceTexture(t);
}

} // namespace

// Fills out, which must hold w * h pixels of the texture's format, with rows packed tightly. Where
// the rectangle hangs over the texture's edge, the bytes of the outside pixels are not written.
// False means that nothing lay inside, there was no device texture, or the read failed.
bool NativeTexture::ReadPixelsInto(NativeTexture* t, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* out)
{
    GR_Batch_Flush();
    if (t == nullptr || out == nullptr || w <= 0 || h <= 0) return false;
    const Clip c = ClipRect(t, x, y, w, h);
    if (c.Empty()) return false;
    HostGfxTexture* device = Prepare(t);
    if (device == nullptr) return false;
    const uint64_t b = SurfaceFormat_BytesPerPixel(t->format);
    // A rectangle wholly inside the texture is read straight into place: a
    // font baked at start-up reads back pages of 16 MB, and a second copy of
    // each costs as much as the read.
    if (c.skipX == 0 && c.skipY == 0 && c.width == w && c.height == h) {
        if (GR_D3D_Device->ReadTexture(device, c.left, c.top, c.width, c.height, out)) return true;
        GR_D3D_CheckDeviceError("GR_D3D_Context->Map", __FILE__, __LINE__);
        return false;
    }
    // A clipped read arrives packed at the clipped width, so it goes to a buffer of its own first
    // and is then spread over the wider rows of out.
    std::vector<uint8_t> copied(static_cast<size_t>(b * static_cast<uint64_t>(c.width) * c.height));
    if (!GR_D3D_Device->ReadTexture(device, c.left, c.top, c.width, c.height, copied.data())) {
        GR_D3D_CheckDeviceError("GR_D3D_Context->Map", __FILE__, __LINE__);
        return false;
    }
    const uint64_t outRow = b * static_cast<uint64_t>(w);
    const uint64_t row = b * static_cast<uint64_t>(c.width);
    for (int32_t r = 0; r < c.height; ++r) {
        // Example with w = 4, 4 bytes a pixel, skipX = 1 and skipY = 2: the first copied row goes
        // to byte 16 * 2 + 4 * 1 = 36 of out.
        std::memcpy(out + outRow * static_cast<uint64_t>(r + c.skipY) + b * static_cast<uint64_t>(c.skipX),
                    copied.data() + row * static_cast<uint64_t>(r), static_cast<size_t>(row));
    }
    return true;
}

// Allocates the result for ReadPixelsInto. The caller owns it and releases it with
// MemoryManager_Free; on failure it is freed here and null comes back.
uint8_t* NativeTexture::ReadPixels(NativeTexture* t, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (t == nullptr || w <= 0 || h <= 0) {
        GR_Batch_Flush();
        return nullptr;
    }
    const uint64_t bytes = SurfaceFormat_BytesPerPixel(t->format) * static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    auto* out = static_cast<uint8_t*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
    if (ReadPixelsInto(t, x, y, w, h, out)) return out;
    MemoryManager_Free(out);
    return nullptr;
}

uint8_t* NativeTexture::ReadRect(NativeTexture* t, int32_t x, int32_t y, int32_t w, int32_t h)
{
    return ReadPixels(t, x, y, w, h);
}

// Reads the whole texture and returns width * height floats from 0 to 1, row by row, owned by the
// caller. Multisampled textures and those without the depth flag give null.
float* NativeTexture::ReadDepth(NativeTexture* t)
{
    if (t == nullptr || t->samples > 1) return nullptr;
    HostGfxTexture* device = Prepare(t);
    if (device == nullptr || (t->flags & NativeFlag_DepthBuffer) == 0) return nullptr;
    const size_t count = static_cast<size_t>(t->width) * static_cast<size_t>(t->height);
    std::vector<uint32_t> words(count);
    if (!GR_D3D_Device->ReadTexture(device, 0, 0, t->width, t->height, words.data())) {
        GR_D3D_CheckDeviceError("GR_D3D_Context->Map", __FILE__, __LINE__);
        return nullptr;
    }
    // One float a texel, whatever a depth pixel's byte count says.
    auto* out = static_cast<float*>(MemoryManager_Alloc(count * sizeof(float), __FILE__, __LINE__, true));
    // The mask drops the stencil byte first; left in, it would push the result far above 1.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(words[i] & DepthMask) / DepthScale;
    return out;
}

// Takes width * height floats for the whole texture. The texels are read first because depth and
// stencil share a word and only the depth part may change.
bool NativeTexture::WriteDepth(const float* data, NativeTexture* t)
{
    if (data == nullptr || t == nullptr || t->samples > 1) return false;
    if (GR_Device().featureLevel < FeatureLevel_10_1) return false;
    HostGfxTexture* device = Prepare(t);
    if (device == nullptr || (t->flags & NativeFlag_DepthBuffer) == 0) return false;
    const size_t count = static_cast<size_t>(t->width) * static_cast<size_t>(t->height);
    std::vector<uint32_t> words(count);
    if (!GR_D3D_Device->ReadTexture(device, 0, 0, t->width, t->height, words.data())) {
        GR_D3D_CheckDeviceError("GR_D3D_Context->Map", __FILE__, __LINE__);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const float depth = std::clamp(data[i], 0.0f, 1.0f);
        // Keeps the top 8 bits and replaces the lower 24. The conversion truncates: 1.0 becomes
        // 0xFFFFFF, and 0.5 gives 8388607.5, stored as 0x7FFFFF.
        words[i] = (words[i] & ~DepthMask) | (static_cast<uint32_t>(depth * DepthScale) & DepthMask);
    }
    GR_D3D_Device->UpdateTexture(device, 0, 0, 0, t->width, t->height, words.data(), t->width * 4);
    return true;
}

// Writes a tightly packed w x h rectangle in the texture's own format, leaving out whatever falls
// outside. Block formats are refused, since the clipping here addresses single pixels and rows.
void NativeTexture::WritePixels(const void* data, NativeTexture* t, int32_t x, int32_t y, int32_t w, int32_t h)
{
    GR_Batch_Flush();
    if (data == nullptr || t == nullptr || w <= 0 || h <= 0) return;
    const Clip c = ClipRect(t, x, y, w, h);
    if (c.Empty()) return;
    HostGfxTexture* device = Prepare(t);
    if (device == nullptr || SurfaceFormat_IsBlock(t->format)) return;
    const uint64_t b = SurfaceFormat_BytesPerPixel(t->format);
    const uint64_t srcRow = b * static_cast<uint64_t>(w);
    const auto* src = static_cast<const uint8_t*>(data);
    if (c.skipX == 0 && c.skipY == 0 && c.width == w && c.height == h) {
        GR_D3D_Device->UpdateTexture(device, 0, x, y, w, h, src, static_cast<int32_t>(srcRow));
        return;
    }
    // A clipped rectangle goes up one row at a time: the source rows are still w pixels apart,
    // while each upload covers only c.width of them.
    for (int32_t r = 0; r < c.height; ++r) {
        const uint8_t* from = src + srcRow * static_cast<uint64_t>(r + c.skipY) + b * static_cast<uint64_t>(c.skipX);
        GR_D3D_Device->UpdateTexture(device, 0, c.left, c.top + r, c.width, 1, from,
                                     static_cast<int32_t>(b * static_cast<uint64_t>(c.width)));
    }
}

uint8_t* GR_D3D_ReadFrameBuffer(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t* format)
{
    GR_Batch_Flush();
    NativeTexture* frame = GR_FrameBufferTexture();
    // The format is reported even when the read then fails. Callers need it to decode the bytes,
    // as GR_GetPixel does.
    if (format != nullptr) *format = frame != nullptr ? frame->format : SurfaceFormat_RGBA8;
    return NativeTexture::ReadPixels(frame, x, y, width, height);
}

bool GR_GetPixel(int32_t x, int32_t y, RValue* out)
{
    uint32_t format = SurfaceFormat_RGBA8;
    uint8_t* pixel = GR_D3D_ReadFrameBuffer(x, y, 1, 1, &format);
    // A position outside the frame ends here too, since ReadPixels returns null when nothing lies
    // inside. The script value is then 0.
    if (pixel == nullptr) {
        if (out != nullptr) out->AssignReal(0.0);
        return false;
    }
    SurfacePixel_ToValue(out, pixel, format);
    MemoryManager_Free(pixel);
    return true;
}

// Copies by drawing a textured quad, so the batch, matrices and texture stages take part. This
// body uses only the destination's size, for the view area; the destination has to be the render
// target already.
void GR_D3D_CopyTextureRegion(NativeTexture* destination, int32_t x, int32_t y, NativeTexture* source, int32_t sx,
                              int32_t sy, int32_t width, int32_t height)
{
    if (destination == nullptr || source == nullptr || source->width <= 0 || source->height <= 0) return;
    GR_Batch_Flush();
    float view[16];
    float projection[16];
    float world[16];
    GR_Matrix_Get(MATRIX_VIEW, view);
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    GR_Matrix_Get(MATRIX_WORLD, world);
    GR_SetOrthoViewArea(0.0f, 0.0f, static_cast<float>(destination->width), static_cast<float>(destination->height),
                        0.0f);
    // Texture coordinates are fractions of the source's size: sx = 16 and width = 32 in a source
    // 64 wide give 0.25 to 0.75. The early return on a zero size protects these divisions.
    const float u0 = static_cast<float>(sx) / static_cast<float>(source->width);
    const float v0 = static_cast<float>(sy) / static_cast<float>(source->height);
    const float u1 = static_cast<float>(sx + width) / static_cast<float>(source->width);
    const float v1 = static_cast<float>(sy + height) / static_cast<float>(source->height);
    const float x0 = static_cast<float>(x);
    const float y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(x + width);
    const float y1 = static_cast<float>(y + height);
    const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    const uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    GR_DrawTexturedQuad(source, corners, u0, v0, u1, v1, white);
    // The quad must be drawn while the view area set above is in force; restoring the matrices
    // first would draw it with the caller's.
    GR_Batch_Flush();
    GR_Matrix_SetViewProjWorld(world, view, projection);
    int32_t viewport[4];
    int32_t scissor[4];
    GR_GetViewport(viewport);
    GR_GetScissor(scissor);
    GR_SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    GR_SetScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
}

bool GR_D3D_IsSurfaceFormatSupported(uint32_t format)
{
    if (GR_D3D_Device == nullptr) {
        return format == SurfaceFormat_RGBA8 || format == SurfaceFormat_R16F || format == SurfaceFormat_R32F ||
               (format >= SurfaceFormat_R8 && format <= SurfaceFormat_RGBA32F);
    }
    // Depth (a typeless format on the device) and blocks are never targets.
    HostGfxFormat host = HostGfxFormat::RGBA8;
    if (format == SurfaceFormat_Depth || !SurfaceFormat_HostFormat(format, &host)) return false;
    const uint32_t wanted = HostGfx_FormatSample | HostGfx_FormatTarget;
    // Both abilities are required. Testing for a nonzero result would also accept a format that
    // can be sampled but not drawn to.
    return (GR_D3D_Device->FormatSupport(host) & wanted) == wanted;
}
