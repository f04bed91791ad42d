#pragma once
// The draw batch: every immediate-mode draw reserves vertices for a
// (primitive type, texture, vertex format) key and writes them in place; the
// batch is drawn when the key changes, when render states changed, when a
// strip or fan would be continued, when the reserve is full, or when anyone
// flushes (every state, matrix, target or viewport change does). A flush
// copies the vertices into a ring of dynamic vertex buffers, binds the
// texture, picks the built-in shader pair and layout for the format and
// draws. Also: frozen vertex buffers, the built-in shaders and layouts, and
// clearing render targets. Main thread only.

#include <cstdint>

struct NativeTexture;
struct HostGfxBuffer;

// Primitive types.
constexpr int32_t Primitive_PointList = 1;
constexpr int32_t Primitive_LineList = 2;
constexpr int32_t Primitive_LineStrip = 3;
constexpr int32_t Primitive_TriangleList = 4;
constexpr int32_t Primitive_TriangleStrip = 5;
constexpr int32_t Primitive_TriangleFan = 6;

// Built-in vertex formats, named by their size: {x, y, z, colour},
// {u, v, colour, x, y, z}, {x, y, z, nx, ny, nz, colour, u, v}. Colours are
// u32 0xAABBGGRR (bytes R, G, B, A). Ids with this bit name script formats.
constexpr uint32_t VertexFormat_Colour = 16;
constexpr uint32_t VertexFormat_Textured = 24;
constexpr uint32_t VertexFormat_Normal = 36;
constexpr uint32_t VertexFormat_ScriptBit = 0x1000000;

// A pointer to n vertices of the format's stride, to be filled before the
// next batch operation; null for a negative n, and for one that would make
// the batch draw 2 GiB or more (logged; what the batch held is still drawn).
void* GR_Batch_AllocVertices(int32_t type, NativeTexture* texture, uint32_t format, int32_t n);
// Draws the open batch (if any), then flushes the render-state manager.
void GR_Batch_Flush();
// Gives back the last n vertices reserved (never below none).
void GR_Batch_Unreserve(int32_t n);
int32_t GR_Batch_MaxVertices();
int32_t GR_Batch_RingMinBytes();
bool GR_Batch_IsList(int32_t type);
bool GR_Batch_CanDrawFormat(uint32_t usageMask);
bool GR_Batch_CanReuseFrozen();

// Draws count vertices of a vertex buffer from a byte offset, starting at
// vertex firstVertex; with an index buffer, the vertices its first count
// indices name.
void GR_Batch_Draw(int32_t type, int32_t count, uint32_t byteOffset, uint32_t format, HostGfxBuffer* buffer,
                   HostGfxBuffer* indices = nullptr, uint32_t firstVertex = 0);

// Flags of a frozen vertex buffer's device side.
constexpr uint32_t VertexBufferGPU_Dynamic = 2; // written often
// May live in a device buffer shared with other buffers of its stride, so
// that drawing one after another binds no new vertex buffer. Not for
// indexed draws.
constexpr uint32_t VertexBufferGPU_Shared = 4;

// The device side of a frozen vertex buffer.
struct VertexBufferGPU {
    HostGfxBuffer* buffer;
    uint32_t format;
    int32_t stride;
    uint32_t flags;
    uint32_t size;
    // Where its vertices start in buffer: 0 unless the buffer is shared.
    uint32_t firstVertex;

    static bool Create(VertexBufferGPU* record, uint32_t format, int32_t vertexCount, uint32_t flags);
    static void Upload(VertexBufferGPU* record, const void* data, uint32_t bytes);
};
void VertexBuffer_ReleaseGPUBuffer(VertexBufferGPU* record);
void GR_Batch_DrawVertexBuffer(int32_t type, int32_t count, uint32_t byteOffset, uint32_t format,
                               NativeTexture* texture, VertexBufferGPU* record);
// A device buffer of count 32-bit vertex indices (null when the device
// refuses it), its release, and a draw of the vertices of record that the
// first count indices name.
HostGfxBuffer* GR_Batch_CreateIndexBuffer(const uint32_t* indices, uint32_t count);
void GR_Batch_ReleaseIndexBuffer(HostGfxBuffer* indices);
void GR_Batch_DrawIndexedVertexBuffer(int32_t type, int32_t count, uint32_t format, NativeTexture* texture,
                                      VertexBufferGPU* record, HostGfxBuffer* indices);

// Frame number + 1, the batch closed without drawing, per-frame counts reset.
void GR_Batch_EndFrame();
// The built-in shader pairs and layouts (device start-up and recovery).
void GR_Batch_CreateBuiltins();
// Every ring buffer, layout and shader released.
void GR_Batch_ReleaseAll();
// Renderer shutdown: GR_Batch_ReleaseAll, and the open batch, its reserve
// and its statistics go too, so a renderer started again begins afresh.
void GR_Batch_Shutdown();
// Test hook: off, the built-in draws take the general programs whatever the
// fog and alpha test states (the open batch is drawn first); on, as at
// start-up, the forms without fog while fog is off.
void GR_Batch_UseFogFreePrograms(bool use);
// The batch's texture is being destroyed.
void GR_Batch_ForgetTexture(NativeTexture* texture);

// Clears the current render targets: flags 1 colour (0xAABBGGRR), 2 depth,
// 4 stencil; only the viewport's part when it covers part of the target.
void GR_ClearTarget(uint32_t colour, float depth, uint32_t stencil, uint32_t flags);
// The depth a depth buffer holds at every pixel, as the last clear of the
// whole buffer left it, while no draw that writes depth has run since (and
// the frame has not ended); false when that is not known.
bool GR_KnownDepth(const NativeTexture* depthBuffer, float* depth);
void GR_ForgetKnownDepth();

struct BatchStats {
    uint64_t allocations;
    uint64_t batches;
    int64_t verticesThisFrame;
    int32_t largestBatch;
    int64_t largestFrameVertices;
    uint64_t frame;
    int32_t ringBuffers;
    uint32_t reserveBytes;
};
BatchStats GR_Batch_Stats();
