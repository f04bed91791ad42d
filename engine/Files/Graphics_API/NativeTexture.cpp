// Native textures: creation, CPU pixels, lazy device objects, stage binding
// and the built-in textures.

#include "engine/Files/Graphics_API/NativeTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "engine/Platform/MemoryManager.h"
#include "host/gfx/GfxDevice.h"

namespace {

// The device refuses anything larger, whatever the feature level.
constexpr int32_t LargestSide = 16384;
constexpr int32_t WhiteSide = 16;

NativeTexture* List = nullptr;
int32_t MaxTextureSide = 2048;
NativeTexture* StageTextures[SamplerStage_Count] = {};
NativeTexture* White = nullptr;
NativeTexture* FrameBuffer = nullptr;
uint64_t BindCount = 0;

int32_t MipCount(int32_t width, int32_t height)
{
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
            const uint8_t* p00 = src + (static_cast<size_t>(2 * y) * sw + 2 * x) * 4;
            const uint8_t* p01 = p00 + 4;
            const uint8_t* p10 = p00 + static_cast<size_t>(sw) * 4;
            const uint8_t* p11 = p10 + 4;
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((p00[c] + p01[c] + p10[c] + p11[c]) / 4);
        }
    }
}

void DetachFromAllStages(NativeTexture* texture)
{
    for (int32_t stage = 0; stage < SamplerStage_Count; ++stage) {
        if (StageTextures[stage] == texture) GR_SetTextureStage(stage, nullptr);
    }
}

HostGfxTexture* WhiteView()
{
    if (White == nullptr) return nullptr;
    NativeTexture::EnsureCreated(White, true, -1, nullptr, 0, 0);
    return NativeTexture_DeviceTexture(White);
}

} // namespace

uint32_t SurfaceFormat_BytesPerPixel(uint32_t format)
{
    switch (format) {
    case 6:
    case 8:
    case 10: return 4;
    case 9:
    case 11:
    case 13: return 2;
    case 14: return 8;
    case 15: return 16;
    default: return 1;
    }
}

HostGfxTexture* NativeTexture_DeviceTexture(const NativeTexture* texture)
{
    if (texture == nullptr || texture->device == nullptr) return nullptr;
    if (texture->device->generation != GR_D3D_DeviceGeneration()) return nullptr;
    return texture->device->texture;
}

NativeTexture* GR_Texture_NativeList() { return List; }

// ---- creation -----------------------------------------------------------------------------

NativeTexture* NativeTexture_Create(int32_t width, int32_t height, int32_t mipLevels, uint32_t creationFlags,
                                    uint32_t format)
{
    auto* t = static_cast<NativeTexture*>(MemoryManager_Alloc(sizeof(NativeTexture), __FILE__, __LINE__, true));
    t->format = format;
    t->textureId = -1;
    t->samples = 1;
    t->next = List;
    List = t;
    if (width <= 0 || height <= 0) return t;
    if ((creationFlags & NativeCreate_MarkForMips) != 0) t->flags |= NativeFlag_MarkedForMips;
    if ((creationFlags & NativeCreate_Persistent) != 0) t->flags |= NativeFlag_Persistent;
    const bool renderTarget = (creationFlags & NativeCreate_RenderTarget) != 0;
    const bool depth = !renderTarget && (creationFlags & NativeCreate_Depth) != 0;
    if (depth) t->flags |= NativeFlag_DepthBuffer;
    if (renderTarget || depth) {
        t->width = width;
        t->height = height;
        t->mipLevels = 0;
        return t;
    }
    t->width = std::min(width, MaxTextureSide);
    t->height = std::min(height, MaxTextureSide);
    t->mipLevels = mipLevels;
    const uint64_t bytes = static_cast<uint64_t>(t->width) * static_cast<uint64_t>(t->height) *
                           SurfaceFormat_BytesPerPixel(format);
    t->ownedPixels = MemoryManager_Alloc(bytes, __FILE__, __LINE__, false);
    t->pixels = t->ownedPixels;
    return t;
}

