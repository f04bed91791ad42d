#pragma once
// Writer of the shader chunk "SHDR" in exactly the layout its reader expects
// (engine/Files/Shader/Shader_Blob.h). Each stage's blob carries the GLSL
// source and the reflection read from its declarations (GlslReflect.h);
// shaders of kind 1 get their blocks declared row_major. A stage given an
// error text instead is written as a blob of that text alone.
//
// Refused with ChunkWriteError: anything GlslReflect refuses, a uniform or
// block name declared in both stages (the two stages' blocks are bound
// apart, so a shared name would join them), and vertex inputs whose
// semantic cannot be told.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct ShaderChunkShader {
    std::string name;
    int32_t kind = 1;
    bool extended = false;
    int32_t version = 0;
    std::string vertexSource, pixelSource;
    // A stage that could not be built: its blob holds this text, the other
    // stage's blob is left out.
    std::optional<std::string> vertexError, pixelError;
    // Paired in order with the vertex stage's inputs; their semantic is
    // told by the name (GlslReflect.h); missing names use the input's own.
    std::vector<std::string> attributes;
};

void ShaderChunk_Write(ChunkWriter& out, const std::vector<std::optional<ShaderChunkShader>>& shaders,
                       StringTable& strings);
