// The control icons' art: every icon of the sprite table draws from its
// description, icons of different controls look different, and a
// description the drawing does not know is refused.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "tools/content/GlyphArt.h"
#include "tools/content/SpriteArt.h"

namespace {

// The glyph descriptions of the sprite table, by sprite index.
std::map<int, std::string> TableGlyphs()
{
    std::ifstream in(std::string(LH_GAME_CONTENT) + "/sprites.json");
    EXPECT_TRUE(in) << LH_GAME_CONTENT;
    std::map<int, std::string> glyphs;
    // Name, shape and glyph have to stand on one line in this order, because the pattern is
    // searched within single lines. Group 1 is the sprite index and group 2 the description, which
    // may be empty.
    const std::regex entry(R"re("name": "spr_control_icon_(\d+)".*"shape": "glyph".*"glyph": "([^"]*)")re");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, entry)) glyphs[std::stoi(m[1])] = m[2];
    }
    return glyphs;
}

TEST(GlyphArt, EveryControlIconDrawsAndDifferentControlsLookDifferent)
{
    const std::map<int, std::string> glyphs = TableGlyphs();
    // The exact count also catches a table whose lines no longer match the pattern: an empty map
    // would skip the loop below and leave nothing tested.
    EXPECT_EQ(glyphs.size(), 172u);
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const auto& [index, glyph] : glyphs) {
        SpriteRecipe recipe;
        recipe.name = "spr_control_icon_" + std::to_string(index);
        recipe.shape = "glyph";
        recipe.glyph = glyph;
        std::vector<uint8_t> rgba;
        int32_t width = 0;
        ASSERT_TRUE(SpriteArt_Draw(recipe, &rgba, &width)) << index << " " << glyph;
        EXPECT_EQ(width, 16);
        size_t opaque = 0;
        // Alpha is the fourth byte of a pixel, so the count starts at 3 and steps by 4.
        for (size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] != 0 ? 1 : 0;
        EXPECT_GT(opaque, 40u) << index << " " << glyph;
        // When the same pixels were drawn before, emplace keeps the old entry and returns it with
        // fresh false. Two indexes may share a picture if their descriptions are equal.
        const auto [at, fresh] = seen.emplace(rgba, glyph);
        if (!fresh) {
            EXPECT_EQ(at->second, glyph) << "sprite " << index << " looks like another control";
        }
    }
}

TEST(GlyphArt, ADescriptionItDoesNotKnowIsRefused)
{
    std::vector<uint8_t> rgba;
    for (const char* glyph : {"", "wheel", "key:", "key:LONG", "keyarrow:sideways", "dpad:north:grey", "stick:M:up",
                              "stick:L:spin", "faces:x", "mouse:thumb", "bumper:"}) {
        EXPECT_FALSE(GlyphArt_Draw(glyph, 16, 16, &rgba)) << glyph;
    }
    EXPECT_FALSE(GlyphArt_Draw("key:A", 4, 4, &rgba)) << "too small for a legend";
    EXPECT_TRUE(GlyphArt_Draw("key:A", 16, 16, &rgba));
    std::vector<uint8_t> other;
    // The same control with another letter must change the pixels, which shows that the letter
    // itself is drawn.
    EXPECT_TRUE(GlyphArt_Draw("key:B", 16, 16, &other));
    EXPECT_NE(rgba, other) << "the legend shows";
}

} // namespace
