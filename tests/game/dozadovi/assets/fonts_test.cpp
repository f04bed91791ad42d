// Run-time fonts: sprite fonts built from a sprite's trimmed frames,
// external fonts described by the game over a glyph sheet, and superfonts
// assembled from the glyphs of others.

#include <gtest/gtest.h>

#include <string>

#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/assets/AssetsGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_assets_test;
namespace gen = game::dz::gen;

// Builds sprite fonts from the glyph sheet and compares their records with numbers worked out from
// the frame layout. SpriteFont creates a font and returns its engine name, Record fetches the
// record by that name or by the sprite's, and Cell reads one number of a glyph. A second font of
// the same sprite replaces the first record, so the tests fetch the record again after each build.
// The remaining tests cover that replacement, the refusal of a font without a space, and the
// choice of the default font.
const Builtin ds_map_size{"ds_map_size"};

class Fonts : public AssetsGame {
protected:
    void SetUp() override
    {
        AddTestAssets();
        // This font holds the codes 65 to 70 and so has no space, which the refusal test depends
        // on. It has to be added before the library starts, and its tag keeps the start from
        // rejecting it.
        FontSpec letters = Font("fnt_letters");
        letters.first = 65;
        letters.last = 70;
        letters.tags = {"dozadovi skip"}; // the library refuses a font asset without a space
        AddFont(letters);
        ASSERT_TRUE(StartLibrary());
        ClearOutput();
    }
    static Value Registry() { return game::__dozadovi_system()[__font_data_map]; }
    static Value Record(const Value& name) { return ds_map_find_value(Registry(), name); }
    static double Cell(const Value& record, const Value& cp, int property)
    {
        // The code point gives a column through the glyph map, and the property picks the row. The
        // result is read as a number, so a glyph's material cannot be fetched this way.
        return ds_grid_get(record[__glyph_data_grid], ds_map_find_value(record[__glyphs_map], cp), property).Real();
    }
    // A sprite font of the glyph sheet; its engine font's name.
    static Value SpriteFont(const char* characters, bool proportional, double separation,
                            int sprite = kGlyphSprite)
    {
        Value font = game::__dozadovi_font_add_sprite_ext(sprite, Value::String(characters), proportional, separation);
        return font_get_name(font);
    }
};

