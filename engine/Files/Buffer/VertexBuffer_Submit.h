#pragma once
// Drawing, freezing and filling vertex buffers, and the built-ins that do
// it (registered with the other vertex-buffer built-ins). Main thread only.

#include <cstdint>

class CInstance;
class IBuffer;
struct RValue;
struct VertexBuffer;
struct VertexFormat;

// 0, or -1 (the buffer kept as it was) when no device buffer could be made.
int32_t VertexBuffer_Freeze(VertexBuffer* buffer);
// The buffer's data becomes vertices of the format from an engine buffer:
// all its used bytes (offset 0 and count < 0), else count vertices from a
// byte offset, wrapping in a wrap buffer. Bytes the engine buffer does not
// have read as 0; a negative count with an offset copies nothing.
void VertexBuffer_FillFromBuffer(VertexBuffer* buffer, IBuffer* source, const VertexFormat* format, int64_t offset,
                                 int64_t count);

using VertexBuiltin = void (*)(RValue&, CInstance*, CInstance*, int, RValue*);
struct VertexSubmitBuiltins {
    VertexBuiltin submit, submitExt, freeze;
};
// The validating forms and the release-mode forms.
const VertexSubmitBuiltins& VertexBuffer_ValidatingSubmits();
const VertexSubmitBuiltins& VertexBuffer_ReleaseSubmits();

void VertexBuffer_CreateFromBufferBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue* args);
void VertexBuffer_CreateFromBufferExtBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue* args);
void VertexBuffer_UpdateFromBufferBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue* args);
void VertexBuffer_UpdateFromVertexBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue* args);
