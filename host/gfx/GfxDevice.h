#pragma once
// The graphics device as the engine sees it: buffers, textures, render
// targets, fixed-function state, shader programs, vertex layouts, draws,
// read-back and present, on one OpenGL 3.3 core context.
//
// This header names no SDL or GL type, so the engine's device layer holds a
// HostGfxDevice* without linking either library: only the program and the
// tests that draw link lh_host_gfx (host/gfx/GfxSystem.h), which provides
// the implementation and hands it to the engine at start-up.
//
// Conventions, kept the way the engine's renderer states them so that it
// never converts anything itself:
// - Rows run top-down everywhere: texture uploads and read-back start with
//   the top row, viewport and scissor y grow downwards, texture coordinate
//   v = 0 is the top row. Clip space has y up, depth 0..1, and clockwise
//   triangles (as seen on the target) are front faces. The device wraps
//   every vertex shader so that this holds on textures and on the window.
// - Fixed-function values use the engine device layer's numbering (listed
//   beside each field), not GL enumerations.
// - Constant buffers are std140 uniform blocks; the buffer of slot s of
//   stage k (0 vertex, 1 pixel) sits at binding HostGfx_UniformBinding(k, s).
//   Texture stages 0-7 are texture units 0-7, each with a sampler object.
//   Vertex inputs sit at the attribute location of their semantic
//   (HostGfx_AttributeLocation).
//
// Objects belong to the device that made them and die with it. Main thread
// only: the device's context is current on the main thread.

#include <strings.h>

#include <cstdint>
#include <string>

// ---- results ---------------------------------------------------------------------

// Result codes, numbered as the engine's renderer reports failed device calls.
constexpr uint32_t HostGfx_Ok = 0;
constexpr uint32_t HostGfx_InvalidCall = 0x887A0001;
constexpr uint32_t HostGfx_DeviceRemoved = 0x887A0005;
constexpr uint32_t HostGfx_DeviceReset = 0x887A0007;
constexpr uint32_t HostGfx_WasStillDrawing = 0x887A000A;
constexpr uint32_t HostGfx_NotCurrentlyAvailable = 0x887A0022;
constexpr uint32_t HostGfx_Fail = 0x80004005;
constexpr uint32_t HostGfx_InvalidArg = 0x80070057;
constexpr uint32_t HostGfx_OutOfMemory = 0x8007000E;

inline bool HostGfx_Failed(uint32_t result) { return (result & 0x80000000u) != 0; }

// A short text for a result code ("" for success and unknown codes).
inline const char* HostGfx_ResultText(uint32_t result)
{
    switch (result) {
    case HostGfx_InvalidCall: return "invalid call";
    case HostGfx_DeviceRemoved: return "the OpenGL context was lost";
    case HostGfx_DeviceReset: return "the OpenGL context was reset";
    case HostGfx_WasStillDrawing: return "still drawing";
    case HostGfx_NotCurrentlyAvailable: return "not available";
    case HostGfx_Fail: return "failed";
    case HostGfx_InvalidArg: return "invalid argument";
    case HostGfx_OutOfMemory: return "out of memory";
    default: return "";
    }
}

// ---- objects ---------------------------------------------------------------------

struct HostGfxBuffer;
struct HostGfxTexture;
struct HostGfxProgram;
struct HostGfxSampler;
struct HostGfxLayout;

// Index buffers hold 32-bit vertex indices.
enum class HostGfxBufferKind : uint8_t { Vertex, Uniform, Index };

struct HostGfxBufferDesc {
    HostGfxBufferKind kind = HostGfxBufferKind::Vertex;
    uint32_t size = 0;    // bytes
    bool dynamic = false; // written often by the CPU (Map)
};

enum class HostGfxMapMode : uint8_t {
    Discard,     // the old contents may go; the GPU may still read them
    NoOverwrite, // the caller writes only where no pending draw reads
};

// Pixel formats, laid out in memory as the engine's surface formats are.
enum class HostGfxFormat : uint8_t {
    RGBA8,           // bytes R, G, B, A
    Depth24Stencil8, // u32 words: depth in bits 0-23, stencil in bits 24-31
    R16F,            // one half float
    R32F,            // one float
    BGRA4,           // u16 words: blue bits 0-3, green 4-7, red 8-11, alpha 12-15
    R8,              // one byte
    RG8,             // bytes R, G
    RGBA16F,         // four half floats
    RGBA32F,         // four floats
    // 4 x 4 pixel blocks, rows of blocks top-down: 8 bytes a block (BC1) or 16.
    BC1,
    BC2,
    BC3,
    BC7,
};

