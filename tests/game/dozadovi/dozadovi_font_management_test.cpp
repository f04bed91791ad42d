// Font management: existence, deletion, duplicates (and the sprite they
// share), renames, the default, glyph ranges, characters, scale, filtering,
// remaps, alignment offsets and style families.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Drives the library's font functions against two registered fonts and checks what they leave in
// the font records. The fonts are added before the library starts, so both are known by name when
// a test begins. Calls that should succeed go through Run, while calls that should be refused go
// through ErrorOf, whose returned text is searched for the expected message. Record reaches the
// stored record of a font directly, which lets a test both prepare fields before a call and read
// the effect afterwards.
class DozadoviFontManagement : public DozadoviGame {
protected:
    void SetUp() override
    {
        FontSpec latin = Font("fnt_latin");
        latin.first = 32;
        latin.last = 255; // DejaVu has 32-126 and 160-255 of these
        AddFont(latin);
        AddFont(Font("fnt_other"));
        ASSERT_TRUE(StartLibrary());
        ClearOutput();
    }
    // Hands out the library's own record and not a copy: a field written through it is what a
    // later duplicate or delete of that font sees.
    static Value Record(const char* name) { return game::__dozadovi_get_font_data(Value::String(name)); }
    // A font that owns a sprite of its own, as a baked font does.
    static Value FontWithSprite(const char* name)
    {
        // Duplicating first gives the name a record of its own, so the sprite set below lands on
        // that record and fnt_other stays without it.
        game::dozadovi_font_duplicate("fnt_other"_s, Value::String(name));
        Value surface = surface_create(4, 4);
        // The sprite takes its own copy of the 4 by 4 pixels, which is why the surface can be
        // freed straight after.
        Value sprite = sprite_create_from_surface(surface, 0, 0, 4, 4, false, false, 0, 0);
        surface_free(surface);
        Record(name)[__source_sprite] = sprite;
        return sprite;
    }
};

TEST_F(DozadoviFontManagement, GlyphRangesInPlainAndHexadecimalForm)
{
    Run([] {
        // Ranges are built from the glyphs present, not from the requested 32 to 255. The face has
        // nothing from 127 to 159, so the run breaks there into 32-126 and 160-255, both ends
        // inclusive.
        Value ranges = game::dozadovi_font_get_glyph_ranges("fnt_latin"_s);
        ASSERT_EQ(ranges.ArrayLength(), 2);
        EXPECT_EQ(At(ranges, 0, 0).Real(), 32);
        EXPECT_EQ(At(ranges, 0, 1).Real(), 126);
        EXPECT_EQ(At(ranges, 1, 0).Real(), 160);
        EXPECT_EQ(At(ranges, 1, 1).Real(), 255);
        // With the second argument true the bounds come back as text: 255 becomes FF and 32
        // becomes 20, each padded with zeros to sixteen digits.
        Value hex = game::dozadovi_font_get_glyph_ranges("fnt_latin"_s, true);
        EXPECT_EQ(At(hex, 1, 1), "00000000000000FF"_s);
        EXPECT_EQ(At(hex, 0, 0), "0000000000000020"_s);
        // One glyph: one range of it; no glyphs: no ranges.
        Value single = New(game::__dozadovi_class_font, "fnt_single"_s, 1, 0, false, true);
        // The ranges are read from the keys of the glyph map, so one entry for code 65 is enough
        // and no grid data has to be filled in. The range then starts and ends at 65.
        ds_map_set(single[__glyphs_map], 65, 0);
        Value one = game::dozadovi_font_get_glyph_ranges("fnt_single"_s);
        ASSERT_EQ(one.ArrayLength(), 1);
        EXPECT_EQ(At(one, 0, 1).Real(), 65);
        // The result can be dropped because the constructor itself registers the font under its
        // name, which the next line relies on.
        New(game::__dozadovi_class_font, "fnt_none"_s, 0, 0, false, true);
        EXPECT_EQ(game::dozadovi_font_get_glyph_ranges("fnt_none"_s).ArrayLength(), 0);

        EXPECT_TRUE(game::dozadovi_font_has_character("fnt_latin"_s, "é"_s).Truth());
        EXPECT_TRUE(game::dozadovi_font_has_character("fnt_latin"_s, "AB"_s).Truth());
        // Empty text counts as code 0, which lies below the font's first glyph at 32, so the
        // answer is false and not an error.
        EXPECT_FALSE(game::dozadovi_font_has_character("fnt_latin"_s, ""_s).Truth()) << "code 0";
        // An existence check takes undefined as a name nobody registered, while asking an unknown
        // font for a character, as below, raises an error.
        EXPECT_FALSE(game::dozadovi_font_exists(undefined).Truth());
    });
    EXPECT_NE(ErrorOf([] { game::dozadovi_font_has_character("fnt_missing"_s, "a"_s); })
                  .find("Font \"fnt_missing\" not recognised"),
              std::string::npos);
}

