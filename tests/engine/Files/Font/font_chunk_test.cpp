// Fonts from the game data: the "FONT" chunk read back as the builder wrote
// it (both layouts), glyph lookup, kerning and widths, the font table, and
// corrupt records refused with the chunk and the offset.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_Main.h"
#include "tests/engine/Files/Run/datafile_test_support.h"

namespace {

// Makes a glyph whose place follows from its character, so a glyph read back from the wrong record
// shows. 'V' is 86, which gives x = 6 * 10 = 60 and y = 5 * 10 = 50. Each kerning pair holds the
// character before this one and the amount to add.
FontChunkGlyph Glyph(uint16_t ch, int16_t w, int16_t h, int16_t shift, std::vector<std::pair<int16_t, int16_t>> kern = {})
{
    FontChunkGlyph g;
    g.ch = ch;
    g.x = static_cast<int16_t>(ch % 16 * 10);
    g.y = static_cast<int16_t>(ch / 16 * 10);
    g.w = w;
    g.h = h;
    g.shift = shift;
    g.offset = 1;
    g.yoffset = 2;
    g.kerning = std::move(kern);
    return g;
}

// The reader refuses glyphs that are not in ascending order, so a glyph added here must keep the
// list sorted by character. The tallest glyph is 'a' with 14, neither the first nor the last, so
// the line height test has to look at all of them.
FontChunkFont SampleFont()
{
    FontChunkFont f;
    f.name = "fnt_sample";
    f.fontName = "Sample Sans";
    // Stored negative, but GetSize is expected to give 12.
    f.size = -12.0f;
    f.bold = true;
    f.rangeWord = 0x02000041; // first 'A', antialias 1, charset unchanged
    f.lastChar = 0x25AF;
    f.entry = 0;
    f.ascenderOffset = 3;
    f.ascender = 11;
    f.sdfSpread = 0;
    f.lineHeight = 0;
    // Kerning pairs must be sorted by first character as unsigned values: 0x8001 comes after 'A'
    // although it is -32767 in the signed field.
    f.glyphs = {Glyph('A', 8, 12, 9), Glyph('V', 8, 12, 9, {{'A', -2}, {static_cast<int16_t>(0x8001), 5}}),
                Glyph('a', 6, 14, 7), Glyph(0x25AF, 7, 13, 8)};
    return f;
}

GameDataProject FontProject(int version, std::vector<std::optional<FontChunkFont>> fonts)
{
    GameDataProject p;
    // The version picks the layout of the font records: 17 has the line height and ascender
    // offset, 16 is the older one.
    p.general.version = static_cast<uint8_t>(version);
    TextureChunkPage page;
    page.width = page.height = 64;
    p.textures = std::vector<TextureChunkPage>{page};
    TexturePageRecord entry;
    // Not zero, so that a page entry read back properly differs from an empty one. SampleFont
    // names this entry by its index 0.
    entry.x = 4;
    entry.y = 6;
    entry.width = entry.height = 40;
    entry.cropWidth = entry.cropHeight = entry.untrimmedWidth = entry.untrimmedHeight = 40;
    p.texturePageEntries = std::vector<TexturePageRecord>{entry};
    p.fonts = std::move(fonts);
    return p;
}

class FontChunkTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        Font_Init();
    }
    void TearDown() override
    {
        Font_Shutdown();
        DataFileTest::TearDown();
    }
    // Registers the reader on each call, because tests load again after DataFile_ResetState.
    bool LoadFonts(const std::vector<uint8_t>& bytes, std::string* error)
    {
        ChunkTable_Register("FONT", &FONT_Load);
        return Load(bytes, error);
    }
};

// Widens each byte to one character and ends with the 0 that TextWidth stops at. The cast keeps
// bytes above 0x7F from turning into huge values through sign extension.
std::vector<uint32_t> U32(const char* s)
{
    std::vector<uint32_t> out;
    for (; *s != 0; ++s) out.push_back(static_cast<unsigned char>(*s));
    out.push_back(0);
    return out;
}

