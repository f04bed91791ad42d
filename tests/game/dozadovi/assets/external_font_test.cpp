// External fonts: a glyph sheet on a sprite frame and the game's
// description of it, built as the font assets are; what counts as external
// for the exists and remove functions, and their messages.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/dozadovi/assets/AssetsGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_assets_test;

// Registers fonts from a hand-written glyph description and checks the stored record, then how
// such fonts are found and removed. Description builds the struct a game would pass, placed on the
// texture page by a frame of the glyph sheet, and Registry gives the map in which the finished
// records are looked up by name. The record's from-bundle flag separates the kinds of font: false
// for an external font and undefined for a sprite font, both of which can be removed, while a font
// asset is refused.
const Var ext_a{"a"}, ext_space{"sp"};

class ExternalFonts : public AssetsGame {
protected:
    void SetUp() override
    {
        AddTestAssets();
        ASSERT_TRUE(StartLibrary());
        ClearOutput();
    }
    static Value Registry() { return game::__dozadovi_system()[__font_data_map]; }
    // A description of a frame of the glyph sheet: "A" over the frame's
    // block, and a space.
    static Value Description(const Value& frame)
    {
        // The frame's position on its texture page is used because glyph positions are scaled by
        // the page's texel size to give texture coordinates. Coordinates inside the sprite would
        // point elsewhere on the page.
        const Value fx = frame[x], fy = frame[y];
        // Four by seven is the block of frame 1: columns 2 to 5 and rows 2 to 8. The code point is
        // in the character field; the struct's key "a" is just a label.
        Value a = Struct({{character, 65}, {x, fx}, {y, fy}, {w, 4}, {h, 7}, {offset, 1}, {shift, 5}});
        Value space = Struct({{character, 32}, {x, fx}, {y, fy}, {w, 3}, {h, 9}, {offset, 0}, {shift, 3}});
        // The line height of 12 differs from the size 9 and the glyph heights 7 and 9, so the
        // height check can tell which number the record took.
        return Struct({{name, "fnt_described"_s},
                       {ascenderOffset, 2},
                       {usesSDF, false},
                       {sdfSpread, 0},
                       {size, 9},
                       {lineHeight, 12},
                       {glyphs, Struct({{ext_space, space}, {ext_a, a}})}});
    }
};

TEST_F(ExternalFonts, ADescriptionBuildsAFontAsAnAssetWouldBe)
{
    Run([] {
        Value frame = At(sprite_get_info(kGlyphSprite)[frames], 1);
        Value description = Description(frame);
        EXPECT_EQ(game::dozadovi_external_font_add(kGlyphSprite, 1, description), "fnt_described"_s);
        Value record = ds_map_find_value(Registry(), "fnt_described"_s);
        ASSERT_TRUE(is_struct(record));
        EXPECT_FALSE(Value(record[__from_bundle]).Truth());
        // Both checks are needed to tell false from undefined, the value that marks a sprite font.
        EXPECT_FALSE(is_undefined(record[__from_bundle]));
        EXPECT_TRUE(Value(record[__texels_valid]).Truth()) << "no texture group: valid at once";
        EXPECT_EQ(Value(record[__height]).Real(), 12) << "the description's line height";
        EXPECT_TRUE(is_undefined(record[__source_sprite]));
        Value grid = record[__glyph_data_grid];
        // A glyph is reached in two steps: the map turns the code point into a column, and the
        // grid holds the properties of that column. The assertion stops the test before a missing
        // column is used as an index.
        const Value column = ds_map_find_value(record[__glyphs_map], 65);
        ASSERT_FALSE(is_undefined(column));
        Value page = frame[texture];
        EXPECT_DOUBLE_EQ(ds_grid_get(grid, column, GLYPH_U_LEFT).Real(),
                         Value(frame[x]).Real() * texture_get_texel_width(page).Real());
        // The bottom edge is the glyph's top plus its height of 7, scaled by the height of one
        // texel.
        EXPECT_DOUBLE_EQ(ds_grid_get(grid, column, GLYPH_V_BOTTOM).Real(),
                         (Value(frame[y]).Real() + 7) * texture_get_texel_height(page).Real());
        // The ascender offset of 2 is subtracted from the vertical offset, which gives -2. The
        // advance below is the description's shift of 5.
        EXPECT_EQ(ds_grid_get(grid, column, GLYPH_OFFSET_Y).Real(), -2);
        EXPECT_EQ(ds_grid_get(grid, column, GLYPH_ADVANCE).Real(), 5);
        EXPECT_TRUE(ds_grid_get(grid, column, GLYPH_TEXELS_VALID).Truth());
        // The caller's description is left as it was.
        EXPECT_EQ(Value(Value(Value(description[glyphs])[ext_a])[character]).Real(), 65);

        // A name of the caller's own; the description's is then not read.
        EXPECT_EQ(game::dozadovi_external_font_add(kGlyphSprite, 1, description, "fnt_named"_s, true), "fnt_named"_s);
        Value named = ds_map_find_value(Registry(), "fnt_named"_s);
        EXPECT_TRUE(Value(named[__is_krutidev]).Truth());
        // The Krutidev flag moves the letter from 65 to 65600, that is 65535 higher.
        EXPECT_TRUE(ds_map_exists(named[__glyphs_map], 65600).Truth()) << "A in the Krutidev encoding";
    });
    EXPECT_EQ(Output().find("texture not ready"), std::string::npos) << Output();
}

