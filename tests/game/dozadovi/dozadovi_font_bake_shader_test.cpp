// Font baking: the game manager's eleven bakes on the game's fonts, the new
// fonts' glyph grids against a model of the cell packing, a pass-through
// bake that copies every glyph image to its cell, the presets' room and
// shaders, and the refusals.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/dozadovi/DozadoviAssetNames.h"
#include "tests/game/dozadovi/DozadoviGame.h"
#include "tests/support/PythonPeer.h"
#include "tools/datafile/FontPageRenderer.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// The test's pass-through bake shader, after the game's own.
constexpr int kCopyShader = 26;

// Bakes new fonts from source fonts and checks the glyph grids, the page pixels and the error
// texts. ExpectPacking feeds the source grid and the bake's numbers to a separate Python model and
// compares its cells with the baked grid. The pixel tests draw the baked sprite to a surface, read
// it back through a buffer and compare it with a rendered font page or with a second bake. Each
// test puts its fonts and shaders in place before StartLibrary and bakes after it.
class DozadoviBake : public DozadoviGame {
protected:
    static Value Record(const std::string& name) { return game::__dozadovi_get_font_data(Value::String(name)); }
    // The grid has one column for each glyph and one row for each property, so its width is the
    // number of glyphs.
    static double Cell(const Value& font, int32_t glyph, int property)
    {
        return ds_grid_get(font[__glyph_data_grid], glyph, property).Real();
    }

    // The new font's grid against the packing model, given the source and
    // the bake's numbers.
    void ExpectPacking(const std::string& source, const std::string& baked, double size, double border, double left,
                       double top, double right, double bottom, double advance)
    {
        std::ostringstream input;
        // Seventeen digits bring a double back from text unchanged; the comparison below is exact,
        // so a shorter form could fail on rounding alone.
        input.precision(17);
        Run([&] {
            Value src = Record(source);
            // The page may sit anywhere on its texture, so the model needs the sprite's texture
            // coordinates to work out those of the cells.
            Value uvs = sprite_get_uvs(Record(baked)[__source_sprite], 0);
            // The first line holds eleven numbers: size, border, four pads and advance, then the
            // four texture coordinates.
            input << size << " " << border << " " << left << " " << top << " " << right << " " << bottom << " "
                  << advance;
            for (int k = 0; k < 4; ++k) input << " " << At(uvs, k).Real();
            input << "\n";
            const int32_t n = ds_grid_width(src[__glyph_data_grid]).Int();
            for (int32_t i = 0; i < n; ++i) {
                Value texture = ds_grid_get(src[__glyph_data_grid], i, GLYPH_MATERIAL)[__texture];
                // Each glyph line starts with a flag for whether the source glyph has a texture,
                // followed by twelve properties in the order the model reads them.
                input << (texture.IsUndefined() ? 0 : 1);
                for (int p : {GLYPH_WIDTH, GLYPH_HEIGHT, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15}) input << " " << Cell(src, i, p);
                input << "\n";
            }
        });
        Folder().Write("bake_input.txt", input.str());
        // The model takes its input path from sys.argv, so that is set before exec runs its
        // source.
        std::istringstream model(PythonPeer::Run("import sys\nsys.argv = ['', '" + Folder().File("bake_input.txt") +
                                                 "']\nexec(open('" LH_DOZADOVI_DATA "/bake_packing_model.py').read())"));
        Run([&] {
            Value font = Record(baked);
            int32_t glyph = 0;
            for (std::string line; std::getline(model, line); ++glyph) {
                // The model prints this in place of numbers when the cells do not fit, so there
                // would be nothing to read below.
                ASSERT_NE(line, "no space");
                std::istringstream in(line);
                // The order has to be the one in which the model prints its ten numbers for each
                // glyph.
                for (int p : {3, 4, 5, 6, 7, 8, 12, 13, 14, 15}) {
                    double expected;
                    in >> expected;
                    EXPECT_EQ(Cell(font, glyph, p), expected) << baked << " glyph " << glyph << " property " << p;
                }
                EXPECT_TRUE(ds_grid_get(font[__glyph_data_grid], glyph, GLYPH_TEXELS_VALID).Truth());
            }
            // Without this count, a model that printed nothing would pass, since the loop would
            // never run.
            EXPECT_EQ(glyph, ds_grid_width(font[__glyph_data_grid]).Int());
        });
    }
};

