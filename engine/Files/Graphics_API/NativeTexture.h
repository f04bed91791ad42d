#pragma once
// Native textures: the device side of one texture (format, size, CPU pixels
// or the stored image bytes it decodes from, and the device objects made
// lazily on first use and again after the device is rebuilt), the binding
// of textures to the 8 sampler stages, the two built-in textures (a white
// one for empty stages and the window-sized frame buffer texture every
// frame is drawn into), read-back and direct writes, and the PNG writer.
// Main thread only.

#include <cstdint>

struct HostGfxTexture;
enum class HostGfxFormat : uint8_t;
struct RValue;

// ---- surface formats ------------------------------------------------------------------

// Block-compressed formats (4 x 4 pixel blocks).
constexpr uint32_t SurfaceFormat_BC1 = 1;
constexpr uint32_t SurfaceFormat_BC1Alt = 2;
constexpr uint32_t SurfaceFormat_BC2 = 3;
constexpr uint32_t SurfaceFormat_BC2Alt = 4;
constexpr uint32_t SurfaceFormat_BC3 = 5;
constexpr uint32_t SurfaceFormat_BC7 = 16;
constexpr uint32_t SurfaceFormat_RGBA8 = 6;
// Taken as a depth format when a texture is made, but the device has no format for it.
constexpr uint32_t SurfaceFormat_DepthUnknown = 7;
constexpr uint32_t SurfaceFormat_Depth = 8;
constexpr uint32_t SurfaceFormat_R16F = 9;
constexpr uint32_t SurfaceFormat_R32F = 10;
constexpr uint32_t SurfaceFormat_RGBA4 = 11;
constexpr uint32_t SurfaceFormat_R8 = 12;
constexpr uint32_t SurfaceFormat_RG8 = 13;
constexpr uint32_t SurfaceFormat_RGBA16F = 14;
constexpr uint32_t SurfaceFormat_RGBA32F = 15;

// Bytes per pixel of pixel copies for a surface format (1 for block formats).
uint32_t SurfaceFormat_BytesPerPixel(uint32_t format);
bool SurfaceFormat_IsBlock(uint32_t format);
// Bytes of a CPU image of that size: rows of 4 x 4 blocks (8 bytes a BC1
// block, 16 for the others) for block formats, else width x height x bytes
// per pixel.
uint64_t SurfaceFormat_ImageBytes(uint32_t format, int32_t width, int32_t height);
// Bytes between rows (rows of blocks for block formats).
uint64_t SurfaceFormat_RowBytes(uint32_t format, int32_t width);
// The device format of a surface format; false for 7 and unknown formats.
bool SurfaceFormat_HostFormat(uint32_t format, HostGfxFormat* out);

// ---- the texture ------------------------------------------------------------------------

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

// DeviceTextureObjects flags.
constexpr uint32_t DeviceFlag_Unresolved = 0x1;   // the multisampled texture holds pixels not yet resolved
constexpr uint32_t DeviceFlag_Multisampled = 0x2; // a multisampled texture exists

// The device objects of a texture.
struct DeviceTextureObjects {
    int32_t width, height, mipLevels;
    bool renderTarget;
    HostGfxTexture* texture;      // sampled, read and written; the resolve target when multisampled
    HostGfxTexture* multisampled; // drawn into instead of texture when set
    uint32_t generation;          // device generation they were made for
    uint32_t flags;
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
    void* source; // stored image bytes (see GR_Texture_DecodeImage)
    uint32_t sourceSize;
    NativeTexture* next;

    // Remakes the device objects when there are none, they belong to an
    // older device or the mip mode asks for a different mip chain; then,
    // when asked, resolves a multisampled render target into its texture.
    static void EnsureCreated(NativeTexture* texture, bool resolve, int32_t mipMode, const void* pixels,
                              int32_t width, int32_t height);
    static void ReleaseViews(NativeTexture* texture);
    // Sends a rectangle of the CPU pixels to the device texture. False
    // without CPU pixels.
    static bool UploadRect(NativeTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);

