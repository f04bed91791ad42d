#pragma once
// What byte buffers need of vertex buffers, as one table: a vertex buffer's
// bytes, vertex count, format and frozen state, and the byte size of a
// vertex format. The table in use reads the engine's vertex buffers; tests
// install fakes. Main thread only.

#include <cstdint>

struct VertexBufferBytes {
    const uint8_t* data = nullptr;  // vertexCount x format size bytes; null when frozen
    int32_t vertexCount = 0;
    int32_t formatId = -1;          // -1: no format
    bool frozen = false;            // the data lives only on the graphics device
};

struct VertexBufferAccess {
    // False when no vertex buffer has the index.
    bool (*get)(int32_t index, VertexBufferBytes* out);
    // Bytes per vertex of a format, -1 when no format has the id.
    int32_t (*formatByteSize)(int32_t formatId);
};

const VertexBufferAccess& VertexBuffer_GetBufferAccess();
// Installs a table (kept by pointer); null goes back to the engine's.
void VertexBuffer_SetBufferAccess(const VertexBufferAccess* access);
