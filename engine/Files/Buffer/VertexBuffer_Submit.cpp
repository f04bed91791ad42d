// Drawing vertex buffers (through the draw batch, or from their own device
// buffer once frozen), freezing them, and filling them from engine buffers
// and from other vertex buffers.

#include "engine/Files/Buffer/VertexBuffer_Submit.h"

#include <algorithm>
#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_TextureValue.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Platform/MemoryManager.h"

namespace {

int32_t VertexIndex(const RValue* args, int i)
{
    // The index comes back without a lookup here, so each caller passes it to VertexBuffer_Get and
    // tests for null, or hands it to Vertex_Submit, which does the same.
    return Arg_GetRefIndex(args, i, REFTYPE_VERTEX_BUFFER, 0, nullptr, true, false);
}

IBuffer* EngineBuffer(const RValue* args, int i)
{
    // May be null; CreateFromBuffer and VertexBuffer_UpdateFromBufferBuiltin both test for that
    // before they touch the source.
    return Buffer_GetByIndex(Arg_GetRefIndex(args, i, REFTYPE_BUFFER, 0, nullptr, true, false));
}

// Vertices a primitive of a list type takes; 0 for the joined types, which
// cannot be cut into pieces.
int32_t VerticesPerPrimitive(int32_t primitive)
{
    switch (primitive) {
    case Primitive_PointList: return 1;
    case Primitive_LineList: return 2;
    case Primitive_TriangleList: return 3;
    // Vertex_Submit reads this 0 as the sign that an oversized draw has to be refused instead of
    // split.
    default: return 0;
    }
}

// The buffer's state after its data was replaced from outside: ended, with
// the data format kept, writing position and count only growing.
void MarkFilled(VertexBuffer* vb, const VertexFormat* format, uint64_t end)
{
    vb->writtenMask = 0;
    // Clearing the writing format ends a write still in progress, which is the state F_Freeze
    // insists on before it freezes.
    vb->writingFormatId = VertexBuffer_NoFormat;
    vb->writingFormat = nullptr;
    vb->writePosition = static_cast<uint32_t>(std::max<uint64_t>(vb->writePosition, end));
    vb->elementCursor = 0;
    // Only whole vertices count: with a stride of 24 and an end of 60 this gives 2, and a buffer
    // that already held 5 stays at 5. The inner max keeps a negative count from turning into a
    // huge unsigned number.
    vb->vertexCount = static_cast<int32_t>(std::max<uint64_t>(static_cast<uint64_t>(std::max(vb->vertexCount, 0)),
                                                              format->stride != 0 ? end / format->stride : 0));
    vb->elementsPerVertex = static_cast<uint32_t>(format->elementCount);
}

// True when a byte position inside a vertex falls inside an element at a
// whole number of 4-byte units from its start.
bool AlignedToElement(const VertexFormat* format, uint64_t position)
{
    // Position 0 is a vertex boundary and passes even when the format has no elements.
    if (position == 0) return true;
    for (int32_t i = 0; i < format->elementCount; ++i) {
        const VertexElement& e = format->elements[i];
        const uint64_t start = static_cast<uint64_t>(e.offset);
        // For a 12-byte element at offset 12, position 16 passes (4 bytes in) and 18 fails (6
        // bytes in).
        if (position >= start && position < start + VertexElement_Size(e.type)) return (position - start) % 4 == 0;
    }
    // Reached when the position lies in no element, such as in a gap between two of them.
    return false;
}

// ---- submit and freeze built-ins ---------------------------------------------------------

// The checks both validating submits make; false after the error.
bool CheckSubmit(int argc, const RValue* args, int wanted, const char* name, int32_t* index, int32_t* primitive)
{
    if (argc != wanted) {
        ReportRuntimeError("%s: Illegal argument count", name);
        return false;
    }
    *index = VertexIndex(args, 0);
    const VertexBuffer* vb = VertexBuffer_Get(*index);
    if (vb == nullptr) {
        ReportRuntimeError("%s: Illegal vertex buffer specified.", name);
        return false;
    }
    // Without a data format the layout of the bytes is unknown, so there is nothing that could be
    // drawn.
    if (vb->dataFormatId == VertexBuffer_NoFormat) {
        ReportRuntimeError("%s: Must finish with vertex_end() before submitting.", name);
        return false;
    }
    *primitive = Arg_GetInt32(args, 1);
    // Frozen buffers stop at the strip because Vertex_Submit draws no fan from a device buffer;
    // here the script gets an error, there the draw is dropped silently. The range test depends on
    // the numeric order of the primitive constants.
    const int32_t last = vb->frozen != 0 ? Primitive_TriangleStrip : Primitive_TriangleFan;
    if (*primitive < Primitive_PointList || *primitive > last) {
        ReportRuntimeError("%s: Primitive type error.", name);
        return false;
    }
    return true;
}

void F_Submit(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The result is -1 whether or not anything is drawn; no later step changes it.
    result.InitReal(-1);
    int32_t index = -1, primitive = 0;
    if (!CheckSubmit(argc, args, 3, "vertex_submit", &index, &primitive)) return;
    // First vertex 0 with count -1 asks for the whole buffer.
    Vertex_Submit(index, primitive, Arg_GetPtr(args, 2), 0, -1);
}

void F_SubmitExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    int32_t index = -1, primitive = 0;
    if (!CheckSubmit(argc, args, 5, "vertex_submit_ext", &index, &primitive)) return;
    const int32_t first = Arg_GetInt32(args, 3);
    // Only the start is refused when negative; a negative count is legal and means up to the last
    // vertex.
    if (first < 0) {
        ReportRuntimeError("vertex_submit_ext: offset cannot be a negative number!");
        return;
    }
    Vertex_Submit(index, primitive, Arg_GetPtr(args, 2), first, Arg_GetInt32(args, 4));
}

