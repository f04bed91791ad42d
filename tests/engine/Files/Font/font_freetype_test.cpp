// Fonts added from font files: glyph records and kerning against an
// independent python3-freetype model, the 'kern' walk on damaged tables, and
// the glyph cache (render once, rebuild on a larger glyph, evict the least
// recently used, leave out what does not fit).

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_FreeType.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

const std::string DejaVuSans = std::string(LH_DEJAVU_DIR) + "/DejaVuSans.ttf";

std::string RunModel(const std::string& args)
{
    const std::string command = std::string(LH_DEBIAN_PYTHON3) + " " + LH_FONT_MODEL + " " + args;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

class FontFreeTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Font_Init();
    }
    void TearDown() override
    {
        Font_TexturePageSize = Font_DefaultTexturePageSize;
        Font_Shutdown();
        GR_Texture_FreeAll();
    }
    // DejaVu Sans from the system fonts, over the whole first plane.
    CFontQV* AddDejaVu(float size)
    {
        const int32_t index = Font_Add("DejaVuSans", size, false, false, 0, 0xFFFF);
        return Font_Get(index);
    }
};

TEST_F(FontFreeTypeTest, GlyphRecordsAndKerningMatchTheModel)
{
    for (float size : {8.0f, 12.0f, 24.0f}) {
        SCOPED_TRACE(size);
        CFontQV* font = AddDejaVu(size);
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(font->IsFreeType());
        std::istringstream model(RunModel("glyphs " + DejaVuSans + " " + std::to_string(static_cast<int>(size))));
        std::string word;
        int32_t line = 0;
        model >> word >> line;
        ASSERT_EQ(word, "line");
        EXPECT_EQ(font->GetLineHeight(), line);
        std::string text;
        std::getline(model, text);
        int checked = 0, kerned = 0;
        while (std::getline(model, text)) {
            std::istringstream fields(text);
            int c = 0, w = 0, h = 0, shift = 0, offset = 0;
            fields >> c >> w >> h >> shift >> offset;
            if (c == 32) continue; // the engine puts its own space first as well
            const FontGlyph* g = font->GetGlyph(static_cast<uint32_t>(c), false);
            ASSERT_NE(g, nullptr) << c;
            ASSERT_EQ(g->ch, c);
            EXPECT_EQ(g->w, w) << c;
            EXPECT_EQ(g->h, h) << c;
            EXPECT_EQ(g->shift, shift) << c;
            EXPECT_EQ(g->offset, offset) << c;
            std::vector<std::pair<int, int>> expected;
            std::string pair;
            while (fields >> pair) {
                const size_t colon = pair.find(':');
                expected.emplace_back(std::stoi(pair.substr(0, colon)), std::stoi(pair.substr(colon + 1)));
            }
            ASSERT_EQ(g->kerningCount, expected.size()) << c;
            for (size_t k = 0; k < expected.size(); ++k) {
                EXPECT_EQ(static_cast<uint16_t>(g->Pairs()[k].first), expected[k].first) << c;
                EXPECT_EQ(g->Pairs()[k].amount, expected[k].second) << c;
            }
            kerned += expected.empty() ? 0 : 1;
            ++checked;
        }
        EXPECT_GT(checked, 3000);
        EXPECT_GT(kerned, 50);
    }
}

TEST(FontKernTable, DamagedTablesStopTheWalkInsideTheTable)
{
    // Header: version 0, one subtable of format 0, horizontal.
    std::vector<uint8_t> table = {0, 0, 0, 1,          // version, count
                                  0, 0, 0, 26, 0, 1,   // subtable version, length 26, coverage 0x0001
                                  0, 2, 0, 12, 0, 1, 0, 6, // 2 pairs, search fields
                                  0, 5, 0, 7, 0xFF, 0xFE, // 5,7: -2
                                  0, 8, 0, 9, 0, 3};     // 8,9: 3
    auto pairs = Font_ParseKernTable(table.data(), table.size());
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].value, -2);
    EXPECT_EQ(pairs[1].right, 9);

    // A pair count larger than the subtable holds is cut to what fits.
    std::vector<uint8_t> lying = table;
    lying[11] = 200;
    EXPECT_EQ(Font_ParseKernTable(lying.data(), lying.size()).size(), 2u);
    // A subtable length of 0 (which would never move on) and one past the
    // table end the walk; a second subtable claimed by the count is not read.
    for (uint8_t length : {0, 200}) {
        std::vector<uint8_t> bad = table;
        bad[3] = 3;
        bad[7] = length;
        EXPECT_TRUE(Font_ParseKernTable(bad.data(), bad.size()).empty()) << int(length);
    }
    // A minimum or vertical subtable is skipped.
    std::vector<uint8_t> vertical = table;
    vertical[9] = 0;
    EXPECT_TRUE(Font_ParseKernTable(vertical.data(), vertical.size()).empty());
}

