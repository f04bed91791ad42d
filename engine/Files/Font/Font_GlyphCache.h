#pragma once
// The glyph cache of a FreeType font: one RGBA texture divided into equal
// cells (each with a 2-pixel transparent margin), filled on demand with
// glyphs that FreeType renders (grey levels, monochrome or signed distance
// fields) and recycled least recently used first. Every pixel is white with
// coverage or distance in alpha; an empty pixel is 0x00FFFFFF.
// Main thread only.

#include <cstdint>

struct FontGlyph;
struct NativeTexture;
struct FT_FaceRec_;

struct FontCacheCell {
    FontCacheCell* next = nullptr; // towards the tail (older)
    FontCacheCell* prev = nullptr; // towards the head (newer)
    FontGlyph* glyph = nullptr;
    int32_t x = 0, y = 0;
    int32_t lastUsed = -1;
};

class FontGlyphCache {
public:
    FontGlyphCache() = default;
    FontGlyphCache(const FontGlyphCache&) = delete;
    FontGlyphCache& operator=(const FontGlyphCache&) = delete;
    ~FontGlyphCache();

    // Renders the glyph into the least recently used cell (null when the
    // cache has no cell to give); a glyph that does not fit the texture stays
    // out of the cache (x = y = -1).
    FontCacheCell* Insert(FontGlyph* glyph, int32_t frame, int32_t antialias);
    // Drops every cached glyph and lays the cells out again for the cell size.
    void Rebuild();
    // Drops every cell and releases the face (the texture stays the font's).
    void Clear();

    FontCacheCell* head = nullptr;
    FontCacheCell* tail = nullptr;
    NativeTexture* texture = nullptr;
    FT_FaceRec_* face = nullptr;
    int32_t textureId = -1;
    int32_t cellCount = 0;
    int32_t cellWidth = -1, cellHeight = -1;
    int32_t textureWidth = 0, textureHeight = 0;
    int32_t padX = 2, padY = 2;
    bool sdf = false;
    bool sdfFromOutline = false;
    int32_t spread = 0;
    // The font's cell-per-glyph table, emptied whenever the cells go.
    FontCacheCell** owners = nullptr;
    int32_t ownerCount = 0;
    // Glyphs rendered since start (tests and the debug overlay).
    int64_t renders = 0;

private:
    void FreeCells();
    void AppendCell(int32_t x, int32_t y);
};

// The cell size rule of a new cache: starting from the page size, halve the
// side while side^2 / cell area > 4 x (characters + 1); at least 1.
int32_t FontGlyphCache_TextureSide(int32_t pageSize, int32_t cellArea, int32_t characters);
