// The import of the game's font assets: glyph grids and kerning of DejaVu
// Sans at three sizes against FreeType, a distance-field font's offsets,
// and the import's rules on information structs of the test's own (bidi
// classes of the kana and CJK ranges, Krutidev fonts, kerning arrays, the
// space glyph's height and the size correction).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "tests/game/dozadovi/DozadoviGame.h"
#include "tests/support/PythonPeer.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Fonts reach the importer in two ways: as project assets added before StartLibrary, or as
// information structs handed straight to __dozadovi_font_add_from_info once the library runs.
// Either way the result is a font record found by name, whose glyph map leads to a column of its
// glyph grid and whose kerning map is keyed by a pair of codes. The tests read those structures
// back and compare them with a FreeType model, with the engine's own font information, or with
// numbers worked out by hand. Records outlive a Run block, which the re-adding check at the end
// depends on.
const Var char_{"char"};
const Builtin variable_struct_get_names{"variable_struct_get_names"};

// The library is not started here, because the tests with font assets must add them to the project
// first; each test calls StartLibrary itself.
class DozadoviFontImport : public DozadoviGame {
protected:
    static Value Record(const std::string& name) { return game::__dozadovi_get_font_data(Value::String(name)); }
    // Reads one property of one glyph in two steps: the code gives the glyph's column through
    // __glyphs_map, and the property is the row. The code has to be the one the importer stored,
    // which for a Krutidev font is the shifted one.
    static double Cell(const Value& font, int64_t cp, int property)
    {
        Value glyph = ds_map_find_value(font[__glyphs_map], integer(cp));
        return ds_grid_get(font[__glyph_data_grid], glyph, property).Real();
    }
    // A glyph struct as font_get_info gives one.
    static Value Glyph(int64_t cp, double w, double h, double offset, double shift, const Value& kerning = undefined)
    {
        Value g = Struct({{char_, integer(cp)}, {x, 0}, {y, 0}, {w_, w}, {h_, h}, {offset_, offset}, {shift_, shift}});
        // Without kerning the member is left out altogether, rather than present and undefined.
        if (!kerning.IsUndefined()) variable_struct_set(g, "kerning"_s, kerning);
        return g;
    }
    // Adds a font from an information struct of the test's own.
    static void AddFromInfo(const std::string& name, const Value& glyphs, double size, bool krutidev = false,
                            const Value& space_height = undefined)
    {
        // With no distance field and an ascender offset of 0, nothing but the glyphs, the size and
        // the Krutidev flag shapes the result.
        Value info = Struct({{texture, -1}, {glyphs_, glyphs}, {ascenderOffset, 0}, {sdfEnabled, false}, {size_, size}});
        game::__dozadovi_font_add_from_info(Value::String(name), undefined, ConstArray(), info, space_height, krutidev,
                                            false);
    }

    // These may stand below the functions that use them, since member function bodies are compiled
    // as if the whole class were already declared.
    inline static const Var w_{"w"}, h_{"h"}, offset_{"offset"}, shift_{"shift"}, glyphs_{"glyphs"}, size_{"size"};
};

TEST_F(DozadoviFontImport, GlyphGridsAndKerningOfDejaVuSansEqualFreeType)
{
    const double sizes[] = {8, 12, 24};
    for (double size : sizes) {
        // The size is part of the name (fnt_dejavu_8, _12, _24), so the three fonts get separate
        // records and can be looked up again after the start.
        FontSpec font = Font("fnt_dejavu_" + std::to_string(static_cast<int>(size)));
        font.size = size;
        AddFont(font);
    }
    ASSERT_TRUE(StartLibrary());
    for (double size : sizes) {
        const std::string name = "fnt_dejavu_" + std::to_string(static_cast<int>(size));
        // The script is run through exec, so sys.argv is filled by hand: an empty script name, the
        // font path, the size (8 is written as 8.000000) and the first and last code, 32 to 126.
        std::istringstream model(PythonPeer::Run(
            "import sys\nsys.argv = ['', '" + std::string(kDejaVu) + "DejaVuSans.ttf', '" + std::to_string(size) +
            "', '32', '126']\nexec(open('" LH_DOZADOVI_DATA "/font_import_model.py').read())"));
        std::map<int64_t, double> expected_kerning;
        int glyphs = 0;
        Run([&] {
            Value font = Record(name);
            // A line starting with K holds a kerning key and its amount. Any other line holds a
            // leading word, a code, and then the glyph's values.
            for (std::string line; std::getline(model, line);) {
                std::istringstream in(line);
                std::string kind;
                in >> kind;
                if (kind == "K") {
                    int64_t key;
                    double amount;
                    in >> key >> amount;
                    expected_kerning[key] = amount;
                    continue;
                }
                int64_t cp;
                in >> cp;
                ++glyphs;
                // The values are read by position, so the model must print them in the order of
                // the property constants from GLYPH_OFFSET_X to GLYPH_NEG_BEARING.
                for (int property = GLYPH_OFFSET_X; property <= GLYPH_NEG_BEARING; ++property) {
                    double value;
                    in >> value;
                    EXPECT_EQ(Cell(font, cp, property), value) << name << " U+" << cp << " property " << property;
                }
            }
            // The loop above only proves that the model's glyphs are in the font; equal counts
            // also rule out extra glyphs in the grid.
            EXPECT_EQ(ds_grid_width(font[__glyph_data_grid]).Real(), glyphs) << name;
            Value map = font[__kerning_map];
            Value keys = ds_map_keys_to_array(map);
            std::map<int64_t, double> kerning;
            for (int32_t i = 0; i < keys.ArrayLength(); ++i) {
                const double amount = ds_map_find_value(map, At(keys, i)).Real();
                // Pairs with an amount of 0 move nothing and are left out before the maps are
                // compared, so the model must not list such pairs either.
                if (amount != 0) kerning[At(keys, i).Int64()] = amount;
            }
            EXPECT_EQ(kerning, expected_kerning) << name;
            // Two empty maps would compare equal, so the model must have given at least one pair.
            EXPECT_FALSE(expected_kerning.empty());
        });
    }
}

