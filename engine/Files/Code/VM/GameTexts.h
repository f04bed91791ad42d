#pragma once
// The game data's texts by index, which bytecode names by their place in the
// strings chunk (Run/Chunk_STRG.h). The chunk's reader puts its lookups into
// the table as the program starts; until then, and in a program without it,
// there are no texts: the count is 0 and every index names nothing.

#include <cstdint>

struct GameTextsTable {
    int32_t (*count)();                                  // STRG_Count
    const char* (*get)(int32_t index, uint32_t* length); // STRG_Get: null outside 0 .. count - 1
};

extern GameTextsTable g_GameTexts;
