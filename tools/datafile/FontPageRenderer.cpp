/*
 * Turns a font file into one packed RGBA page and matching glyph records. FontPage_Render first
 * collects the characters, then draws each into its own alpha buffer, adds kerning, and places the
 * glyphs in rows. Only then is the page height known, so the pixels are copied in a last pass.
 * KernPairs reads the kerning table of the first face, and a character-to-glyph map links its
 * glyph indices back to characters. A file that can't be opened or a glyph too wide for the page
 * throws ChunkWriteError.
 */
#include "tools/datafile/FontPageRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Rounds 26.6 fixed point (64 units to a pixel) up to whole pixels: 64 gives 1, 65 gives 2, and
// -100 gives -1.
int32_t Ceil26(int64_t v)
{
    return static_cast<int32_t>((v + 63) >> 6);
}

// TrueType tables are big-endian whatever the host is, so the bytes 0x01 0x02 read as 0x0102.
uint16_t BE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// Owns the FreeType handles, so they are also released when opening or rendering throws halfway.
// The faces go before the library, because FT_Done_FreeType destroys the faces that are still open
// and a later FT_Done_Face would touch freed memory.
struct Library {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    FT_Face fallback = nullptr;
    ~Library()
    {
        if (fallback != nullptr) FT_Done_Face(fallback);
        if (face != nullptr) FT_Done_Face(face);
        if (lib != nullptr) FT_Done_FreeType(lib);
    }
};

// Opens a file's first face at the size, with its Unicode map.
FT_Face OpenFace(FT_Library lib, const std::string& file, float size)
{
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) throw ChunkWriteError("font page: cannot open the font file " + file);
    // The size is in points at 96 dpi: 12 becomes 768 in 26.6 units, or 16 pixels per em.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64.0f), 96, 96) != 0 ||
        FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        throw ChunkWriteError("font page: cannot size " + file);
    }
    return face;
}

struct Rendered {
    FontChunkGlyph glyph;
    bool fallback = false; // drawn from the fallback file, which has no kerning with the first
    int32_t top = 0, rows = 0, cols = 0;
    std::vector<uint8_t> alpha; // rows x cols
};

// left glyph -> right glyph -> value, from the horizontal format-0 subtables.
std::map<std::pair<uint16_t, uint16_t>, int16_t> KernPairs(FT_Face face)
{
    std::map<std::pair<uint16_t, uint16_t>, int16_t> pairs;
    FT_ULong length = 0;
    if (!FT_HAS_KERNING(face) || FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0) return pairs;
    std::vector<uint8_t> t(length);
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, t.data(), &length) != 0 || length < 4) return pairs;
    uint64_t at = 4;
    // Each pass needs a full 14-byte header. The offset can't pass the table's end, because a
    // subtable longer than the remaining bytes ends the loop, so the unsigned subtraction doesn't
    // wrap.
    for (uint32_t n = BE16(&t[2]); n > 0 && length - at >= 14; --n) {
        const uint64_t size = BE16(&t[at + 2]);
        const uint16_t coverage = BE16(&t[at + 4]);
        if (size < 6 || size > length - at) break;
        // The high byte of coverage is the format. Of the low two bits, the first means horizontal
        // and the second marks minimum values, which are not kerning amounts.
        if ((coverage >> 8) == 0 && (coverage & 3) == 1 && size >= 14) {
            // The stated pair count is capped by the subtable's size: 26 bytes hold at most (26 -
            // 14) / 6 = 2 pairs.
            const uint64_t count = std::min<uint64_t>(BE16(&t[at + 6]), (size - 14) / 6);
            for (uint64_t i = 0; i < count; ++i) {
                const uint8_t* p = &t[at + 14 + 6 * i];
                pairs[{BE16(p), BE16(p + 2)}] = static_cast<int16_t>(BE16(p + 4));
            }
        }
        at += size;
    }
    return pairs;
}

} // namespace

