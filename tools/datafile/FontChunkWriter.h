#pragma once
// Writer of the font chunk "FONT" in exactly the layout its reader expects
// (engine/Files/Font/Font_Main.h). Fonts name their page entry by index into
// the texture-page chunk, which the file holds after this one: the entry
// offsets are patched in once that chunk's place is known.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct FontChunkGlyph {
    uint16_t ch = 0;
    int16_t x = 0, y = 0, w = 0, h = 0, shift = 0, offset = 0, yoffset = 0;
    std::vector<std::pair<int16_t, int16_t>> kerning; // first char, amount
};

struct FontChunkFont {
    std::string name;     // asset name
    std::string fontName; // face name
    float size = 12.0f;
    bool bold = false, italic = false;
    uint32_t rangeWord = 32;
    uint32_t lastChar = 127;
    int32_t entry = -1; // texture-page entry index, -1 none
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t ascenderOffset = 0, ascender = 0, sdfSpread = 0, lineHeight = 0;
    std::vector<FontChunkGlyph> glyphs; // written in this order
};

struct FontChunkLayout {
    ChunkWriter* writer = nullptr;
    std::vector<std::pair<uint32_t, int32_t>> entryFields; // position, entry index
};

// version: the game data's format version (below 17: the older layout).
// Empty slots are nullopt.
FontChunkLayout FontChunk_Write(ChunkWriter& out, const std::vector<std::optional<FontChunkFont>>& fonts,
                                StringTable& strings, int32_t version);
void FontChunk_PatchEntries(const FontChunkLayout& layout, uint32_t texturePageBase);