TEST_F(DozadoviFontManagement, DuplicatesAreOwnRecordsAndRefuseATakenName)
{
    Run([] {
        // Set before duplicating, since the copy takes the field values the source has at that
        // moment.
        Record("fnt_other")[__style_italic] = "fnt_italic"_s;
        EXPECT_TRUE(game::dozadovi_font_duplicate("fnt_other"_s, "fnt_copy"_s).IsUndefined());
        Value copy = Record("fnt_copy");
        // Structs compare by identity, so this proves a second record and not a second name for
        // the first.
        EXPECT_NE(copy, Record("fnt_other"));
        EXPECT_EQ(copy[__style_italic].get(), "fnt_italic"_s) << "styles are copied";
        EXPECT_FALSE(copy[__from_bundle].get().Truth());
    });
    // A taken name is refused here, in contrast to a rename, which replaces the entry it lands on.
    EXPECT_NE(ErrorOf([] { game::dozadovi_font_duplicate("fnt_other"_s, "fnt_latin"_s); })
                  .find("Font \"fnt_latin\" already exists"),
              std::string::npos);
}

// A duplicate shares its source's sprite: deleting either font leaves the
// sprite while the other still draws from it; the last one deletes it.
TEST_F(DozadoviFontManagement, ASpriteSharedByADuplicateOutlivesTheFirstFontDeleted)
{
    Run([] {
        Value sprite = FontWithSprite("fnt_baked");
        EXPECT_TRUE(sprite_exists(sprite).Truth()) << "made";
        game::dozadovi_font_duplicate("fnt_baked"_s, "fnt_baked_copy"_s);
        // The duplicate copies the sprite reference, not the sprite, so two records now name one
        // resource and neither owns it alone.
        EXPECT_EQ(Record("fnt_baked_copy")[__source_sprite].get(), sprite);
        game::dozadovi_font_delete("fnt_baked"_s);
        EXPECT_FALSE(game::dozadovi_font_exists("fnt_baked"_s).Truth());
        EXPECT_TRUE(sprite_exists(sprite).Truth()) << "the copy still draws from it";
        game::dozadovi_font_delete("fnt_baked_copy"_s);
        EXPECT_FALSE(sprite_exists(sprite).Truth());
        // Deleting a name that was never registered has to pass without an error.
        game::dozadovi_font_delete("fnt_never_there"_s);
    });
}

