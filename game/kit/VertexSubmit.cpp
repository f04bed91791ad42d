#include "game/kit/VertexSubmit.h"

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexBuffer_Submit.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "game/kit/Calls.h"

namespace kit {

namespace {

const Builtin vertex_submit_b{"vertex_submit"};

// The texture argument as the built-in reads it, for the kinds a texture
// is held as (a texture page's pointer, a texture's id); false for others.
bool TextureArgument(const Value& texture, int64_t* out)
{
    switch (texture.v.Kind()) {
    case KIND_NUMBER: *out = Real_TruncToInt64(texture.v.val); return true;
    case KIND_PTR:
    case KIND_INT64: *out = texture.v.v64; return true;
    default: return false;
    }
}

} // namespace

void vertex_submit(const Value& buffer, int32_t primitive, const Value& texture)
{
    // The built-in runs the checking routine or the one of release mode;
    // both draw a call that passes the checking one's tests as below.
    static const TRoutine checking = VertexBuffer_ValidatingSubmits().submit;
    static const TRoutine release = VertexBuffer_ReleaseSubmits().submit;
    const bool handle = buffer.v.Kind() == KIND_REF &&
                        static_cast<int32_t>(static_cast<uint64_t>(buffer.v.v64) >> 32) == REFTYPE_VERTEX_BUFFER;
    const VertexBuffer* vb = handle ? VertexBuffer_Get(buffer.v.v32) : nullptr;
    // A frozen buffer cannot be drawn as a fan.
    const int32_t last = vb != nullptr && vb->frozen != 0 ? Primitive_TriangleStrip : Primitive_TriangleFan;
    int64_t pointer = -1;
    const bool drawable = vb != nullptr && vb->dataFormatId != VertexBuffer_NoFormat &&
                          primitive >= Primitive_PointList && primitive <= last && TextureArgument(texture, &pointer);
    if (drawable && (detail::RunsEnginesRoutine(vertex_submit_b, checking) ||
                     detail::RunsEnginesRoutine(vertex_submit_b, release))) {
        Vertex_Submit(buffer.v.v32, primitive, pointer, 0, -1);
        return;
    }
    (void)vertex_submit_b(buffer, primitive, texture);
}

} // namespace kit