inline bool HostGfx_IsBlockFormat(HostGfxFormat format)
{
    return format == HostGfxFormat::BC1 || format == HostGfxFormat::BC2 || format == HostGfxFormat::BC3 ||
           format == HostGfxFormat::BC7;
}

// Bytes of a pixel, or of a 4 x 4 block for the block formats.
inline int32_t HostGfx_FormatBytes(HostGfxFormat format)
{
    switch (format) {
    case HostGfxFormat::R8: return 1;
    case HostGfxFormat::R16F:
    case HostGfxFormat::BGRA4:
    case HostGfxFormat::RG8: return 2;
    case HostGfxFormat::RGBA16F:
    case HostGfxFormat::BC1: return 8;
    case HostGfxFormat::RGBA32F:
    case HostGfxFormat::BC2:
    case HostGfxFormat::BC3:
    case HostGfxFormat::BC7: return 16;
    default: return 4;
    }
}

// Bytes of one row of pixels (of blocks, for the block formats) of a level
// `width` pixels wide.
inline int64_t HostGfx_RowBytes(HostGfxFormat format, int32_t width)
{
    if (HostGfx_IsBlockFormat(format)) return int64_t{(width + 3) / 4} * HostGfx_FormatBytes(format);
    return int64_t{width} * HostGfx_FormatBytes(format);
}

// Bytes of a whole level.
inline int64_t HostGfx_LevelBytes(HostGfxFormat format, int32_t width, int32_t height)
{
    const int64_t rows = HostGfx_IsBlockFormat(format) ? (height + 3) / 4 : height;
    return HostGfx_RowBytes(format, width) * rows;
}

// What the device can do with a format (HostGfxDevice::FormatSupport).
constexpr uint32_t HostGfx_FormatSample = 0x1; // can be made and sampled
constexpr uint32_t HostGfx_FormatTarget = 0x2; // can be a blended colour target

struct HostGfxTextureDesc {
    int32_t width = 1;
    int32_t height = 1;
    int32_t mipLevels = 1;
    HostGfxFormat format = HostGfxFormat::RGBA8;
    bool renderTarget = false; // can be a colour (or, for depth formats, depth) target
    // Above 1: a multisampled target (renderTarget implied, one level) that
    // cannot be sampled, read or written; ResolveTexture copies its pixels
    // into a one-sample texture of the same size and format.
    int32_t samples = 1;
};

// Vertex element formats: the engine's vertex element types 1-6.
enum class HostGfxElementFormat : uint8_t { Float1, Float2, Float3, Float4, UByte4Norm, UByte4 };

struct HostGfxElement {
    const char* semantic = "POSITION"; // POSITION, COLOR, NORMAL, TEXCOORD, ...
    uint32_t semanticIndex = 0;
    HostGfxElementFormat format = HostGfxElementFormat::Float3;
    uint32_t offset = 0; // bytes from the start of the vertex
};

// The attribute location of a vertex input semantic (case-insensitive name),
// shared by every program and layout; -1 for a semantic the device has no
// location for. Sixteen locations, the least every GL 3.3 device has.
struct HostGfxSemanticLocation {
    const char* semantic;
    uint32_t index;
    int32_t location;
};
inline constexpr HostGfxSemanticLocation HostGfx_SemanticLocations[] = {
    {"POSITION", 0, 0},      {"COLOR", 0, 1},         {"NORMAL", 0, 2},   {"TEXCOORD", 0, 3},
    {"TEXCOORD", 1, 4},      {"TEXCOORD", 2, 5},      {"TEXCOORD", 3, 6}, {"TEXCOORD", 4, 7},
    {"TEXCOORD", 5, 8},      {"TEXCOORD", 6, 9},      {"TEXCOORD", 7, 10}, {"COLOR", 1, 11},
    {"BLENDWEIGHT", 0, 12},  {"BLENDINDICES", 0, 13}, {"TANGENT", 0, 14}, {"BINORMAL", 0, 15},
};
inline int32_t HostGfx_AttributeLocation(const char* semantic, uint32_t semanticIndex)
{
    if (semantic == nullptr) return -1;
    for (const HostGfxSemanticLocation& entry : HostGfx_SemanticLocations) {
        if (entry.index == semanticIndex && strcasecmp(entry.semantic, semantic) == 0) return entry.location;
    }
    return -1;
}
// The uniform-block binding point of constant-buffer slot `slot` of `stage`
// (0 vertex, 1 pixel).
constexpr uint32_t HostGfx_UniformBinding(uint32_t stage, uint32_t slot) { return stage * 16 + slot; }
constexpr int32_t HostGfx_TextureStages = 8;
constexpr int32_t HostGfx_MaxColourTargets = 4;

