// Superfonts: creation over a registered name, glyph selections, copies
// with and without overwriting, deletion and clearing, heights, the
// warnings and errors; and a superfont of two fonts laid out as its sources.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/assets/AssetsGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_assets_test;
namespace gen = game::dz::gen;

// Builds superfonts from two sources, the fallback font and a font made from the glyph sheet, and
// reads the library's own font records to see what each call did. A record's glyph map leads from
// a character code to a column of its glyph grid, and Columns and Width show these two sides. They
// are compared separately because deleting glyphs or clearing a font changes the map while the
// grid keeps its columns. The last test lays out text through the generator and compares the
// resulting glyph rows with those of the source fonts.
class Superfonts : public AssetsGame {
protected:
    void SetUp() override
    {
        AddTestAssets();
        ASSERT_TRUE(StartLibrary());
        // The sheet's font has to be registered before the tests name "spr_glyphs" as a source.
        // The array in kept starts empty for each test and later holds the elements and models
        // that must stay referenced.
        Run([] {
            kept = ConstArray();
            // A second source: the glyph sheet's letters, 10 pixels high.
            game::__dozadovi_font_add_sprite_ext(kGlyphSprite, "ABCDEFG"_s, true, 0);
        });
        ClearOutput();
    }
    // Looks the name up afresh on each call, so after a name has been taken over by another font
    // it gives the new record.
    static Value Record(const char* name) { return game::__dozadovi_get_font_data(Value::String(name)); }
    // The glyph map of a font as "code:column" pairs in code order.
    static std::string Columns(const char* font)
    {
        Value map = Record(font)[__glyphs_map];
        Value keys = ds_map_keys_to_array(map);
        // A map's keys come in no promised order; sorting them makes the resulting string
        // comparable.
        array_sort(keys, true);
        std::string out;
        for (int32_t i = 0; i < keys.ArrayLength(); ++i) {
            out += (i ? " " : "") + std::to_string(At(keys, i).Int()) + ":" +
                   std::to_string(ds_map_find_value(map, At(keys, i)).Int());
        }
        return out;
    }
    // Counts the columns handed out so far, including column 0, not the glyphs the font has now.
    static int Width(const char* font) { return ds_grid_width(Record(font)[__glyph_data_grid]).Int(); }
};

TEST_F(Superfonts, SelectionsCopyInOrderAndOnlyGrowTheGrid)
{
    Run([] {
        game::dozadovi_super_create("fnt_super"_s);
        Value super = Record("fnt_super");
        EXPECT_TRUE(Value(super[__superfont]).Truth());
        EXPECT_TRUE(Value(super[__runtime]).Truth());
        EXPECT_EQ(Width("fnt_super"), 1);

        // A selection may be a string, a single code or a two-element array read as an inclusive
        // range. "AB" gives 65 and 66, then comes 67, and Array(68, 70) gives 68 to 70. The
        // reversed range 75 to 73, undefined and the empty struct add nothing. Six glyphs after
        // the unused column 0 make a width of 7.
        game::dozadovi_super_glyph_copy("fnt_super"_s, "dozadovi_fallback_font"_s, false, "AB"_s, 67, Array(68, 70),
                                        Array(75, 73), undefined, Struct({}));
        EXPECT_EQ(Columns("fnt_super"), "65:1 66:2 67:3 68:4 69:5 70:6") << "column 0 holds no glyph";
        EXPECT_EQ(Width("fnt_super"), 7);

        // A glyph the target has: kept without overwrite, replaced in its
        // own column with it.
        Value grid = super[__glyph_data_grid];
        // The source's column for "A" is found through its own map, since a glyph's column there
        // need not be its column in the superfont.
        Value fallback_a = ds_grid_get(Record("dozadovi_fallback_font")[__glyph_data_grid],
                                       ds_map_find_value(Record("dozadovi_fallback_font")[__glyphs_map], 65), GLYPH_WIDTH);
        game::dozadovi_super_glyph_copy("fnt_super"_s, "spr_glyphs"_s, false, "A"_s);
        EXPECT_EQ(ds_grid_get(grid, 1, GLYPH_WIDTH), fallback_a);
        game::dozadovi_super_glyph_copy("fnt_super"_s, "spr_glyphs"_s, true, "A"_s);
        // "A" is the first letter of the sheet, so it is frame 0; both of the frame's edges belong
        // to it, hence the + 1. The width now comes from the sprite font although the column is
        // still 1.
        EXPECT_EQ(ds_grid_get(grid, 1, GLYPH_WIDTH).Real(), FrameRight(0) - FrameLeft(0) + 1);
        EXPECT_EQ(Width("fnt_super"), 7);

        // Deleted glyphs keep their columns; copied again, they get new ones.
        game::dozadovi_super_glyph_delete("fnt_super"_s, "B"_s, Array(69, 70), 99);
        EXPECT_EQ(Columns("fnt_super"), "65:1 67:3 68:4");
        game::dozadovi_super_glyph_copy("fnt_super"_s, "dozadovi_fallback_font"_s, false, 66);
        // The grid was 7 wide, so the returning "B" gets column 7 and not its old column 2.
        EXPECT_EQ(Columns("fnt_super"), "65:1 66:7 67:3 68:4");
        // Clearing empties the map and resets the height but does not hand columns back: the next
        // glyph copied gets column 8. The record read at the start is still the font's record, so
        // its fields show the reset.
        game::dozadovi_super_clear("fnt_super"_s);
        EXPECT_EQ(Columns("fnt_super"), "");
        EXPECT_EQ(Value(super[__height]).Real(), 0);
        EXPECT_FALSE(Value(super[__texels_valid]).Truth());
        game::dozadovi_super_glyph_copy("fnt_super"_s, "dozadovi_fallback_font"_s, false, "A"_s);
        EXPECT_EQ(Columns("fnt_super"), "65:8");

        // Deletion works on any font and leaves its grid alone.
        const int before = Width("dozadovi_fallback_font");
        game::dozadovi_super_glyph_delete("dozadovi_fallback_font"_s, "Z"_s);
        EXPECT_FALSE(ds_map_exists(Record("dozadovi_fallback_font")[__glyphs_map], 90).Truth());
        EXPECT_EQ(Width("dozadovi_fallback_font"), before);

        // A new superfont over a registered name takes the name.
        game::dozadovi_font_duplicate("dozadovi_fallback_font"_s, "body"_s);
        game::dozadovi_super_create("body"_s);
        EXPECT_TRUE(Value(Record("body")[__superfont]).Truth());
        EXPECT_EQ(Columns("body"), "");
    });
}