TEST_F(DozadoviBake, TheGameManagersElevenBakesMakeTheirFonts)
{
    UseTheGamesFonts();
    ASSERT_TRUE(StartLibrary());
    // Each pair is the source and the new name. One source may serve several bakes, as
    // fnt_japanese does here. These ten and the credits font below make the eleven.
    const char* const outlined[][2] = {
        {"fnt_small", "fnt_small_shadow"},       {"fnt_japanese", "fnt_small_shadow_jp"},
        {"fnt_chinese", "fnt_small_shadow_ch"},  {"fnt_russian", "fnt_small_shadow_ru"},
        {"fnt_big_korean", "fnt_shadow_ko"},     {"fnt_pixel", "fnt_shadow"},
        {"fnt_japanese_pixel", "fnt_shadow_jp"}, {"fnt_wacky_small", "fnt_combo"},
        {"fnt_japanese", "fnt_combo_jp"},        {"fnt_jellostone", "fnt_wack"},
    };
    Run([&] {
        EXPECT_FALSE(game::dozadovi_font_exists("fnt_plain"_s).Truth()) << "tagged \"dozadovi skip\"";
        for (const auto& bake : outlined) {
            // No page size is given, so the preset picks its own; the checks below expect a width
            // of 2048.
            game::dozadovi_font_bake_outline_and_shadow(Value::String(bake[0]), Value::String(bake[1]), 2, 2, 2, 0.5,
                                                        false, undefined);
        }
        game::dozadovi_font_bake_outline_8dir_2px("fnt_jellostone_credits"_s, "fnt_wack_credits"_s, 0x151515, false,
                                                  undefined);
        game::dozadovi_font_set_default("fnt_shadow"_s);
        for (const auto& bake : outlined) {
            Value font = Record(bake[1]);
            EXPECT_EQ(font[__render_type].get().Real(), 1) << bake[1];
            EXPECT_TRUE(font[__runtime].get().Truth()) << bake[1];
            EXPECT_FALSE(font[__from_bundle].get().Truth()) << bake[1];
            EXPECT_TRUE(sprite_exists(font[__source_sprite]).Truth()) << bake[1];
            // The page is as tall as the game's few glyph rows need, not
            // square: a square page would hold 16 MB of empty texels.
            EXPECT_EQ(sprite_get_width(font[__source_sprite]).Real(), 2048) << bake[1];
            EXPECT_LE(sprite_get_height(font[__source_sprite]).Real(), 256) << bake[1];
        }
        // The plain outline preset leaves render type 0, where the outline and shadow preset gives
        // 1.
        EXPECT_EQ(Record("fnt_wack_credits")[__render_type].get().Real(), 0);
        EXPECT_EQ(game::dozadovi_font_get_default(), "fnt_shadow"_s);
    });
    // Outline mode 2 with the offsets (2, 2): one pixel of outline and the
    // shadow's two beyond it on the right and below.
    ExpectPacking("fnt_pixel", "fnt_shadow", 2048, 2, 1, 1, 3, 3, 0.5);
    ExpectPacking("fnt_russian", "fnt_small_shadow_ru", 2048, 2, 1, 1, 3, 3, 0.5);
    // A two pixel outline needs two pixels on each side, and the advance grows by two as well.
    ExpectPacking("fnt_jellostone_credits", "fnt_wack_credits", 2048, 2, 2, 2, 2, 2, 2);
}