struct HostGfxNameBinding {
    const char* name = "";
    int32_t value = 0; // attribute location, block binding or texture unit
};

// A program from GLSL 330 sources. The vertex shader's own "#version" line
// is replaced; its main is wrapped to map the renderer's clip space to GL's.
struct HostGfxProgramDesc {
    const char* vertexSource = "";
    const char* pixelSource = "";
    const HostGfxNameBinding* attributes = nullptr; // bound before linking
    int32_t attributeCount = 0;
    const HostGfxNameBinding* blocks = nullptr; // uniform block name -> binding
    int32_t blockCount = 0;
    const HostGfxNameBinding* samplers = nullptr; // sampler uniform name -> unit
    int32_t samplerCount = 0;
};

// ---- fixed-function state --------------------------------------------------------------

struct HostGfxBlendDesc {
    bool enable = false;
    // Factors: 1 zero, 2 one, 3 source colour, 4 inverse source colour,
    // 5 source alpha, 6 inverse source alpha, 7 destination alpha,
    // 8 inverse destination alpha, 9 destination colour, 10 inverse
    // destination colour, 11 source alpha saturated, 14 blend factor,
    // 15 inverse blend factor. Operations: 1 add, 2 subtract (source -
    // destination), 3 reverse subtract, 4 min, 5 max.
    uint8_t source = 2;
    uint8_t destination = 1;
    uint8_t operation = 1;
    uint8_t sourceAlpha = 2;
    uint8_t destinationAlpha = 1;
    uint8_t operationAlpha = 1;
    uint8_t writeMask = 15; // 1 red, 2 green, 4 blue, 8 alpha
    float blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct HostGfxDepthStencilDesc {
    // Comparisons: 1 never, 2 less, 3 equal, 4 less-or-equal, 5 greater,
    // 6 not equal, 7 greater-or-equal, 8 always. Stencil operations: 1 keep,
    // 2 zero, 3 replace, 4 increment saturated, 5 decrement saturated,
    // 6 invert, 7 increment, 8 decrement. Both faces alike.
    bool depthEnable = false;
    bool depthWrite = false;
    uint8_t depthFunc = 2;
    bool stencilEnable = false;
    uint8_t stencilReadMask = 0xFF;
    uint8_t stencilWriteMask = 0xFF;
    uint8_t stencilFail = 1;
    uint8_t stencilDepthFail = 1;
    uint8_t stencilPass = 1;
    uint8_t stencilFunc = 8;
};

struct HostGfxRasterizerDesc {
    uint8_t fill = 3; // 2 wireframe, 3 solid
    uint8_t cull = 1; // 1 none, 2 front faces, 3 back faces
    bool scissor = true;
};

struct HostGfxSamplerDesc {
    // Filter bits: 0x1 linear between mip levels, 0x4 linear magnification,
    // 0x10 linear minification; 0x55 anisotropic.
    uint32_t filter = 0x15;
    uint8_t addressU = 3; // 1 wrap (repeat), 3 clamp
    uint8_t addressV = 3;
    uint8_t addressW = 3;
    float lodBias = 0.0f;
    uint32_t maxAnisotropy = 1;
    float minLod = 0.0f;
    float maxLod = 3.402823466e38f;
};

enum class HostGfxTopology : uint8_t { PointList, LineList, LineStrip, TriangleList, TriangleStrip };

// ---- the device ------------------------------------------------------------------

struct HostGfxStats {
    uint64_t drawCalls = 0;
    uint64_t verticesDrawn = 0;
    uint64_t presents = 0;
    // Reads of pixels that draws skipped by SkipRasterizing should have
    // written: a test that makes one reads what was never drawn.
    uint64_t readsOfSkippedDraws = 0;
};

class HostGfxDevice {
public:
    virtual ~HostGfxDevice() = default;

