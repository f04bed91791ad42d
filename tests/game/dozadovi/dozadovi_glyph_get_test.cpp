// Single glyph properties with the space glyph kept together, and kerning
// pairs.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Reads and changes single glyph properties and kerning pairs of one font. Values go in through
// the public setters and are mostly checked through Cell and Height, which read the glyph grid and
// the font record directly, so a setter is not judged by the getter alone. The space glyph links
// several values: its width carries its advance, and its height carries the line height of the
// glyphs and the height of the font.
class DozadoviGlyphs : public DozadoviGame {
protected:
    void SetUp() override
    {
        AddFont(Font("fnt_glyphs"));
        ASSERT_TRUE(StartLibrary());
    }
    // Looks up in two steps: the glyph map turns the code point into a column of the grid, and the
    // property picks the cell in that column.
    static Value Cell(int64_t cp, int property)
    {
        Value font = game::__dozadovi_get_font_data("fnt_glyphs"_s);
        return ds_grid_get(font[__glyph_data_grid], ds_map_find_value(font[__glyphs_map], cp), property);
    }
    static double Height() { return game::__dozadovi_get_font_data("fnt_glyphs"_s)[__height].get().Real(); }
};

TEST_F(DozadoviGlyphs, CharactersAreCodePointsOrTheFirstCharacterOfTheirText)
{
    Run([] {
        const Value font = "fnt_glyphs"_s;
        EXPECT_EQ(game::dozadovi_glyph_get(font, "A"_s, GLYPH_CODEPOINT).Real(), 65);
        EXPECT_EQ(game::dozadovi_glyph_get(font, 65, GLYPH_CODEPOINT).Real(), 65);
        EXPECT_EQ(game::dozadovi_glyph_get(font, "AB"_s, GLYPH_CODEPOINT).Real(), 65);
        // A plain number is a code point, but a 64-bit integer is turned into text first. 65
        // becomes two digits, and the first of them, 6, has code 54.
        EXPECT_EQ(game::dozadovi_glyph_get(font, integer(65), GLYPH_CODEPOINT).Real(), 54) << "the text \"65\"";
        // The setter treats this word as every glyph, while the getter takes its first letter,
        // code 97.
        EXPECT_EQ(game::dozadovi_glyph_get(font, "all"_s, GLYPH_CODEPOINT).Real(), 97) << "no all form in get";
        // A fractional property index is cut to its whole part, so 5.7 reads the same cell as 5.
        EXPECT_EQ(game::dozadovi_glyph_get(font, "A"_s, 5.7), game::dozadovi_glyph_get(font, "A"_s, 5));
    });
    // The message gives the code in decimal: 0x4E2D is 20013.
    EXPECT_NE(ErrorOf([] { game::dozadovi_glyph_get("fnt_glyphs"_s, 0x4E2D, GLYPH_WIDTH); })
                  .find("Character \"20013\" not found for font \"fnt_glyphs\""),
              std::string::npos);
}

TEST_F(DozadoviGlyphs, TheSpaceGlyphKeepsWidthWithAdvanceAndHeightWithLineHeight)
{
    Run([] {
        const Value font = "fnt_glyphs"_s;
        const double width = Cell(32, GLYPH_WIDTH).Real();
        // The last argument makes the value relative, and the call returns the resulting value,
        // not the amount added.
        EXPECT_EQ(game::dozadovi_glyph_set(font, " "_s, GLYPH_WIDTH, 2, true).Real(), width + 2);
        EXPECT_EQ(Cell(32, GLYPH_ADVANCE).Real(), width + 2) << "not the old advance + 2";
        // Without the relative flag 30 is the new height itself. Because the glyph is the space,
        // the line height of the other glyphs and the font's height follow.
        game::dozadovi_glyph_set(font, 32, GLYPH_HEIGHT, 30);
        EXPECT_EQ(Cell(32, GLYPH_LINE_HEIGHT).Real(), 30);
        EXPECT_EQ(Cell(65, GLYPH_LINE_HEIGHT).Real(), 30);
        EXPECT_EQ(Height(), 30);
        // Another glyph's height changes that glyph only.
        game::dozadovi_glyph_set(font, "A"_s, GLYPH_HEIGHT, 40);
        EXPECT_EQ(Cell(65, GLYPH_LINE_HEIGHT).Real(), 30);
        EXPECT_EQ(Height(), 30);
    });
}