TEST_F(FontChunkTest, BothLayoutsReadBackWhatTheBuilderWrote)
{
    for (int version : {17, 16}) {
        SCOPED_TRACE(version);
        FontChunkFont tall = SampleFont();
        tall.name = "fnt_tall";
        // Above the tallest glyph's 14, so a stored line height can be told from a computed one.
        tall.lineHeight = 20;
        std::string error;
        ASSERT_TRUE(LoadFonts(GameDataProject_Build(FontProject(version, {SampleFont(), std::nullopt, tall})), &error))
            << error;
        // Count and data count include the empty slot; the live count does not.
        ASSERT_EQ(Font_Count(), 3);
        EXPECT_EQ(Font_CountLive(), 2);
        EXPECT_EQ(Font_GetDataCount(), 3);
        EXPECT_FALSE(Font_Exists(1));
        EXPECT_STREQ(Font_GetName(0), "fnt_sample");
        EXPECT_STREQ(Font_GetName(1), "<undefined>");
        EXPECT_EQ(Font_Find("fnt_tall"), 2);

        CFontQV* f = Font_Get(0);
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(f->GetName(), "Sample Sans");
        EXPECT_EQ(f->GetSize(), 12.0f);
        EXPECT_TRUE(f->IsBold());
        EXPECT_EQ(f->GetFirstChar(), 'A');
        EXPECT_EQ(f->GetAntialias(), 1);
        EXPECT_EQ(f->GetCharset(), 0);
        EXPECT_EQ(f->GetLastChar(), 0x25AF);
        ASSERT_NE(f->GetPageEntry(), nullptr);
        EXPECT_EQ(f->GetPageEntry()->x, 4);
        EXPECT_EQ(f->GetGlyphCount(), 4);
        // Line height 0, and every line height of the older layout, is the tallest glyph.
        EXPECT_EQ(f->GetLineHeight(), 14);
        EXPECT_EQ(Font_Get(2)->GetLineHeight(), version >= 17 ? 20 : 14);
        EXPECT_EQ(f->GetAscenderOffset(), version >= 17 ? 3 : 0);

        const FontGlyph* v = f->GetGlyph('V', false);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->x, 'V' % 16 * 10);
        EXPECT_EQ(v->yoffset, 2);
        // Kerning of 'V' after 'A'; a first char above 0x7FFF still matches.
        EXPECT_EQ(f->GetAdvance('A', 'V'), 7);
        // The pair's amount is added to the shift of 'V', which is 9: 9 - 2 = 7 after 'A', 9 + 5 =
        // 14 after 0x8001, and plain 9 after 'B', which has no pair.
        EXPECT_EQ(f->GetAdvance(0x8001, 'V'), 14);
        EXPECT_EQ(f->GetAdvance('B', 'V'), 9);
        EXPECT_EQ(f->TextWidth(U32("AV").data(), 0), 9 + 9 - 2);
        // The separation goes between characters only, so two characters get it once: 9 + 3 + 7 =
        // 19.
        EXPECT_EQ(f->TextWidth(U32("AV").data(), 3), 9 + 3 + 9 - 2);
        // A missing character is the U+25AF glyph; one above U+FFFF too,
        // even where its low 16 bits name a glyph.
        EXPECT_EQ(f->GetGlyph('z', false)->ch, 0x25AF);
        EXPECT_EQ(f->GetGlyph(0x10041, false)->ch, 0x25AF);
        EXPECT_EQ(f->GetGlyphShift('?'), 8);
        const uint32_t partial[] = {'A', 'V', 'a', 0};
        // Measures the first two characters and leaves out 'a'. Here the separation follows each
        // character, the last one too, so it counts twice: 9 + 1.5 + 7 + 1.5 = 19.
        EXPECT_FLOAT_EQ(Font_TextWidthPartial(f, partial, 2, 1.5f), 9 + 1.5f + 7 + 1.5f);
        // Starts the next version with an empty table, so its fonts get indices 0 to 2 again.
        Font_Shutdown();
        Font_Init();
        DataFile_ResetState();
    }
}

TEST_F(FontChunkTest, DeletedDataFontsComeBackAndAddedOnesDoNot)
{
    std::string error;
    ASSERT_TRUE(LoadFonts(GameDataProject_Build(FontProject(17, {SampleFont()})), &error)) << error;
    CFontQV* original = Font_Get(0);
    EXPECT_TRUE(Font_Delete(0));
    // The slot is already empty, so a second delete reports false.
    EXPECT_FALSE(Font_Delete(0));
    EXPECT_FALSE(Font_Exists(0));
    EXPECT_EQ(Font_Find("fnt_sample"), -1);
    ASSERT_TRUE(Font_RestoreOriginal(0));
    // The same object comes back, not a rebuilt copy: deleting a font of the game data takes it
    // out of its slot but keeps it in memory.
    EXPECT_EQ(Font_Get(0), original);
    EXPECT_EQ(Font_Get(0)->GetGlyph('A', false)->shift, 9);

    const int32_t added = Font_AddEmpty("fnt_added");
    EXPECT_EQ(added, 1);
    // Refused even while the added font is alive, since there is no game data behind it.
    EXPECT_FALSE(Font_RestoreOriginal(added));
    EXPECT_TRUE(Font_Delete(added));
    std::vector<int32_t> ids;
    Font_GetIds(&ids);
    EXPECT_EQ(ids, std::vector<int32_t>{0});
    // Indices are never reused.
    EXPECT_EQ(Font_AddEmpty("again"), 2);
    // A failed add returns -1 and takes no slot, so the count stays at 3: the data font, the
    // deleted one and "again".
    EXPECT_EQ(Font_Add("no-such-font-file.ttf", 12, false, false, 32, 127), -1);
    EXPECT_EQ(Font_Count(), 3);
}

