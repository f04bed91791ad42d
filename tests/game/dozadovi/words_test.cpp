// The word step on glyph rows of its own: words cut where the class
// changes, each glyph placed from its word's left edge (or from its right
// edge in a right-to-left word, a neutral word that such a glyph joins laid
// out again) and given its reveal index, an Arabic word revealing as one;
// a row whose cells hold a text goes the cell views' way to the same
// result.

#include <gtest/gtest.h>

#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace dozadovi_test;
namespace dz = game::dz;
namespace gen = game::dz::gen;

class Words : public StartedDozadoviGame {};

TEST_F(Words, GlyphsArePlacedInTheirWordsByDirection)
{
    struct Row {
        int bidi;
        double x, separation;
        double want_x, want_reveal;
    };
    // Widths: "ab" 30, the right-to-left word 15, the neutral word that
    // becomes right-to-left 7, the Arabic word 3.
    const Row rows[] = {
        {gen::BIDI_LTR, 1, 10, 1, 0},         {gen::BIDI_LTR, 2, 20, 12, 1},
        {gen::BIDI_SPACE, 0, 5, 0, 2},        {gen::BIDI_RTL, 3, 7, 11, 3},
        {gen::BIDI_RTL, 4, 8, 4, 4},          {gen::BIDI_SPACE, 0, 5, 0, 5},
        {gen::BIDI_NEUTRAL, 6, 3, 10, 6},     {gen::BIDI_RTL, 7, 4, 7, 7},
        {gen::BIDI_RTL_ARABIC, 8, 2, 9, 8},   {gen::BIDI_RTL_ARABIC, 9, 1, 9, 8},
    };
    constexpr int kRows = static_cast<int>(std::size(rows));
    for (const bool text_cell : {false, true}) {
        SCOPED_TRACE(text_cell ? "a reveal cell holding a text" : "numbers only");
        Run([&] {
            Value state = game::__dozadovi_system()[dz::__generator_state];
            const Value glyphs = state[dz::__glyph_grid];
            for (int i = 0; i < kRows; ++i) {
                gen::set_cell(glyphs, i, gen::GLYPH_BIDI, rows[i].bidi);
                gen::set_cell(glyphs, i, gen::GLYPH_X, rows[i].x);
                gen::set_cell(glyphs, i, gen::GLYPH_SEPARATION, rows[i].separation);
                gen::set_cell(glyphs, i, gen::GLYPH_FONT_HEIGHT, 10 + i);
                gen::set_cell(glyphs, i, gen::GLYPH_ANIMATION_INDEX, -1);
            }
            if (text_cell) gen::set_cell(glyphs, 1, gen::GLYPH_ANIMATION_INDEX, "moss"_s);
            state[dz::__glyph_count] = kRows;
            state[dz::__element] = game::dozadovi("x"_s);
            game::__dozadovi_gen_4_build_words();
            for (int i = 0; i < kRows; ++i) {
                EXPECT_EQ(gen::real_cell(glyphs, i, gen::GLYPH_X), rows[i].want_x) << "x of glyph " << i;
                EXPECT_EQ(gen::real_cell(glyphs, i, gen::GLYPH_ANIMATION_INDEX), rows[i].want_reveal)
                    << "reveal index of glyph " << i;
            }
            EXPECT_EQ(Value(state[dz::__word_count]).Real(), 6);
        });
    }
}

} // namespace