// A renamed record takes its new name, so deleting it later removes its own
// entry and not the font registered since under its old name.
TEST_F(DozadoviFontManagement, ARenamedFontDeletedLaterLeavesTheFontNowUnderItsOldName)
{
    Run([] {
        // The default is set before the rename so that the test can see it move along with the
        // font.
        game::dozadovi_font_set_default("fnt_other"_s);
        game::dozadovi_font_rename("fnt_other"_s, "fnt_renamed"_s);
        EXPECT_FALSE(game::dozadovi_font_exists("fnt_other"_s).Truth());
        EXPECT_EQ(game::dozadovi_font_get_default(), "fnt_renamed"_s) << "the default follows";
        // The rename freed fnt_other, so the duplicate may take it. From here two records exist
        // whose names could be confused if the renamed one still carried its old name.
        game::dozadovi_font_duplicate("fnt_latin"_s, "fnt_other"_s);
        game::dozadovi_font_delete("fnt_renamed"_s);
        EXPECT_TRUE(game::dozadovi_font_exists("fnt_other"_s).Truth());
        EXPECT_FALSE(game::dozadovi_font_exists("fnt_renamed"_s).Truth());
        // Deleting the default font leaves its name as the default.
        EXPECT_EQ(game::dozadovi_font_get_default(), "fnt_renamed"_s);
        // Renaming onto a registered name replaces that entry.
        Value latin = Record("fnt_latin");
        // The record held in latin was registered under this name until now. Afterwards the name
        // leads to the record that was fnt_other, so the comparison below must differ.
        game::dozadovi_font_rename("fnt_other"_s, "fnt_latin"_s);
        EXPECT_NE(Record("fnt_latin"), latin);
    });
    EXPECT_NE(ErrorOf([] { game::dozadovi_font_set_default(3); })
                  .find("The default font should be defined using its name as a string.\n(Input was an invalid "
                        "datatype)"),
              std::string::npos);
}

TEST_F(DozadoviFontManagement, RemapsScaleAndFiltering)
{
    Run([] {
        // A font without a remap answers with its own name, so callers get a usable font name
        // either way.
        EXPECT_EQ(game::dozadovi_font_get_remap("fnt_latin"_s), "fnt_latin"_s);
        // Made before the remap, because only an element already in the cache can show the flush.
        Value element = game::dozadovi("cached"_s);
        game::dozadovi_font_set_remap("fnt_latin"_s, "fnt_other"_s);
        EXPECT_EQ(game::dozadovi_font_get_remap("fnt_latin"_s), "fnt_other"_s);
        EXPECT_TRUE(element[__flushed].get().Truth()) << "a new remap flushes cached text";
        // The first element is flushed by now and would prove nothing, so a fresh one is needed to
        // see that repeating the remap leaves the cache alone.
        Value again = game::dozadovi("cached"_s);
        game::dozadovi_font_set_remap("fnt_latin"_s, "fnt_other"_s);
        EXPECT_FALSE(again[__flushed].get().Truth()) << "the same remap flushes nothing";
        // Undefined as the target removes the remap, and the font answers with its own name again.
        game::dozadovi_font_set_remap("fnt_latin"_s, undefined);
        EXPECT_EQ(game::dozadovi_font_get_remap("fnt_latin"_s), "fnt_latin"_s);

        Value font = Record("fnt_latin");
        // Read once and used to the end: scaling and filtering change this same grid in place, so
        // the handle and the glyph's column stay valid.
        Value grid = font[__glyph_data_grid];
        Value glyph = ds_map_find_value(font[__glyphs_map], 65);
        const double width = ds_grid_get(grid, glyph, GLYPH_WIDTH).Real();
        const double height = font[__height].get().Real();
        const double u = ds_grid_get(grid, glyph, GLYPH_U_LEFT).Real();
        game::dozadovi_font_scale("fnt_latin"_s, 2);
        EXPECT_EQ(ds_grid_get(grid, glyph, GLYPH_WIDTH).Real(), 2 * width);
        EXPECT_EQ(ds_grid_get(grid, glyph, GLYPH_SCALE).Real(), 2);
        EXPECT_EQ(font[__height].get().Real(), 2 * height);
        EXPECT_EQ(ds_grid_get(grid, glyph, GLYPH_U_LEFT).Real(), u) << "texture coordinates are not geometry";
        // Factors multiply onto the scale already there: 2 times 0.5 gives 1, which brings back
        // the first width. Were 0.5 taken as an absolute scale, the width would be half of it.
        game::dozadovi_font_scale("fnt_latin"_s, 0.5);
        EXPECT_EQ(ds_grid_get(grid, glyph, GLYPH_WIDTH).Real(), width);
        EXPECT_EQ(font[__scale].get().Real(), 1);

        Value material = ds_grid_get(grid, glyph, GLYPH_MATERIAL);
        // Forcing the filter puts another material into the glyph's cell and does not edit the old
        // one, so the saved material can be put back further down.
        game::dozadovi_font_force_bilinear_filtering("fnt_latin"_s, true);
        Value filtered = ds_grid_get(grid, glyph, GLYPH_MATERIAL);
        EXPECT_NE(filtered, material);
        EXPECT_TRUE(filtered[__bilinear].get().Truth());
        // The state the font has already: nothing changes, not even a
        // material whose own setting differs.
        ds_grid_set(grid, glyph, GLYPH_MATERIAL, material);
        game::dozadovi_font_force_bilinear_filtering("fnt_latin"_s, true);
        EXPECT_EQ(ds_grid_get(grid, glyph, GLYPH_MATERIAL), material);
    });
}