TEST_F(DozadoviBake, APassThroughBakeCopiesEveryGlyphImageToItsCell)
{
    AddFont(Font("fnt_source"));
    SetShader(kCopyShader, "shd_test_bake_copy", "passthrough.fsh");
    ASSERT_TRUE(StartLibrary());
    constexpr int kSize = 256;
    // Four different pads, so that two swapped sides would show.
    const double left = 1, top = 2, right = 3, bottom = 4;
    std::string pixels;
    Run([&] {
        game::dozadovi_font_bake_shader("fnt_source"_s, "fnt_copied"_s, ShaderAsset{kCopyShader}, 2, left, top, right,
                                        bottom, 0, false, kSize, false);
        Value sprite = Record("fnt_copied")[__source_sprite];
        Value surface = surface_create(kSize, kSize);
        surface_set_target(surface);
        draw_clear_alpha(0, 0);
        // With blending off the sprite's texels, alpha included, replace those of the surface;
        // blending would change the half covered edges.
        gpu_set_blendenable(false);
        draw_sprite(sprite, 0, 0, 0);
        gpu_set_blendenable(true);
        surface_reset_target();
        Value buffer = buffer_create(kSize * kSize * 4, buffer_fixed, 1);
        buffer_get_surface(buffer, surface, 0);
        // The bytes are copied out before the buffer is deleted, because the comparison runs after
        // this block.
        pixels = BufferBytes(buffer);
        buffer_delete(buffer);
        surface_free(surface);
    });
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize * 4));
    // The grid comes first because the pixel check below finds its cells through the grid's
    // texture coordinates.
    ExpectPacking("fnt_source", "fnt_copied", kSize, 2, left, top, right, bottom, 0);

    // The source glyphs as the builder rendered them.
    FontPageRequest request;
    // File, size and character range have to agree with those behind fnt_source, or the images
    // compared would not be of the same glyphs.
    request.file = std::string(kDejaVu) + "DejaVuSans.ttf";
    request.size = 12;
    request.first = 32;
    request.last = 126;
    const FontPage page = FontPage_Render(request);
    auto source_alpha = [&](int px, int py) {
        return static_cast<int>(page.rgba[(static_cast<size_t>(py) * page.width + px) * 4 + 3]);
    };
    auto baked_alpha = [&](int px, int py) {
        // Four bytes a pixel, alpha last: pixel (5, 2) on a page 256 wide is at (2 * 256 + 5) * 4
        // + 3 = 2071. The step through uint8_t keeps an alpha of 255 from turning into -1 where
        // char is signed.
        return static_cast<int>(static_cast<uint8_t>(pixels[(static_cast<size_t>(py) * kSize + px) * 4 + 3]));
    };
    Run([&] {
        Value font = Record("fnt_copied");
        Value uvs = sprite_get_uvs(font[__source_sprite], 0);
        const double L = At(uvs, 0).Real(), T = At(uvs, 1).Real(), R = At(uvs, 2).Real(), B = At(uvs, 3).Real();
        int checked = 0, differing = 0;
        for (const FontChunkGlyph& g : page.font.glyphs) {
            // The map leads from a character code to the glyph's column in the grid.
            Value glyph = ds_map_find_value(font[__glyphs_map], g.ch);
            // Turns a texture coordinate back into a page pixel. With L = 0.25, R = 0.75 and a
            // cell at 0.375 this is 0.125 / 0.5 * 256 = 64. Rounding matters, as a result just
            // below 64 would be cut to 63.
            const int cx = static_cast<int>(std::lround((Cell(font, glyph.Int(), 12) - L) / (R - L) * kSize));
            const int cy = static_cast<int>(std::lround((Cell(font, glyph.Int(), 14) - T) / (B - T) * kSize));
            // The whole cell: the glyph image inside its pads, nothing around it.
            for (int row = 0; row < g.h + top + bottom; ++row) {
                for (int col = 0; col < g.w + left + right; ++col) {
                    // Shifts a cell position to one in the glyph image. With a left pad of 1,
                    // column 0 gives sx = -1, which lies outside and must be empty.
                    const int sx = col - static_cast<int>(left), sy = row - static_cast<int>(top);
                    const bool inside = sx >= 0 && sy >= 0 && sx < g.w && sy < g.h;
                    const int expected = inside ? source_alpha(g.x + sx, g.y + sy) : 0;
                    // Differences are counted so that a bad page gives one failure and not one for
                    // each pixel.
                    differing += baked_alpha(cx + col, cy + row) != expected;
                    ++checked;
                }
            }
        }
        // Guards against an empty glyph list, which would leave nothing to differ.
        EXPECT_GT(checked, 1000);
        EXPECT_EQ(differing, 0);
    });
}

