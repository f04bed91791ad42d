#pragma once
// The variable table, chunk "VARI": the names of the game's script variables
// and the bytecode operands that use them. Layout (little-endian; names are
// u32 image offsets of NUL-terminated texts):
//
// Format version 15 and later:
//   0   u32  global-variable count (also the saved-game format value)
//   4   u32  instance-variable count (0 is read as 2)
//   8   u32  flags
//   12  entries of 20 bytes to the end of the chunk:
//         u32 name, i32 instance kind, i32 variable id, i32 reference count,
//         u32 image offset of the first reference (Chunk_CodeRefs.h)
// Older versions: entries of 12 bytes from offset 0:
//         u32 name, i32 reference count, u32 first reference
//
// A chunk shorter than 32 bytes (or absent) holds no entries: the reader
// calls Code_Variable_Init(0) and stops. Otherwise the entries must fill the
// chunk exactly. Version 15 and later: Code_Variable_Init sized for the
// entries, then each entry with a name gets its slot from
// Code_Variable_FindOrAddAtLoad, written into the low 27 bits of every
// operand of its chain (the top 5 bits stay). Older versions bind each name
// with Code_Variable_FindOrAppend and leave the code alone. A name without a
// slot fails the load with "Error on load\nUnable to find variable %s\n"
// (start-up ends with exit code 1).
//
// The builder writes exactly this layout (tools/datafile/CodeChunkWriter.h).
// Read after CODE, whose words it patches.

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Vari_HeaderBytes = 12;
constexpr uint32_t Vari_EntryBytes = 20;
constexpr uint32_t Vari_OldEntryBytes = 12;
constexpr uint32_t Vari_EmptyBelow = 32;
constexpr uint32_t Vari_KeepMask = 0xF8000000; // operand bits that survive the slot

struct VariInfo {
    int32_t globalVariableCount = 0;
    int32_t instanceVariableCount = 0;
    uint32_t flags = 0;
    int32_t entryCount = 0;
};

bool VARI_Load(const FormChunk& chunk, std::string* error);

// The header of the last VARI_Load (zeros before and for an empty table).
const VariInfo& VARI_Get();
void VARI_Reset();
