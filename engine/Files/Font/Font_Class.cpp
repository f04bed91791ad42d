// The font object: construction, the game-data record, glyph lookup and
// measurement.

#include "engine/Files/Font/Font_Class.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstring>

#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Builds a font from a record in the game data and answers glyph lookups and text measurements
// from it. Loading clears the object, checks the record and its glyph list against the chunk, and
// keeps pointers to the glyph records where they lie. The lookups are binary searches, so they
// depend on the ascending order that loading verifies. Measuring goes from text to advances, each
// a glyph's shift plus its kerning after the previous character. Ownership flags decide whether
// clearing frees the glyphs and the page entry or merely forgets them.
constexpr int32_t NewLayoutVersion = 17;
constexpr uint64_t NewHeaderBytes = 0x3C;
constexpr uint64_t OldHeaderBytes = 0x2C;

// Binary search of a glyph list sorted by character.
FontGlyph* FindGlyph(FontGlyph** glyphs, int32_t count, uint32_t c)
{
    // Glyphs are keyed by UTF-16 units: a code point above U+FFFF has none of
    // its own (it must not match the unit its low bits happen to give).
    if (glyphs == nullptr || c > 0xFFFF) return nullptr;
    int32_t lo = 0;
    int32_t hi = count - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const uint32_t ch = glyphs[mid]->ch;
        if (ch == c) return glyphs[mid];
        if (ch < c) lo = mid + 1;
        else hi = mid - 1;
    }
    return nullptr;
}

float TruncF(float v)
{
    return std::trunc(v);
}

// Reads the fields of one record, every read checked against the chunk.
struct RecordReader {
    const FormChunk& chunk;
    std::string* error;
    const uint8_t* base = GameData_Base();

    bool U32(uint64_t at, uint32_t* out) const
    {
        // Offsets count from the start of the game data, not of the chunk, so the same value
        // serves the bounds check and the read from base.
        if (!Chunk_Contains(chunk, at, 4)) return Chunk_Fail(error, chunk, at, "font record field past the chunk's end");
        *out = Chunk_LoadU32(base + at);
        return true;
    }
    bool I32(uint64_t at, int32_t* out) const
    {
        uint32_t v = 0;
        if (!U32(at, &v)) return false;
        *out = static_cast<int32_t>(v);
        return true;
    }
    bool F32(uint64_t at, float* out) const
    {
        uint32_t v = 0;
        if (!U32(at, &v)) return false;
        // The word's bits are copied into the float unchanged; a cast would convert the integer's
        // value instead.
        std::memcpy(out, &v, sizeof *out);
        return true;
    }
};

} // namespace

// ---- glyph records ----------------------------------------------------------------------------

int32_t FontGlyph::KerningAfter(int32_t previous) const
{
    // A negative previous means no character came before, as at the start of a text. Values above
    // 0xFFFF cannot match a 16-bit key.
    if (kerningCount == 0 || previous < 0 || previous > 0xFFFF) return 0;
    const FontKerningPair* pairs = Pairs();
    int32_t lo = 0;
    int32_t hi = static_cast<int32_t>(kerningCount) - 1;
    const auto key = static_cast<uint32_t>(previous);
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        // Compared as unsigned, the same order LoadFromChunk checks, so characters from 0x8000 up
        // sort after the lower ones.
        const uint32_t first = static_cast<uint16_t>(pairs[mid].first);
        if (first == key) return pairs[mid].amount;
        if (first < key) lo = mid + 1;
        else hi = mid - 1;
    }
    return 0;
}

FontGlyph* FontGlyph_Allocate(uint32_t kerningCount)
{
    // The kerning pairs lie directly behind the header in the same block, so one free releases
    // both. The count must fit the 16-bit field it is stored in.
    const uint64_t bytes = FontGlyph_HeaderBytes + uint64_t{kerningCount} * sizeof(FontKerningPair);
    auto* glyph = static_cast<FontGlyph*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
    glyph->kerningCount = static_cast<uint16_t>(kerningCount);
    return glyph;
}

void FontGlyph_Free(FontGlyph* glyph)
{
    MemoryManager_Free(glyph);
}

// ---- construction -------------------------------------------------------------------------------

CFontQV::CFontQV()
{
    // Clear reads pointers, ownership flags and the texture id before it resets them, so these
    // must hold defined values before this body runs.
    Clear();
}

CFontQV::~CFontQV()
{
    Clear();
}

CFontQV* CFontQV::CreateEmpty()
{
    return new CFontQV();
}