void F_Freeze(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc != 1) {
        ReportRuntimeError("vertex_freeze: Illegal argument count");
        return;
    }
    VertexBuffer* vb = VertexBuffer_Get(VertexIndex(args, 0));
    // An already frozen buffer gets the same error as a missing one, since freezing has released
    // its CPU data.
    if (vb == nullptr || vb->frozen != 0) {
        ReportRuntimeError("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    // Freezing frees the memory a writer would go on filling, so an open buffer is turned away.
    if (vb->writingFormatId != VertexBuffer_NoFormat) {
        ReportRuntimeError("vertex_freeze: must end the vertex builder first");
        return;
    }
    result.InitReal(VertexBuffer_Freeze(vb));
}

// Release mode: no validation beyond what keeps memory safe.
void F_SubmitRelease(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    // Guards the reads of args[0] to args[2]. A bad index or primitive is left for Vertex_Submit
    // to catch.
    if (argc < 3) return;
    Vertex_Submit(VertexIndex(args, 0), Arg_GetInt32(args, 1), Arg_GetPtr(args, 2), 0, -1);
}

void F_SubmitExtRelease(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc < 5) return;
    const int32_t first = Arg_GetInt32(args, 3);
    if (first < 0) {
        ReportRuntimeError("vertex_submit_ext: offset cannot be a negative number!");
        return;
    }
    Vertex_Submit(VertexIndex(args, 0), Arg_GetInt32(args, 1), Arg_GetPtr(args, 2), first, Arg_GetInt32(args, 4));
}

void F_FreezeRelease(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1);
    if (argc < 1) return;
    VertexBuffer* vb = VertexBuffer_Get(VertexIndex(args, 0));
    // Missing and already frozen buffers raise no error here and leave the result at -1.
    if (vb != nullptr && vb->frozen == 0) result.InitReal(VertexBuffer_Freeze(vb));
}

// Both tables are filled by position, so the order submit, extended submit, freeze has to match
// the fields of VertexSubmitBuiltins.
constexpr VertexSubmitBuiltins ValidatingForms = {F_Submit, F_SubmitExt, F_Freeze};
constexpr VertexSubmitBuiltins ReleaseForms = {F_SubmitRelease, F_SubmitExtRelease, F_FreezeRelease};

