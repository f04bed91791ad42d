#pragma once
// Writer of the strings chunk "STRG", in exactly the layout its reader
// expects (engine/Files/Run/Chunk_STRG.h): the count, the offset table, then
// every text of the string table, which this emits (so every chunk that
// refers to a text must have been written before).

#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

// Adds the extra texts (texts no record names, kept for whoever reads the
// table), then writes an STRG payload into out (which starts empty) and
// emits the table into it.
void StringChunk_Write(ChunkWriter& out, StringTable& strings, const std::vector<std::string>& extra = {});
