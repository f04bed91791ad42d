#pragma once
// Writer of the effect-description chunk "FEDS" in exactly the layout its
// reader expects (engine/Files/Shader/Effect_Info.h): a word the reader
// skips, the entry count, the entries' offsets, then each entry's name and
// JSON description as string references.

#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct EffectChunkEntry {
    std::string name;
    std::string description; // JSON text
};

void EffectChunk_Write(ChunkWriter& out, const std::vector<EffectChunkEntry>& effects, StringTable& strings);