NativeTexture* NativeTexture_CreateFromPixels(const void* pixels, uint32_t byteCount, int32_t width, int32_t height,
                                              ImageInfo* info, uint32_t format, uint32_t creationFlags)
{
    NativeTexture* t = NativeTexture_Create(width, height, 0, creationFlags, format);
    if ((creationFlags & NativeCreate_RawCopy) != 0) {
        const uint64_t capacity = static_cast<uint64_t>(t->width) * static_cast<uint64_t>(t->height) *
                                  SurfaceFormat_BytesPerPixel(format);
        if (t->ownedPixels != nullptr && pixels != nullptr) {
            std::memcpy(t->ownedPixels, pixels, static_cast<size_t>(std::min<uint64_t>(capacity, byteCount)));
        }
    } else {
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

bool Graphics::CopySurface(NativeTexture* texture, int32_t width, int32_t height, const void* source,
                           uint32_t sourceBytes, uint32_t sourceFormat)
{
    if (texture == nullptr || texture->width == 0 || texture->height == 0 || width <= 0 || height <= 0) return false;
    if (sourceFormat != texture->format) {
        DebugConsole.Output("Graphics::CopySurface - source buffer does not match format of destination texture\n");
        return false;
    }
    const uint64_t b = SurfaceFormat_BytesPerPixel(sourceFormat);
    const int32_t rows = std::min(texture->height, height);
    if (source == nullptr || static_cast<uint64_t>(sourceBytes) < b * static_cast<uint64_t>(rows) * width) {
        DebugConsole.Output(
            "Graphics::CopySurface - source buffer does not have enough data for specified width/height\n");
        return false;
    }
    if (texture->pixels == nullptr) return false;
    auto* dst = static_cast<uint8_t*>(texture->pixels);
    const auto* src = static_cast<const uint8_t*>(source);
    const size_t dstStride = b * static_cast<size_t>(texture->width);
    const size_t srcStride = b * static_cast<size_t>(width);
    const size_t copy = b * static_cast<size_t>(std::min(texture->width, width));
    for (int32_t y = 0; y < rows; ++y) std::memcpy(dst + y * dstStride, src + y * srcStride, copy);
    // The pixel beyond the image repeats its edge, so that filtering at the
    // border of a padded texture does not bleed in garbage.
    if (width < texture->width) {
        for (int32_t y = 0; y < rows; ++y) {
            std::memcpy(dst + y * dstStride + width * b, dst + y * dstStride + (width - 1) * b, b);
        }
    }
    if (height < texture->height) std::memcpy(dst + height * dstStride, dst + (height - 1) * dstStride, copy);
    if (width < texture->width && height < texture->height) {
        std::memcpy(dst + height * dstStride + width * b, src + (height - 1) * srcStride + (width - 1) * b, b);
    }
    if (NativeTexture_DeviceTexture(texture) != nullptr && texture->format == SurfaceFormat_RGBA8) {
        GR_D3D_Device->UpdateTexture(texture->device->texture, 0, 0, 0, texture->width, texture->height,
                                     texture->pixels, static_cast<int32_t>(dstStride));
    }
    return true;
}

// ---- device objects -------------------------------------------------------------------------

void SetupD3DTexture(NativeTexture* t, int32_t mipMode, const void* pixels, int32_t pw, int32_t ph)
{
    if (t == nullptr || GR_D3D_Device == nullptr) return;
    t->flags &= ~NativeFlag_HasMips;
    const bool depth = (t->flags & NativeFlag_DepthBuffer) != 0;
    const void* data = nullptr;
    int32_t w = t->width;
    int32_t h = t->height;
    bool renderTarget = false;
    if (t->source == nullptr) {
        data = t->pixels;
        renderTarget = data == nullptr && !depth;
    } else if (pixels != nullptr) {
        data = pixels;
        w = pw;
        h = ph;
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
    if (t->format != SurfaceFormat_RGBA8 && !(depth && t->format == SurfaceFormat_Depth)) return;
    if (!renderTarget && !depth) t->flags |= NativeFlag_CanGenerateMips;

    int32_t levels = 1;
    const bool canMip = (t->flags & NativeFlag_CanGenerateMips) != 0;
    if ((canMip && mipMode == 1) || (mipMode == 2 && (t->flags & NativeFlag_MarkedForMips) != 0)) {
        levels = MipCount(w, h);
        if (t->mipLevels > 0) levels = std::min(levels, t->mipLevels + 1);
    }
    if (renderTarget || depth || data == nullptr) levels = 1;

    HostGfxTextureDesc desc;
    desc.width = w;
    desc.height = h;
    desc.mipLevels = levels;
    desc.format = depth ? HostGfxFormat::Depth24Stencil8 : HostGfxFormat::RGBA8;
    desc.renderTarget = renderTarget || depth;
    HostGfxTexture* made = GR_D3D_Device->CreateTexture(desc);
    GR_D3D_CheckDeviceError("GR_D3D_Device->CreateTexture2D", __FILE__, __LINE__);
    if (made == nullptr) return;
    if (data != nullptr && !depth) {
        GR_D3D_Device->UpdateTexture(made, 0, 0, 0, w, h, data, w * 4);
        if (levels > 1) {
            // Two scratch levels used in turn: one pass and no allocation per level.
            const size_t scratch = static_cast<size_t>(std::max(w / 2, 1)) * std::max(h / 2, 1) * 4;
            std::vector<uint8_t> a(scratch);
            std::vector<uint8_t> b(scratch);
            const uint8_t* above = static_cast<const uint8_t*>(data);
            int32_t aw = w;
            int32_t ah = h;
            uint8_t* out = a.data();
            for (int32_t level = 1; level < levels; ++level) {
                const int32_t lw = std::max(aw / 2, 1);
                const int32_t lh = std::max(ah / 2, 1);
                Downsample(above, aw, ah, out, lw, lh);
                GR_D3D_Device->UpdateTexture(made, level, 0, 0, lw, lh, out, lw * 4);
                above = out;
                out = out == a.data() ? b.data() : a.data();
                aw = lw;
                ah = lh;
                if (lw == 1 && lh == 1) break;
            }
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
    objects->generation = GR_D3D_DeviceGeneration();
    t->device = objects;
    if ((t->flags & NativeFlag_DeviceMade) == 0) {
        t->flags |= NativeFlag_DeviceMade;
        GR_Texture_NativeChanged(t->textureId);
    }
}

void NativeTexture::EnsureCreated(NativeTexture* t, bool /*resolve*/, int32_t mipMode, const void* pixels,
                                  int32_t width, int32_t height)
{
    if (t == nullptr || GR_D3D_Device == nullptr) return;
    const uint32_t f = t->flags;
    bool remake = t->device == nullptr || t->device->generation != GR_D3D_DeviceGeneration();
    if (mipMode == 0 && (f & NativeFlag_HasMips) != 0) remake = true;
    if (mipMode == 1 && (f & NativeFlag_HasMips) == 0 && (f & NativeFlag_CanGenerateMips) != 0) remake = true;
    if (mipMode == 2 && (((f & NativeFlag_MarkedForMips) != 0 && (f & NativeFlag_HasMips) == 0) ||
                         ((f & NativeFlag_HasMips) != 0 && (f & (NativeFlag_MarkedForMips | NativeFlag_OwnMipChain)) == 0))) {
        remake = true;
    }
    if (!remake) return;
    ReleaseViews(t);
    SetupD3DTexture(t, mipMode, pixels, width, height);
}

void NativeTexture::ReleaseViews(NativeTexture* t)
{
    if (t == nullptr || t->device == nullptr) return;
    if ((t->flags & NativeFlag_DeviceMade) != 0) {
        t->flags &= ~NativeFlag_DeviceMade;
        GR_Texture_NativeChanged(t->textureId);
    }
    // Objects of an older device went with it.
    if (GR_D3D_Device != nullptr && t->device->generation == GR_D3D_DeviceGeneration()) {
        GR_D3D_Device->DestroyTexture(t->device->texture);
    }
    MemoryManager_Free(t->device);
    t->device = nullptr;
}

void GR_Texture_PrepareNative(NativeTexture* texture)
{
    NativeTexture::EnsureCreated(texture, true, static_cast<int32_t>(RenderStateManager::GetSamplerState(0, SS_MipEnable)),
                                 nullptr, 0, 0);
}

void GR_Texture_UploadNative(NativeTexture* texture, const void* pixels, int32_t width, int32_t height)
{
    if (texture == nullptr || pixels == nullptr) return;
    NativeTexture::EnsureCreated(texture, true, static_cast<int32_t>(RenderStateManager::GetSamplerState(0, SS_MipEnable)),
                                 pixels, width, height);
}

void GR_Texture_UnbindNative(NativeTexture* texture)
{
    if (texture == nullptr) return;
    GR_Batch_ForgetTexture(texture);
    GR_RenderTargets_Forget(texture);
    NativeTexture::ReleaseViews(texture);
}

void GR_Texture_DestroyNative(NativeTexture* texture)
{
    if (texture == nullptr) return;
    RenderStateManager::ForgetTexture(texture);
    GR_Batch_ForgetTexture(texture);
    if (texture != FrameBuffer && GR_RenderTargets_IsColourTarget(texture)) {
        ReportRuntimeError("Cannot free this surface - call surface_reset_target before calling surface_free\n");
        return;
    }
    GR_RenderTargets_Forget(texture);
    DetachFromAllStages(texture);
    NativeTexture::ReleaseViews(texture);
    texture->reserved = 0;
    if (texture->source != nullptr && !GameData_Contains(texture->source)) MemoryManager_Free(texture->source);
    texture->source = nullptr;
    MemoryManager_Free(texture->ownedPixels);
    for (NativeTexture** link = &List; *link != nullptr; link = &(*link)->next) {
        if (*link == texture) {
            *link = texture->next;
            break;
        }
    }
    if (White == texture) White = nullptr;
    if (FrameBuffer == texture) FrameBuffer = nullptr;
    MemoryManager_Free(texture);
}

void GR_Texture_ReleaseAllNative(bool all)
{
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
    for (NativeTexture*& texture : StageTextures) texture = nullptr;
}

void GR_SetTextureStage(int32_t stage, NativeTexture* texture)
{
    RenderStateManager::SetBoundTexture(stage, texture);
    GR_D3D_BindTexture(stage, texture, false);
}

void GR_D3D_BindTexture(int32_t stage, NativeTexture* texture, bool force)
{
    if (stage < 0 || stage >= SamplerStage_Count) return;
    if (!force && StageTextures[stage] == texture) return;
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
        GR_D3D_Device->BindTexture(stage, WhiteView());
        ++BindCount;
        return;
    }
    // A stage that gets a texture needs its sampler built from the stored values.
    DeviceStates_MarkDirty(DeviceGroup_Sampler0 << stage);
    StageTextures[stage] = texture;
    NativeTexture::EnsureCreated(texture, true,
                                 static_cast<int32_t>(RenderStateManager::GetSentSamplerState(stage, SS_MipEnable)),
                                 nullptr, 0, 0);
    HostGfxTexture* view = NativeTexture_DeviceTexture(texture);
    if (view == nullptr) {
        StageTextures[stage] = nullptr;
        view = WhiteView();
    }
    GR_D3D_Device->BindTexture(stage, view);
    ++BindCount;
}

void GR_UnbindAllStages()
{
    if (GR_D3D_Device == nullptr) return;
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
    GR_DestroyBuiltinTextures();
    White = NativeTexture_CreateWhite();
    GR_CreateFrameBufferTexture();
}

void GR_RecreateFrameBufferTexture()
{
    if (FrameBuffer != nullptr) GR_Texture_DestroyNative(FrameBuffer);
    FrameBuffer = nullptr;
    GR_CreateFrameBufferTexture();
}
