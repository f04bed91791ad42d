#include "engine/Files/Graphics/VertexBuffer_BufferAccess.h"

namespace {

bool NoVertexBuffer(int32_t, VertexBufferBytes*) { return false; }
int32_t NoFormat(int32_t) { return -1; }

constexpr VertexBufferAccess kNoVertexBuffers = {NoVertexBuffer, NoFormat};

const VertexBufferAccess* Installed = &kNoVertexBuffers;

} // namespace

const VertexBufferAccess& VertexBuffer_GetBufferAccess()
{
    return *Installed;
}

void VertexBuffer_SetBufferAccess(const VertexBufferAccess* access)
{
    Installed = access != nullptr ? access : &kNoVertexBuffers;
}
