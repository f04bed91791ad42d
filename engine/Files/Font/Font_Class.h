#pragma once
// The font asset. Four kinds answer the same questions (glyph of a
// character, advance with kerning, line height, texture, effect settings):
// fonts of the game data's "FONT" chunk (glyphs pre-rendered on a
// texture-page entry, in place in the game-data image), sprite fonts (one
// sprite frame per character), FreeType fonts (rendered on demand into the
// font's glyph cache, Font_GlyphCache.h) and the built-in default font.
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/Files/Font/Font_Effects.h"
#include "engine/Files/Font/Font_Glyph.h"
#include "engine/Files/Font/Font_GlyphCache.h"
#include "engine/Files/Run/Form.h"

struct TexturePageEntry;

class CFontQV {
public:
    // Construction leaves an empty, valid font (the effect settings at their
    // start values, the cache empty).
    static CFontQV* CreateEmpty();
    // A sprite font: the sprite's frames mapped in order to the characters
    // of the UTF-8 map. Not valid when the sprite is missing or has no frames.
    static CFontQV* CreateFromSprite(int32_t sprite, const char* map, bool proportional, int32_t separation);
    // A FreeType font from a font file (Font_GlyphCache.cpp); not valid when
    // the file cannot be found or used.
    static CFontQV* CreateFromFile(const char* file, float size, bool bold, bool italic, int32_t first, int32_t last);
    // The built-in default font (Font_Default.cpp).
    static CFontQV* CreateDefault();
    ~CFontQV();

    // Reads a "FONT" record at an image offset in the layout of the game
    // data's format version; false (with the chunk-and-offset error) when the
    // record does not fit the chunk, its glyph records are not in ascending
    // character order, or a glyph's kerning pairs are not sorted.
    bool LoadFromChunk(const FormChunk& chunk, uint64_t at, std::string* error);
    // Frees everything the font owns and puts the fields back to their defaults.
    void Clear();
    // Frees only the font's own texture.
    void FreeTexture();

    // The glyph of a character (the U+25AF glyph when missing, else null).
    // With cache set, a FreeType glyph not in the cache is rendered into it.
    FontGlyph* GetGlyph(uint32_t c, bool cache);
    int32_t GetGlyphShift(uint32_t c);
    // Shift of c's glyph plus the kerning amount after previous (-1: none).
    int32_t GetAdvance(int32_t previous, uint32_t c);
    int32_t GetLineHeight() const;
    // Width of a zero-terminated code-point string: a running total kept as
    // an integer, the spacing added between characters.
    int32_t TextWidth(const uint32_t* text, float spacing);

    // ---- queries -------------------------------------------------------------------------
    float GetSize() const { return size_; }
    bool IsBold() const { return bold_; }
    bool IsItalic() const { return italic_; }
    int32_t GetFirstChar() const { return firstChar_; }
    int32_t GetLastChar() const { return lastChar_; }
    const char* GetName() const { return name_.c_str(); }
    int32_t GetSDFSpread() const { return sdfSpread_; }
    bool IsSDFEnabled() const { return sdfEnabled_; }
    bool IsFreeType() const { return cells_ != nullptr; }
    bool IsValid() const { return valid_; }
    bool IsSprite() const { return spriteIndex_ >= 0; }
    int32_t GetSpriteIndex() const { return spriteIndex_; }
    TexturePageEntry* GetPageEntry() const { return pageEntry_; }
    int32_t GetTextureId() const { return textureId_; }
    int32_t GetGlyphCount() const { return glyphCount_; }
    FontGlyph* GetGlyphAt(int32_t i) const { return i >= 0 && i < glyphCount_ ? glyphs_[i] : nullptr; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }
    int32_t GetAscenderOffset() const { return ascenderOffset_; }
    int32_t GetAscender() const { return ascender_; }
    int32_t GetRawLineHeight() const { return lineHeight_; }
    int32_t GetCharset() const { return charset_; }
    int32_t GetAntialias() const { return antialias_; }
    FontEffects& Effects() { return effects_; }
    const FontEffects& Effects() const { return effects_; }
    FontGlyphCache& Cache() { return cache_; }

    // FreeType fonts only (Font_GlyphCache.cpp): switching SDF on or off,
    // or the spread while SDF is on, empties the cache.
    void SetSDFEnabled(bool on);
    void SetSDFSpread(int32_t spread);

    // ---- line drawing (Font_Draw.cpp): pen at (x, y), zero-terminated code points -----------
    void DrawLine(float x, float y, const uint32_t* text, uint32_t colour, float alpha);
    void DrawLineColour(float x, float y, const uint32_t* text, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        float alpha);
    void DrawLineSpaced(float x, float y, const uint32_t* text, uint32_t colour, float alpha, float charSpacing,
                        float spaceSpacing, bool fromTop);
    void DrawLineTransformed(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
                             uint32_t colour, float alpha);
    void DrawLineTransformedColour(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
                                   uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);

private:
    friend class FontGlyphCache;
    friend struct FontDefaultBuilder;
    friend bool Font_OpenFreeTypeFace(CFontQV* font);
    CFontQV();
    CFontQV(const CFontQV&) = delete;
    CFontQV& operator=(const CFontQV&) = delete;
    void DrawTransformed(float x, float y, const uint32_t* text, float xscale, float yscale, float angle, uint32_t c1,
                         uint32_t c2, uint32_t c3, uint32_t c4, float alpha, bool gradient);
    void ApplyRangeWord(uint32_t word);
    void SetLargestGlyphLineHeight();
    // Texture id the glyphs are drawn from (page entry's or own), -1 for none.
    int32_t DrawTexture() const;

    std::string name_;
    TexturePageEntry* pageEntry_ = nullptr;
    bool ownsPageEntry_ = false;
    FontGlyph** glyphs_ = nullptr;
    bool ownsGlyphs_ = false; // the records, not the list
    uint8_t* fileData_ = nullptr;
    FontGlyphCache cache_;
    FontCacheCell** cells_ = nullptr;
    int32_t fileSize_ = 0;
    float size_ = 12.0f;
    int32_t ascenderOffset_ = 0;
    int32_t ascender_ = 0;
    int32_t sdfSpread_ = 0;
    FontEffects effects_;
    int32_t charset_ = 0;
    int32_t antialias_ = 0;
    int32_t firstChar_ = 32;
    int32_t lastChar_ = 128;
    int32_t spriteIndex_ = -1;
    int32_t pageWidth_ = 0;
    int32_t pageHeight_ = 0;
    int32_t lineHeight_ = 0;
    int32_t textureId_ = -1;
    int32_t glyphCount_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool bold_ = false;
    bool italic_ = false;
    bool valid_ = true;
    bool sdfEnabled_ = false;
};

// Width of at most n code points in floating point, adding the spacing after
// each one that another non-zero code point follows; stops at a 0.
float Font_TextWidthPartial(CFontQV* font, const uint32_t* text, int32_t n, float spacing);
int32_t UTF32_Length(const uint32_t* text);
