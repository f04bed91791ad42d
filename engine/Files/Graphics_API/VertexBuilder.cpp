// The draw batch: reservation, flush through the ring of vertex buffers,
// built-in shader pairs and layouts, frozen buffers and clears.

#include "engine/Files/Graphics_API/VertexBuilder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/BuiltinShaders.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Platform/MemoryManager.h"
#include "host/gfx/GfxDevice.h"

namespace {

// Limits how far the reserve grows in advance when one batch follows another; a single reservation
// may be larger, up to MaxBatchBytes.
constexpr int32_t MaxVertices = 0x4000;
// Holds 16384 vertices of 36 bytes.
constexpr int32_t RingMinBytes = 0x90000;
// The most one batch may draw, in bytes (a fan as the list it becomes):
// reserve and ring sizes, offsets and the draw's vertex count are 32-bit,
// and a larger reservation is refused rather than wrapped.
constexpr uint64_t MaxBatchBytes = INT32_MAX;
// Usage masks the built-in shaders take (position 2, colour 4, normal 8,
// texture coordinate 16).
constexpr uint32_t Usage_Colour = 6;
// Position, colour and texture coordinate: 2 + 4 + 16. GR_Batch_Draw compares for equality, so a
// format with one usage more does not match.
constexpr uint32_t Usage_Textured = 22;
// All four usages: 2 + 4 + 8 + 16.
constexpr uint32_t Usage_Normal = 30;

// A device vertex buffer filled from front to back. writeOffset is the end of the last batch in
// it, and lastFrameUsed tells ChooseRingBuffer whether the current frame has already drawn from
// it.
struct RingBuffer {
    HostGfxBuffer* buffer;
    uint32_t format;
    int32_t stride;
    uint32_t size;
    uint32_t writeOffset;
    uint64_t lastFrameUsed;
};

// The one open batch. Type -1 means closed, with count 0. The vertices wait in reserve, which
// belongs to the batch and is kept from one batch to the next. capacity counts vertices of the
// stride in use when the reserve last grew, so it may not suit the present stride.
struct Batch {
    int32_t type = -1;
    NativeTexture* texture = nullptr;
    uint32_t format = 0;
    int32_t stride = 0;
    int32_t count = 0;
    bool cannotContinue = true;
    uint8_t* reserve = nullptr;
    uint32_t reserveSize = 0;
    int32_t capacity = 0;
    BatchStats stats{};
};

Batch B;

// The depth every pixel of a depth buffer holds since its last whole clear,
// while no draw that writes depth has run: a fill of the whole view through
// the depth test is then known to pass everywhere without drawing it.
struct KnownDepth {
    const NativeTexture* buffer = nullptr;
    float depth = 0.0f;
};
// Set by a whole clear in GR_ClearTarget and dropped by GR_Batch_Draw when a draw writes depth. A
// null buffer means nothing is known.
KnownDepth Known;
// The ring's records are owned here until GR_Batch_ReleaseAll; Current points at one of them or is
// null.
std::vector<RingBuffer*> Ring;
RingBuffer* Current = nullptr;
// Indexed by pair number from 1, so slot 0 stays null.
HostGfxProgram* Pairs[BuiltinShader_Pairs + 1] = {};
// The pairs' forms for fog off, by the alpha test off (plain) and on (unless
// a test turns them off to reach the general forms).
HostGfxProgram* FogFreePairs[2][BuiltinShader_Pairs + 1] = {};
bool UseFogFreePairs = true;
HostGfxLayout* Layout16 = nullptr;
HostGfxLayout* Layout24 = nullptr;
HostGfxLayout* Layout36 = nullptr;

// A format without the script bit is its own stride in bytes. An unknown script format gives 1
// rather than 0, because callers divide by the stride.
int32_t StrideOf(uint32_t format)
{
    if ((format & VertexFormat_ScriptBit) == 0) return static_cast<int32_t>(format);
    const VertexFormat* found = VertexFormat_Find(format);
    if (found == nullptr) {
        DebugConsole.Output("Invalid vertex format: 0x%x\n", format);
        return 1;
    }
    return static_cast<int32_t>(VertexFormat_Stride(found));
}

// Needs up to MaxBatchBytes end at 2 to the power 31, which still fits the 32-bit result. Example:
// 1680 gives 2048.
uint32_t NextPowerOfTwo(uint64_t needed)
{
    uint64_t size = 1;
    while (size < needed) size <<= 1;
    return static_cast<uint32_t>(size);
}

HostGfxTopology TopologyOf(int32_t type)
{
    switch (type) {
    case Primitive_LineList: return HostGfxTopology::LineList;
    case Primitive_LineStrip: return HostGfxTopology::LineStrip;
    case Primitive_TriangleList: return HostGfxTopology::TriangleList;
    case Primitive_TriangleStrip: return HostGfxTopology::TriangleStrip;
    default: return HostGfxTopology::PointList;
    }
}

// The bytes a batch of count vertices draws.
uint64_t DrawnBytes(int32_t type, int64_t count, int32_t stride)
{
    // Each vertex after the second adds one triangle: a fan of 5 becomes 3 triangles, or 9
    // vertices. Fewer than 3 draw nothing.
    if (type == Primitive_TriangleFan) count = count >= 3 ? 3 * (count - 2) : 0;
    return static_cast<uint64_t>(count) * static_cast<uint64_t>(stride);
}

// Reads B.type, so the batch's type must be set before the call. n is only for the message; total,
// in 64 bits, is what gets measured.
bool RefuseReservation(int32_t n, int64_t total, int32_t stride)
{
    if (DrawnBytes(B.type, total, stride) <= MaxBatchBytes) return false;
    DebugConsole.Output("Draw batch: %d vertices of %d bytes are more than one batch can draw\n", n, stride);
    return true;
}

// Draws nothing: vertices still in the batch are dropped. GR_Batch_Flush calls it after
// DrawOpenBatch.
void CloseBatch()
{
    B.count = 0;
    B.type = -1;
    B.cannotContinue = true;
}

// The ring buffer to copy `bytes` into, and where; null when none could be made.
RingBuffer* ChooseRingBuffer(uint32_t bytes, uint32_t* offset)
{
    const uint32_t stride = static_cast<uint32_t>(B.stride);
    if (Current != nullptr) {
        // Rounds up to a whole vertex because the draw names its start by vertex number. With
        // writeOffset 100 and stride 36, the batch starts at byte 108, which is vertex 3.
        const uint32_t rounded = (Current->writeOffset + stride - 1) / stride * stride;
        if (rounded <= Current->size && bytes <= Current->size - rounded) {
            *offset = rounded;
            return Current;
        }
    }
    // A buffer the current frame has not used can restart from its beginning;
    // one it has used would make the GPU wait or lose vertices still to draw.
    const size_t n = Ring.size();
    size_t start = n;
    for (size_t i = 0; i < n; ++i) {
        if (Ring[i] == Current) start = i;
    }
    // Visits the other buffers in ring order, beginning after Current. With three buffers and
    // Current at 1 it tries 2, then 0; without a Current it tries 0, 1 and 2.
    for (size_t step = 1; step < n + (start == n ? 1 : 0); ++step) {
        const size_t i = start == n ? step - 1 : (start + step) % n;
        if (i == start) break;
        RingBuffer* candidate = Ring[i];
        if (candidate->size >= bytes && candidate->lastFrameUsed < B.stats.frame) {
            *offset = 0;
            return candidate;
        }
    }
    auto* made = static_cast<RingBuffer*>(MemoryManager_Alloc(sizeof(RingBuffer), __FILE__, __LINE__, true));
    // Rounds down to whole vertices: for stride 20 the minimum of 589824 becomes 589820. The batch
    // still fits, because bytes is itself a multiple of the stride.
    const uint32_t size = std::max<uint32_t>(bytes, RingMinBytes) / stride * stride;
    HostGfxBufferDesc desc;
    desc.kind = HostGfxBufferKind::Vertex;
    desc.size = size;
    desc.dynamic = true;
    made->buffer = GR_D3D_Device->CreateBuffer(desc);
    GR_D3D_CheckDeviceError("GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
    if (made->buffer == nullptr) {
        MemoryManager_Free(made);
        return nullptr;
    }
    made->format = B.format;
    made->stride = B.stride;
    made->size = size;
    Ring.push_back(made);
    *offset = 0;
    return made;
}

// Copies the open batch into a ring buffer and draws it, leaving the batch open for GR_Batch_Flush
// to close. Where no ring buffer can be had or mapped, the vertices are not drawn.
void DrawOpenBatch()
{
    B.stats.largestBatch = std::max(B.stats.largestBatch, B.count);
    int32_t type = B.type;
    int32_t count = B.count;
    const bool fan = type == Primitive_TriangleFan;
    if (fan) {
        // A fan of fewer than three vertices holds no triangle.
        if (count < 3) return;
        type = Primitive_TriangleList;
        count = 3 * (count - 2);
    }
    if (count <= 0 || GR_D3D_Device == nullptr) return;
    const uint32_t bytes = static_cast<uint32_t>(count) * static_cast<uint32_t>(B.stride);
    uint32_t offset = 0;
    RingBuffer* ring = ChooseRingBuffer(bytes, &offset);
    if (ring == nullptr) return;
    Current = ring;
    // Offset 0 restarts the buffer, so its old contents may go. At any other offset earlier
    // batches of the same buffer may still be waiting for the GPU, and NoOverwrite promises to
    // leave their bytes alone.
    const HostGfxMapMode mode = offset == 0 ? HostGfxMapMode::Discard : HostGfxMapMode::NoOverwrite;
    auto* out = static_cast<uint8_t*>(GR_D3D_Device->MapBuffer(ring->buffer, mode, offset, bytes));
    ring->lastFrameUsed = B.stats.frame;
    // A failed map (the context is gone; the next present notices) writes nothing.
    if (out == nullptr) return;
    const size_t stride = static_cast<size_t>(B.stride);
    if (fan) {
        // Each turn writes vertex 0 and then vertices i and i + 1. A fan of 4 becomes 0 1 2, 0 2
        // 3, which are the 6 vertices counted above.
        for (int32_t i = 1; i <= B.count - 2; ++i) {
            std::memcpy(out, B.reserve, stride);
            std::memcpy(out + stride, B.reserve + i * stride, 2 * stride);
            out += 3 * stride;
        }
    } else {
        std::memcpy(out, B.reserve, bytes);
    }
    GR_D3D_Device->UnmapBuffer(ring->buffer);
    // The texture is bound only now, at the draw, so a batch carries its own texture whatever was
    // bound while it was being filled. A negative stage means there is nowhere to bind it.
    const int32_t baseStage = GR_Shader_BaseTextureStage();
    if (baseStage >= 0) GR_SetTextureStage(baseStage, B.texture);
    // Batches start at whole vertices of their stride, so the draw names its
    // first vertex rather than moving the vertex input to the batch: the
    // device's vertex bindings then stay as they are from one batch to the
    // next, and a driver revalidates nothing between them.
    GR_Batch_Draw(type, count, 0, B.format, ring->buffer, nullptr, offset / static_cast<uint32_t>(B.stride));
    // Moves on only after the draw, so the next batch in this buffer starts behind these bytes.
    ring->writeOffset = offset + bytes;
    B.stats.verticesThisFrame += count;
    B.stats.largestFrameVertices = std::max(B.stats.largestFrameVertices, B.stats.verticesThisFrame);
    ++B.stats.batches;
    ++DebugOverlay_FrameStats.vertexBatches;
}

HostGfxLayout* MakeLayout(const HostGfxElement* elements, int32_t count)
{
    HostGfxLayout* layout = GR_D3D_Device->CreateLayout(elements, count);
    GR_D3D_CheckDeviceError("GR_D3D_Device->CreateInputLayout", __FILE__, __LINE__);
    return layout;
}

// A pair's program for the states the draw runs under: with fog off, the
// form for the alpha test as it is set, which colours every pixel as the
// general form does then.
HostGfxProgram* PairProgram(int32_t pair)
{
    const DeviceStateValues& v = DeviceStates_Values();
    if (UseFogFreePairs && v.fogOn == 0) {
        // The first index is 0 for the plain form and 1 for the alpha-tested one, in the order
        // GR_Batch_CreateBuiltins fills them.
        HostGfxProgram* form = FogFreePairs[v.alphaTestOn != 0 ? 1 : 0][pair];
        if (form != nullptr) return form;
    }
    return Pairs[pair];
}

} // namespace

int32_t GR_Batch_MaxVertices() { return MaxVertices; }
int32_t GR_Batch_RingMinBytes() { return RingMinBytes; }
// True for strips as well: the fan is the one type that DrawOpenBatch has to rewrite.
bool GR_Batch_IsList(int32_t type) { return type != Primitive_TriangleFan; }
// Both bits are needed, position (2) and colour (4); one of them alone gives false.
bool GR_Batch_CanDrawFormat(uint32_t usageMask) { return (usageMask & 6) == 6; }
bool GR_Batch_CanReuseFrozen() { return true; }

// Returns room for n vertices that the caller fills in, either at the end of the open batch or at
// the start of a new one. The pointer holds only until the next call, which may move the reserve
// or draw the batch. Null means a negative n or a batch too large to draw.
void* GR_Batch_AllocVertices(int32_t type, NativeTexture* texture, uint32_t format, int32_t n)
{
    if (n < 0) return nullptr;
    ++B.stats.allocations;
    ++DebugOverlay_FrameStats.vertexReservations;
    uint64_t needed = 0;
    // Vertices may join only if one draw can cover them all: same type, texture and format, and no
    // state waiting, since a changed state must apply to the new vertices and not to those already
    // there.
    if (B.type == type && B.texture == texture && B.format == format && RenderStateManager::AnyDirty() == 0 &&
        !B.cannotContinue && int64_t{B.count} + n <= B.capacity) {
        // The open batch stays as it is when the reservation is refused.
        if (RefuseReservation(n, int64_t{B.count} + n, B.stride)) return nullptr;
        needed = static_cast<uint64_t>(B.count + n) * static_cast<uint64_t>(B.stride);
    } else {
        // Taken before the flush, which sets the count to 0.
        const int32_t previous = B.count;
        GR_Batch_Flush();
        B.type = type;
        B.texture = texture;
        B.format = format;
        B.stride = StrideOf(format);
        // Another shape cannot be appended to a strip or a fan, because its vertices would connect
        // to those before it. Each one therefore gets a batch of its own.
        B.cannotContinue = type == Primitive_LineStrip || type == Primitive_TriangleStrip ||
                           type == Primitive_TriangleFan;
        if (RefuseReservation(n, n, B.stride)) {
            CloseBatch();
            return nullptr;
        }
        const int64_t together = static_cast<int64_t>(previous) + n;
        needed = static_cast<uint64_t>(n) * static_cast<uint64_t>(B.stride);
        // A batch that ran out of room makes the next one larger. With capacity 64, 64 vertices
        // waiting, 6 more asked for and stride 24, room for 70 is wanted: 1680 bytes, so the
        // reserve grows to 2048 and holds 85.
        if (together > B.capacity && together <= MaxVertices &&
            static_cast<uint64_t>(together) * static_cast<uint64_t>(B.stride) <= MaxBatchBytes) {
            needed = static_cast<uint64_t>(together) * static_cast<uint64_t>(B.stride);
        }
    }
    // Checked for a continued batch too, as capacity may have been counted in a smaller stride.
    // The reallocation keeps the vertices already written.
    if (needed > B.reserveSize) {
        const uint32_t size = NextPowerOfTwo(needed);
        B.reserve = static_cast<uint8_t*>(MemoryManager_Realloc(B.reserve, size, __FILE__, __LINE__, false));
        B.reserveSize = size;
        B.capacity = static_cast<int32_t>(size / static_cast<uint32_t>(B.stride));
    }
    uint8_t* at = B.reserve + static_cast<size_t>(B.count) * static_cast<size_t>(B.stride);
    B.count += n;
    return at;
}

void GR_Batch_Flush()
{
    // Nothing batched and no state waiting: the usual case for the uniform
    // and matrix sets between draws, which call this before each write.
    if (B.type < 0 && RenderStateManager::AnyDirty() == 0) return;
    // The order matters: the open batch was filled before the waiting states were set, so it is
    // drawn first under the states already sent, and only then does the manager send the new ones.
    if (B.type >= 0) {
        DrawOpenBatch();
        CloseBatch();
    }
    RenderStateManager::Flush();
}

// Gives back the last n vertices of the open batch, for callers that reserved more than they
// filled. The next reservation reuses the space.
void GR_Batch_Unreserve(int32_t n)
{
    if (n <= 0) return;
    B.count = std::max(B.count - n, 0);
}

// The one place where draws reach the device. It picks a program and a layout that fit each other,
// binds them with the vertex buffer, applies the states and draws. An applied shader comes first,
// then script formats by their usages, then the fixed formats.
void GR_Batch_Draw(int32_t type, int32_t count, uint32_t byteOffset, uint32_t format, HostGfxBuffer* buffer,
                   HostGfxBuffer* indices, uint32_t firstVertex)
{
    if (GR_D3D_Device == nullptr || count <= 0) return;
    const int32_t stride = StrideOf(format);
    HostGfxProgram* program = nullptr;
    HostGfxLayout* layout = nullptr;
    bool builtinBuffers = true;
    ShaderRecord* shader = GR_Shader_GetApplied();
    if (shader != nullptr) {
        builtinBuffers = false;
        program = GR_Shader_Program(shader);
        if (program != nullptr) {
            // Uniform values are kept on the CPU until a draw, so they have to be uploaded before
            // this one.
            GR_Shader_FlushConstantBuffers(shader);
            layout = GR_Shader_GetInputLayout(shader, format);
            DeviceStates_BuiltinBindingsLost();
        } else {
            program = PairProgram(3);
            layout = Layout36;
        }
    } else if ((format & VertexFormat_ScriptBit) != 0) {
        const VertexFormat* found = VertexFormat_Find(format);
        const uint32_t usage = found != nullptr ? VertexFormat_UsageMask(found) : 0;
        // The pair and the layout number must be changed together, since the layout has to supply
        // what the pair reads: 3 goes with 0, 4 with 1, 1 with 2, and 2 with 3.
        if (usage == Usage_Colour) {
            program = PairProgram(3);
            layout = GR_InputLayout_Find(found, 0);
        } else if (usage == Usage_Textured) {
            program = PairProgram(4);
            layout = GR_InputLayout_Find(found, 1);
        } else if (usage == Usage_Normal) {
            // Formats with normals have two pairs, 2 with lighting on and 1 with it off.
            const bool lit = DeviceStates_LightingOn();
            program = PairProgram(lit ? 2 : 1);
            layout = GR_InputLayout_Find(found, lit ? 3 : 2);
        } else {
            program = PairProgram(3);
            layout = Layout36;
        }
    } else if (format == VertexFormat_Colour) {
        program = PairProgram(3);
        layout = Layout16;
    } else if (format == VertexFormat_Textured) {
        program = PairProgram(4);
        layout = Layout24;
    } else if (format == VertexFormat_Normal) {
        program = PairProgram(DeviceStates_LightingOn() ? 2 : 1);
        layout = Layout36;
    } else {
        program = PairProgram(3);
        layout = Layout36;
    }
    if (layout == nullptr || program == nullptr) {
        DebugConsole.Output("Draw failed due to invalid input layout\n");
        return;
    }
    GR_D3D_Device->SetVertexBuffer(buffer, static_cast<uint32_t>(stride), byteOffset);
    GR_D3D_Device->SetLayout(layout);
    GR_D3D_Device->UseProgram(program);
    DeviceStates_Apply(builtinBuffers);
    // Asked after the states are applied, so it reflects this very draw. The known value is
    // dropped whichever depth buffer is bound.
    if (DeviceStates_WritesDepth()) Known.buffer = nullptr;
    // Indexed draws do not use firstVertex, so vertices drawn this way have to start at byteOffset
    // of their buffer.
    if (indices != nullptr) {
        GR_D3D_Device->DrawIndexed(TopologyOf(type), indices, static_cast<uint32_t>(count));
    } else {
        GR_D3D_Device->Draw(TopologyOf(type), static_cast<uint32_t>(count), firstVertex);
    }
}

// ---- frozen vertex buffers -------------------------------------------------------------------

namespace frozen_vertices {

// A device buffer that frozen vertex buffers of one stride share: drawing
// many small frozen buffers one after another (a page of text each) then
// changes no vertex binding between the draws, only the first vertex.
struct SharedBuffer {
    // The buffer's vertices are either in a free range or belong to one of the live records. Free
    // ranges stay in ascending order and never touch each other, which Give relies on to join
    // neighbours.
    HostGfxBuffer* buffer = nullptr;
    int32_t stride = 0;
    uint32_t generation = 0;                          // of the device that made it
    uint32_t live = 0;                                // buffers placed in it
    std::vector<std::pair<uint32_t, uint32_t>> free; // first vertex and count, in order
};

// One mebibyte. At stride 24 that is room for 43690 vertices; a larger frozen buffer gets a device
// buffer of its own.
constexpr uint32_t SharedBytes = 1u << 20;

std::vector<SharedBuffer*> Shared;

// The first vertex of count free vertices in the shared buffer, taken.
bool Take(SharedBuffer* shared, uint32_t count, uint32_t* first)
{
    // Takes the first range that is large enough and cuts from its front. From the range (0, 100),
    // a request for 30 gets first vertex 0 and leaves (30, 70).
    for (size_t i = 0; i < shared->free.size(); ++i) {
        auto& range = shared->free[i];
        if (range.second < count) continue;
        *first = range.first;
        range.first += count;
        range.second -= count;
        // An empty range must go, or the list would fill up with entries that can satisfy nothing.
        if (range.second == 0) shared->free.erase(shared->free.begin() + static_cast<std::ptrdiff_t>(i));
        ++shared->live;
        return true;
    }
    return false;
}

// A place for count vertices of the stride; false when they do not fit one
// shared buffer or the device refuses a new one.
bool Place(int32_t stride, uint32_t count, SharedBuffer** out, uint32_t* first)
{
    const uint32_t capacity = SharedBytes / static_cast<uint32_t>(stride);
    if (count > capacity) return false;
    // A buffer of a device that has gone takes no more: its residents wait
    // to be released (a device recovery releases every frozen buffer).
    for (SharedBuffer* shared : Shared) {
        // Strides must match exactly, since a resident is found by vertex number and not by byte
        // offset.
        if (shared->stride == stride && shared->generation == GR_D3D_DeviceGeneration() &&
            Take(shared, count, first)) {
            *out = shared;
            return true;
        }
    }
    HostGfxBufferDesc desc;
    desc.kind = HostGfxBufferKind::Vertex;
    desc.size = capacity * static_cast<uint32_t>(stride);
    HostGfxBuffer* buffer = GR_D3D_Device->CreateBuffer(desc);
    GR_D3D_CheckDeviceError("GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
    if (buffer == nullptr) return false;
    auto* shared = new SharedBuffer();
    shared->buffer = buffer;
    shared->stride = stride;
    shared->generation = GR_D3D_DeviceGeneration();
    shared->free.emplace_back(0, capacity);
    Shared.push_back(shared);
    *out = shared;
    // Cannot fail: the new buffer is one free range of capacity vertices, and count was checked
    // against that at the top.
    return Take(shared, count, first);
}

// Gives a placed buffer's vertices back (joined with free neighbours); the
// shared buffer goes when nothing lives in it.
void Give(const VertexBufferGPU* record)
{
    // The length is worked out from the record, so its size and stride must still be what Create
    // stored.
    const uint32_t count = record->size / static_cast<uint32_t>(record->stride);
    for (size_t s = 0; s < Shared.size(); ++s) {
        SharedBuffer* shared = Shared[s];
        if (shared->buffer != record->buffer) continue;
        auto& free = shared->free;
        auto at = std::lower_bound(free.begin(), free.end(), std::make_pair(record->firstVertex, 0u));
        at = free.insert(at, {record->firstVertex, count});
        // Joins with the range behind first, then with the one in front, so that "at" stays valid.
        // With (0, 10) and (30, 70) free, giving back 20 vertices at 10 makes (10, 90) and then
        // (0, 100).
        if (at + 1 != free.end() && at->first + at->second == (at + 1)->first) {
            at->second += (at + 1)->second;
            free.erase(at + 1);
        }
        if (at != free.begin() && (at - 1)->first + (at - 1)->second == at->first) {
            (at - 1)->second += at->second;
            free.erase(at);
        }
        if (--shared->live == 0) {
            // A buffer made by an earlier device is not passed to the present one; only the record
            // of it is deleted.
            if (GR_D3D_Device != nullptr && shared->generation == GR_D3D_DeviceGeneration()) {
                GR_D3D_Device->DestroyBuffer(shared->buffer);
            }
            delete shared;
            Shared.erase(Shared.begin() + static_cast<std::ptrdiff_t>(s));
        }
        return;
    }
}

bool IsShared(const VertexBufferGPU* record)
{
    for (const SharedBuffer* shared : Shared) {
        if (shared->buffer == record->buffer) return true;
    }
    return false;
}

} // namespace frozen_vertices

// Fills in the record and makes its device buffer. The result is true even without a device, for
// an empty buffer or after a refusal, so success shows only in record->buffer being set.
bool VertexBufferGPU::Create(VertexBufferGPU* record, uint32_t format, int32_t vertexCount, uint32_t flags)
{
    if (record == nullptr) return true;
    record->format = format;
    record->stride = StrideOf(format);
    record->flags = flags;
    record->size = static_cast<uint32_t>(std::max(vertexCount, 0)) * static_cast<uint32_t>(record->stride);
    record->buffer = nullptr;
    record->firstVertex = 0;
    if (GR_D3D_Device == nullptr || record->size == 0) return true;
    // Only buffers that are not dynamic can share. If no place is found, the code below makes a
    // buffer for this record alone.
    if ((flags & VertexBufferGPU_Shared) != 0 && (flags & VertexBufferGPU_Dynamic) == 0 && record->stride > 0) {
        frozen_vertices::SharedBuffer* shared = nullptr;
        if (frozen_vertices::Place(record->stride, static_cast<uint32_t>(vertexCount), &shared, &record->firstVertex)) {
            record->buffer = shared->buffer;
            return true;
        }
    }
    HostGfxBufferDesc desc;
    desc.kind = HostGfxBufferKind::Vertex;
    desc.size = record->size;
    desc.dynamic = (flags & VertexBufferGPU_Dynamic) != 0;
    record->buffer = GR_D3D_Device->CreateBuffer(desc);
    GR_D3D_CheckDeviceError("GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
    return true;
}

void VertexBufferGPU::Upload(VertexBufferGPU* record, const void* data, uint32_t bytes)
{
    if (record == nullptr || record->buffer == nullptr || GR_D3D_Device == nullptr) return;
    const uint32_t offset = record->firstVertex * static_cast<uint32_t>(record->stride);
    // In a shared buffer the data goes to the record's own place: first vertex 30 at stride 24 is
    // byte 720. Cutting the length to the record's size keeps the neighbours' vertices intact.
    GR_D3D_Device->UpdateBuffer(record->buffer, offset, std::min(bytes, record->size), data);
}

void VertexBuffer_ReleaseGPUBuffer(VertexBufferGPU* record)
{
    if (record == nullptr) return;
    // A shared buffer may hold other records' vertices, so it must not be destroyed here; Give
    // destroys it when the last resident leaves.
    if (record->buffer != nullptr && frozen_vertices::IsShared(record)) {
        frozen_vertices::Give(record);
    } else if (GR_D3D_Device != nullptr) {
        GR_D3D_Device->DestroyBuffer(record->buffer);
    }
    record->buffer = nullptr;
}

void GR_Batch_DrawVertexBuffer(int32_t type, int32_t count, uint32_t byteOffset, uint32_t format,
                               NativeTexture* texture, VertexBufferGPU* record)
{
    if (record == nullptr) return;
    // Vertices batched earlier have to appear beneath this draw, and waiting states have to be
    // sent before it.
    GR_Batch_Flush();
    const int32_t baseStage = GR_Shader_BaseTextureStage();
    if (baseStage >= 0) GR_SetTextureStage(baseStage, texture);
    GR_Batch_Draw(type, count, byteOffset, format, record->buffer, nullptr, record->firstVertex);
    ++B.stats.batches;
    ++DebugOverlay_FrameStats.vertexBatches;
}

HostGfxBuffer* GR_Batch_CreateIndexBuffer(const uint32_t* indices, uint32_t count)
{
    // The limit on count keeps count * 4, the size in bytes, within 32 bits.
    if (GR_D3D_Device == nullptr || indices == nullptr || count == 0 || count > UINT32_MAX / 4) return nullptr;
    HostGfxBufferDesc desc;
    desc.kind = HostGfxBufferKind::Index;
    desc.size = count * 4;
    HostGfxBuffer* buffer = GR_D3D_Device->CreateBuffer(desc);
    GR_D3D_CheckDeviceError("GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
    if (buffer != nullptr) GR_D3D_Device->UpdateBuffer(buffer, 0, desc.size, indices);
    return buffer;
}

void GR_Batch_ReleaseIndexBuffer(HostGfxBuffer* indices)
{
    if (indices != nullptr && GR_D3D_Device != nullptr) GR_D3D_Device->DestroyBuffer(indices);
}

void GR_Batch_DrawIndexedVertexBuffer(int32_t type, int32_t count, uint32_t format, NativeTexture* texture,
                                      VertexBufferGPU* record, HostGfxBuffer* indices)
{
    if (record == nullptr || indices == nullptr) return;
    GR_Batch_Flush();
    const int32_t baseStage = GR_Shader_BaseTextureStage();
    if (baseStage >= 0) GR_SetTextureStage(baseStage, texture);
    GR_Batch_Draw(type, count, 0, format, record->buffer, indices);
    ++B.stats.batches;
    ++DebugOverlay_FrameStats.vertexBatches;
}

// ---- life -------------------------------------------------------------------------------------

void GR_Batch_EndFrame()
{
    // A device reset between frames leaves a buffer's pixels undefined.
    Known.buffer = nullptr;
    // Ring buffers last used in the frame just ended can now restart from their beginning. Closing
    // the batch does not draw it, so whoever ends the frame must have flushed before.
    ++B.stats.frame;
    CloseBatch();
    B.stats.verticesThisFrame = 0;
}

void GR_Batch_CreateBuiltins()
{
    // Releasing first allows this to run again, after a device reset for instance, without leaving
    // older programs and layouts behind.
    GR_Batch_ReleaseAll();
    if (GR_D3D_Device == nullptr) return;
    for (int32_t pair = 1; pair <= BuiltinShader_Pairs; ++pair) {
        std::string log;
        Pairs[pair] = GR_D3D_Device->CreateProgram(BuiltinShader_ProgramDesc(pair, BuiltinShader_General), &log);
        if (Pairs[pair] == nullptr) {
            DebugConsole.Output("Built-in shader %d: %s\n", pair, log.c_str());
            GR_D3D_CheckResult(HostGfx_Fail, "", __FILE__, __LINE__);
        }
        // A form that cannot be made leaves its draws to the general one.
        FogFreePairs[0][pair] = GR_D3D_Device->CreateProgram(BuiltinShader_ProgramDesc(pair, BuiltinShader_Plain), &log);
        FogFreePairs[1][pair] =
            GR_D3D_Device->CreateProgram(BuiltinShader_ProgramDesc(pair, BuiltinShader_AlphaTested), &log);
    }
    // The offsets must match the vertices as they are written: 12 bytes of position, 12 of normal,
    // 4 of colour and 8 of texture coordinate make 36.
    const HostGfxElement normal[] = {
        {"POSITION", 0, HostGfxElementFormat::Float3, 0},
        {"NORMAL", 0, HostGfxElementFormat::Float3, 12},
        {"COLOR", 0, HostGfxElementFormat::UByte4Norm, 24},
        {"TEXCOORD", 0, HostGfxElementFormat::Float2, 28},
    };
    const HostGfxElement colour[] = {
        {"POSITION", 0, HostGfxElementFormat::Float3, 0},
        {"COLOR", 0, HostGfxElementFormat::UByte4Norm, 12},
    };
    // Here the position comes last: 8 bytes of texture coordinate, 4 of colour and 12 of position
    // make 24.
    const HostGfxElement textured[] = {
        {"TEXCOORD", 0, HostGfxElementFormat::Float2, 0},
        {"COLOR", 0, HostGfxElementFormat::UByte4Norm, 8},
        {"POSITION", 0, HostGfxElementFormat::Float3, 12},
    };
    Layout36 = MakeLayout(normal, 4);
    Layout16 = MakeLayout(colour, 2);
    Layout24 = MakeLayout(textured, 3);
}

// Without a device the pointers are only forgotten, while the ring's records are freed either way.
// The open batch and its reserve are left alone; GR_Batch_Shutdown frees the reserve.
void GR_Batch_ReleaseAll()
{
    for (RingBuffer* ring : Ring) {
        if (GR_D3D_Device != nullptr) GR_D3D_Device->DestroyBuffer(ring->buffer);
        MemoryManager_Free(ring);
    }
    Ring.clear();
    // Current pointed at one of the records just freed, and ChooseRingBuffer would read it at the
    // next batch.
    Current = nullptr;
    if (GR_D3D_Device != nullptr) {
        GR_D3D_Device->DestroyLayout(Layout16);
        GR_D3D_Device->DestroyLayout(Layout24);
        GR_D3D_Device->DestroyLayout(Layout36);
        for (HostGfxProgram*& program : Pairs) GR_D3D_Device->DestroyProgram(program);
        for (auto& forms : FogFreePairs) {
            for (HostGfxProgram*& program : forms) GR_D3D_Device->DestroyProgram(program);
        }
    }
    Layout16 = Layout24 = Layout36 = nullptr;
    for (HostGfxProgram*& program : Pairs) program = nullptr;
    for (auto& forms : FogFreePairs) {
        for (HostGfxProgram*& program : forms) program = nullptr;
    }
}

void GR_Batch_UseFogFreePrograms(bool use)
{
    // Vertices already batched are drawn with the programs chosen until now.
    GR_Batch_Flush();
    UseFogFreePairs = use;
}

void GR_Batch_Shutdown()
{
    GR_Batch_ReleaseAll();
    MemoryManager_Free(B.reserve);
    // A fresh Batch also clears the reserve pointer and its size, so a later reservation allocates
    // anew. The statistics start again from zero.
    B = Batch{};
}

void GR_Batch_ForgetTexture(NativeTexture* texture)
{
    // The open batch keeps its vertices and will be drawn without a texture. A caller that wants
    // them textured has to flush first.
    if (texture != nullptr && B.texture == texture) B.texture = nullptr;
    // A new texture could be given the same address and would then seem to have a known depth.
    if (texture != nullptr && Known.buffer == texture) Known.buffer = nullptr;
}

// False leaves depth unwritten, so the caller must look at the result before using the value.
bool GR_KnownDepth(const NativeTexture* depthBuffer, float* depth)
{
    if (depthBuffer == nullptr || Known.buffer != depthBuffer) return false;
    *depth = Known.depth;
    return true;
}

void GR_ForgetKnownDepth()
{
    Known.buffer = nullptr;
}

BatchStats GR_Batch_Stats()
{
    BatchStats stats = B.stats;
    // These two are not kept up to date in the batch's own statistics; they are filled in when
    // asked for.
    stats.ringBuffers = static_cast<int32_t>(Ring.size());
    stats.reserveBytes = B.reserveSize;
    return stats;
}

// ---- clears -------------------------------------------------------------------------------------

void GR_ClearTarget(uint32_t colour, float depth, uint32_t stencil, uint32_t flags)
{
    if (GR_D3D_Device == nullptr || flags == 0) return;
    const RenderTargetEntry top = GR_RenderTargetTop();
    NativeTexture* colours[RenderTarget_Colours] = {};
    int32_t colourCount = 0;
    int32_t width = GR_Device().displayWidth;
    int32_t height = GR_Device().displayHeight;
    for (NativeTexture* target : top.colour) {
        if (target == nullptr) continue;
        NativeTexture::EnsureCreated(target, false, -1, nullptr, 0, 0);
        // The first colour target gives the size that the viewport is compared with below; without
        // one it is the display's size.
        if (colourCount == 0) {
            width = target->width;
            height = target->height;
        }
        colours[colourCount++] = target;
    }
    const bool depthTarget = top.depth != nullptr && (top.depth->flags & NativeFlag_DepthBuffer) != 0 &&
                             colourCount > 0;
    if (depthTarget) NativeTexture::EnsureCreated(top.depth, false, -1, nullptr, 0, 0);
    // The back buffer has no depth-stencil buffer.
    if (colourCount == 0) flags &= 1;
    if (flags == 0) return;

    int32_t viewport[4];
    GR_GetViewport(viewport);
    // A viewport that covers the whole target lets the device clear it directly; any other needs
    // the quad further down.
    if (viewport[0] == 0 && viewport[1] == 0 && viewport[2] == width && viewport[3] == height) {
        DeviceStates_Save();
        // These calls go straight to the device-state layer, past the manager's pending and sent
        // tables. Save and Restore must enclose them, or the device would differ from what the
        // manager believes it sent.
        GR_SetRenderStateNow(RS_ColourWriteEnable, 15);
        if ((flags & 1) != 0) {
            // The lowest byte is red and the highest is alpha: 0xFF0000FF becomes 1, 0, 0, 1.
            const float rgba[4] = {static_cast<float>(colour & 0xFF) / 255.0f,
                                   static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                                   static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                                   static_cast<float>((colour >> 24) & 0xFF) / 255.0f};
            if (colourCount == 0) {
                GR_D3D_Device->ClearColour(0, rgba);
            } else {
                for (int32_t slot = 0; slot < RenderTarget_Colours; ++slot) {
                    // The device is given the real slot number, so gaps between targets are kept,
                    // unlike in the packed colours list.
                    if (top.colour[slot] != nullptr) GR_D3D_Device->ClearColour(slot, rgba);
                }
            }
        }
        if ((flags & 6) != 0 && depthTarget) {
            GR_D3D_Device->ClearDepthStencil((flags & 2) != 0, (flags & 4) != 0, depth,
                                             static_cast<uint8_t>(stencil & 0xFF));
            // Recorded only when depth itself was cleared; a clear of stencil alone says nothing
            // about depth.
            if ((flags & 2) != 0) Known = KnownDepth{top.depth, depth};
        }
        DeviceStates_Restore();
        return;
    }

    // Part of the target: a quad over the viewport that writes only what
    // the flags ask for.
    GR_Batch_Flush();
    float saved[3][16];
    GR_Matrix_Get(MATRIX_WORLD, saved[0]);
    GR_Matrix_Get(MATRIX_VIEW, saved[1]);
    GR_Matrix_Get(MATRIX_PROJECTION, saved[2]);
    float identity[16];
    Matrix_Identity(identity);
    // With all three matrices at identity, the quad's corners at -1 and 1 fill the viewport
    // exactly.
    GR_Matrix_Set(MATRIX_WORLD, identity);
    GR_Matrix_Set(MATRIX_VIEW, identity);
    GR_Matrix_Set(MATRIX_PROJECTION, identity);
    DeviceStates_Save();
    // The flush above has already emptied the manager's list of waiting states. Otherwise the
    // flush that opens the quad's batch would send them over the values set here.
    GR_SetRenderStateNow(RS_CullMode, 0);
    GR_SetRenderStateNow(RS_AlphaTestEnable, 0);
    GR_SetRenderStateNow(RS_AlphaBlendEnable, 0);
    GR_SetRenderStateNow(RS_ColourWriteEnable, (flags & 1) != 0 ? 15 : 0);
    if ((flags & 2) != 0) {
        // Depth is written only while the depth test is enabled, so the test is switched on for a
        // depth clear. Without one, turning it off leaves the depth as it is.
        GR_SetRenderStateNow(RS_ZEnable, 1);
        GR_SetRenderStateNow(RS_ZFunc, 8);
        GR_SetRenderStateNow(RS_ZWriteEnable, 1);
    } else {
        GR_SetRenderStateNow(RS_ZEnable, 0);
    }
    if ((flags & 4) != 0) {
        GR_SetRenderStateNow(RS_StencilEnable, 1);
        GR_SetRenderStateNow(RS_StencilFunc, 8);
        // Full masks let the whole reference value be written, whatever masks the caller had set.
        GR_SetRenderStateNow(RS_StencilReadMask, 0xFFFFFFFF);
        GR_SetRenderStateNow(RS_StencilWriteMask, 0xFFFFFFFF);
        GR_SetRenderStateNow(RS_StencilPass, 3);
        GR_SetRenderStateNow(RS_StencilRef, stencil);
    } else {
        GR_SetRenderStateNow(RS_StencilEnable, 0);
    }
    const bool several = colourCount > 1;
    if (several) GR_PushRenderTargets();
    ShaderRecord* shader = GR_Shader_GetApplied();
    // GR_Batch_Draw prefers an applied shader, so it is taken off for the quad and applied again
    // at the end.
    GR_Shader_Apply(nullptr);
    // One pass for each colour target, and still one when drawing to the back buffer, where the
    // count is 0.
    const int32_t passes = std::max(colourCount, 1);
    for (int32_t i = 0; i < passes; ++i) {
        if (several) GR_SetRenderTarget(0, colours[i], nullptr);
        // Must match VertexFormat_Colour: three floats and a 4-byte colour, the 16 bytes that
        // Layout16 describes.
        struct Vertex {
            float x, y, z;
            uint32_t colour;
        };
        auto* v = static_cast<Vertex*>(GR_Batch_AllocVertices(Primitive_TriangleStrip, nullptr, VertexFormat_Colour, 4));
        v[0] = {-1.0f, -1.0f, depth, colour};
        v[1] = {-1.0f, 1.0f, depth, colour};
        v[2] = {1.0f, -1.0f, depth, colour};
        v[3] = {1.0f, 1.0f, depth, colour};
        // Each quad has to be drawn before the next pass changes the target, and the last one
        // before the matrices and states are put back.
        GR_Batch_Flush();
    }
    if (several) GR_PopRenderTargets();
    GR_Matrix_Set(MATRIX_WORLD, saved[0]);
    GR_Matrix_Set(MATRIX_VIEW, saved[1]);
    GR_Matrix_Set(MATRIX_PROJECTION, saved[2]);
    DeviceStates_Restore();
    GR_Shader_Apply(shader);
}