// The copy of `size` bytes from an engine buffer at `offset` into `out`;
// a wrap buffer wraps, any other gives only the bytes it has.
void ReadEngineBytes(const IBuffer* source, int64_t offset, uint8_t* out, uint64_t size)
{
    const uint8_t* data = source->m_pData;
    const int64_t length = source->m_Size;
    // Returning early leaves `out` as it was; VertexBuffer_FillFromBuffer has zeroed it
    // beforehand, so the vertices read as zeros.
    if (data == nullptr || length <= 0 || size == 0) return;
    if (source->m_Type == eBuffer_Wrap) {
        int64_t at = offset % length;
        // The remainder of a negative offset is negative in C++: with length 10, offset -3 gives
        // -3 and becomes 7.
        if (at < 0) at += length;
        uint64_t done = 0;
        // Each pass copies up to the end of the source and then starts again at 0. Length 10,
        // start 7 and size 25 give pieces of 3, 10, 10 and 2 bytes.
        while (done < size) {
            const uint64_t piece = std::min<uint64_t>(size - done, static_cast<uint64_t>(length - at));
            std::memcpy(out + done, data + at, piece);
            done += piece;
            at = 0;
        }
        return;
    }
    if (offset < 0 || offset >= length) return;
    // With length 100, offset 90 and size 30, 10 bytes are copied and the other 20 keep the zeros
    // the caller put there.
    std::memcpy(out, data + offset, std::min<uint64_t>(size, static_cast<uint64_t>(length - offset)));
}

void CreateFromBuffer(RValue& result, int argc, const RValue* args, bool ranged)
{
    const char* name = ranged ? "vertex_create_buffer_from_buffer_ext" : "vertex_create_buffer_from_buffer";
    // The handle starts out as -1, so every error return below hands the script an invalid one;
    // the real index replaces it at the very end.
    VertexBuffer_MakeHandle(result, -1);
    if (argc != (ranged ? 4 : 2)) {
        ReportRuntimeError("%s: Illegal argument count", name);
        return;
    }
    IBuffer* source = EngineBuffer(args, 0);
    if (source == nullptr) {
        ReportRuntimeError("%s: specified buffer doesn't exists", name);
        return;
    }
    const VertexFormat* format = VertexFormat_Find(Arg_GetUInt32(args, 1));
    if (format == nullptr) {
        ReportRuntimeError("%s: specified vertex format doesn't exist", name);
        return;
    }
    // These defaults describe a copy of the whole source. The capacity is just the size to create
    // with, as VertexBuffer_FillFromBuffer resizes the block to what it really needs.
    int64_t offset = 0, count = -1, capacity = std::max<int64_t>(source->m_UsedSize, 256);
    if (ranged) {
        offset = Arg_GetInt64(args, 2);
        count = Arg_GetCount(args, 3);
        // The product is taken in 64 bits so that a large count is caught by the limit below
        // instead of wrapping around.
        capacity = count > 0 ? static_cast<int64_t>(format->stride) * count : 0;
    }
    // Has to come before the cast to 32 bits, which would cut a larger size down to a wrong but
    // acceptable one.
    if (capacity > VertexBuffer_LargestCapacity) {
        ReportRuntimeError("%s: could not create vertex buffer", name);
        return;
    }
    const int32_t index = VertexBuffer_Create(static_cast<uint32_t>(capacity));
    VertexBuffer* vb = VertexBuffer_Get(index);
    if (vb == nullptr || vb->frozen != 0) {
        ReportRuntimeError("%s: could not create vertex buffer", name);
        return;
    }
    VertexBuffer_FillFromBuffer(vb, source, format, offset, count);
    VertexBuffer_MakeHandle(result, index);
}

} // namespace

const VertexSubmitBuiltins& VertexBuffer_ValidatingSubmits() { return ValidatingForms; }
const VertexSubmitBuiltins& VertexBuffer_ReleaseSubmits() { return ReleaseForms; }

