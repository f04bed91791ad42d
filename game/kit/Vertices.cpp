#include "game/kit/Vertices.h"

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Code/Value/Arguments.h"

namespace kit {

bool vertex_append(const Value& buffer, const void* vertices, uint32_t stride, uint32_t count)
{
    // Quietly: a value that is no vertex buffer is refused by the result. A
    // vertex buffer's handle gives its index as the argument reader would.
    const bool handle = buffer.v.Kind() == KIND_REF &&
                        static_cast<int32_t>(static_cast<uint64_t>(buffer.v.v64) >> 32) == REFTYPE_VERTEX_BUFFER;
    const int32_t index =
        handle ? buffer.v.v32 : Arg_GetRefIndex(&buffer.v, 0, REFTYPE_VERTEX_BUFFER, 0, nullptr, true, true);
    return VertexBuffer_AppendVertices(index, vertices, stride, count);
}

} // namespace kit
