// The vertex-buffer table and records, the release-mode writing step and the
// entries compiled game code calls.

#include "engine/Files/Buffer/VertexBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int32_t FirstVertexTableSize = 32;

VertexBuffer** VertexTable = nullptr;
int32_t VertexTableSize = 0;

void FreeVertexGPU(VertexBuffer* vb)
{
    if (vb->gpu == nullptr) return;
    VertexBuffer_ReleaseGPUBuffer(vb->gpu);
    MemoryManager_Free(vb->gpu);
    vb->gpu = nullptr;
}

// The buffer of a slot as it lies, with the part of its block still to be
// cleared left so: for the entries that touch none of its bytes, or clear
// what they need themselves.
VertexBuffer* Slot(int32_t index)
{
    return index >= 0 && index < VertexTableSize ? VertexTable[index] : nullptr;
}

// Clears what is left to clear of the block up to end (a frozen buffer has
// no block).
void ClearUpTo(VertexBuffer* vb, uint32_t end)
{
    if (end <= vb->unclearedFrom || vb->data == nullptr) return;
    std::memset(vb->data + vb->unclearedFrom, 0, end - vb->unclearedFrom);
    vb->unclearedFrom = end;
}

} // namespace

int32_t VertexBuffer_Create(uint32_t capacity)
{
    int32_t slot = -1;
    for (int32_t i = 0; i < VertexTableSize && slot < 0; ++i) {
        if (VertexTable[i] == nullptr) slot = i;
    }
    if (slot < 0) {
        const int32_t grown = VertexTableSize == 0 ? FirstVertexTableSize : VertexTableSize * 2;
        VertexTable = static_cast<VertexBuffer**>(
            MemoryManager_Realloc(VertexTable, sizeof(VertexBuffer*) * static_cast<size_t>(grown), __FILE__, __LINE__, true));
        slot = VertexTableSize;
        VertexTableSize = grown;
    }
    auto* vb = static_cast<VertexBuffer*>(MemoryManager_Alloc(sizeof(VertexBuffer), __FILE__, __LINE__, true));
    // Not cleared here: a model's first buffer is megabytes that its appends
    // then overwrite.
    vb->data = static_cast<uint8_t*>(MemoryManager_Alloc(capacity, __FILE__, __LINE__, false));
    vb->capacity = capacity;
    vb->unclearedFrom = 0;
    vb->writingFormatId = VertexBuffer_NoFormat;
    vb->dataFormatId = VertexBuffer_NoFormat;
    VertexTable[slot] = vb;
    return slot;
}

VertexBuffer* VertexBuffer_Get(int32_t index)
{
    VertexBuffer* vb = Slot(index);
    if (vb != nullptr) ClearUpTo(vb, vb->capacity);
    return vb;
}

void VertexBuffer_Delete(int32_t index)
{
    VertexBuffer* vb = Slot(index);
    if (vb == nullptr) return;
    // Vertices already reserved in the batch were copied; a frozen buffer
    // may be the batch's last draw source, which is done with by now.
    MemoryManager_Free(vb->data);
    FreeVertexGPU(vb);
    MemoryManager_Free(vb);
    VertexTable[index] = nullptr;
}

int32_t VertexBuffer_CountLive(int32_t* lastLive, int32_t* capacity)
{
    int32_t live = 0;
    int32_t last = -1;
    for (int32_t i = 0; i < VertexTableSize; ++i) {
        if (VertexTable[i] == nullptr) continue;
        ++live;
        last = i;
    }
    if (lastLive != nullptr) *lastLive = last;
    if (capacity != nullptr) *capacity = VertexTableSize;
    return live;
}

void VertexBuffer_Resize(VertexBuffer* vb, uint32_t capacity)
{
    if (vb == nullptr || vb->capacity == capacity) return;
    // The reallocation zeroes only a new tail.
    ClearUpTo(vb, vb->capacity);
    vb->data = static_cast<uint8_t*>(MemoryManager_Realloc(vb->data, capacity, __FILE__, __LINE__, true));
    vb->capacity = capacity;
    vb->unclearedFrom = capacity;
}

void VertexBuffer_ReleaseAllGPU()
{
    for (int32_t i = 0; i < VertexTableSize; ++i) {
        if (VertexTable[i] != nullptr) FreeVertexGPU(VertexTable[i]);
    }
}