void Vertex_Submit(int32_t index, int32_t primitive, int64_t texture, int32_t first, int32_t count)
{
    VertexBuffer* vb = VertexBuffer_Get(index);
    if (vb == nullptr) {
        ReportRuntimeError("Vertex Submit being passed an invalid buffer index");
        return;
    }
    // The release built-ins arrive here without CheckSubmit, so the start and the primitive are
    // tested again, this time without an error.
    if (first < 0 || primitive < Primitive_PointList || primitive > Primitive_TriangleFan) return;
    int64_t n = count < 0 ? vb->vertexCount : count;
    // Cuts the request to the vertices after `first`: 100 vertices, a start of 90 and a count of
    // 20 leave 10. A start at or past the end leaves 0 or less, and nothing is drawn.
    n = std::min<int64_t>(n, int64_t{vb->vertexCount} - first);
    if (n <= 0) return;
    NativeTexture* native = nullptr;
    if (GR_Texture_FromValue(texture, &native) == TextureValueKind::Invalid) {
        ReportRuntimeError("vertex_submit: trying to use a texture that does not exist");
        return;
    }
    const VertexFormat* format = VertexFormat_Find(vb->dataFormatId);
    if (vb->frozen != 0) {
        // A fan is drawn by rewriting it as a list, which needs the vertices
        // on the CPU; a frozen buffer has none.
        if (primitive == Primitive_TriangleFan) return;
        if (format == nullptr) {
            ReportRuntimeError("vertex_submit: vertex format invalid");
            return;
        }
        if (vb->gpu == nullptr || format->stride == 0) return;
        // The device buffer's own size is the limit here, since Vertex_Submit has no CPU block to
        // measure for a frozen buffer.
        n = std::min<int64_t>(n, int64_t{vb->gpu->size / format->stride} - first);
        if (n <= 0) return;
        // The start is passed in bytes, not vertices: first 10 with a stride of 24 becomes 240.
        GR_Batch_DrawVertexBuffer(primitive, static_cast<int32_t>(n), static_cast<uint32_t>(first) * format->stride,
                                  vb->dataFormatId, native, vb->gpu);
        return;
    }
    if (format == nullptr) {
        ReportRuntimeError("vertex_submit: vertex format invalid");
        return;
    }
    // With no shader applied, the format must hold the elements the fixed function path needs.
    // Frozen buffers have returned above and do not meet this test.
    if (GR_Shader_GetApplied() == nullptr && !GR_Batch_CanDrawFormat(format->usageMask)) {
        ReportRuntimeError("vertex_submit: vertex format not supported by fixed function emulation (at a minimum you "
                           "need position and colour)");
        return;
    }
    const uint64_t stride = format->stride;
    // Several divisions by the stride follow, so zero has to leave here.
    if (stride == 0) return;
    // Release-mode writers count vertices by elements written, whatever
    // their sizes: never read past the data block.
    n = std::min<int64_t>(n, static_cast<int64_t>(vb->capacity / stride) - first);
    // The capacity limit may have pushed the number to zero or below when `first` lies beyond the
    // block.
    if (n <= 0) return;
    const uint8_t* from = vb->data + static_cast<uint64_t>(first) * stride;
    const uint64_t ringBytes = static_cast<uint64_t>(GR_Batch_RingMinBytes());
    const int64_t maxVertices = GR_Batch_MaxVertices();
    // A draw that stays under both batch limits goes in as one piece, whatever its primitive type.
    if (static_cast<uint64_t>(n) * stride < ringBytes && n < maxVertices) {
        void* to = GR_Batch_AllocVertices(primitive, native, vb->dataFormatId, static_cast<int32_t>(n));
        // The vertices are copied into the batch's memory at once, so the draw does not depend on
        // the buffer's data afterwards. A null return skips the copy.
        if (to != nullptr) std::memcpy(to, from, static_cast<size_t>(n) * stride);
        return;
    }
    const int32_t perPrimitive = VerticesPerPrimitive(primitive);
    // Cutting a strip or fan would lose the primitives that span the cut, so an oversized one is
    // reported on the console and not drawn.
    if (perPrimitive == 0) {
        DebugConsole.Output("vertex_submit()::size exceeds maximum allowable size\n");
        return;
    }
    int64_t chunk = std::min<int64_t>(static_cast<int64_t>(ringBytes / stride), maxVertices);
    // Rounds down to whole primitives so that none is split between two pieces. If 1000 ring bytes
    // and a stride of 24 allow 41 vertices, triangles use 39.
    chunk -= chunk % perPrimitive;
    if (chunk <= 0) return;
    // With a chunk of 39, 100 vertices go out as 39, 39 and 22. A piece that gets no memory is
    // skipped, and the loop still moves on.
    while (n > 0) {
        const int64_t m = std::min(n, chunk);
        void* to = GR_Batch_AllocVertices(primitive, native, vb->dataFormatId, static_cast<int32_t>(m));
        if (to != nullptr) std::memcpy(to, from, static_cast<size_t>(m) * stride);
        from += static_cast<size_t>(m) * stride;
        n -= m;
    }
}