TEST_F(Fonts, SpriteFontsTakeTheirGeometryFromTheTrimmedFrames)
{
    Run([] {
        // The edges of each frame come in the order left, top, right, bottom, as the coordinate
        // checks below index them.
        const Value uvs_of[] = {sprite_get_uvs(kGlyphSprite, 0), sprite_get_uvs(kGlyphSprite, 1),
                                sprite_get_uvs(kGlyphSprite, 2), sprite_get_uvs(kGlyphSprite, 3)};
        const Value frame0 = game::__dozadovi_sprite_get_material(kGlyphSprite, 0);
        for (bool proportional : {true, false}) {
            SCOPED_TRACE(proportional ? "proportional" : "fixed width");
            const double separation = 1;
            Value engine_name = SpriteFont("ABCD", proportional, separation);
            Value record = Record("spr_glyphs"_s);
            ASSERT_TRUE(is_struct(record));
            EXPECT_EQ(Record(engine_name), record) << "both keys lead to the record";
            EXPECT_TRUE(is_undefined(record[__from_bundle]));
            EXPECT_EQ(Value(record[__render_type]).Real(), 0);
            EXPECT_TRUE(Value(record[__texels_valid]).Truth());
            EXPECT_EQ(Value(record[__height]).Real(), kFrameH);
            for (int f = 0; f < kFrames; ++f) {
                const Value cp = 65 + f;
                // Frame 2 covers columns 3 to 7 and is 5 wide. Frame 3 would reach column 9 but is
                // cut at 7, the last column, so it covers 4 to 7 and is 4 wide.
                const int left = FrameLeft(f), width = FrameRight(f) - left + 1;
                // A proportional font drops the blank columns left of the block, a fixed one keeps
                // them. For frame 2 the horizontal offset is 0 - 1 = -1 when proportional and 3 -
                // 1 = 2 when fixed.
                const double offset = proportional ? 0 : left;
                EXPECT_EQ(Cell(record, cp, GLYPH_OFFSET_X), offset - kOriginX) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_OFFSET_Y), kFrameTop - kOriginY) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_WIDTH), width) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_HEIGHT), kFrameBottom - kFrameTop + 1) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_LINE_HEIGHT), kFrameH) << f;
                // With a separation of 1, frame 2 advances 5 + 1 = 6 when proportional and 8 + 1 =
                // 9 when fixed.
                EXPECT_EQ(Cell(record, cp, GLYPH_ADVANCE), (proportional ? width : kFrameW) + separation) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_NEG_BEARING), -offset) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_SCALE), 1) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_U_LEFT), At(uvs_of[f], 0).Real()) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_V_TOP), At(uvs_of[f], 1).Real()) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_U_RIGHT), At(uvs_of[f], 2).Real()) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_V_BOTTOM), At(uvs_of[f], 3).Real()) << f;
                EXPECT_EQ(Cell(record, cp, GLYPH_TEXELS_VALID), 1) << f;
            }
            // Every frame is a letter, so the engine's space stands past the
            // last frame: the sprite's box gives its width.
            const double box = FrameRight(kFrames - 1) - FrameLeft(0) + 1;
            const double space = proportional ? box + separation : kFrameW + separation;
            EXPECT_EQ(Cell(record, 32, GLYPH_WIDTH), space);
            EXPECT_EQ(Cell(record, 32, GLYPH_ADVANCE), space);
            EXPECT_EQ(Cell(record, 32, GLYPH_OFFSET_X), -kOriginX);
            EXPECT_EQ(Cell(record, 32, GLYPH_OFFSET_Y), -kOriginY);
            EXPECT_EQ(Cell(record, 32, GLYPH_HEIGHT), kFrameH);
            EXPECT_EQ(Cell(record, 32, GLYPH_BIDI_CLASS), 0);
            // The space shows no image, so its texture rectangle is empty and it has no bearing to
            // undo.
            for (int p : {GLYPH_NEG_BEARING, GLYPH_U_LEFT, GLYPH_U_RIGHT, GLYPH_V_TOP, GLYPH_V_BOTTOM}) {
                EXPECT_EQ(Cell(record, 32, p), 0) << p;
            }
            // Read from the grid directly, since Cell would turn the material into a number. The
            // space has no frame of its own and takes the material of frame 0.
            Value space_material = ds_grid_get(record[__glyph_data_grid],
                                               ds_map_find_value(record[__glyphs_map], 32), GLYPH_MATERIAL);
            EXPECT_EQ(space_material, frame0);
        }
    });
}

TEST_F(Fonts, SpriteFontSpacesKrutidevCodesAndClasses)
{
    Run([] {
        // From a first character: one letter per frame, and the space.
        Value font = game::__dozadovi_font_add_sprite(kGlyphSprite, 65, true, 0);
        EXPECT_EQ(Value(ds_map_find_value(Registry(), font_get_name(font))), Record("spr_glyphs"_s));
        // Four frames from 65 onwards give the codes 65 to 68, and the added space makes five
        // entries.
        EXPECT_EQ(ds_map_size(Record("spr_glyphs"_s)[__glyphs_map]).Real(), kFrames + 1);
        EXPECT_TRUE(ds_map_exists(Record("spr_glyphs"_s)[__glyphs_map], 68).Truth());
        // A space among the frames is a frame's glyph.
        SpriteFont("A B", true, 2);
        Value record = Record("spr_glyphs"_s);
        // The space is the second character and so takes frame 1, columns 2 to 5. Its width is 4
        // plus the separation of 2, which makes 6; the letters' widths leave the separation out.
        EXPECT_EQ(Cell(record, 32, GLYPH_WIDTH), FrameRight(1) - FrameLeft(1) + 1 + 2);

        SpriteFont("A", true, 0, kKrutidevSprite);
        Value krutidev = Record("spr_krutidev"_s);
        EXPECT_TRUE(Value(krutidev[__is_krutidev]).Truth());
        // In a Krutidev font the letter is stored under the shifted code 65600 and no longer under
        // 65. The space keeps its code 32 and its class 0.
        EXPECT_FALSE(ds_map_exists(krutidev[__glyphs_map], 65).Truth());
        EXPECT_EQ(Cell(krutidev, 65600, GLYPH_CODEPOINT), 65600);
        EXPECT_EQ(Cell(krutidev, 65600, GLYPH_BIDI_CLASS), 5);
        EXPECT_EQ(Cell(krutidev, 32, GLYPH_CODEPOINT), 32);
        EXPECT_EQ(Cell(krutidev, 32, GLYPH_BIDI_CLASS), 0);

        SpriteFont("\xE3\x80\x81\xE3\x81\x82\xEF\xBC\x90", true, 0); // U+3001, U+3042, U+FF10
        Value classes = Record("spr_glyphs"_s);
        EXPECT_EQ(Cell(classes, 0x3001, GLYPH_BIDI_CLASS), 1);
        EXPECT_EQ(Cell(classes, 0x3042, GLYPH_BIDI_CLASS), 3);
        Value table = ds_map_find_value(game::__dozadovi_system()[__glyph_data][__bidi_map], 0xFF10);
        // The expected class is looked up in the library's own table, with 4 standing in when the
        // table has no entry for the character.
        EXPECT_EQ(Cell(classes, 0xFF10, GLYPH_BIDI_CLASS), is_undefined(table) ? 4 : table.Real());
    });
}