void CFontQV::Clear()
{
    name_.clear();
    scaleX_ = 1.0f;
    scaleY_ = 1.0f;
    size_ = 12.0f;
    ascenderOffset_ = 0;
    ascender_ = 0;
    bold_ = false;
    italic_ = false;
    firstChar_ = 32;
    lastChar_ = 128;
    valid_ = true;
    spriteIndex_ = -1;

    // The cache goes first, while the glyphs its cells point to still exist.
    cache_.Clear();
    MemoryManager_Free(fileData_);
    fileData_ = nullptr;
    fileSize_ = 0;
    // Glyphs loaded from a chunk lie inside the game data and are not freed one by one; the
    // pointer array itself is released in either case.
    if (ownsGlyphs_ && glyphs_ != nullptr) {
        for (int32_t i = 0; i < glyphCount_; ++i) FontGlyph_Free(glyphs_[i]);
    }
    ownsGlyphs_ = false;
    MemoryManager_Free(glyphs_);
    glyphs_ = nullptr;
    glyphCount_ = 0;
    MemoryManager_Free(cells_);
    cells_ = nullptr;
    FreeTexture();
    // An owned entry is taken off the texture-page list before its memory goes. One found by
    // LoadFromChunk is only forgotten, since the flag stays false there.
    if (ownsPageEntry_ && pageEntry_ != nullptr) {
        TexturePageEntry_RemoveOwned(pageEntry_);
        MemoryManager_Free(pageEntry_);
    }
    ownsPageEntry_ = false;
    pageEntry_ = nullptr;
    pageWidth_ = 0;
    pageHeight_ = 0;
    lineHeight_ = 0;
    sdfSpread_ = 0;
    sdfEnabled_ = false;
    effects_.outlineColour = 0xFFFFFFFFu;
}

void CFontQV::FreeTexture()
{
    // A negative id means there is no texture, which makes a repeated call harmless. The cache's
    // own reference is reset along with the id, so that it does not keep naming the released
    // texture.
    if (textureId_ < 0) return;
    GR_Texture_FreeNative(textureId_);
    textureId_ = -1;
    cache_.texture = nullptr;
    cache_.textureId = -1;
}

// Unpacks the first character from the low 16 bits, the charset from the next 8 and antialiasing
// plus one from the top 8. A zero in either upper byte leaves that member as it was. For example,
// 0x02010020 gives first character 32, charset 1 and antialiasing 1.
void CFontQV::ApplyRangeWord(uint32_t word)
{
    firstChar_ = static_cast<int32_t>(word & 0xFFFF);
    if (((word >> 16) & 0xFF) != 0) charset_ = static_cast<int32_t>((word >> 16) & 0xFF);
    if ((word >> 24) != 0) antialias_ = static_cast<int32_t>(word >> 24) - 1;
}

void CFontQV::SetLargestGlyphLineHeight()
{
    int32_t largest = 0;
    for (int32_t i = 0; i < glyphCount_; ++i) largest = std::max<int32_t>(largest, glyphs_[i]->h);
    lineHeight_ = largest;
}

int32_t CFontQV::DrawTexture() const
{
    // A page entry takes precedence over the font's own texture.
    if (pageEntry_ != nullptr) return pageEntry_->textureId;
    return textureId_;
}

