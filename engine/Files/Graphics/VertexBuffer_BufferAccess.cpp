/*
 * Answers queries about vertex buffers through a replaceable table of two functions, which by
 * default look up the engine's own buffers and formats. Callers fetch the current table and call
 * through it, so swapping one pointer redirects them.
 */
#include "engine/Files/Graphics/VertexBuffer_BufferAccess.h"

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"

namespace {

bool EngineGet(int32_t index, VertexBufferBytes* out)
{
    const VertexBuffer* vb = VertexBuffer_Get(index);
    if (vb == nullptr) return false;
    // The bytes are lent, not copied, so the pointer is good only while the buffer keeps them.
    out->data = vb->data;
    out->vertexCount = vb->vertexCount;
    out->formatId = static_cast<int32_t>(vb->dataFormatId);
    out->frozen = vb->frozen != 0;
    return true;
}

int32_t EngineFormatSize(int32_t formatId)
{
    const VertexFormat* format = VertexFormat_Find(static_cast<uint32_t>(formatId));
    return format != nullptr ? static_cast<int32_t>(format->stride) : -1;
}

constexpr VertexBufferAccess kEngineVertexBuffers = {EngineGet, EngineFormatSize};

const VertexBufferAccess* InstalledVertexBuffers = &kEngineVertexBuffers;

} // namespace

const VertexBufferAccess& VertexBuffer_GetBufferAccess()
{
    return *InstalledVertexBuffers;
}

void VertexBuffer_SetBufferAccess(const VertexBufferAccess* access)
{
    InstalledVertexBuffers = access != nullptr ? access : &kEngineVertexBuffers;
}