    // ---- what the device offers ------------------------------------------------
    // "11.0" in the engine's numbering (0xB000).
    virtual uint32_t FeatureLevel() const = 0;
    virtual int32_t MaxTextureSize() const = 0;
    // True when the device can render `samples` samples per pixel into both
    // colour (RGBA8) and depth-stencil targets.
    virtual bool SupportsSamples(int32_t samples) const = 0;
    // HostGfx_FormatSample / HostGfx_FormatTarget bits, found once when the
    // device is made: block formats need the driver's compression
    // extensions; targets are probed for completeness.
    virtual uint32_t FormatSupport(HostGfxFormat format) const = 0;
    // Presenting with interval 0 may tear (no wait for the vertical blank).
    virtual bool TearingSupported() const = 0;
    virtual std::string RendererName() const = 0;

    // ---- errors -------------------------------------------------------------------
    // The first failure since the last call (HostGfx_Ok when none), cleared;
    // with its text in *text when given.
    virtual uint32_t TakeError(std::string* text = nullptr) = 0;

    // ---- buffers -------------------------------------------------------------------
    virtual HostGfxBuffer* CreateBuffer(const HostGfxBufferDesc& desc) = 0;
    virtual void DestroyBuffer(HostGfxBuffer* buffer) = 0;
    // Replaces `size` bytes at `offset`.
    virtual void UpdateBuffer(HostGfxBuffer* buffer, uint32_t offset, uint32_t size, const void* data) = 0;
    // A pointer to `size` writable bytes at `offset`, or null; Unmap before drawing.
    virtual void* MapBuffer(HostGfxBuffer* buffer, HostGfxMapMode mode, uint32_t offset, uint32_t size) = 0;
    virtual void UnmapBuffer(HostGfxBuffer* buffer) = 0;
    virtual void BindUniformBuffer(uint32_t binding, HostGfxBuffer* buffer) = 0;

    // ---- textures ------------------------------------------------------------------
    virtual HostGfxTexture* CreateTexture(const HostGfxTextureDesc& desc) = 0;
    virtual void DestroyTexture(HostGfxTexture* texture) = 0;
    // Writes a rectangle of mip level `level` in the texture's own format;
    // rows top-down, rowPitch bytes apart (rows of blocks for the block
    // formats, whose rectangles start at multiples of 4).
    virtual void UpdateTexture(HostGfxTexture* texture, int32_t level, int32_t x, int32_t y, int32_t width,
                               int32_t height, const void* pixels, int32_t rowPitch) = 0;
    // Reads a rectangle of level 0 in the texture's own format (rows
    // top-down, tightly packed). False for block formats and multisampled
    // textures.
    virtual bool ReadTexture(HostGfxTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height,
                             void* out) = 0;
    // Reads a whole mip level, tightly packed: in the texture's own format,
    // or, for the block formats, as the driver decodes them to RGBA8.
    virtual bool ReadTextureLevel(HostGfxTexture* texture, int32_t level, void* out) = 0;
    // Copies a multisampled texture's pixels into a one-sample texture of
    // its size and format.
    virtual void ResolveTexture(HostGfxTexture* multisampled, HostGfxTexture* target) = 0;
    // Binds to a texture stage (null: none).
    virtual void BindTexture(int32_t stage, HostGfxTexture* texture) = 0;

    virtual HostGfxSampler* CreateSampler(const HostGfxSamplerDesc& desc) = 0;
    virtual void DestroySampler(HostGfxSampler* sampler) = 0;
    virtual void BindSampler(int32_t stage, HostGfxSampler* sampler) = 0;

    // ---- render targets ---------------------------------------------------------------
    // Colour targets 0-3 (null entries skipped) and a depth-stencil target;
    // all null: the window's back buffer.
    virtual void SetRenderTargets(HostGfxTexture* const colours[HostGfx_MaxColourTargets], HostGfxTexture* depth) = 0;
    // Clears colour target `slot` of the current targets (the back buffer
    // when there are none), ignoring viewport, scissor and write mask.
    virtual void ClearColour(int32_t slot, const float rgba[4]) = 0;
    // Clears the current depth-stencil target, if any.
    virtual void ClearDepthStencil(bool depth, bool stencil, float depthValue, uint8_t stencilValue) = 0;