// One way to damage a valid file: apply changes the bytes, given where the FONT chunk lies, and
// text is a part of the error message that must result.
struct Corruption {
    const char* name;
    std::function<void(std::vector<uint8_t>&, const FormChunk&)> apply;
    const char* text;
};

uint32_t Get(const std::vector<uint8_t>& b, uint64_t at)
{
    return DataFile_U32(b, at);
}

TEST_F(FontChunkTest, CorruptRecordsNameTheChunkAndOffset)
{
    const std::vector<uint8_t> good = GameDataProject_Build(FontProject(17, {SampleFont()}));
    // Record 0 lies at the offset in the table's first entry.
    const auto record = [](const std::vector<uint8_t>& b, const FormChunk& c) { return Get(b, c.offset + 4); };
    // The record's glyph offsets start at 0x3C, four bytes each, and count from the start of the
    // file. Glyph 1 is 'V', whose offset is at 0x40; it is the one with kerning pairs.
    const auto glyph = [&](const std::vector<uint8_t>& b, const FormChunk& c, int i) {
        return Get(b, record(b, c) + 0x3C + 4u * static_cast<uint32_t>(i));
    };
    // The chunk starts with the font count, followed by the record offsets. Within a record of
    // version 17 the cases change the page entry offset at 0x1C, the glyph count at 0x38 and the
    // glyph offsets from 0x3C on.
    const Corruption cases[] = {
        {"font count past the chunk", [](auto& b, const FormChunk& c) { DataFile_PutU32(b, c.offset, 0x10000); },
         "font"},
        {"record offset past the end",
         [](auto& b, const FormChunk& c) { DataFile_PutU32(b, c.offset + 4, static_cast<uint32_t>(b.size() + 64)); },
         "font record"},
        {"lying glyph count",
         [&](auto& b, const FormChunk& c) { DataFile_PutU32(b, record(b, c) + 0x38, 0x4000000); }, "glyph count"},
        {"glyph offset past the end",
         [&](auto& b, const FormChunk& c) { DataFile_PutU32(b, record(b, c) + 0x3C, 0xFFFFFFF0u); },
         "is not a glyph record"},
        {"odd glyph offset",
         [&](auto& b, const FormChunk& c) { DataFile_PutU32(b, record(b, c) + 0x3C, glyph(b, c, 0) + 1); },
         "is not a glyph record"},
        {"lying kerning count",
         [&](auto& b, const FormChunk& c) {
             // The kerning count is a 16-bit little-endian field 16 bytes into the glyph, so FF 7F
             // reads as 32767, far more pairs than the file holds.
             const uint32_t at = glyph(b, c, 1) + 16;
             b[at] = 0xFF;
             b[at + 1] = 0x7F;
         },
         "kerning count 32767"},
        {"glyphs out of order",
         [&](auto& b, const FormChunk& c) {
             // Both offsets are read before either is written, because glyph() looks them up in
             // the table being changed.
             const uint32_t first = glyph(b, c, 0);
             const uint32_t second = glyph(b, c, 1);
             DataFile_PutU32(b, record(b, c) + 0x3C, second);
             DataFile_PutU32(b, record(b, c) + 0x40, first);
         },
         "ascending order"},
        {"kerning pairs out of order",
         [&](auto& b, const FormChunk& c) {
             // The pairs follow the count, four bytes each: first character, then amount. Only the
             // first characters are swapped, which puts 0x8001 before 'A'.
             const uint32_t pairs = glyph(b, c, 1) + 18;
             std::swap(b[pairs], b[pairs + 4]);
             std::swap(b[pairs + 1], b[pairs + 5]);
         },
         "not sorted"},
        {"page entry offset names no entry",
         [&](auto& b, const FormChunk& c) { DataFile_PutU32(b, record(b, c) + 0x1C, record(b, c)); },
         "names no texture-page entry"},
    };
    for (const Corruption& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<uint8_t> bytes = good;
        FormIndex index;
        std::string error;
        // The walk runs on the intact copy, so the chunk is found before the damage is done.
        ASSERT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
        const FormChunk font = *index.Find("FONT");
        k.apply(bytes, font);
        EXPECT_FALSE(LoadFonts(bytes, &error));
        // Every case must name the chunk and its offset, whatever the damage; the case's own text
        // is checked next.
        EXPECT_NE(error.find("FONT chunk at offset "), std::string::npos) << error;
        EXPECT_NE(error.find(k.text), std::string::npos) << error;
        // Clears what the refused load left, so that each case starts afresh.
        DataFile_ResetState();
        Font_Init();
    }
}

} // namespace
