#pragma once
// Writers of the script chunks, in exactly the layout their readers expect
// (engine/Files/Script/Script_Load.h):
//   "SCPT": u32 n, n u32 record offsets (0 = empty slot), then the 8-byte
//           records {u32 name string offset, u32 code index | constructor
//           bit, or the source text's string offset} in slot order.
//   "GLOB": u32 count, count i32 code indices.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct ScriptChunkScript {
    bool present = true;    // false: an empty slot
    std::string name;
    uint32_t codeIndex = 0; // 0 .. 0x7FFFFFFF
    bool constructor = false;
    // Game data without a CODE chunk lists source texts instead of code
    // indices; set, it replaces the code index.
    std::optional<std::string> source;
};

ScriptChunkScript ScriptChunk_Script(std::string name, uint32_t codeIndex, bool constructor = false);
ScriptChunkScript ScriptChunk_Empty();

// Writes an SCPT payload into out (which starts empty); names and sources go
// through the string table.
void ScriptChunk_Write(ChunkWriter& out, const std::vector<ScriptChunkScript>& scripts, StringTable& strings);

// Writes a GLOB payload; code indices must not be negative.
void GlobalInitChunk_Write(ChunkWriter& out, const std::vector<int32_t>& codeIndices);