    // ---- fixed-function state -------------------------------------------------------------
    virtual void SetBlend(const HostGfxBlendDesc& desc) = 0;
    virtual void SetDepthStencil(const HostGfxDepthStencilDesc& desc, uint32_t stencilRef) = 0;
    virtual void SetRasterizer(const HostGfxRasterizerDesc& desc) = 0;
    // Target pixels, y down; depth range within 0..1.
    virtual void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minDepth,
                             float maxDepth) = 0;
    virtual void SetScissor(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;

    // ---- programs and vertex input ---------------------------------------------------------
    // Null with the compiler's or linker's log in *log on failure.
    virtual HostGfxProgram* CreateProgram(const HostGfxProgramDesc& desc, std::string* log) = 0;
    virtual void DestroyProgram(HostGfxProgram* program) = 0;
    virtual void UseProgram(HostGfxProgram* program) = 0;

    // Null for an element whose semantic has no attribute location.
    virtual HostGfxLayout* CreateLayout(const HostGfxElement* elements, int32_t count) = 0;
    virtual void DestroyLayout(HostGfxLayout* layout) = 0;
    virtual void SetLayout(HostGfxLayout* layout) = 0;
    virtual void SetVertexBuffer(HostGfxBuffer* buffer, uint32_t stride, uint32_t offset) = 0;

    virtual void Draw(HostGfxTopology topology, uint32_t vertexCount, uint32_t firstVertex) = 0;
    // Draws indexCount vertices of the vertex buffer named by the first
    // indexCount indices of an index buffer.
    virtual void DrawIndexed(HostGfxTopology topology, HostGfxBuffer* indices, uint32_t indexCount) = 0;

    // ---- the window --------------------------------------------------------------------
    // Size of the back buffer in pixels.
    virtual void BackBufferSize(int32_t* width, int32_t* height) const = 0;
    // Makes the back buffer this size where the device owns its surface
    // (the offscreen surface of a headless run); a window's back buffer
    // follows the window.
    virtual void ResizeBackBuffer(int32_t width, int32_t height) = 0;
    // Reads the back buffer (rows top-down, RGBA8).
    virtual bool ReadBackBuffer(int32_t x, int32_t y, int32_t width, int32_t height, void* out) = 0;
    // Shows the back buffer: interval 1 waits for the vertical blank, 0 does
    // not. Answers HostGfx_Ok, or HostGfx_DeviceReset when the context was
    // lost (then only destroying the device helps).
    virtual uint32_t Present(int32_t interval) = 0;
    // The display the window is on and its refresh rate (hertz, 0 unknown).
    virtual int32_t DisplayIndex() const = 0;
    virtual float RefreshRate() const = 0;

    // ---- other --------------------------------------------------------------------------
    virtual void Flush() = 0;
    // Waits until the GPU has done all work (benchmarks and read-back).
    virtual void Finish() = 0;
    virtual const HostGfxStats& Stats() const = 0;
    virtual void ResetStats() = 0;

    // Test hook: the next Present answers HostGfx_DeviceRemoved.
    virtual void SimulateDeviceRemoved() = 0;
    // Test hook: while on, draws are checked and counted and change the
    // device's state as before, but no pixel is rasterized; clears, uploads
    // and reads still work, and a read of a target a skipped draw went to
    // is counted in the stats. Tests of game logic that read no pixels
    // spend most of their time in a software rasterizer otherwise.
    virtual void SkipRasterizing(bool skip) = 0;
    // Test hook: every target that skipped draws went to counts as drawn
    // again (a caller that rasterizes from here on redraws what it reads).
    virtual void ForgetSkippedDraws() = 0;
};

// Makes devices. The program (or a test) owns it and hands it to the engine
// (GR_SetHostSystem); one device at a time.
class HostGfxSystem {
public:
    virtual ~HostGfxSystem() = default;
    // A device on `nativeWindow` (an SDL_Window* with OpenGL, from
    // HostWindowSystem::NativeWindow), or, for null, on a hidden offscreen
    // surface of the given size. Null with the reason in *error.
    virtual HostGfxDevice* CreateDevice(void* nativeWindow, int32_t width, int32_t height, std::string* error) = 0;
    virtual void DestroyDevice(HostGfxDevice* device) = 0;
};
