// The built-in default font: DejaVu Sans Mono at 11 points, characters 32 to
// 127, from an image and glyph table built into the program.

#include <algorithm>
#include <cstring>

#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Builds the built-in font by filling a CFontQV by hand, so the other font code can use it like
// any font on a texture page. FontDefaultBuilder::Build copies the embedded image to the heap,
// makes a texture from it, wraps that in a page entry, then turns the glyph table into FontGlyph
// records. CreateDefault is the way in and hands the caller a newly allocated font.
struct DefaultFontGlyph {
    uint16_t ch;
    int16_t x, y, w, h, shift, offset;
};

#include "engine/Files/Font/Font_DefaultData.inc"

constexpr uint32_t DefaultRangeWord = 0x03010020; // first char 32, charset 1, antialias 2
constexpr int32_t DefaultLastChar = 127;

} // namespace

// A struct of its own because CFontQV names it as a friend, which lets Build write the private
// fields directly.
struct FontDefaultBuilder {
    static void Build(CFontQV* font)
    {
        // The texture keeps the image bytes it is made from.
        auto* png = static_cast<uint8_t*>(MemoryManager_Alloc(sizeof DefaultFont_Png, __FILE__, __LINE__, false));
        std::memcpy(png, DefaultFont_Png, sizeof DefaultFont_Png);
        const int32_t id = GR_Texture_CreateFromImage(png, sizeof DefaultFont_Png);
        const TextureSlot* slot = GR_Texture_Get(id);
        // A missing slot gives a page of size 0 by 0 and the build still goes on, so the glyph
        // list is filled either way.
        const auto w = static_cast<int16_t>(slot != nullptr ? slot->width : 0);
        const auto h = static_cast<int16_t>(slot != nullptr ? slot->height : 0);
        // The entry spans the whole texture from (0, 0), so table coordinates are texture
        // coordinates: a glyph at x 40 is read from 0 + 40.
        auto* entry = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
        *entry = TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(id)};
        TexturePageEntry_AddOwned(entry);
        font->textureId_ = id;
        font->pageEntry_ = entry;
        font->ownsPageEntry_ = true;
        font->size_ = 11.0f;
        font->bold_ = true;
        font->ApplyRangeWord(DefaultRangeWord);
        font->lastChar_ = DefaultLastChar;
        font->pageWidth_ = w;
        font->pageHeight_ = h;
        constexpr auto count = static_cast<int32_t>(sizeof DefaultFont_Glyphs / sizeof DefaultFont_Glyphs[0]);
        font->glyphs_ = static_cast<FontGlyph**>(MemoryManager_Alloc(sizeof(FontGlyph*) * count, __FILE__, __LINE__, true));
        font->ownsGlyphs_ = true;
        for (int32_t i = 0; i < count; ++i) {
            const DefaultFontGlyph& d = DefaultFont_Glyphs[i];
            FontGlyph* g = FontGlyph_Allocate(0);
            *g = FontGlyph{d.ch, d.x, d.y, d.w, d.h, d.shift, d.offset, 0, 0};
            font->glyphs_[i] = g;
        }
        font->glyphCount_ = count;
        font->name_ = "DejaVu Sans Mono";
        font->SetLargestGlyphLineHeight();
    }
};

CFontQV* CFontQV::CreateDefault()
{
    auto* font = new CFontQV();
    FontDefaultBuilder::Build(font);
    return font;
}