// The presets run their shaders over the band of rows that holds the cells
// (and the page's last rows) only: the page they make is, pixel for pixel,
// the page a pass over every row of the same shader makes. The peer is each
// preset's shader again under a name of the test's, which the bake runs over
// the whole page; the shadow reaches upwards, the outline is filtered.
TEST_F(DozadoviBake, APresetsPageIsThePageOfAWholePass)
{
    AddFont(Font("fnt_source"));
    SetShader(26, "shd_test_outline_and_shadow", "../../../content/shaders/bake_outline_and_shadow_8dir.fsh");
    SetShader(27, "shd_test_shadow", "../../../content/shaders/bake_shadow.fsh");
    SetShader(28, "shd_test_outline", "../../../content/shaders/bake_outline_4dir.fsh");
    ASSERT_TRUE(StartLibrary());
    // Reads a baked page back as a square of the given size. Where the sprite is smaller than the
    // square, the cleared zeros remain, so pages of different heights can still be compared.
    auto page = [&](const char* font, int size) {
        std::string pixels;
        Run([&] {
            Value surface = surface_create(size, size);
            surface_set_target(surface);
            draw_clear_alpha(0, 0);
            gpu_set_blendenable(false);
            draw_sprite(Record(font)[__source_sprite], 0, 0, 0);
            gpu_set_blendenable(true);
            surface_reset_target();
            Value buffer = buffer_create(size * size * 4, buffer_fixed, 1);
            buffer_get_surface(buffer, surface, 0);
            pixels = BufferBytes(buffer);
            buffer_delete(buffer);
            surface_free(surface);
        });
        return pixels;
    };
    // The values stay with the shader after the reset, and the bake that follows draws with them.
    // They therefore have to be set before that bake.
    auto uniforms = [](int shader, auto set) {
        game::dz::shader_set(ShaderAsset{shader});
        set(ShaderAsset{shader});
        game::dz::shader_reset();
    };
    Run([&] {
        game::dozadovi_font_bake_outline_and_shadow("fnt_source"_s, "fnt_preset_1"_s, 2, 2, 2, 0.5, false, 1024);
        uniforms(26, [](ShaderAsset s) {
            game::dz::shader_set_uniform_f(shader_get_uniform(s, "u_vShadowDelta"_s), 2, 2);
        });
        game::dozadovi_font_bake_shader("fnt_source"_s, "fnt_whole_1"_s, ShaderAsset{26}, 2, 1, 1, 3, 3, 0.5, false,
                                        1024, true);

        // No page size is passed, so this matches its peer only while the preset's default is the
        // 2048 given there.
        game::dozadovi_font_bake_shadow("fnt_source"_s, "fnt_preset_2"_s, 2, -3, "c_black"_s, 0.5, 1, false);
        uniforms(27, [](ShaderAsset s) {
            game::dz::shader_set_uniform_f(shader_get_uniform(s, "u_vShadowDelta"_s), 2, -3);
            game::dz::shader_set_uniform_f(shader_get_uniform(s, "u_vShadowColor"_s), 0, 0, 0, 0.5);
        });
        // The pads follow from the offset (2, -3): three pixels above, two on the right, none on
        // the left or below.
        game::dozadovi_font_bake_shader("fnt_source"_s, "fnt_whole_2"_s, ShaderAsset{27}, 2, 0, 3, 2, 0, 1, false,
                                        2048, false);

        game::dozadovi_font_bake_outline_4dir("fnt_source"_s, "fnt_preset_3"_s, 0xFF, true, 1024);
        uniforms(28, [](ShaderAsset s) {
            // Colour numbers keep red in the lowest byte, so the preset's 0xFF is pure red, here
            // 1, 0, 0.
            game::dz::shader_set_uniform_f(shader_get_uniform(s, "u_vOutlineColor"_s), 1, 0, 0);
        });
        game::dozadovi_font_bake_shader("fnt_source"_s, "fnt_whole_3"_s, ShaderAsset{28}, 2, 1, 1, 1, 1, 1, true, 1024,
                                        false);
    });
    const struct {
        const char *preset, *whole;
        int size;
    } table[] = {{"fnt_preset_1", "fnt_whole_1", 1024}, {"fnt_preset_2", "fnt_whole_2", 2048},
                 {"fnt_preset_3", "fnt_whole_3", 1024}};
    for (const auto& row : table) {
        const std::string preset = page(row.preset, row.size), whole = page(row.whole, row.size);
        ASSERT_EQ(preset.size(), static_cast<size_t>(row.size) * row.size * 4) << row.preset;
        size_t covered = 0, differing = 0;
        for (size_t i = 0; i < preset.size(); i += 4) {
            // Counts pixels that are not fully transparent, so that two empty pages cannot pass as
            // equal.
            covered += preset[i + 3] != 0;
            // All four bytes are compared, so a colour that differs under zero alpha counts too.
            differing += preset.compare(i, 4, whole, i, 4) != 0;
        }
        EXPECT_GT(covered, 1000u) << row.preset;
        EXPECT_EQ(differing, 0u) << row.preset;
    }
}

