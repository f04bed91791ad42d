#pragma once
// A font's glyph record: the same 18-byte little-endian header in the game
// data and in memory, followed by its kerning pairs. Chunk fonts use the
// records in place inside the game-data image; other fonts own theirs, laid
// out the same way (header, then pairs, in one block).

#include <cstdint>

// The character before a glyph and the pixels added to the pen when the
// glyph follows it. The character is a UTF-16 code unit: compared unsigned,
// so units above 0x7FFF (stored in the signed field) still match.
struct FontKerningPair {
    int16_t first;
    int16_t amount;
};
static_assert(sizeof(FontKerningPair) == 4, "kerning pairs are 4 bytes");

struct FontGlyph {
    uint16_t ch;      // UTF-16 code unit the glyph is looked up by
    int16_t x, y;     // on the page or in the cache; -1, -1: not in the cache
    int16_t w, h;     // sprite fonts: w is the frame to draw
    int16_t shift;    // the advance
    int16_t offset;   // horizontal bearing added to the pen
    int16_t yoffset;  // vertical offset
    uint16_t kerningCount;

    // The pairs that follow the header, sorted by first char.
    FontKerningPair* Pairs() { return reinterpret_cast<FontKerningPair*>(reinterpret_cast<uint8_t*>(this) + 18); }
    const FontKerningPair* Pairs() const
    {
        return reinterpret_cast<const FontKerningPair*>(reinterpret_cast<const uint8_t*>(this) + 18);
    }
    // The amount stored for the character before this glyph; 0 when none.
    int32_t KerningAfter(int32_t previous) const;
};
static_assert(sizeof(FontGlyph) == 18, "glyph headers are 18 bytes");

constexpr uint32_t FontGlyph_HeaderBytes = 18;
constexpr uint32_t FontGlyph_MissingChar = 0x25AF;

// A glyph record of its own with room for count pairs (zeroed), from the
// memory manager; freed with FontGlyph_Free.
FontGlyph* FontGlyph_Allocate(uint32_t kerningCount);
void FontGlyph_Free(FontGlyph* glyph);
