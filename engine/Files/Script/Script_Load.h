#pragma once
// Readers of the script chunks of the game data. They only decode and check;
// Script_Load and Script_LoadGlobalInit (Script_Main.h) install the result.
//
// "SCPT" payload (little-endian; offsets are u32 byte offsets from the start
// of the game-data image; 0 = none):
//   0   u32      n, the number of script entries
//   4   u32 x n  image offset of entry i's record; 0 = empty slot
// Script record (anywhere in the image; the data-file builder writes the
// records right after the offset table, in slot order):
//   0   u32      string offset of the script's name (a NUL-terminated text;
//                0 = the empty name)
//   4   u32      code index, bit 31 = constructor; in game data without a
//                CODE chunk (bytecode builds only) the string offset of the
//                script's source text instead
//
// "GLOB" payload: u32 count, then count x i32 code indices of the global
// initialisation code, in the order they run. Code indices are never
// negative.
//
// Nothing in a payload is trusted: every count and offset is checked
// against what remains, and the first fault gives an error text naming the
// chunk and the offset.

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t ScriptChunk_HeaderBytes = 4;
constexpr uint32_t ScriptChunk_RecordBytes = 8;
constexpr uint32_t GlobalInitChunk_HeaderBytes = 4;

// One decoded SCPT entry.
struct ScriptChunkEntry {
    uint32_t recordOffset = 0;    // 0 = empty slot
    const char* name = nullptr;   // inside the image ("" for a name offset of 0)
    uint32_t codeIndex = 0;       // when !sourceIsText
    const char* source = nullptr; // when sourceIsText: the source text (null for offset 0)
};

// Decodes an SCPT payload that lies inside the game-data image. sourceIsText:
// the second record word is a source text offset. False with the error text
// on the first fault.
bool ScriptChunk_Read(const uint8_t* payload, uint32_t size, bool sourceIsText, std::vector<ScriptChunkEntry>* out,
                      std::string* error);

// Decodes a GLOB payload. codeCount >= 0 also rejects code indices at or past
// it (pass -1 when the code count is not known yet). False with the error
// text on the first fault.
bool GlobalInitChunk_Read(const uint8_t* payload, uint32_t size, int32_t codeCount, std::vector<int32_t>* out,
                          std::string* error);