bool CFontQV::LoadFromChunk(const FormChunk& chunk, uint64_t at, std::string* error)
{
    const RecordReader r{chunk, error};
    const bool newLayout = GameData_FormatVersion() >= NewLayoutVersion;
    const uint64_t headerBytes = newLayout ? NewHeaderBytes : OldHeaderBytes;
    if (!Chunk_Contains(chunk, at, headerBytes))
        return Chunk_Fail(error, chunk, at, "font record of %" PRIu64 " bytes runs past the chunk's end", headerBytes);
    // Clearing waits until the header is known to fit, so a record failing that check leaves the
    // previous font intact. Later failures leave a partly filled object that Clear can still
    // release.
    Clear();

    uint32_t nameAt = 0, bold = 0, italic = 0, range = 0, last = 0, entryAt = 0, count = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    if (!r.U32(at + 0x04, &nameAt) || !r.U32(at + 0x0C, &bold) || !r.U32(at + 0x10, &italic) ||
        !r.U32(at + 0x14, &range) || !r.U32(at + 0x18, &last) || !r.U32(at + 0x1C, &entryAt) ||
        !r.F32(at + 0x20, &scaleX) || !r.F32(at + 0x24, &scaleY))
        return false;
    if (newLayout) {
        float size = 0.0f;
        if (!r.F32(at + 0x08, &size) || !r.I32(at + 0x28, &ascenderOffset_) || !r.I32(at + 0x2C, &ascender_) ||
            !r.I32(at + 0x30, &sdfSpread_) || !r.I32(at + 0x34, &lineHeight_) || !r.U32(at + 0x38, &count))
            return false;
        // Only the magnitude of the size counts: -12 becomes 12. The older layout stores it as an
        // integer, the newer one as a float.
        size_ = std::fabs(size);
    } else {
        int32_t size = 0;
        if (!r.I32(at + 0x08, &size) || !r.U32(at + 0x28, &count)) return false;
        size_ = std::fabs(static_cast<float>(size));
    }
    const char* faceName = nullptr;
    if (!Chunk_Text(error, chunk, at + 0x04, "font name", nameAt, &faceName)) return false;

    if (entryAt != 0) {
        // The offset is compared with the data's size before a pointer is formed from it. Zero,
        // handled above, means the font has no page entry.
        pageEntry_ = entryAt < GameData_Size() ? TPAG_EntryAt(reinterpret_cast<uintptr_t>(r.base + entryAt)) : nullptr;
        if (pageEntry_ == nullptr)
            return Chunk_Fail(error, chunk, at + 0x1C, "offset %" PRIu32 " names no texture-page entry", entryAt);
    }

    const uint64_t listAt = at + headerBytes;
    // The product is taken in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits
    // and pass the check.
    if (!Chunk_Contains(chunk, listAt, uint64_t{count} * 4))
        return Chunk_Fail(error, chunk, at + headerBytes - 4, "glyph count %" PRIu32 " runs past the chunk's end", count);
    // The extra slot keeps the request above zero bytes when the count is 0.
    glyphs_ = static_cast<FontGlyph**>(
        MemoryManager_Alloc(sizeof(FontGlyph*) * (uint64_t{count} + 1), __FILE__, __LINE__, true));
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t field = listAt + uint64_t{i} * 4;
        const uint32_t glyphAt = Chunk_LoadU32(r.base + field);
        // Records are used in place as 2-byte fields.
        if (glyphAt % 2 != 0 || !Chunk_Contains(chunk, glyphAt, FontGlyph_HeaderBytes))
            return Chunk_Fail(error, chunk, field, "glyph record offset %" PRIu32 " is not a glyph record", glyphAt);
        auto* glyph = reinterpret_cast<FontGlyph*>(const_cast<uint8_t*>(r.base) + glyphAt);
        // The header had to be checked first, because the kerning count is read from it.
        if (!Chunk_Contains(chunk, uint64_t{glyphAt} + FontGlyph_HeaderBytes, uint64_t{glyph->kerningCount} * 4))
            return Chunk_Fail(error, chunk, uint64_t{glyphAt} + 16, "kerning count %u runs past the chunk's end",
                              unsigned{glyph->kerningCount});
        // Lookups are binary searches: the order is checked here, once.
        if (i > 0 && glyphs_[i - 1]->ch >= glyph->ch)
            return Chunk_Fail(error, chunk, glyphAt, "glyph of char %u does not follow char %u in ascending order",
                              unsigned{glyph->ch}, unsigned{glyphs_[i - 1]->ch});
        const FontKerningPair* pairs = glyph->Pairs();
        // Equal neighbours are allowed here, unlike among glyphs; with duplicates, KerningAfter
        // returns whichever pair its search meets first.
        for (uint32_t k = 1; k < glyph->kerningCount; ++k) {
            if (static_cast<uint16_t>(pairs[k - 1].first) > static_cast<uint16_t>(pairs[k].first))
                return Chunk_Fail(error, chunk, uint64_t{glyphAt} + FontGlyph_HeaderBytes + uint64_t{k} * 4,
                                  "kerning pairs of char %u are not sorted by first char", unsigned{glyph->ch});
        }
        glyphs_[i] = glyph;
        // The count grows with each accepted glyph, so after a failure it covers only filled
        // slots.
        glyphCount_ = static_cast<int32_t>(i + 1);
    }

    bold_ = bold != 0;
    italic_ = italic != 0;
    ApplyRangeWord(range);
    lastChar_ = static_cast<int32_t>(last);
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    if (pageEntry_ != nullptr) {
        pageWidth_ = pageEntry_->width;
        pageHeight_ = pageEntry_->height;
    }
    sdfEnabled_ = sdfSpread_ > 0;
    // The older layout has no line height field, and a zero in the newer one is treated as absent;
    // both take the tallest glyph's height.
    if (!newLayout || lineHeight_ == 0) SetLargestGlyphLineHeight();
    name_ = faceName;
    return true;
}

