#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_CODE.h"
#include "engine/Files/Run/Chunk_FUNC.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Run/Chunk_QVEN.h"
#include "engine/Files/Run/Chunk_STRG.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/Chunk_VARI.h"

void ChunkTable_RegisterRunnerReaders()
{
    ChunkTable_Register("GEN8", GEN8_Load);
    ChunkTable_Register("OPTN", OPTN_Load);
    // Languages come from the game's own table; the chunk carries nothing
    // the runner reads.
    ChunkTable_Register("LANG", nullptr);
    ChunkTable_Register("CODE", CODE_Load);
    // Also when absent, so a game loaded after another runs none of its
    // game-end code.
    ChunkTable_Register("QVEN", QVEN_Load, true);
    ChunkTable_Register("VARI", VARI_Load, true);
    ChunkTable_Register("FUNC", FUNC_Load);
    ChunkTable_Register("STRG", STRG_Load);
    // Texture pages: the entries first, which the texture chunk then ties to
    // the texture ids it makes.
    ChunkTable_Register("TPAG", TPAG_Load);
    ChunkTable_Register("TXTR", TXTR_Load);
}
