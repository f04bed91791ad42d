/*
 * Passes the indices and the tag "game-end" to the shared list writer.
 */
#include "tools/datafile/GameEndChunkWriter.h"

void GameEndChunk_Write(ChunkWriter& out, const std::vector<int32_t>& codeIndices)
{
    ChunkWriter_CodeIndexList(out, "game-end", codeIndices);
}