int32_t VertexBuffer_Freeze(VertexBuffer* vb)
{
    const VertexFormat* format = VertexFormat_Find(vb->dataFormatId);
    // Nothing has been changed yet, so on this failure the buffer stays usable from the CPU.
    if (format == nullptr || format->stride == 0) return -1;
    // Vertices the data block cannot hold (release-mode writes of the wrong
    // sizes) are not uploaded from beyond it.
    const int64_t vertices =
        std::min<int64_t>(std::max(vb->vertexCount, 0), static_cast<int64_t>(vb->capacity / format->stride));
    auto* gpu = static_cast<VertexBufferGPU*>(MemoryManager_Alloc(sizeof(VertexBufferGPU), __FILE__, __LINE__, true));
    // Frozen buffers share device buffers, so that a run of them drawn one
    // after another binds no new vertex buffer.
    VertexBufferGPU::Create(gpu, vb->dataFormatId, static_cast<int32_t>(vertices), VertexBufferGPU_Shared);
    // A missing device buffer is a failure only if there was something to store; an empty vertex
    // buffer still freezes.
    if (gpu->buffer == nullptr && gpu->size > 0) {
        // No device buffer: the data stays where it is.
        MemoryManager_Free(gpu);
        return -1;
    }
    // The smaller of the two sizes keeps the copy within both the bytes written and the device
    // buffer.
    VertexBufferGPU::Upload(gpu, vb->data, std::min(vb->writePosition, gpu->size));
    // The CPU block may go only after the upload has read it. From here on `data` is null, which
    // is why the update built-ins refuse frozen buffers.
    MemoryManager_Free(vb->data);
    vb->data = nullptr;
    vb->gpu = gpu;
    vb->frozen = 1;
    return 0;
}

void VertexBuffer_FillFromBuffer(VertexBuffer* vb, IBuffer* source, const VertexFormat* format, int64_t offset,
                                 int64_t count)
{
    uint64_t size = 0;
    uint64_t vertices = 0;
    // Offset 0 with a negative count is the signal for a whole copy. Any other offset with a count
    // of 0 or less leaves the size at 0 and the buffer empty.
    if (offset == 0 && count < 0) {
        size = source->m_UsedSize;
        // Trailing bytes are copied but not counted: 100 bytes with a stride of 24 give 4 vertices
        // and a writing position of 100.
        vertices = format->stride != 0 ? size / format->stride : 0;
    } else if (count > 0) {
        size = static_cast<uint64_t>(format->stride) * static_cast<uint64_t>(count);
        vertices = static_cast<uint64_t>(count);
    }
    // A size over the limit empties the buffer instead of filling part of it, and keeps the cast
    // below exact.
    if (size > static_cast<uint64_t>(VertexBuffer_LargestCapacity)) size = vertices = 0;
    VertexBuffer_Resize(vb, static_cast<uint32_t>(size));
    // ReadEngineBytes may deliver fewer bytes than asked for; the zeros stand in for the rest, and
    // those vertices still count.
    if (size > 0) std::memset(vb->data, 0, size);
    if (offset == 0 && count < 0) {
        if (size > 0) std::memcpy(vb->data, source->m_pData, size);
    } else {
        ReadEngineBytes(source, offset, vb->data, size);
    }
    vb->writtenMask = 0;
    vb->writingFormatId = VertexBuffer_NoFormat;
    vb->writingFormat = nullptr;
    // The buffer takes on the given format, unlike the update built-ins, which write into a layout
    // that is already there.
    vb->dataFormatId = static_cast<uint32_t>(format->id);
    vb->writePosition = static_cast<uint32_t>(size);
    vb->vertexCount = static_cast<int32_t>(vertices);
    vb->elementCursor = 0;
    vb->elementsPerVertex = static_cast<uint32_t>(format->elementCount);
}

