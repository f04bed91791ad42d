#pragma once
// The fixed order of the known chunks of a game-data file. The general header
// comes first; every other known chunk, when present, follows the ones listed
// before it, and appears at most once. Readers may rely on this order (the
// code entries exist before the variable and function tables patch their
// words and before timelines, objects and rooms make code units of them;
// objects exist before rooms place their instances; the texts of every chunk
// exist once the strings are read, since the image is read whole). Tags not
// listed here may stand anywhere and are skipped.
//
// The data-file builder writes chunks in exactly this order; the container
// walk refuses a file that breaks it. Header only, so the builder can share
// it without linking the engine.

#include <cstddef>
#include <cstring>

inline constexpr const char* Form_ChunkOrder[] = {
    "GEN8", "OPTN", "LANG", "EXTN", "SOND", "AGRP", "SPRT", "BGND", "PATH", "SCPT", "GLOB",
    "SHDR", "FONT", "CODE", "QVEN", "TMLN", "OBJT", "ROOM", "UILR", "ACRV", "SEQN", "TAGS", "EMBI",
    "TPAG", "TGIN", "TXTR", "VARI", "FUNC", "FEDS", "PSEM", "PSYS", "STRG", "AUDO",
};

inline constexpr size_t Form_ChunkOrderCount = sizeof(Form_ChunkOrder) / sizeof(Form_ChunkOrder[0]);

// The position of a tag (4 bytes, not necessarily NUL-terminated) in the
// fixed order, or -1 for a tag that is not listed.
inline int Form_OrderOf(const char* tag)
{
    for (size_t i = 0; i < Form_ChunkOrderCount; ++i) {
        if (std::memcmp(Form_ChunkOrder[i], tag, 4) == 0) return static_cast<int>(i);
    }
    return -1;
}

static_assert(Form_ChunkOrderCount <= 64, "a 64-bit mask holds one bit per known chunk");