TEST_F(Superfonts, HeightsFollowTheTallerSource)
{
    Run([] {
        const double fallback = Value(Record("dozadovi_fallback_font")[__height]).Real();
        // With equal heights the maximum would be the same whichever source was used, and the
        // checks below would prove nothing.
        ASSERT_NE(fallback, kFrameH);
        const double taller = std::max<double>(fallback, kFrameH);
        // Starts at column 0, so the column without a glyph must carry the line height as well.
        auto line_heights = [](const char* font) {
            Value grid = Record(font)[__glyph_data_grid];
            std::string out;
            for (int32_t i = 0; i < ds_grid_width(grid).Int(); ++i) {
                out += (i ? " " : "") + std::to_string(ds_grid_get(grid, i, GLYPH_LINE_HEIGHT).Int());
            }
            return out;
        };
        const std::string all = std::to_string(static_cast<int>(taller));

        game::dozadovi_super_create("fnt_all"_s);
        game::dozadovi_super_glyph_copy_all("fnt_all"_s, "spr_glyphs"_s, false);
        game::dozadovi_super_glyph_copy_all("fnt_all"_s, "dozadovi_fallback_font"_s, false);
        EXPECT_EQ(Value(Record("fnt_all")[__height]).Real(), taller);
        // Passes when the list holds no characters but the taller height's digits and spaces.
        EXPECT_EQ(line_heights("fnt_all").find_first_not_of(all + " "), std::string::npos) << line_heights("fnt_all");

        // Selections raise the height as a whole copy does, even with no
        // glyph named.
        game::dozadovi_super_create("fnt_some"_s);
        game::dozadovi_super_glyph_copy("fnt_some"_s, "dozadovi_fallback_font"_s, false, "A"_s);
        // The sources come in the opposite order to the one above, so whichever is taller, one of
        // the two superfonts meets it second and has to raise the lines it already has.
        game::dozadovi_super_glyph_copy("fnt_some"_s, "spr_glyphs"_s, false);
        EXPECT_EQ(Value(Record("fnt_some")[__height]).Real(), taller);
        // Two columns, the empty one and that of "A": the copy that named no glyph added none.
        EXPECT_EQ(line_heights("fnt_some"), all + " " + all);
    });
}

