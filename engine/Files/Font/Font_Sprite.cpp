// Sprite fonts: one sprite frame per character.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Support/UTF8.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

// Glyph j shows frame j of the sprite, and map (UTF-8) names the characters in frame order. The
// result is never null: a missing sprite, or one with no frames, gives a font with valid_ cleared
// and no glyphs built.
CFontQV* CFontQV::CreateFromSprite(int32_t sprite, const char* map, bool proportional, int32_t separation)
{
    auto* font = new CFontQV();
    CSprite* s = Sprite_Get(sprite);
    if (s != nullptr) font->name_ = s->GetName();
    if (s == nullptr || s->frameCount <= 0) {
        font->valid_ = false;
        return font;
    }
    std::vector<uint32_t> chars;
    const char* cursor = map != nullptr ? map : "";
    for (uint32_t c = UTF8_DecodeChar(&cursor); c != 0; c = UTF8_DecodeChar(&cursor)) chars.push_back(c);
    // Surplus on either side is dropped: 10 frames with a 12-character map give 10 glyphs.
    const size_t n = std::min(static_cast<size_t>(s->frameCount), chars.size());
    chars.resize(n);
    // Searched after the cut, so a space among the dropped characters counts as absent. Appending
    // it also guarantees at least one glyph, which glyphs_[0] below relies on when the map is
    // empty or null.
    const bool addSpace = std::find(chars.begin(), chars.end(), 32u) == chars.end();
    if (addSpace) chars.push_back(32);

    font->glyphs_ = static_cast<FontGlyph**>(
        MemoryManager_Alloc(sizeof(FontGlyph*) * (chars.size() + 1), __FILE__, __LINE__, true));
    font->ownsGlyphs_ = true;
    int16_t widest = 0;
    for (size_t j = 0; j < chars.size(); ++j) {
        float left = 0.0f;
        float right = static_cast<float>(s->width);
        const auto frame = static_cast<int32_t>(j);
        if (frame < s->frameCount && proportional) {
            if (s->GetKind() == SPRITE_KIND_BITMAP || s->GetKind() == SPRITE_KIND_SKELETON) {
                if (const TexturePageEntry* entry = s->GetPageEntry(frame)) {
                    left = entry->xOffset;
                    right = static_cast<float>(entry->xOffset + entry->cropWidth);
                }
            } else {
                BitmapBounds bounds{};
                s->GetFrameBounds(frame, &bounds);
                left = bounds.left;
                right = bounds.right;
            }
        }
        FontGlyph* glyph = FontGlyph_Allocate(0);
        glyph->ch = static_cast<uint16_t>(chars[j]);
        // w carries the frame number, not a width, so a glyph still finds its frame after the sort
        // has moved it.
        glyph->w = static_cast<int16_t>(j);
        glyph->h = static_cast<int16_t>(s->height);
        // With xOffset 3, cropWidth 10 and separation 2, left is 3 and right is 13: shift becomes
        // 12 and offset -3, which cancels the empty left margin.
        glyph->shift = static_cast<int16_t>(std::trunc(right - left + static_cast<float>(separation)));
        glyph->offset = static_cast<int16_t>(-std::trunc(left));
        if (!(addSpace && j + 1 == chars.size())) widest = std::max(widest, glyph->shift);
        font->glyphs_[j] = glyph;
        font->glyphCount_ = static_cast<int32_t>(j + 1);
    }
    // Has to run before the sort, while the added space is still the last entry.
    if (addSpace) font->glyphs_[font->glyphCount_ - 1]->shift = widest;
    std::stable_sort(font->glyphs_, font->glyphs_ + font->glyphCount_,
                     [](const FontGlyph* a, const FontGlyph* b) { return a->ch < b->ch; });
    font->SetLargestGlyphLineHeight();
    font->firstChar_ = font->glyphs_[0]->ch;
    font->lastChar_ = font->firstChar_ + font->glyphCount_;
    font->spriteIndex_ = sprite;
    return font;
}