TEST_F(DozadoviFontImport, ADistanceFieldFontIsPaddedByItsSpread)
{
    FontSpec sdf = Font("fnt_sdf");
    sdf.sdfSpread = 4;
    AddFont(sdf);
    ASSERT_TRUE(StartLibrary());
    Run([] {
        Value font = Record("fnt_sdf");
        Value info = font_get_info(asset_get_index("fnt_sdf"_s));
        Value a = variable_struct_get(info[glyphs_], "A"_s);
        // The spread of 4 moves the glyph left by 4 and, on the next line, up by 4, on top of the
        // offsets the engine reports.
        EXPECT_EQ(Cell(font, 65, GLYPH_OFFSET_X), Value(a[offset_]).Real() - 4);
        EXPECT_EQ(Cell(font, 65, GLYPH_OFFSET_Y), -4 - Value(info[ascenderOffset]).Real());
        // The line of the tallest glyph, for every glyph.
        const Value all = info[glyphs_], names = variable_struct_get_names(all);
        double tallest = 0;
        for (int32_t i = 0; i < names.ArrayLength(); ++i) {
            tallest = std::max(tallest, Value(variable_struct_get(all, names[Value(i)])[h_]).Real());
        }
        // Were 'A' itself the tallest glyph, the check below could not tell a line height shared
        // by the font from one taken from each glyph.
        EXPECT_GT(tallest, Value(a[h_]).Real()) << "'A' stops at the baseline";
        for (const int64_t cp : {65, 103, 32}) EXPECT_EQ(Cell(font, cp, GLYPH_LINE_HEIGHT), tallest - 6) << cp;
        EXPECT_EQ(font[__render_type].get().Real(), 2);
        EXPECT_TRUE(font[__bilinear].get().Truth());
        Value material = ds_grid_get(font[__glyph_data_grid], 0, GLYPH_MATERIAL);
        // The range comes out as 8 for a spread of 4, twice the spread.
        EXPECT_EQ(material[__sdf_pxrange].get().Real(), 8);
        EXPECT_EQ(material[__sdf_thickness_offset].get().Real(), 0);
    });
}

TEST_F(DozadoviFontImport, BidiClassesKrutidevCodesAndKerningArrays)
{
    ASSERT_TRUE(StartLibrary());
    Run([] {
        Value glyphs = Struct({});
        const int64_t cps[] = {32, 65, 0x3001, 0x30A2, 0x4E2D, 0xFF01, 0xFF10, 0xFF5C, 0x05D0};
        for (int64_t cp : cps) {
            // Odd length: the last number is ignored; a code of 0 is skipped.
            Value kerning = cp == 65 ? Array(66, 2, 0, 5, 67, 3, 68) : Value(undefined);
            // Glyph structs are keyed by the code in decimal text, so 0x3001 is stored under
            // "12289".
            variable_struct_set(glyphs, string(integer(cp)), Glyph(cp, 6, 10, 1, 7, kerning));
        }
        AddFromInfo("fnt_made", glyphs, 10);
        Value font = Record("fnt_made");
        const struct {
            int64_t cp;
            // The full-width forms do not share one class: the digit 0xFF10 gets 4 like 'A', while
            // the marks 0xFF01 and 0xFF5C get 1 like the ideographic comma 0x3001.
            double bidi;
        } classes[] = {{32, 0}, {65, 4}, {0x3001, 1}, {0x30A2, 3}, {0x4E2D, 3}, {0xFF01, 1}, {0xFF10, 4},
                       {0xFF5C, 1}, {0x05D0, 6}};
        for (const auto& row : classes) EXPECT_EQ(Cell(font, row.cp, GLYPH_BIDI_CLASS), row.bidi) << row.cp;
        Value map = font[__kerning_map];
        // The key has the code of the glyph that owns the array in its high half and the code from
        // the array in its low half: 65 and 66 give 4259906.
        EXPECT_EQ(ds_map_find_value(map, (65 << 16) | 66).Real(), 2);
        EXPECT_EQ(ds_map_find_value(map, (65 << 16) | 67).Real(), 3);
        // The array reads as the pairs (66, 2), (0, 5) and (67, 3) with 68 left over. Two keys
        // show that neither the 0 nor the 68 made an entry.
        EXPECT_EQ(Value(ds_map_keys_to_array(map)).ArrayLength(), 2);
        EXPECT_EQ(font[__height].get().Real(), 10) << "the space glyph's height";
        // The size 10 equals the space's height 10, so no correction applies.
        EXPECT_EQ(ds_grid_get(font[__glyph_data_grid], 0, GLYPH_SCALE).Real(), 1);

        // A Krutidev font keeps its whitespace and shifts every other glyph.
        Value k = Struct({});
        variable_struct_set(k, "32"_s, Glyph(32, 4, 10, 0, 4));
        variable_struct_set(k, "65"_s, Glyph(65, 6, 10, 1, 7, Array(66, 1)));
        AddFromInfo("fnt_kruti", k, 10, true);
        Value kruti = Record("fnt_kruti");
        EXPECT_TRUE(kruti[__is_krutidev].get().Truth());
        EXPECT_TRUE(ds_map_exists(kruti[__glyphs_map], 32).Truth());
        EXPECT_FALSE(ds_map_exists(kruti[__glyphs_map], 65).Truth());
        // 65 + 0xFFFF is 65600, or 0x10040. The glyph is now found only under that code, and its
        // class is 5 where the plain 'A' above had 4.
        EXPECT_EQ(Cell(kruti, 65 + 0xFFFF, GLYPH_BIDI_CLASS), 5);
        EXPECT_EQ(Cell(kruti, 65 + 0xFFFF, GLYPH_CODEPOINT), 65 + 0xFFFF);
        // The shifted code is cut to 16 bits for the key, 0x10040 to 0x40, so the pair is stored
        // under (64 << 16) | 66. The code from the kerning array stays 66.
        EXPECT_EQ(ds_map_find_value(kruti[__kerning_map], (((65 + 0xFFFF) & 0xFFFF) << 16) | 66).Real(), 1);
    });
}