TEST_F(Fonts, ASecondSpriteFontReplacesTheFirstUnderBothKeys)
{
    Run([this] {
        Value first = SpriteFont("AB", true, 0);
        Value old_record = Record("spr_glyphs"_s);
        // The first font's output is dropped, so the exact comparison at the end sees just the
        // warning of the second one.
        ClearOutput();
        Value second = SpriteFont("AB", false, 0);
        // The two engine names must differ, or the check that the first key is gone would
        // contradict the check that the second leads to the new record.
        EXPECT_NE(first, second) << "two engine fonts";
        EXPECT_NE(Record("spr_glyphs"_s), old_record);
        EXPECT_EQ(Record(second), Record("spr_glyphs"_s));
        // The replaced record's engine-font key went with it.
        EXPECT_FALSE(ds_map_exists(Registry(), first).Truth());
    });
    EXPECT_EQ(Output(), "VovovivaRO: Warning! A spritefont for \"spr_glyphs\" has already been added. Destroying the old "
                        "spritefont and creating a new one\n");
}

TEST_F(Fonts, ASpriteFontWithoutASpaceIsRefusedAndNotRegistered)
{
    // The engine's sprite fonts always carry a space; an engine font
    // without one reaches the builder only when handed to it directly.
    Value default_font, letters;
    Run([&] {
        // The default font, the earlier sprite font and the registry keys are all compared after
        // the error. The missing space therefore has to be noticed before the old record is
        // replaced or a key is added.
        default_font = game::__dozadovi_system()[__state][__default_font];
        letters = asset_get_index("fnt_letters"_s);
        SpriteFont("AB", true, 0);
    });
    const std::string error =
        ErrorOf([&] { game::__dozadovi_font_add_sprite_common(kGlyphSprite, letters, true, 0); });
    EXPECT_NE(error.find("Sprite font for \"spr_glyphs\" has no space glyph"), std::string::npos) << error;
    Run([&] {
        Value record = Record("spr_glyphs"_s);
        ASSERT_TRUE(is_struct(record)) << "the earlier font stays";
        EXPECT_TRUE(ds_map_exists(record[__glyphs_map], 66).Truth());
        EXPECT_FALSE(ds_map_exists(Registry(), font_get_name(letters)).Truth()) << "no key for the refused font";
        EXPECT_EQ(Value(game::__dozadovi_system()[__state][__default_font]), default_font);
    });
}

TEST_F(Fonts, TheFirstSpriteFontBecomesTheDefaultWhenThereIsNone)
{
    Run([] {
        Value state = game::__dozadovi_system()[__state];
        SpriteFont("A", true, 0);
        EXPECT_EQ(Value(state[__default_font]), "dozadovi_fallback_font"_s) << "a default stays";
        // Without a default, the next sprite font takes the place under its sprite's name. The
        // Krutidev font is built first and the glyph-sheet font second, so "spr_krutidev" at the
        // end shows that the later one does not take over.
        state[__default_font] = undefined;
        SpriteFont("A", true, 0, kKrutidevSprite);
        SpriteFont("A", true, 0);
        EXPECT_EQ(Value(state[__default_font]), "spr_krutidev"_s);
    });
}

} // namespace
