#pragma once
// The reflection of one GLSL 330 shader stage as the shader chunk records it
// (engine/Files/Shader/Shader_Blob.h), read from its declarations:
//   - every "layout(std140) uniform Block { ... };" is a constant buffer,
//     its slot its order in the stage, its members uniforms with their
//     std140 offsets;
//   - every "uniform samplerXX name;" is a sampler, its texture unit its
//     order among the stage's samplers;
//   - in a vertex stage, every "in" declaration is a vertex input.
// Uniforms outside blocks (other than samplers), blocks without std140,
// structs in blocks and types it does not know are refused with
// ChunkWriteError, so that what the engine writes into a block is exactly
// where the shader reads it.

#include <cstdint>
#include <string>
#include <vector>

struct GlslUniform {
    std::string name;
    uint32_t buffer = 0; // index of its block in the stage
    uint32_t offset = 0, size = 0;
    uint32_t type = 0; // 1 bool, 2 int, 3 float, 5 matrix
    uint32_t columns = 0, rows = 0, elements = 0;
};

struct GlslBlock {
    std::string name;
    uint32_t size = 0; // the std140 data size, a multiple of 16
    size_t layoutEnd = 0; // position of the ')' closing the block's layout qualifier
    bool rowMajor = false;
};

struct GlslInput {
    std::string type, name;
};

struct GlslReflection {
    std::vector<GlslBlock> blocks;
    std::vector<GlslUniform> uniforms;
    std::vector<std::string> samplers;
    std::vector<GlslInput> inputs;
};

GlslReflection Glsl_Reflect(const std::string& source, bool vertexStage);
// The source with "row_major" added to every block's layout that lacks it.
std::string Glsl_RowMajorBlocks(const std::string& source, const GlslReflection& reflection);
// The vertex semantic and index an attribute name stands for: a semantic
// name itself ("TEXCOORD1"), else by the words it holds ("in_Position",
// "in_Colour", "in_TextureCoord2" ...).
bool Glsl_SemanticOf(const std::string& name, std::string* semantic, uint32_t* index);