TEST_F(DozadoviFontManagement, AlignmentOffsetsAndStyleFamilies)
{
    Run([] {
        // Alignments may be names, numbers or digits in text. Both spellings of centre lead to
        // slot 4, 2.7 is cut to 2 and the text 5 is read as slot 5.
        const struct {
            Value halign;
            int index;
        } table[] = {{"pin_left"_s, 3}, {"pin_centre"_s, 4}, {"pin_center"_s, 4}, {"pin_right"_s, 5},
                     {"fa_justify"_s, 6}, {1, 1}, {2.7, 2}, {"5"_s, 5}};
        // Each row writes a different offset, from 10 up to 17. Slots 4 and 5 are written twice,
        // and the changing value keeps a row from passing on what an earlier one left.
        double offset = 10;
        for (const auto& row : table) {
            game::dozadovi_font_set_halign_offset("fnt_latin"_s, row.halign, offset);
            EXPECT_EQ(Value(Record("fnt_latin")[__halign_offset_array])[Value(row.index)].get().Real(), offset)
                << row.index;
            offset += 1;
        }
        game::dozadovi_font_set_valign_offset("fnt_latin"_s, 2, -3);
        EXPECT_EQ(Value(Record("fnt_latin")[__valign_offset_array])[Value(2)].get().Real(), -3);

        // The arguments are regular, bold, italic and bold italic, the last one omitted here.
        // Names are stored as given: the italic one need not be registered, and the styles left
        // out stay undefined.
        game::dozadovi_font_set_style_family("fnt_latin"_s, undefined, "fnt_not_registered"_s);
        Value latin = Record("fnt_latin");
        EXPECT_EQ(latin[__style_regular].get(), "fnt_latin"_s);
        EXPECT_TRUE(latin[__style_bold].get().IsUndefined());
        EXPECT_EQ(latin[__style_italic].get(), "fnt_not_registered"_s);
        EXPECT_TRUE(latin[__style_bold_italic].get().IsUndefined());
        EXPECT_TRUE(Record("fnt_other")[__style_regular].get().IsUndefined()) << "not named, not set";
    });
    // This name is not among the alignments accepted as text, so it falls through to the number
    // conversion, and that is where the error comes from.
    EXPECT_NE(ErrorOf([] { game::dozadovi_font_set_halign_offset("fnt_latin"_s, "fa_left"_s, 1); })
                  .find("unable to convert string \"fa_left\" to integer"),
              std::string::npos);
    EXPECT_NE(ErrorOf([] { game::dozadovi_font_set_valign_offset("fnt_latin"_s, undefined, 1); })
                  .find("I32 argument is undefined"),
              std::string::npos);
}

} // namespace