TEST_F(DozadoviBake, PresetsReserveTheRoomTheirEffectNeeds)
{
    AddFont(Font("fnt_source"));
    ASSERT_TRUE(StartLibrary());
    Run([] {
        game::dozadovi_font_bake_shadow("fnt_source"_s, "fnt_shadowed"_s, 2, -3, "c_black"_s, 0.5, 1, false);
        game::dozadovi_font_bake_outline_and_shadow("fnt_source"_s, "fnt_mode_2"_s, 2, 2, 2, 0, false, undefined);
        game::dozadovi_font_bake_outline_4dir("fnt_source"_s, "fnt_outlined"_s, 0xFF, true, 1024);
        Value source = Record("fnt_source");
        // The letter "A" stands for the whole font. Its column from the source is used for the
        // baked fonts as well, which relies on a bake keeping the glyph order.
        Value glyph = ds_map_find_value(source[__glyphs_map], 65);
        const struct {
            const char* font;
            double left, top, right, bottom, advance, render_type;
        } table[] = {{"fnt_shadowed", 0, 3, 2, 0, 1, 0},
                     {"fnt_mode_2", 1, 1, 3, 3, 0, 1},
                     {"fnt_outlined", 1, 1, 1, 1, 1, 0}};
        for (const auto& row : table) {
            Value font = Record(row.font);
            const int32_t i = glyph.Int();
            // The offset shrinks by the pad so that the letter stays where it was. For
            // fnt_shadowed the top pad is 3: the vertical offset drops by 3 while the height grows
            // by 3 + 0.
            EXPECT_EQ(Cell(font, i, GLYPH_OFFSET_X), Cell(source, i, GLYPH_OFFSET_X) - row.left) << row.font;
            EXPECT_EQ(Cell(font, i, GLYPH_OFFSET_Y), Cell(source, i, GLYPH_OFFSET_Y) - row.top) << row.font;
            EXPECT_EQ(Cell(font, i, GLYPH_WIDTH), Cell(source, i, GLYPH_WIDTH) + row.left + row.right) << row.font;
            EXPECT_EQ(Cell(font, i, GLYPH_HEIGHT), Cell(source, i, GLYPH_HEIGHT) + row.top + row.bottom) << row.font;
            // The advance does not follow from the pads: fnt_mode_2 is 1 + 3 = 4 pixels wider, yet
            // its advance is unchanged.
            EXPECT_EQ(Cell(font, i, GLYPH_ADVANCE), Cell(source, i, GLYPH_ADVANCE) + row.advance) << row.font;
            EXPECT_EQ(font[__render_type].get().Real(), row.render_type) << row.font;
        }
        EXPECT_TRUE(Record("fnt_outlined")[__bilinear].get().Truth());
        Value material = ds_grid_get(Record("fnt_mode_2")[__glyph_data_grid], 0, GLYPH_MATERIAL);
        EXPECT_EQ(material[__render_type].get().Real(), 1);
        // The material has to point at the new sprite's texture and not at the source font's.
        EXPECT_EQ(material[__texture].get(), game::__dozadovi_sprite_get_texture_index(Record("fnt_mode_2")[__source_sprite], 0));
        // A font baked without its effects kept can be baked again.
        game::dozadovi_font_bake_outline_8dir("fnt_outlined"_s, "fnt_twice"_s, "c_red"_s, false, 1024);
        EXPECT_TRUE(game::dozadovi_font_exists("fnt_twice"_s).Truth());
    });
}