TEST_F(DozadoviGlyphs, TheAllFormSetsOrAddsForEveryGlyph)
{
    Run([] {
        const Value font = "fnt_glyphs"_s;
        // There is no single resulting value for all glyphs, so the call returns undefined.
        // Setting every line height also sets the space's height and the font's height to 20.
        EXPECT_TRUE(game::dozadovi_glyph_set(font, "all"_s, GLYPH_LINE_HEIGHT, 20).IsUndefined());
        EXPECT_EQ(Cell(66, GLYPH_LINE_HEIGHT).Real(), 20);
        EXPECT_EQ(Cell(32, GLYPH_HEIGHT).Real(), 20);
        EXPECT_EQ(Height(), 20);
        const double b = Cell(66, GLYPH_HEIGHT).Real();
        // The number -3 is the value of the all constant. The heights grow by 2, the space goes
        // from 20 to 22, and that 22 then becomes the line height everywhere.
        EXPECT_TRUE(game::dozadovi_glyph_set(font, -3, GLYPH_HEIGHT, 2, true).IsUndefined());
        EXPECT_EQ(Cell(66, GLYPH_HEIGHT).Real(), b + 2);
        EXPECT_EQ(Cell(66, GLYPH_LINE_HEIGHT).Real(), 22) << "every line height takes the space's new height";
        EXPECT_EQ(Height(), 22);
        // The same constant is also accepted as text. The space is among the glyphs set, so its
        // advance becomes 9 too.
        game::dozadovi_glyph_set(font, "-3"_s, GLYPH_WIDTH, 9);
        EXPECT_EQ(Cell(66, GLYPH_WIDTH).Real(), 9);
        EXPECT_EQ(Cell(32, GLYPH_ADVANCE).Real(), 9);
    });
    EXPECT_NE(ErrorOf([] { game::dozadovi_glyph_set("fnt_glyphs"_s, "\u4E2D"_s, GLYPH_WIDTH, 1); })
                  .find("not found for font \"fnt_glyphs\""),
              std::string::npos);
}

TEST_F(DozadoviGlyphs, KerningPairsByOrderedCharacters)
{
    Run([] {
        const Value font = "fnt_glyphs"_s;
        Value map = game::__dozadovi_get_font_data(font)[__kerning_map];
        // Empties the pairs the font came with, so that the sums below start from a known 0.
        ds_map_clear(map);
        EXPECT_EQ(game::dozadovi_kerning_pair_get(font, "A"_s, "V"_s).Real(), 0);
        // A pair that is not stored counts as 0, so adding 3 gives 3. Adding -1 later gives 2.
        EXPECT_EQ(game::dozadovi_kerning_pair_set(font, "A"_s, "V"_s, 3, true).Real(), 3);
        // The key packs both codes into one number: V is 0x56 and A is 0x41, which makes 0x56
        // shifted up by 16 bits plus 0x41. Swapping the characters gives another key, hence the 0
        // below.
        EXPECT_EQ(ds_map_find_value(map, 0x560041).Real(), 3) << "the later character above the earlier";
        EXPECT_EQ(game::dozadovi_kerning_pair_get(font, "V"_s, "A"_s).Real(), 0);
        EXPECT_EQ(game::dozadovi_kerning_pair_get(font, 65, "V"_s).Real(), 3);
        EXPECT_EQ(game::dozadovi_kerning_pair_set(font, "A"_s, "V"_s, -1, true).Real(), 2);
        // Only the low 16 bits of a code enter the key, so 0x1F600 is stored as 0xF600 and shares
        // its entry with that character.
        game::dozadovi_kerning_pair_set(font, 0x1F600, 0x41, 5);
        EXPECT_EQ(game::dozadovi_kerning_pair_get(font, 0xF600, 0x41).Real(), 5) << "16 bits each";
        // Code 0 is refused for the first character only, and the digit zero has code 48.
        game::dozadovi_kerning_pair_set(font, "0"_s, 0, 1); // the digit zero first, code 0 second
    });
    // The first row names a font that is not registered and still gets the message about the
    // character, so the characters are checked before the font is looked up.
    const struct {
        std::function<void()> call;
        const char* message;
    } refusals[] = {
        {[] { game::dozadovi_kerning_pair_set("fnt_missing"_s, 0, "A"_s, 1); },
         "Cannot use null character (U+0000) for the first character"},
        {[] { game::dozadovi_kerning_pair_set("fnt_glyphs"_s, ""_s, "A"_s, 1); },
         "Cannot use null character (U+0000) for the first character"},
        {[] { game::dozadovi_kerning_pair_set("fnt_glyphs"_s, -5, "A"_s, 1); },
         "Cannot use negative value for first character"},
        {[] { game::dozadovi_kerning_pair_set("fnt_glyphs"_s, "A"_s, -1, 1); },
         "Cannot use negative value for second character"},
        {[] { game::dozadovi_msdf_thickness_offset(); },
         "dozadovi_msdf_thickness_offset(), and MSDF fonts as a whole, have been removed from Dozadovi\nInstead, "
         "please use Corvane's native SDF fonts"},
    };
    for (const auto& row : refusals) EXPECT_NE(ErrorOf(row.call).find(row.message), std::string::npos) << row.message;
}

} // namespace