void VertexBuffer_FreeAll()
{
    for (int32_t i = 0; i < VertexTableSize; ++i) VertexBuffer_Delete(i);
    MemoryManager_Free(VertexTable);
    VertexTable = nullptr;
    VertexTableSize = 0;
}

void VertexBuffer_MakeHandle(RValue& result, int32_t index)
{
    result.flags = 0;
    result.kind = KIND_REF;
    result.v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(REFTYPE_VERTEX_BUFFER)) << 32 |
                                      static_cast<uint32_t>(index));
}

void VertexBuffer_Begin(int32_t index, uint32_t formatId)
{
    VertexBuffer* vb = Slot(index);
    if (vb == nullptr || vb->frozen != 0) {
        ReportRuntimeError("Illegal vertex buffer specified");
        return;
    }
    VertexFormat* format = VertexFormat_Find(formatId);
    if (format == nullptr) {
        ReportRuntimeError("Illegal vertex format specified");
        return;
    }
    vb->writtenMask = 0;
    vb->writingFormatId = formatId;
    vb->writingFormat = format;
    vb->writePosition = 0;
    vb->vertexCount = 0;
    vb->elementCursor = 0;
    vb->elementsPerVertex = static_cast<uint32_t>(format->elementCount);
}

void VertexBuffer_End(int32_t index)
{
    VertexBuffer* vb = Slot(index);
    if (vb == nullptr || vb->frozen != 0) {
        ReportRuntimeError("Illegal vertex buffer specified.");
        return;
    }
    if (vb->writtenMask != 0) {
        ReportRuntimeError("Must finish writing vertex before end.");
        return;
    }
    vb->dataFormatId = vb->writingFormatId;
    vb->writingFormatId = VertexBuffer_NoFormat;
    vb->writingFormat = nullptr;
    vb->writtenMask = 0;
}

namespace {

// The buffer that takes count whole vertices of stride bytes after its
// complete vertices, the room's end in *end; null where an append refuses
// them (the buffer may still have to grow to hold them).
VertexBuffer* AppendTarget(int32_t index, uint32_t stride, uint32_t count, uint64_t* end)
{
    VertexBuffer* vb = Slot(index);
    if (vb == nullptr || vb->frozen != 0 || vb->writingFormatId == VertexBuffer_NoFormat) return nullptr;
    const VertexFormat* format = VertexFormat_Find(vb->writingFormatId);
    if (format == nullptr || format->stride != stride || stride == 0) return nullptr;
    // Both writers' positions are the end of the complete vertices only when
    // no vertex is half written.
    if (vb->writtenMask != 0 || vb->elementCursor != 0) return nullptr;
    *end = uint64_t{vb->writePosition} + uint64_t{stride} * count;
    if (*end > VertexBuffer_LargestCapacity || vb->vertexCount > INT32_MAX - static_cast<int64_t>(count)) return nullptr;
    return vb;
}

// The vertices up to end become the buffer's, their bytes in place.
void TakeVertices(VertexBuffer* vb, uint64_t end, uint32_t count)
{
    vb->writePosition = static_cast<uint32_t>(end);
    vb->vertexCount += static_cast<int32_t>(count);
}

} // namespace

bool VertexBuffer_AppendVertices(int32_t index, const void* vertices, uint32_t stride, uint32_t count)
{
    uint64_t end = 0;
    VertexBuffer* vb = AppendTarget(index, stride, count, &end);
    if (vb == nullptr) return false;
    if (end > vb->capacity) {
        const uint64_t grown = std::min<uint64_t>(std::max<uint64_t>(end, uint64_t{vb->capacity} + vb->capacity / 2),
                                                  VertexBuffer_LargestCapacity);
        VertexBuffer_Resize(vb, static_cast<uint32_t>(grown));
    }
    if (end != vb->writePosition) {
        // Only a gap before the new vertices is cleared; they cover the rest.
        ClearUpTo(vb, vb->writePosition);
        std::memcpy(vb->data + vb->writePosition, vertices, end - vb->writePosition);
        vb->unclearedFrom = std::max(vb->unclearedFrom, static_cast<uint32_t>(end));
    }
    TakeVertices(vb, end, count);
    return true;
}

namespace {

// The append's target where its room after the complete vertices is there
// already and still to be cleared; null otherwise. Growing here would grow
// by another amount than the appends do.
VertexBuffer* RoomTarget(int32_t index, uint32_t stride, uint32_t count, uint64_t* end)
{
    VertexBuffer* vb = AppendTarget(index, stride, count, end);
    if (vb == nullptr || *end > vb->capacity || vb->data == nullptr || vb->unclearedFrom > vb->writePosition) {
        return nullptr;
    }
    return vb;
}

} // namespace

