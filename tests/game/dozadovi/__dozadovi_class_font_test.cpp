// The font record: what the constructor makes and registers, copying into
// another record, clearing, the texel conversion and destruction.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Starts the game with one font besides the fallback, fnt_source, whose record the tests take from
// the library's font map. Records made with New in a test register themselves in that same map, so
// each test uses names of its own.
class DozadoviFontRecord : public DozadoviGame {
protected:
    void SetUp() override
    {
        AddFont(Font("fnt_source"));
        ASSERT_TRUE(StartLibrary());
        ClearOutput();
    }
    static Value Registered(const Value& name)
    {
        return ds_map_find_value(game::__dozadovi_system()[__font_data_map], name);
    }
};

// The two records are made with opposite settings, so that a default which depends on the
// arguments shows up as a difference between them.
TEST_F(DozadoviFontRecord, TheConstructorRegistersARecordWithItsDefaults)
{
    Run([] {
        Value raster = New(game::__dozadovi_class_font, "fnt_raster"_s, 3, 0, true, false);
        Value sdf = New(game::__dozadovi_class_font, "fnt_sdf"_s, 0, 2, false, true);
        EXPECT_EQ(Registered("fnt_raster"_s), raster);
        // The constructor's second argument is the width of the glyph grid, one column for each
        // glyph.
        EXPECT_EQ(ds_grid_width(raster[__glyph_data_grid]).Real(), 3);
        // Asks for undefined and not merely for a false value: an explicit false would fail here.
        EXPECT_TRUE(raster[__bilinear].get().IsUndefined());
        EXPECT_TRUE(sdf[__bilinear].get().Truth());
        EXPECT_EQ(raster[__scale].get().Real(), 1);
        EXPECT_EQ(Value(raster[__halign_offset_array]).ArrayLength(), 7);
        EXPECT_EQ(Value(raster[__valign_offset_array]).ArrayLength(), 3);
        // A record made under a registered name is the one found by it.
        Value again = New(game::__dozadovi_class_font, "fnt_raster"_s, 1, 0, true, true);
        EXPECT_EQ(Registered("fnt_raster"_s), again);
        // A font without glyphs: nothing to convert or fetch.
        sdf[__ensure_material_textures_fetched]();
        Value empty = New(game::__dozadovi_class_font, "fnt_empty"_s, 0, 0, false, false);
        empty[__ensure_texel_data]();
        // The flag is raised even though there was no glyph to convert, so an empty font also
        // counts as done.
        EXPECT_TRUE(empty[__texels_valid].get().Truth());
    });
}

// Runs the copy twice, without and with styles. The name stays the target's in both; the bold
// style is taken from the source only when styles is true.
TEST_F(DozadoviFontRecord, CopyingKeepsTheTargetsOwnContainersAndSharesTheRest)
{
    Run([] {
        Value source = Registered("fnt_source"_s);
        // Source and target get different bold names, so the check after the copy can tell which
        // one survived.
        source[__style_bold] = "fnt_bold"_s;
        for (bool styles : {false, true}) {
            Value target = New(game::__dozadovi_class_font, Value::String(styles ? "fnt_b" : "fnt_a"), 0, 0, false, true);
            target[__style_bold] = "fnt_own_bold"_s;
            // The handles are read before the copy. Finding the same ones afterwards shows that
            // the containers were filled in place and not exchanged for the source's.
            Value map = target[__glyphs_map];
            Value grid = target[__glyph_data_grid];
            source[__copy_to](target, styles);
            EXPECT_EQ(target[__glyphs_map].get(), map);
            EXPECT_EQ(target[__glyph_data_grid].get(), grid);
            // The target was made for 0 glyphs, so its grid has to grow to the source's width
            // during the copy.
            EXPECT_EQ(ds_grid_width(grid), ds_grid_width(source[__glyph_data_grid]));
            // Character code 65, the letter A, was in the source's map only, so finding it shows
            // that the entries were copied.
            EXPECT_TRUE(ds_map_exists(map, 65).Truth());
            EXPECT_EQ(target[__name].get(), Value::String(styles ? "fnt_b" : "fnt_a"));
            EXPECT_EQ(target[__style_bold].get(), styles ? Value("fnt_bold"_s) : Value("fnt_own_bold"_s));
            EXPECT_EQ(target[__kerning_map].get(), source[__kerning_map].get()) << "one kerning map";
            EXPECT_EQ(target[__halign_offset_array].get(), source[__halign_offset_array].get());
        }
    });
    // An ordinary font refuses to be cleared. The same record is accepted below once its superfont
    // flag is set by hand.
    EXPECT_NE(ErrorOf([] { Registered("fnt_source"_s)[__clear](); }).find("Cannot clear non-superfont fonts"),
              std::string::npos);
    Run([] {
        Value font = Registered("fnt_source"_s);
        font[__superfont] = true;
        font[__clear]();
        EXPECT_FALSE(ds_map_exists(font[__glyphs_map], 65).Truth());
        EXPECT_EQ(font[__height].get().Real(), 0);
        EXPECT_FALSE(font[__texels_valid].get().Truth());
    });
}

