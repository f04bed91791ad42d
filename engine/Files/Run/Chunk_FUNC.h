#pragma once
// The function table, chunk "FUNC": the functions that bytecode "call"
// instructions name, with the chain of instructions that call each.
// Layout (little-endian):
//
//   0   u32  n, the number of entries
//   4   n entries of 12 bytes:
//         u32 name (image offset of a NUL-terminated text),
//         i32 reference count, u32 image offset of the first reference
//
// References chain as described in Chunk_CodeRefs.h. Each entry's function
// id is Function_Find of its name (a script, an extension function or a
// built-in, so the scripts and extensions must be read first); the whole
// operand of every reference becomes the id. An entry with references whose
// name is unknown fails the load: the interpreter would call through an id
// that names nothing. The builder writes exactly this layout
// (tools/datafile/CodeChunkWriter.h). Read after CODE.

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Func_HeaderBytes = 4;
constexpr uint32_t Func_EntryBytes = 12;

bool FUNC_Load(const FormChunk& chunk, std::string* error);
