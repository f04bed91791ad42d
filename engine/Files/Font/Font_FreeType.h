#pragma once
// FreeType for fonts added from font files: the shared library handle, the
// face of a font, its glyph records with kerning from the raw TrueType
// 'kern' table, and the "spread" of FreeType's signed-distance renderer.
// Main thread only.

#include <cstdint>
#include <vector>

class CFontQV;
struct FT_LibraryRec_;

// The library (null until Font_FreeTypeInit succeeded).
FT_LibraryRec_* Font_FreeTypeLibrary();
// Creates the library when there is none; the FreeType error code (0: ok).
int32_t Font_FreeTypeInit();
void Font_FreeTypeDone();

// Opens the font's face from its name (the save area, the game bundle, then
// the system fonts) and builds its glyph list and cache texture; marks the
// font not valid when that fails.
bool Font_OpenFreeTypeFace(CFontQV* font);

// One pair of the 'kern' table: left glyph, right glyph, value in font units.
struct FontKernPair {
    uint16_t left, right;
    int16_t value;
};
// The horizontal, non-minimum format-0 pairs of a big-endian 'kern' table.
// Lengths and counts are trusted only as far as the bytes reach: a subtable
// whose length is below its header or runs past the table ends the walk.
std::vector<FontKernPair> Font_ParseKernTable(const uint8_t* table, uint64_t size);

// 26.6 fixed point rounded up to whole pixels ((v + 63) >> 6, arithmetic).
inline int32_t Font_Ceil26(int64_t v)
{
    return static_cast<int32_t>((v + 63) >> 6);
}

// The "spread" property of FreeType's "bsdf" module: read and set.
bool Font_GetFreeTypeSpread(int32_t* spread, int32_t* errorCode);
bool Font_SetFreeTypeSpread(int32_t spread);

// Glyphs rendered into every cache since start (tests count them).
int64_t Font_GlyphRenders();