    // Read-back and direct writes (TextureReadback.cpp). Blocks come from
    // the memory manager and belong to the caller.
    //
    // A w x h block of bytes-per-pixel-sized pixels; the part outside the
    // texture stays zero. Null when the rectangle misses the texture or the
    // texture cannot be read (no device objects, block formats).
    static uint8_t* ReadPixels(NativeTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
    // The same pixels into out, rows of width pixels; what lies outside the
    // texture is left as out holds it. False when nothing was read.
    static bool ReadPixelsInto(NativeTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height,
                               uint8_t* out);
    static uint8_t* ReadRect(NativeTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
    // Every depth texel as a float 0..1; null for multisampled textures.
    static float* ReadDepth(NativeTexture* texture);
    // Depth from floats (clamped to 0..1), keeping the stencil bytes.
    static bool WriteDepth(const float* data, NativeTexture* texture);
    // Writes a rectangle of pixels, clipped to the texture.
    static void WritePixels(const void* data, NativeTexture* texture, int32_t x, int32_t y, int32_t width,
                            int32_t height);
};

struct ImageInfo {
    int32_t width, height, bitsPerPixel, mipLevels;
    uint32_t format;
};

NativeTexture* NativeTexture_Create(int32_t width, int32_t height, int32_t mipLevels, uint32_t creationFlags,
                                    uint32_t format);
NativeTexture* NativeTexture_CreateFromPixels(const void* pixels, uint32_t byteCount, int32_t width, int32_t height,
                                              ImageInfo* info, uint32_t format, uint32_t creationFlags);
// An RGBA8 texture whose CPU pixels are the caller's block of width x height
// pixels, not a copy: the block must stay where it is, unresized, for as
// long as the texture lives (the texture never frees it). Null when the size
// is beyond the largest texture side, which only a copy can clip to.
NativeTexture* NativeTexture_CreateOverPixels(void* pixels, int32_t width, int32_t height);

// A texture over stored image bytes, recognised by their first bytes ("RAW ",
// GIF, PNG, the two QOI-style magics, JPEG, DDS); it keeps the bytes (which
// become its own) and decodes them when its device objects are made. Null
// for anything else (the bytes stay the caller's).
NativeTexture* GR_Texture_DecodeImage(void* bytes, uint32_t byteCount, ImageInfo* info, bool scalable);

// Header of a "RAW " image: u32 magic, i32 width, i32 height, i32 pixel kind
// (1: 16-bit rgba4unorm pixels, anything else 32-bit rgba8unorm), then the
// pixels from byte 16.
constexpr uint32_t RawImage_HeaderBytes = 16;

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

// Test hook: block-compressed textures are decoded on the CPU as on a
// device without the compression extensions.
void GR_Texture_ForceBlockDecoder(bool on);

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
// The device texture of a native texture (what is sampled and read), null
// while it has none.
HostGfxTexture* NativeTexture_DeviceTexture(const NativeTexture* texture);
// What a render target draws into: the multisampled texture when there is
// one, else the device texture.
HostGfxTexture* NativeTexture_TargetTexture(const NativeTexture* texture);

// ---- read-back of the frame and copies (TextureReadback.cpp) ---------------------------

// The frame buffer texture's pixels; its format in *format.
uint8_t* GR_D3D_ReadFrameBuffer(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t* format);
// One pixel of the frame as a script value; false (and 0) without one.
bool GR_GetPixel(int32_t x, int32_t y, RValue* out);
// Draws a rectangle of the source texture at (x, y) of the bound render
// target (the destination), with a 2D view of the destination's size.
void GR_D3D_CopyTextureRegion(NativeTexture* destination, int32_t x, int32_t y, NativeTexture* source, int32_t sx,
                              int32_t sy, int32_t width, int32_t height);
// The format can be sampled, drawn into and blended on this device.
bool GR_D3D_IsSurfaceFormatSupported(uint32_t format);

// ---- PNG output (PngWriter.cpp) ------------------------------------------------------------

// Writes RGBA8 pixels (rows top-down) as a PNG: into the save area under
// fileName, or, for a null name, appended to the engine buffer bufferIndex.
bool write_png_file(const char* fileName, const void* pixels, int32_t width, int32_t height, int32_t bufferIndex = -1);
