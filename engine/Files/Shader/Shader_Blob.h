#pragma once
// The layout of the shader chunk "SHDR" and of the shader blobs it points
// at. Header only, so the data-file builder shares it without linking the
// engine. All values little-endian; offsets are u32, 0 = absent.
//
// Chunk payload: u32 slot count N, then N record offsets (image offsets; 0
// leaves the slot empty). Record (field positions from its start; the
// values are image offsets):
//   0  u32 name          4  u32 kind word (bit 31: extended; bits 0-30 kind)
//   8  6 x u32 kept offsets (not read)
//   32 u32 vertex blob   36 u32 pixel blob
//   40 i32 attribute count A, then A x u32 attribute names
//   extended records: i32 version, and from version 1 four (u32, u32) pairs.
//
// Blob (offsets relative to the blob's first byte):
//   0 u32 kept   4 i32 constant buffers C   8 i32 uniforms U   12 i32 samplers S
//   16 i32 unused count   20 i32 input elements I   24 i32 source bytes B
//   28 u32 buffers at   32 u32 uniforms at   36 u32 samplers at   40 unused
//   44 u32 inputs at    48 u32 source at
// Records: constant buffer {name, slot, 0, 0, byte size} (20 bytes);
// uniform {name, buffer index, offset, size, type, columns, rows, elements}
// (32 bytes); sampler {name, texture unit, 0} (12 bytes); input element
// {semantic name, semantic index, GLSL input name, 0, 0} (20 bytes).
// Names are NUL-terminated texts at blob offsets. The source is GLSL 330
// text (B bytes, the last of them a NUL) where the Windows build kept
// compiled bytecode. A blob given without its partner holds an error text
// instead (the shader could not be built for this target).

#include <cstdint>

constexpr uint32_t ShaderChunk_RecordBytes = 44;
constexpr uint32_t ShaderChunk_ExtendedBit = 0x80000000u;
constexpr uint32_t ShaderBlob_HeaderBytes = 52;
constexpr uint32_t ShaderBlob_BufferBytes = 20;
constexpr uint32_t ShaderBlob_UniformBytes = 32;
constexpr uint32_t ShaderBlob_SamplerBytes = 12;
constexpr uint32_t ShaderBlob_InputBytes = 20;

// Uniform type codes: matrices (code 5) are transposed on upload for
// shaders of kind 1.
constexpr uint32_t ShaderType_Bool = 1;
constexpr uint32_t ShaderType_Int = 2;
constexpr uint32_t ShaderType_Float = 3;
constexpr uint32_t ShaderType_Matrix = 5;

// Shader kind 1: matrices arrive transposed and its blocks are row_major.
constexpr int32_t ShaderKind_Transposed = 1;