TEST_F(DozadoviFontRecord, TexelPositionsBecomeTextureCoordinatesOnceForResidentTextures)
{
    Run([] {
        Value source = Registered("fnt_source"_s);
        Value grid = source[__glyph_data_grid];
        // The map leads from a character code to a column of the glyph grid; the GLYPH_ constants
        // pick the row.
        Value glyph = ds_map_find_value(source[__glyphs_map], 65);
        Value material = ds_grid_get(grid, glyph, GLYPH_MATERIAL);
        Value texture = material[__texture];
        // Glyph A back in texels, the other glyphs as they are.
        const double u = ds_grid_get(grid, glyph, GLYPH_U_LEFT).Real();
        const double tw = texture_get_texel_width(texture).Real();
        // Dividing by the texel width undoes the conversion. With a texture 512 wide, a coordinate
        // of 0.25 becomes 128 texels, and converting it again has to give 0.25.
        ds_grid_set(grid, glyph, GLYPH_U_LEFT, u / tw);
        ds_grid_set(grid, glyph, GLYPH_TEXELS_VALID, false);
        // Both flags have to be lowered: the font's lets the method look at the glyphs, the
        // glyph's marks this one as still in texels.
        source[__texels_valid] = false;
        source[__ensure_texel_data]();
        EXPECT_NEAR(ds_grid_get(grid, glyph, GLYPH_U_LEFT).Real(), u, 1e-12);
        EXPECT_TRUE(source[__texels_valid].get().Truth());
        // Converted once: a second call changes nothing.
        source[__texels_valid] = false;
        // Only the font's flag was lowered this time. The glyph's own flag has to stop a second
        // multiplication, which in the same example would shrink 0.25 to about 0.0005.
        source[__ensure_texel_data]();
        EXPECT_NEAR(ds_grid_get(grid, glyph, GLYPH_U_LEFT).Real(), u, 1e-12);
    });
}

TEST_F(DozadoviFontRecord, DestroyingFreesTheContainersAndTheOwnedSprite)
{
    Run([] {
        Value font = New(game::__dozadovi_class_font, "fnt_owned"_s, 1, 0, false, true);
        Value surface = surface_create(4, 4);
        Value sprite = sprite_create_from_surface(surface, 0, 0, 4, 4, false, false, 0, 0);
        // The sprite holds its own copy of the pixels, so the surface can go at once.
        surface_free(surface);
        // Storing the sprite here hands it to the record, and __destroy deletes it along with the
        // grid.
        font[__source_sprite] = sprite;
        // The handle is kept aside so that the grid can still be asked for after the record has
        // let it go.
        Value grid = font[__glyph_data_grid];
        font[__destroy]();
        EXPECT_FALSE(game::dozadovi_font_exists("fnt_owned"_s).Truth());
        EXPECT_FALSE(ds_exists(grid, kDsGrid).Truth());
        EXPECT_FALSE(sprite_exists(sprite).Truth());
        EXPECT_TRUE(font[__source_sprite].get().IsUndefined());
    });
}

} // namespace