// ---- glyphs and metrics ---------------------------------------------------------------------------

FontGlyph* CFontQV::GetGlyph(uint32_t c, bool cache)
{
    FontGlyph* glyph = FindGlyph(glyphs_, glyphCount_, c);
    if (glyph == nullptr) {
        // A character without a glyph falls back to the missing-character glyph. If that is itself
        // what was asked for, a second search would fail too.
        if (c == FontGlyph_MissingChar) return nullptr;
        glyph = FindGlyph(glyphs_, glyphCount_, FontGlyph_MissingChar);
        if (glyph == nullptr) return nullptr;
    }
    if (cache && cells_ != nullptr && glyph->w > 0 && glyph->h > 0) {
        // Cells run parallel to the glyph array, so the glyph's position is needed. It is searched
        // by the found glyph's own character, which after a fallback differs from c.
        const auto index = static_cast<int32_t>(std::lower_bound(glyphs_, glyphs_ + glyphCount_, glyph,
                                                                 [](const FontGlyph* a, const FontGlyph* b) {
                                                                     return a->ch < b->ch;
                                                                 }) -
                                                glyphs_);
        const int32_t frame = DebugOverlay_FrameCounter;
        // Both coordinates at -1 mark a glyph with no place in the cache texture, so it is
        // inserted now.
        if (glyph->x == -1 && glyph->y == -1) cells_[index] = cache_.Insert(glyph, frame, antialias_);
        // The cell may be null or belong to another glyph, so its last use is stamped only when it
        // still holds this one.
        if (cells_[index] != nullptr && cells_[index]->glyph == glyph) cells_[index]->lastUsed = frame;
    }
    return glyph;
}

int32_t CFontQV::GetGlyphShift(uint32_t c)
{
    const FontGlyph* glyph = GetGlyph(c, false);
    return glyph != nullptr ? glyph->shift : 0;
}

int32_t CFontQV::GetAdvance(int32_t previous, uint32_t c)
{
    // Measuring passes false so that it neither inserts glyphs into the cache nor refreshes their
    // last use.
    const FontGlyph* glyph = GetGlyph(c, false);
    if (glyph == nullptr) return 0;
    return glyph->shift + glyph->KerningAfter(previous);
}

int32_t CFontQV::GetLineHeight() const
{
    // Truncates toward zero: a height of 15 at scale 1.5 is 22.5 and gives 22.
    return static_cast<int32_t>(TruncF(static_cast<float>(lineHeight_) * scaleY_));
}

int32_t CFontQV::TextWidth(const uint32_t* text, float spacing)
{
    if (text == nullptr || text[0] == 0) return 0;
    int32_t previous = -1;
    int32_t w = 0;
    for (const uint32_t* p = text; *p != 0; ++p) {
        const int32_t advance = GetAdvance(previous, *p);
        previous = static_cast<int32_t>(*p);
        // The running width is cut to a whole number after every character, so fractions do not
        // add up. Two advances of 7 at scale 1.5 with spacing 1 go 10.5 to 10, plus 1 is 11, then
        // 21.5 to 21. Font_TextWidthPartial, which keeps fractions, gives 22 for the same text.
        const float r = static_cast<float>(advance) * scaleX_ + static_cast<float>(w);
        // The last character returns here, before spacing is added, so spacing counts only between
        // characters.
        if (p[1] == 0) return static_cast<int32_t>(TruncF(r));
        w = static_cast<int32_t>(TruncF(r) + spacing);
    }
    return w;
}

float Font_TextWidthPartial(CFontQV* font, const uint32_t* text, int32_t n, float spacing)
{
    if (font == nullptr || text == nullptr) return 0.0f;
    float w = 0.0f;
    int32_t previous = -1;
    for (int32_t i = 0; i < n && text[i] != 0; ++i) {
        w += static_cast<float>(font->GetAdvance(previous, text[i])) * font->GetScaleX();
        previous = static_cast<int32_t>(text[i]);
        // Spacing depends on whether the text goes on, not on n: measuring one character of a
        // two-character text includes the gap, giving the place where the second begins.
        if (text[i + 1] != 0) w += spacing;
    }
    return w;
}

// Counts the elements before the terminating zero, which the text must have; null counts as empty.
int32_t UTF32_Length(const uint32_t* text)
{
    int32_t n = 0;
    if (text == nullptr) return 0;
    while (text[n] != 0) ++n;
    return n;
}