FontPage FontPage_Render(const FontPageRequest& request)
{
    Library ft;
    if (FT_Init_FreeType(&ft.lib) != 0) throw ChunkWriteError("font page: FreeType could not start");
    ft.face = OpenFace(ft.lib, request.file, request.size);
    if (!request.fallback.empty()) ft.fallback = OpenFace(ft.lib, request.fallback, request.size);
    FT_Face face = ft.face;
    if (request.sdfSpread > 0) {
        const FT_Int spread = request.sdfSpread;
        // The spread belongs to the renderer that makes distance fields from bitmaps, so it must
        // be set before the first glyph is drawn.
        FT_Property_Set(ft.lib, "bsdf", "spread", &spread);
    }
    // Fallback glyphs are placed from this ascender too, which gives both files one baseline.
    const FT_Pos ascender = face->size->metrics.ascender;
    std::vector<Rendered> glyphs;
    std::map<uint32_t, uint32_t> glyphIndex; // char -> glyph of the first file
    std::vector<uint32_t> characters;
    if (request.ranges.empty()) {
        for (uint32_t c = request.first; c <= request.last; ++c) characters.push_back(c);
    } else {
        for (const auto& [from, to] : request.ranges)
            for (uint32_t c = from; c <= to; ++c) characters.push_back(c);
    }
    const std::set<uint32_t> texts(request.characters.begin(), request.characters.end());
    characters.insert(characters.end(), texts.begin(), texts.end());
    std::sort(characters.begin(), characters.end());
    // Ranges may overlap each other or the texts' characters. Sorting and dropping duplicates
    // gives one glyph per character, in ascending order.
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    FontPage page;
    for (const uint32_t c : characters) {
        FT_Face from = face;
        FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0 && ft.fallback != nullptr && FT_Get_Char_Index(ft.fallback, c) != 0) {
            from = ft.fallback;
            index = FT_Get_Char_Index(from, c);
        }
        // A character neither file holds is skipped, and reported only if the texts asked for it,
        // so gaps in a range stay silent. U+25AF is the exception: it is then drawn as glyph 0,
        // the face's missing-glyph shape.
        if (index == 0 && c != 0x25AF) {
            if (texts.count(c) != 0) page.missing.push_back(c);
            continue;
        }
        if (from == face) glyphIndex[c] = index;
        if (FT_Load_Glyph(from, index, FT_LOAD_DEFAULT) != 0) continue;
        FT_GlyphSlot slot = from->glyph;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
        // The distance field is made from the grey bitmap rendered just before. An empty bitmap,
        // such as a space, skips this step but still gets a record for its advance.
        if (request.sdfSpread > 0 && slot->bitmap.width > 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) continue;
        Rendered r;
        r.fallback = from != face;
        r.glyph.ch = static_cast<uint16_t>(c);
        r.glyph.shift = static_cast<int16_t>(Ceil26(slot->advance.x));
        r.glyph.offset = static_cast<int16_t>(Ceil26(slot->metrics.horiBearingX));
        // Blank rows between the ascender line and the glyph's top. With an ascender of 900 and a
        // bearing of 700, 200 / 64 rounds up to 4 rows. A glyph rising above the line, say with a
        // bearing of 1000, gets a yoffset of -1 and no blank rows.
        r.top = Ceil26(ascender - slot->metrics.horiBearingY);
        if (r.top < 0) {
            r.glyph.yoffset = static_cast<int16_t>(r.top);
            r.top = 0;
        }
        r.cols = static_cast<int32_t>(slot->bitmap.width);
        r.rows = static_cast<int32_t>(slot->bitmap.rows);
        r.glyph.w = static_cast<int16_t>(r.cols);
        // The height counts the blank rows above the bitmap, so 4 blank and 10 drawn rows make a
        // cell 14 high.
        r.glyph.h = static_cast<int16_t>(r.top + r.rows);
        r.alpha.resize(static_cast<size_t>(r.cols) * static_cast<size_t>(r.rows));
        // Bitmap rows lie pitch bytes apart, which may differ from the width, so they are copied
        // into a tight buffer. The copy is needed because the slot is reused by the next load.
        for (int32_t y = 0; y < r.rows; ++y)
            for (int32_t x = 0; x < r.cols; ++x)
                r.alpha[static_cast<size_t>(y * r.cols + x)] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        glyphs.push_back(std::move(r));
    }
    // Kerning pairs of each glyph, by the character before it.
    const auto pairs = KernPairs(face);
    for (Rendered& r : glyphs) {
        if (r.fallback) continue;
        const uint32_t right = glyphIndex[r.glyph.ch];
        for (const auto& [c, left] : glyphIndex) {
            auto it = pairs.find({static_cast<uint16_t>(left), static_cast<uint16_t>(right)});
            if (it == pairs.end()) continue;
            // Scales font units to 26.6 pixels and rounds to the nearest pixel: -100 / 64 is about
            // -1.56 and gives -2.
            const auto amount = static_cast<int16_t>((FT_MulFix(it->second, face->size->metrics.x_scale) + 32) >> 6);
            r.glyph.kerning.emplace_back(static_cast<int16_t>(c), amount);
        }
    }
    // Rows of glyphs, two pixels apart, so every glyph has a clear border; a
    // page of hundreds of glyphs grows wider rather than only taller.
    int64_t area = 0;
    for (const Rendered& r : glyphs) area += static_cast<int64_t>(r.glyph.w + 2) * (r.glyph.h + 2);
    // The width doubles until its square is at least twice the padded glyph area, or until it
    // reaches 2048. An area of 100000 takes 256 to 512, as 512 * 512 = 262144 covers 200000.
    page.width = request.pageWidth;
    while (static_cast<int64_t>(page.width) * page.width < area * 2 && page.width < 2048) page.width *= 2;
    int32_t x = 1, y = 1, rowHeight = 0;
    for (Rendered& r : glyphs) {
        if (r.glyph.w + 2 > page.width) throw ChunkWriteError("font page: a glyph is wider than the page");
        // The extra pixel keeps the right edge clear: on a page 256 wide, a glyph 20 wide may
        // start at 235 at the latest.
        if (x + r.glyph.w + 1 > page.width) {
            x = 1;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        r.glyph.x = static_cast<int16_t>(x);
        r.glyph.y = static_cast<int16_t>(y);
        x += r.glyph.w + 2;
        rowHeight = std::max<int32_t>(rowHeight, r.glyph.h);
    }
    page.height = y + rowHeight + 1;
    page.rgba.assign(static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 4, 0);
    // Colour is white even where alpha stays 0, so filtering at glyph edges blends in no darker
    // colour.
    for (size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;
    for (const Rendered& r : glyphs) {
        for (int32_t row = 0; row < r.rows; ++row)
            for (int32_t col = 0; col < r.cols; ++col)
                page.rgba[(static_cast<size_t>(r.glyph.y + r.top + row) * static_cast<size_t>(page.width) +
                           static_cast<size_t>(r.glyph.x + col)) * 4 + 3] = r.alpha[static_cast<size_t>(row * r.cols + col)];
        page.font.glyphs.push_back(r.glyph);
    }
    page.font.fontName = face->family_name != nullptr ? face->family_name : "";
    page.font.size = request.size;
    // The span comes from the collected list, so ranges and text characters outside the requested
    // first..last widen it.
    const uint32_t first = characters.empty() ? request.first : characters.front();
    const uint32_t last = characters.empty() ? request.last : characters.back();
    page.font.rangeWord = (first & 0xFFFF) | 1u << 16 | 2u << 24; // charset 1, antialias 1
    page.font.lastChar = last;
    page.font.ascender = Ceil26(ascender);
    page.font.lineHeight = Ceil26(face->size->metrics.height);
    page.font.sdfSpread = request.sdfSpread;
    return page;
}
