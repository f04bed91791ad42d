#include "game/kit/Vertices.h"

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Code/Value/Arguments.h"

namespace kit {

bool vertex_append(const Value& buffer, const void* vertices, uint32_t stride, uint32_t count)
{
    // Quietly: a value that is no vertex buffer is refused by the result.
    const int32_t index = Arg_GetRefIndex(&buffer.v, 0, REFTYPE_VERTEX_BUFFER, 0, nullptr, true, true);
    return VertexBuffer_AppendVertices(index, vertices, stride, count);
}

} // namespace kit