TEST_F(Superfonts, MissingGlyphsWarnAndMissingFontsAreFatal)
{
    Run([] {
        game::dozadovi_super_create("fnt_super"_s);
        // The missing code comes first on purpose, so that copying "A" shows the call carried on.
        // "A" gets column 1, so the missing glyph used up no column.
        game::dozadovi_super_glyph_copy("fnt_super"_s, "spr_glyphs"_s, false, 955, "A"_s);
    });
    // Compared whole, so any second warning would fail too; SetUp cleared the output of the
    // library's start.
    EXPECT_EQ(Output(), "VovovivaRO: Warning! Glyph 955.0000 (\xCE\xBB) not found in source font\n");
    Run([] { EXPECT_EQ(Columns("fnt_super"), "65:1") << "copying goes on"; });
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Deletion accepts any font but clearing only a superfont. The two copy cases cover an unknown
    // target and an unknown source; the last relies on "fnt_super" still existing from above.
    const Case cases[] = {
        {[] { game::dozadovi_super_glyph_delete("fnt_nope"_s, "A"_s); }, "Font \"fnt_nope\" not found"},
        {[] { game::dozadovi_super_clear("dozadovi_fallback_font"_s); }, "Cannot clear non-superfont fonts"},
        {[] { game::dozadovi_super_glyph_copy("fnt_nope"_s, "spr_glyphs"_s, false, "A"_s); },
         "Font \"fnt_nope\" not recognised"},
        {[] { game::dozadovi_super_glyph_copy_all("fnt_super"_s, "fnt_nope"_s, false); },
         "Font \"fnt_nope\" not recognised"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.call);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << "\n got: " << error;
    }
}

TEST_F(Superfonts, ASuperfontDrawsEachGlyphAsItsSourceDoes)
{
    // Each glyph's row of the laid-out text, as the generator writes it.
    struct Row {
        // The key of the glyph's material tells which texture it is drawn from, or "none" where
        // the cell holds no struct. Position is left out because "B" stands after "a" in the
        // superfont's text but alone in its own.
        std::string material;
        double u0, u1, v0, v1, width, height;
        // Compares each member exactly, with no tolerance for the numbers: the glyph data must
        // arrive unchanged from the source.
        bool operator==(const Row&) const = default;
    };
    auto rows = [this](const std::string& text) {
        std::vector<Row> out;
        const std::string error = ErrorOf([&] {
            // One counter for all calls to the lambda, so the three texts build models named
            // super:0, super:1 and super:2.
            static int built = 0;
            Value e = game::dozadovi(Value::String(text));
            Value model = New(game::__dozadovi_class_model, e, Value::String("super:" + std::to_string(built++)));
            array_push(kept, e, model);
            const Value state = game::__dozadovi_system()[__generator_state];
            const Value glyphs = state[__glyph_grid];
            // The last row marks the end of the text and is no glyph, so "[spr_glyphs]B" yields
            // one row.
            const int64_t n = Value(state[__glyph_count]).Int64() - 1;
            for (int64_t i = 0; i < n; ++i) {
                const Value material = gen::cell(glyphs, i, gen::GLYPH_TEXTURE);
                out.push_back({is_struct(material) ? string(material[__key]).Text() : "none",
                               gen::real_cell(glyphs, i, gen::GLYPH_U0), gen::real_cell(glyphs, i, gen::GLYPH_U1),
                               gen::real_cell(glyphs, i, gen::GLYPH_V0), gen::real_cell(glyphs, i, gen::GLYPH_V1),
                               gen::real_cell(glyphs, i, gen::GLYPH_WIDTH), gen::real_cell(glyphs, i, gen::GLYPH_HEIGHT)});
            }
        });
        EXPECT_EQ(error, "<no error>") << text;
        return out;
    };
    Run([] {
        game::dozadovi_super_create("fnt_super"_s);
        game::dozadovi_super_glyph_copy("fnt_super"_s, "dozadovi_fallback_font"_s, false, " a"_s);
        game::dozadovi_super_glyph_copy("fnt_super"_s, "spr_glyphs"_s, false, "B"_s);
    });
    const std::vector<Row> a = rows("[dozadovi_fallback_font]a");
    const std::vector<Row> b = rows("[spr_glyphs]B");
    const std::vector<Row> both = rows("[fnt_super]aB");
    // The sizes are asserted before the rows are indexed, as a missing row would otherwise be read
    // out of bounds.
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0] == a[0]) << "a as the fallback font draws it";
    EXPECT_TRUE(both[1] == b[0]) << "B as the sprite font draws it";
    // Clearing sets this flag to false; once the superfont's text has been laid out it must be
    // true.
    Run([] { EXPECT_TRUE(Value(Record("fnt_super")[__texels_valid]).Truth()); });
}

} // namespace
