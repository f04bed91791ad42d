#pragma once
// Native textures: the device side of one texture (format, size, CPU pixels,
// the device objects made lazily on first use and again after the device is
// rebuilt), the binding of textures to the 8 sampler stages, and the two
// built-in textures: a white one for empty stages and the window-sized frame
// buffer texture every frame is drawn into. Main thread only.
//
// Device objects are made for rgba8unorm (format 6) colour textures and
// render targets and for depth buffers (format 8); other formats keep their
// CPU pixels and sample as the white texture.

#include <cstdint>

struct HostGfxTexture;

// Surface formats.
constexpr uint32_t SurfaceFormat_RGBA8 = 6;
constexpr uint32_t SurfaceFormat_DepthUnknown = 7;
constexpr uint32_t SurfaceFormat_Depth = 8;

// NativeTexture flags.
constexpr uint32_t NativeFlag_NoScale = 0x2;
constexpr uint32_t NativeFlag_MarkedForMips = 0x10;
constexpr uint32_t NativeFlag_HasMips = 0x20;
constexpr uint32_t NativeFlag_CanGenerateMips = 0x40;
constexpr uint32_t NativeFlag_DeviceMade = 0x80;
constexpr uint32_t NativeFlag_Persistent = 0x100;
constexpr uint32_t NativeFlag_DepthBuffer = 0x200;
constexpr uint32_t NativeFlag_OwnMipChain = 0x400;

// Creation flags of NativeTexture_Create.
constexpr uint32_t NativeCreate_RenderTarget = 0x2;
constexpr uint32_t NativeCreate_Depth = 0x4;
constexpr uint32_t NativeCreate_MarkForMips = 0x20;
constexpr uint32_t NativeCreate_Persistent = 0x40;
constexpr uint32_t NativeCreate_RawCopy = 0x80;

// The device objects of a texture.
struct DeviceTextureObjects {
    int32_t width, height, mipLevels;
    bool renderTarget;
    HostGfxTexture* texture;
    uint32_t generation; // device generation they were made for
    uint32_t flags;      // 0x1 unresolved multisampled pixels, 0x2 multisampled texture exists
};

struct NativeTexture {
    uint32_t format;
    int32_t width, height;
    int32_t mipLevels;
    int32_t textureId; // owning texture slot, -1 none
    int32_t samples;
    uint32_t flags;
    DeviceTextureObjects* device;
    int64_t reserved;
    void* ownedPixels;
    void* pixels;
    void* source;
    uint32_t sourceSize;
    NativeTexture* next;

    // Remakes the device objects when there are none, they belong to an
    // older device or the mip mode asks for a different mip chain.
    static void EnsureCreated(NativeTexture* texture, bool resolve, int32_t mipMode, const void* pixels,
                              int32_t width, int32_t height);
    static void ReleaseViews(NativeTexture* texture);
};

struct ImageInfo {
    int32_t width, height, bitsPerPixel, mipLevels;
    uint32_t format;
};

NativeTexture* NativeTexture_Create(int32_t width, int32_t height, int32_t mipLevels, uint32_t creationFlags,
                                    uint32_t format);
NativeTexture* NativeTexture_CreateFromPixels(const void* pixels, uint32_t byteCount, int32_t width, int32_t height,
                                              ImageInfo* info, uint32_t format, uint32_t creationFlags);
// Bytes per pixel of pixel copies for a surface format.
uint32_t SurfaceFormat_BytesPerPixel(uint32_t format);

namespace Graphics {
// Copies a pixel buffer into the texture's CPU pixels (duplicating the last
// column and row into the next one when the source is smaller) and on to its
// device texture. False, with a log line, when formats or sizes do not fit.
bool CopySurface(NativeTexture* texture, int32_t width, int32_t height, const void* source, uint32_t sourceBytes,
                 uint32_t sourceFormat);
} // namespace Graphics

// Mip modes: -1 none asked, 0 off, 1 on, 2 only for textures marked for mip maps.
void SetupD3DTexture(NativeTexture* texture, int32_t mipMode, const void* pixels, int32_t width, int32_t height);
void GR_Texture_PrepareNative(NativeTexture* texture);
void GR_Texture_UploadNative(NativeTexture* texture, const void* pixels, int32_t width, int32_t height);
// Forgets the texture as the batch's and every render target's, then
// releases its device objects.
void GR_Texture_UnbindNative(NativeTexture* texture);
void GR_Texture_DestroyNative(NativeTexture* texture);
// Releases the device objects of every native texture (all), or of those
// that are not persistent.
void GR_Texture_ReleaseAllNative(bool all);
// The newest native texture; the list runs through `next`.
NativeTexture* GR_Texture_NativeList();

// The largest texture side for the device's feature level.
void GR_UpdateMaxTextureSize();
int32_t GR_GetMaxTextureSize();

// ---- sampler stages -----------------------------------------------------------------

void GR_SetTextureStage(int32_t stage, NativeTexture* texture);
void GR_D3D_BindTexture(int32_t stage, NativeTexture* texture, bool force);
// The white texture on all 8 stages.
void GR_UnbindAllStages();
NativeTexture* GR_GetStageTexture(int32_t stage);
// Forgets what every stage holds without binding anything (the device that
// held the bindings is gone).
void GR_Texture_ForgetStages();
uint64_t GR_TextureBindCount();

// ---- built-in textures ----------------------------------------------------------------

NativeTexture* NativeTexture_CreateWhite();
NativeTexture* GR_WhiteTexture();
NativeTexture* GR_FrameBufferTexture();
void GR_CreateFrameBufferTexture();
void GR_DestroyBuiltinTextures();
void GR_RecreateBuiltinTextures();
void GR_RecreateFrameBufferTexture();
// The device texture of a native texture, null while it has none.
HostGfxTexture* NativeTexture_DeviceTexture(const NativeTexture* texture);