void VertexBuffer_CreateFromBufferBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    CreateFromBuffer(result, argc, args, false);
}

void VertexBuffer_CreateFromBufferExtBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    CreateFromBuffer(result, argc, args, true);
}

void VertexBuffer_UpdateFromBufferBuiltin(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    constexpr const char* Name = "vertex_update_buffer_from_buffer";
    if (argc < 3 || argc > 5) {
        ReportRuntimeError("%s: Illegal argument count", Name);
        return;
    }
    VertexBuffer* vb = VertexBuffer_Get(VertexIndex(args, 0));
    if (vb == nullptr) {
        ReportRuntimeError("%s: Vertex Buffer index is out of range", Name);
        return;
    }
    const int64_t destination = Arg_GetInt64(args, 1);
    if (destination < 0) {
        ReportRuntimeError("%s: destination offset must be a positive number", Name);
        return;
    }
    const IBuffer* source = EngineBuffer(args, 2);
    if (source == nullptr) {
        ReportRuntimeError("%s: specified buffer doesn't exists", Name);
        return;
    }
    const int64_t sourceOffset = argc > 3 ? Arg_GetInt64(args, 3) : 0;
    if (sourceOffset < 0) {
        ReportRuntimeError("%s: source offset must be a positive number", Name);
        return;
    }
    if (vb->frozen != 0) {
        ReportRuntimeError("%s: cannot update a frozen vertex buffer", Name);
        return;
    }
    const VertexFormat* format = VertexFormat_Find(vb->dataFormatId);
    if (format == nullptr) {
        ReportRuntimeError("%s: unknown vertex buffer format", Name);
        return;
    }
    // Only the used part of the source can be copied, and a wrap buffer does not wrap here as it
    // does in ReadEngineBytes.
    const int64_t used = source->m_UsedSize;
    int64_t bytes = argc > 4 ? Arg_GetInt64(args, 4) : -1;
    if (bytes < 0) bytes = used;
    // With 100 bytes used and a source offset of 90, a request for 30 becomes 10; an offset past
    // the used part gives 0 or less and ends the call quietly.
    bytes = std::min(bytes, used - sourceOffset);
    if (bytes <= 0 || format->stride == 0) return;
    const uint64_t stride = format->stride;
    const uint64_t end = static_cast<uint64_t>(destination) + static_cast<uint64_t>(bytes);
    if (!AlignedToElement(format, static_cast<uint64_t>(destination) % stride)) {
        ReportRuntimeError("%s: destination offset must be aligned to a vertex element", Name);
        return;
    }
    // The end is tested as well as the start, so an update cannot stop in the middle of a 4-byte
    // unit.
    if (!AlignedToElement(format, end % stride)) {
        ReportRuntimeError("%s: destination size must be aligned to a vertex element", Name);
        return;
    }
    if (end > static_cast<uint64_t>(VertexBuffer_LargestCapacity)) {
        ReportRuntimeError("%s: destination lies beyond the largest vertex buffer", Name);
        return;
    }
    // The block grows when needed and never shrinks, so an update near the front leaves the
    // capacity alone.
    if (vb->capacity < end) VertexBuffer_Resize(vb, static_cast<uint32_t>(end));
    std::memcpy(vb->data + destination, source->m_pData + sourceOffset, static_cast<size_t>(bytes));
    MarkFilled(vb, format, end);
}

