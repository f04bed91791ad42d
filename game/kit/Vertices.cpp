#include "game/kit/Vertices.h"
#include "game/kit/VertexRoom.h"

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Code/Value/Arguments.h"

namespace kit {

namespace {

// The index a vertex buffer's handle gives, as the argument reader would
// read it; quietly, for a value that is no vertex buffer.
int32_t QuietIndex(const Value& buffer)
{
    const bool handle = buffer.v.Kind() == KIND_REF &&
                        static_cast<int32_t>(static_cast<uint64_t>(buffer.v.v64) >> 32) == REFTYPE_VERTEX_BUFFER;
    return handle ? buffer.v.v32 : Arg_GetRefIndex(&buffer.v, 0, REFTYPE_VERTEX_BUFFER, 0, nullptr, true, true);
}

} // namespace

bool vertex_append(const Value& buffer, const void* vertices, uint32_t stride, uint32_t count)
{
    // Quietly: a value that is no vertex buffer is refused by the result.
    return VertexBuffer_AppendVertices(QuietIndex(buffer), vertices, stride, count);
}

void* vertex_reserve(const Value& buffer, uint32_t stride, uint32_t count)
{
    return VertexBuffer_ReserveVertices(QuietIndex(buffer), stride, count);
}

bool vertex_commit(const Value& buffer, uint32_t stride, uint32_t count)
{
    return VertexBuffer_CommitVertices(QuietIndex(buffer), stride, count);
}

} // namespace kit