uint8_t* VertexBuffer_ReserveVertices(int32_t index, uint32_t stride, uint32_t count)
{
    uint64_t end = 0;
    VertexBuffer* vb = RoomTarget(index, stride, count, &end);
    return vb != nullptr ? vb->data + vb->writePosition : nullptr;
}

bool VertexBuffer_CommitVertices(int32_t index, uint32_t stride, uint32_t count)
{
    uint64_t end = 0;
    VertexBuffer* vb = RoomTarget(index, stride, count, &end);
    if (vb == nullptr) return false;
    if (end != vb->writePosition) {
        ClearUpTo(vb, vb->writePosition);
        vb->unclearedFrom = static_cast<uint32_t>(end);
    }
    TakeVertices(vb, end, count);
    return true;
}

uint8_t* VertexBuffer_ReleaseSlot(int32_t index, uint32_t size)
{
    VertexBuffer* vb = VertexBuffer_Get(index);
    if (vb == nullptr || vb->frozen != 0 || vb->writingFormatId == VertexBuffer_NoFormat) return nullptr;
    // The format is looked up, not kept: a script may have deleted it.
    const VertexFormat* format = VertexFormat_Find(vb->writingFormatId);
    if (format == nullptr) return nullptr;
    // Room for a whole vertex, and for this value when the caller writes one
    // larger than the format's vertex.
    const uint64_t end = uint64_t{vb->writePosition} + std::max(format->stride, size);
    if (end > vb->capacity) {
        uint64_t grown = uint64_t{vb->capacity} + format->stride + vb->capacity / 2;
        grown = std::max(grown, end);
        if (grown > UINT32_MAX) return nullptr;
        VertexBuffer_Resize(vb, static_cast<uint32_t>(grown));
    }
    uint8_t* at = vb->data + vb->writePosition;
    vb->writePosition += size;
    if (++vb->elementCursor >= vb->elementsPerVertex) {
        ++vb->vertexCount;
        vb->elementCursor = 0;
    }
    return at;
}

uint32_t VertexBuffer_PackColour(uint32_t colour, double alpha)
{
    const float scaled = static_cast<float>(alpha) * 255.0f;
    uint32_t a = 0;
    if (scaled >= 256.0f) {
        a = 255;
    } else if (scaled >= 0.0f) {
        a = static_cast<uint32_t>(scaled);
        a = std::min<uint32_t>(a, 255);
    }
    return a << 24 | (colour & 0xFFFFFF);
}

// ---- compiled-code entries ---------------------------------------------------------------

namespace {

template <size_t N>
void WriteVertexFloats(int32_t index, const float (&values)[N])
{
    if (uint8_t* at = VertexBuffer_ReleaseSlot(index, sizeof values)) std::memcpy(at, values, sizeof values);
}

void WriteVertexWord(int32_t index, uint32_t value)
{
    if (uint8_t* at = VertexBuffer_ReleaseSlot(index, 4)) std::memcpy(at, &value, 4);
}

} // namespace

void Vertex_Begin(int32_t index, uint32_t formatId) { VertexBuffer_Begin(index, formatId); }
void Vertex_End(int32_t index) { VertexBuffer_End(index); }
void Vertex_Position(int32_t index, float x, float y) { WriteVertexFloats(index, {x, y}); }
void Vertex_Position3D(int32_t index, float x, float y, float z) { WriteVertexFloats(index, {x, y, z}); }
void Vertex_Normal(int32_t index, float x, float y, float z) { WriteVertexFloats(index, {x, y, z}); }
void Vertex_Texcoord(int32_t index, float u, float v) { WriteVertexFloats(index, {u, v}); }
void Vertex_Float2(int32_t index, float a, float b) { WriteVertexFloats(index, {a, b}); }
void Vertex_Float4(int32_t index, float a, float b, float c, float d) { WriteVertexFloats(index, {a, b, c, d}); }
void Vertex_Colour(int32_t index, uint32_t colour, double alpha)
{
    WriteVertexWord(index, VertexBuffer_PackColour(colour, alpha));
}
void Vertex_Argb(int32_t index, uint32_t value) { WriteVertexWord(index, value); }
