// The title's logo as the art generator draws it from the sprite table: it
// spells the game's name, letter by letter, in the logo's letters.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tools/content/SpriteArt.h"

namespace {

// The recipe of a sprite of the table, by name.
SpriteRecipe TableRecipe(const std::string& name)
{
    std::ifstream in(std::string(LH_GAME_CONTENT) + "/sprites.json");
    EXPECT_TRUE(in) << LH_GAME_CONTENT;
    const std::regex entry("\"name\": \"" + name + R"re(".*"shape": "([a-z_]+)", "size": \[(\d+), (\d+)\])re");
    SpriteRecipe recipe;
    recipe.name = name;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, entry)) continue;
        recipe.shape = m[1];
        recipe.width = std::stoi(m[2]);
        recipe.height = std::stoi(m[3]);
    }
    return recipe;
}

TEST(SpriteArt, TheTitleLogoSpellsTheGamesName)
{
    const SpriteRecipe recipe = TableRecipe("spr_logo");
    std::vector<uint8_t> rgba;
    int32_t width = 0;
    ASSERT_TRUE(SpriteArt_Draw(recipe, &rgba, &width)) << recipe.shape;
    const int32_t height = recipe.height;
    // A letter's pixels: opaque, warm and bright.
    const auto lit = [&](int32_t x, int32_t y) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return p[3] == 255 && p[0] > 200 && p[1] > 100 && p[2] < 100;
    };
    // The word is the first band of rows holding such pixels (a lantern may
    // hang below it).
    const auto rowLit = [&](int32_t y) {
        for (int32_t x = 0; x < width; ++x) {
            if (lit(x, y)) return true;
        }
        return false;
    };
    int32_t bandTop = 0;
    while (bandTop < height && !rowLit(bandTop)) ++bandTop;
    int32_t bandEnd = bandTop;
    while (bandEnd < height && rowLit(bandEnd)) ++bandEnd;
    // Its letters are the runs of columns holding such pixels.
    struct Run {
        int32_t left, right, top, bottom;
    };
    std::vector<Run> runs;
    for (int32_t x = 0; x < width; ++x) {
        int32_t top = height, bottom = -1;
        for (int32_t y = bandTop; y < bandEnd; ++y) {
            if (lit(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
        }
        if (bottom < 0) continue;
        if (runs.empty() || runs.back().right != x - 1) runs.push_back({x, x, top, bottom});
        Run& r = runs.back();
        r.right = x, r.top = std::min(r.top, top), r.bottom = std::max(r.bottom, bottom);
    }
    const std::string word = "LANTERNHOP";
    // Each letter is a grid of kLogoLetterW x kLogoLetterH squares.
    ASSERT_EQ(runs.size(), word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        const Run& r = runs[i];
        const int32_t w = r.right - r.left + 1, h = r.bottom - r.top + 1;
        ASSERT_EQ(w % kLogoLetterW, 0) << "letter " << i;
        const int32_t s = w / kLogoLetterW;
        ASSERT_EQ(h, kLogoLetterH * s) << "letter " << i;
        std::string seen;
        for (int32_t k = 0; k < kLogoLetterW * kLogoLetterH; ++k) {
            seen += lit(r.left + k % kLogoLetterW * s + s / 2, r.top + k / kLogoLetterW * s + s / 2) ? '#' : '.';
        }
        EXPECT_EQ(seen, SpriteArt_LogoLetter(word[i])) << "letter " << i << " is not " << word[i];
    }
}

} // namespace