TEST_F(FontFreeTypeTest, TheCacheRendersEachGlyphOncePerUse)
{
    CFontQV* font = AddDejaVu(12);
    ASSERT_NE(font, nullptr);
    // The side halves until about four cells per character remain.
    EXPECT_EQ(FontGlyphCache_TextureSide(1024, 20 * 24, 95), 256);
    const uint32_t aaaa[] = {'A', 'A', 'A', 'A', 0};
    const int64_t before = Font_GlyphRenders();
    DebugOverlay_EndFrame();
    font->DrawLine(0, 0, aaaa, 0xFFFFFF, 1.0f);
    EXPECT_EQ(Font_GlyphRenders() - before, 1);
    DebugOverlay_EndFrame();
    font->DrawLine(0, 0, aaaa, 0xFFFFFF, 1.0f);
    EXPECT_EQ(Font_GlyphRenders() - before, 1);
    const FontGlyph* a = font->GetGlyph('A', false);
    EXPECT_NE(a->x, -1);

    // A taller glyph than any before remakes the grid: 'A' must be rendered again.
    const uint32_t tall[] = {0x222B, 'A', 0}; // the integral sign reaches below the line
    font->DrawLine(0, 0, tall, 0xFFFFFF, 1.0f);
    EXPECT_EQ(Font_GlyphRenders() - before, 3);
    EXPECT_EQ(font->Cache().cellHeight, std::max<int32_t>(font->Cache().cellHeight, a->h));
}

TEST_F(FontFreeTypeTest, ASmallPageEvictsTheLeastRecentlyUsedGlyph)
{
    Font_TexturePageSize = 48;
    CFontQV* font = AddDejaVu(12);
    ASSERT_NE(font, nullptr);
    const FontGlyphCache& cache = font->Cache();
    // Settle the cell size first: every glyph used below, until no glyph
    // grows the cells any more.
    const uint32_t all[] = {'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'a', 0};
    for (int32_t size = -1; size != cache.cellWidth * 1000 + cache.cellHeight;) {
        size = cache.cellWidth * 1000 + cache.cellHeight;
        for (const uint32_t* c = all; *c != 0; ++c) {
            DebugOverlay_EndFrame();
            const uint32_t one[] = {*c, 0};
            font->DrawLine(0, 0, one, 0xFFFFFF, 1.0f);
        }
    }
    ASSERT_GT(cache.cellCount, 1);
    ASSERT_LT(cache.cellCount, 10);
    const uint32_t first[] = {'M', 0};
    DebugOverlay_EndFrame();
    font->DrawLine(0, 0, first, 0xFFFFFF, 1.0f);
    // Fill every other cell with other glyphs, one frame each, oldest first.
    std::vector<uint32_t> chars;
    for (uint32_t c = 'N'; chars.size() < static_cast<size_t>(cache.cellCount - 1); ++c) chars.push_back(c);
    for (uint32_t c : chars) {
        DebugOverlay_EndFrame();
        const uint32_t one[] = {c, 0};
        font->DrawLine(0, 0, one, 0xFFFFFF, 1.0f);
    }
    EXPECT_NE(font->GetGlyph('M', false)->x, -1);
    // One more glyph takes the cell of 'M', the least recently used.
    const uint32_t next[] = {'a', 0};
    DebugOverlay_EndFrame();
    font->DrawLine(0, 0, next, 0xFFFFFF, 1.0f);
    EXPECT_EQ(font->GetGlyph('M', false)->x, -1);
    EXPECT_NE(font->GetGlyph(chars.front(), false)->x, -1);
    EXPECT_NE(font->GetGlyph('a', false)->x, -1);
}

TEST_F(FontFreeTypeTest, AGlyphLargerThanThePageIsLeftOut)
{
    Font_TexturePageSize = 8;
    CFontQV* font = AddDejaVu(24);
    ASSERT_NE(font, nullptr);
    const uint32_t text[] = {'W', 0};
    DebugOverlay_EndFrame();
    font->DrawLine(0, 0, text, 0xFFFFFF, 1.0f);
    const FontGlyph* w = font->GetGlyph('W', false);
    EXPECT_EQ(w->x, -1);
    EXPECT_EQ(w->y, -1);
    // A page size of 0 falls back to the default page instead of a side-0 texture.
    Font_TexturePageSize = 0;
    CFontQV* other = AddDejaVu(12);
    ASSERT_NE(other, nullptr);
    EXPECT_GT(other->Cache().textureWidth, 0);
}

} // namespace