TEST_F(ExternalFonts, WhatCountsAsExternalAndHowItIsRemoved)
{
    Value sprite_font;
    Run([&] {
        game::dozadovi_external_font_add(kGlyphSprite, 0, Description(At(sprite_get_info(kGlyphSprite)[frames], 0)));
        // The engine font's own name is kept because the record is stored under it as well as
        // under the sprite's name. Removal by either key has to clear both.
        sprite_font = font_get_name(game::__dozadovi_font_add_sprite_ext(kKrutidevSprite, "AB"_s, true, 0));
        const auto exists = [](const char* font) { return game::dozadovi_external_font_exists(Value::String(font)).Truth(); };
        EXPECT_TRUE(exists("fnt_described"));
        EXPECT_TRUE(exists("spr_krutidev")) << "a sprite font's from-bundle flag is undefined";
        EXPECT_FALSE(exists("dozadovi_fallback_font")) << "a font asset";
        EXPECT_FALSE(exists("fnt_never"));

        game::dozadovi_external_font_remove("fnt_described"_s);
        EXPECT_FALSE(exists("fnt_described"));
        // Removed by its engine font's name, a sprite font loses both keys.
        game::dozadovi_external_font_remove(sprite_font);
        EXPECT_FALSE(exists("spr_krutidev"));
        EXPECT_FALSE(game::dozadovi_external_font_exists(sprite_font).Truth());
    });
    // Cleared so that the exact comparison below covers the repeated removals alone. Removing a
    // font twice warns and goes on, and the warning repeats the name as it was passed.
    ClearOutput();
    Run([&] {
        game::dozadovi_external_font_remove("fnt_described"_s);
        game::dozadovi_external_font_remove("spr_krutidev"_s);
    });
    EXPECT_EQ(Output(), "VovovivaRO: Warning! Font \"fnt_described\" has already been removed\n"
                        "VovovivaRO: Warning! Font \"spr_krutidev\" has already been removed\n");
    const std::string error = ErrorOf([] { game::dozadovi_external_font_remove("dozadovi_fallback_font"_s); });
    EXPECT_NE(error.find("Cannot remove font \"dozadovi_fallback_font\"\nIt was not added using "
                         "`dozadovi_external_font_add()`"),
              std::string::npos)
        << error;
    // The refused removal must leave the font asset registered.
    Run([] { EXPECT_TRUE(game::dozadovi_font_exists("dozadovi_fallback_font"_s).Truth()); });
}

} // namespace