TEST_F(DozadoviFontImport, TheSizeCorrectionScalesBigFontsAndSkipsASpaceWithoutHeight)
{
    ASSERT_TRUE(StartLibrary());
    // Drops what the start printed, so that the warning looked for below comes from these imports.
    ClearOutput();
    Run([] {
        // A size 2.5 times the space's height: scaled by 3.
        Value big = Struct({});
        variable_struct_set(big, "32"_s, Glyph(32, 4, 10, 0, 4));
        variable_struct_set(big, "65"_s, Glyph(65, 6, 10, 1, 7));
        AddFromInfo("fnt_big", big, 25);
        // 25 / 10 is 2.5, which is rounded to 3 before use: the width 6 becomes 18 and the height
        // 10 becomes 30. The warning still reports the unrounded 2.5000.
        EXPECT_EQ(Record("fnt_big")[__scale].get().Real(), 3);
        EXPECT_EQ(Cell(Record("fnt_big"), 65, GLYPH_WIDTH), 18);
        EXPECT_EQ(Record("fnt_big")[__height].get().Real(), 30);

        // A space of no height gives no factor to scale by (the division
        // would be infinite): the font is left at its size.
        Value flat = Struct({});
        variable_struct_set(flat, "32"_s, Glyph(32, 4, 0, 0, 4));
        variable_struct_set(flat, "65"_s, Glyph(65, 6, 10, 1, 7));
        AddFromInfo("fnt_flat", flat, 12);
        EXPECT_EQ(Record("fnt_flat")[__scale].get().Real(), 1);
        EXPECT_EQ(Cell(Record("fnt_flat"), 65, GLYPH_WIDTH), 6);
    });
    EXPECT_NE(Output().find("Warning! Font \"fnt_big\" may have been scaled during compilation (font size = 25.0000, "
                            "space height = 10.0000, scaling factor = 2.5000)"),
              std::string::npos)
        << Output();
    // A font without a space is an error of the font's reading.
    EXPECT_NE(ErrorOf([] {
                  // There is no "32" member here, so there is no space glyph to take a height
                  // from; unlike a space of height 0, this stops the import.
                  Value none = Struct({});
                  variable_struct_set(none, "65"_s, Glyph(65, 6, 10, 1, 7));
                  AddFromInfo("fnt_spaceless", none, 10);
              }).find("There was an error whilst reading \"fnt_spaceless\"\nPlease reimport the font into Corvane "
                      "and reset character ranges"),
              std::string::npos);
    // Adding a font again destroys the old record first.
    ClearOutput();
    Run([] {
        // The old record is fetched before the second import, as afterwards the name leads to the
        // new one. It relies on fnt_big from the first Run block still being there.
        Value old = Record("fnt_big");
        Value big = Struct({});
        variable_struct_set(big, "32"_s, Glyph(32, 4, 10, 0, 4));
        AddFromInfo("fnt_big", big, 10);
        EXPECT_NE(Record("fnt_big"), old);
    });
    EXPECT_NE(Output().find("Warning! A font for \"fnt_big\" has already been added. Destroying the old font and "
                            "creating a new one"),
              std::string::npos);
}

} // namespace