TEST_F(DozadoviBake, RefusalsNameWhatIsWrong)
{
    AddFont(Font("fnt_source"));
    FontSpec sdf = Font("fnt_sdf");
    sdf.sdfSpread = 3;
    AddFont(sdf);
    ASSERT_TRUE(StartLibrary());
    // Made only as a source that already carries effects, so it has to exist before the table's
    // bakes run.
    Run([] { game::dozadovi_font_bake_outline_and_shadow("fnt_source"_s, "fnt_effects"_s, 1, 1, 1, 0, false); });
    const struct {
        std::function<void()> bake;
        const char* message;
    } table[] = {
        {[] { game::dozadovi_font_bake_outline_4dir(3, "fnt_x"_s, 0); },
         "Fonts should be specified using their name as a string.\n(Input was an invalid datatype)"},
        {[] { game::dozadovi_font_bake_outline_4dir("fnt_source"_s, 3, 0); },
         "Fonts should be specified using their name as a string.\n(Input was an invalid datatype)"},
        {[] { game::dozadovi_font_bake_outline_4dir("fnt_source"_s, "fnt_source"_s, 0); },
         "Source font and new font cannot share the same name"},
        {[] { game::dozadovi_font_bake_outline_4dir("fnt_missing"_s, "fnt_x"_s, 0); },
         "Source font \"fnt_missing\" not found\n\"fnt_x\" will not be available"},
        {[] { game::dozadovi_font_bake_outline_4dir("fnt_effects"_s, "fnt_x"_s, 0); },
         "Source font cannot already have effects baked into it"},
        {[] { game::dozadovi_font_bake_outline_4dir("fnt_sdf"_s, "fnt_x"_s, 0); }, "Source font cannot be an SDF font"},
        {[] { game::dozadovi_font_bake_outline_4dir("fnt_source"_s, "fnt_x"_s, "c_unknown"_s); },
         "Colour \"c_unknown\" not recognised"},
        {[] { game::dozadovi_font_bake_outline_4dir("fnt_source"_s, "fnt_x"_s, 0, false, 16); },
         "No space left on 16x16 texture page\nPlease increase the size of the texture page"},
    };
    // Only part of the error has to match, since the library may put more text around it.
    for (const auto& row : table) EXPECT_NE(ErrorOf(row.bake).find(row.message), std::string::npos) << row.message;
}

// A cell that starts a new row is tested there: a glyph whose row wraps past
// the bottom of the surface leaves no room rather than landing outside it.
TEST_F(DozadoviBake, ACellThatWrapsPastTheBottomLeavesNoRoom)
{
    FontSpec two = Font("fnt_two");
    two.first = 32;
    // Two glyphs are the least that can make a second cell wrap.
    two.last = 33; // the space and "!"
    AddFont(two);
    SetShader(kCopyShader, "shd_test_bake_copy", "passthrough.fsh");
    ASSERT_TRUE(StartLibrary());
    double size = 0, pad = 0;
    Run([&] {
        Value font = Record("fnt_two");
        const double h0 = Cell(font, 0, GLYPH_HEIGHT), h1 = Cell(font, 1, GLYPH_HEIGHT);
        const double w0 = Cell(font, 0, GLYPH_WIDTH), w1 = Cell(font, 1, GLYPH_WIDTH);
        // A glyph without height would take no room, and the wrapped cell might still fit.
        ASSERT_GT(h0, 0);
        ASSERT_GT(h1, 0);
        // Each row of the surface holds one cell, and the surface one row.
        size = std::max({h0, h1, w0, w1}) + 1;
        // Two pads together are at least as wide as the page, so the second cell must wrap. With
        // heights of 14 and widths of 4 and 5, size is 15 and pad 8: the cells take 12 and 13
        // pixels, and a second row would end at 28.
        pad = std::ceil(size / 2);
    });
    EXPECT_NE(ErrorOf([&] {
                  // The pad goes on the left only and the border is 0, so the rows are no taller
                  // than the glyphs.
                  game::dozadovi_font_bake_shader("fnt_two"_s, "fnt_wrapped"_s, ShaderAsset{kCopyShader}, 0, pad, 0, 0, 0,
                                                  0, false, size, false);
              }).find("No space left on"),
              std::string::npos);
}

} // namespace