void VertexBuffer_UpdateFromVertexBuiltin(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    constexpr const char* Name = "vertex_update_buffer_from_vertex";
    if (argc < 3 || argc > 5) {
        ReportRuntimeError("%s: Illegal argument count", Name);
        return;
    }
    const int32_t destinationIndex = VertexIndex(args, 0);
    VertexBuffer* destination = VertexBuffer_Get(destinationIndex);
    if (destination == nullptr) {
        ReportRuntimeError("%s: destination vertex buffer index is out of range", Name);
        return;
    }
    const int64_t destinationVertex = Arg_GetInt64(args, 1);
    if (destinationVertex < 0) {
        ReportRuntimeError("vertex_update_buffer_from_buffer: destination vertex must be a positive number");
        return;
    }
    const int32_t sourceIndex = VertexIndex(args, 2);
    const VertexBuffer* source = VertexBuffer_Get(sourceIndex);
    if (source == nullptr) {
        ReportRuntimeError("%s: source vertex buffer index is out of range", Name);
        return;
    }
    // The copy below is a memcpy, which does not allow source and destination to overlap.
    if (sourceIndex == destinationIndex) {
        ReportRuntimeError("%s: source and destination cannot be the same vertex buffer", Name);
        return;
    }
    if (destination->frozen != 0) {
        ReportRuntimeError("%s: destination vertex buffer cannot be frozen", Name);
        return;
    }
    if (source->frozen != 0) {
        ReportRuntimeError("%s: source vertex buffer cannot be frozen", Name);
        return;
    }
    const VertexFormat* format = VertexFormat_Find(source->dataFormatId);
    if (format == nullptr) {
        ReportRuntimeError("%s: unknown source vertex buffer format", Name);
        return;
    }
    // The two format ids may differ as long as VertexFormat_Equal accepts the pair.
    if (const VertexFormat* own = VertexFormat_Find(destination->dataFormatId)) {
        if (!VertexFormat_Equal(own, format)) {
            ReportRuntimeError("%s: source and destination vertex buffers must use the same vertex format", Name);
            return;
        }
    } else {
        // A destination without a known format takes the source's, so that the copied bytes can be
        // drawn and counted.
        destination->dataFormatId = source->dataFormatId;
    }
    const int64_t e = format->stride;
    const int64_t sourceVertex = argc > 3 ? Arg_GetInt64(args, 3) : 0;
    if (sourceVertex < 0) {
        ReportRuntimeError("vertex_update_buffer_from_buffer: source vertex must be a positive number");
        return;
    }
    int64_t count = argc > 4 ? Arg_GetInt64(args, 4) : -1;
    // A negative or too large count means all the source's vertices; the start is taken into
    // account further down.
    if (count < 0 || count > source->vertexCount) count = source->vertexCount;
    // A start beyond the source's data copies nothing.
    if (sourceVertex >= source->vertexCount) return;
    // Products in 64 bits; never past what the source's block holds.
    const int64_t sourceStart = sourceVertex * e;
    // With 10 source vertices, a start of 7 and the default count, 10 vertices' worth is cut to 3.
    int64_t bytes = std::min(count * e, int64_t{source->vertexCount} * e - sourceStart);
    bytes = std::min(bytes, int64_t{source->capacity} - sourceStart);
    if (bytes <= 0) return;
    // Testing the vertex number by itself first keeps the multiplication after it from overflowing
    // 64 bits.
    if (destinationVertex > VertexBuffer_LargestCapacity || destinationVertex * e + bytes > VertexBuffer_LargestCapacity) {
        ReportRuntimeError("%s: destination lies beyond the largest vertex buffer", Name);
        return;
    }
    const int64_t start = destinationVertex * e;
    const int64_t end = start + bytes;
    if (destination->capacity < end) VertexBuffer_Resize(destination, static_cast<uint32_t>(end));
    std::memcpy(destination->data + start, source->data + sourceStart, static_cast<size_t>(bytes));
    // Writing 3 vertices at vertex 5 ends at 8: a count of 6 rises to 8, while a count of 10
    // stays.
    MarkFilled(destination, format, static_cast<uint64_t>(end));
}
