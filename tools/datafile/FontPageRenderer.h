#pragma once
// Renders a font for the data file: the characters first..last (or those of
// the ranges, when given) and the texts' characters of a font file (a
// character the file lacks taken from the fallback file, when one is given)
// drawn with FreeType (grey levels, or signed distance fields with a
// spread) onto one white RGBA page with coverage in alpha, and the glyph
// records with their kerning from the face's 'kern' table, ready for the
// font chunk. Each glyph keeps a transparent border of at least one pixel.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/datafile/FontChunkWriter.h"

struct FontPageRequest {
    std::string file; // a path to a TrueType file
    float size = 12.0f;
    uint32_t first = 32, last = 127;
    // Inclusive ranges of characters in place of first..last (scripts far
    // apart, such as Latin and a presentation-forms block).
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    // The characters of the texts drawn in the font, beside the span: the
    // game's texts in a script of thousands of characters use a few hundred.
    std::vector<uint32_t> characters;
    // A second file for the characters the first lacks (CJK beside a Latin
    // face); empty: none. Its glyphs share the first file's baseline.
    std::string fallback;
    int32_t sdfSpread = 0; // 0: grey levels
    int32_t pageWidth = 256;
};

struct FontPage {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The record without its name and page entry (the caller's to set).
    FontChunkFont font;
    // The characters asked for in request.characters that neither file holds.
    std::vector<uint32_t> missing;
};

// Throws ChunkWriteError when the file cannot be read or rendered.
FontPage FontPage_Render(const FontPageRequest& request);
