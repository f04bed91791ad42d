// The quad corners step 9 builds for step 10: each row's corners made in one
// visit are the cells the four region calls leave (left and top copies of x
// and y, right and bottom those plus width and height), for rows of numbers
// and for rows that the region calls must handle themselves (a corner
// holding a text, a width that is an integer).

#include <gtest/gtest.h>

#include <string>

#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace game::dz::gen {
void BuildQuadCorners(const kit::GridCells& glyphs, const kit::GridCells& corners, int64_t n);
}

namespace {

using namespace kit;
using namespace dozadovi_test;
namespace gen = game::dz::gen;

const Builtin ds_grid_create{"ds_grid_create"};
const Builtin ds_grid_destroy{"ds_grid_destroy"};
const Builtin ds_grid_get{"ds_grid_get"};
const Builtin ds_grid_set{"ds_grid_set"};
const Builtin int64{"int64"};

class Corners : public StartedDozadoviGame {};

TEST_F(Corners, EachRowsCornersAreWhatTheRegionCallsLeave)
{
    constexpr int kRows = 6;
    Run([&] {
        // Two glyph grids and two corner grids alike: one pair through the
        // step, the other through the region calls.
        Value glyphs[2], corners[2];
        for (int k = 0; k < 2; ++k) {
            glyphs[k] = ds_grid_create(kRows, gen::GLYPH_GRID_COLUMNS);
            corners[k] = ds_grid_create(kRows, 4);
            for (int g = 0; g < kRows; ++g) {
                ds_grid_set(glyphs[k], g, gen::GLYPH_X, 1.5 * g);
                ds_grid_set(glyphs[k], g, gen::GLYPH_Y, 10 - g);
                ds_grid_set(glyphs[k], g, gen::GLYPH_WIDTH, 7 + g);
                ds_grid_set(glyphs[k], g, gen::GLYPH_HEIGHT, 0.25);
                for (int c = 0; c < 4; ++c) ds_grid_set(corners[k], g, c, -1);
            }
            // A corner that holds a text from before, and a width that is
            // an integer.
            ds_grid_set(corners[k], 1, gen::VBUFF_POS_RIGHT, "old"_s);
            ds_grid_set(glyphs[k], 3, gen::GLYPH_WIDTH, int64(5));
        }
        gen::BuildQuadCorners(GridCells(glyphs[0]), GridCells(corners[0]), kRows);
        grid_set_grid_region(corners[1], glyphs[1], 0, gen::GLYPH_X, kRows - 1, gen::GLYPH_Y, 0, gen::VBUFF_POS_LEFT);
        grid_set_grid_region(corners[1], glyphs[1], 0, gen::GLYPH_X, kRows - 1, gen::GLYPH_Y, 0, gen::VBUFF_POS_RIGHT);
        grid_add_grid_region(corners[1], glyphs[1], 0, gen::GLYPH_WIDTH, kRows - 1, gen::GLYPH_WIDTH, 0,
                             gen::VBUFF_POS_RIGHT);
        grid_add_grid_region(corners[1], glyphs[1], 0, gen::GLYPH_HEIGHT, kRows - 1, gen::GLYPH_HEIGHT, 0,
                             gen::VBUFF_POS_BOTTOM);
        for (int g = 0; g < kRows; ++g) {
            for (int c = 0; c < 4; ++c) {
                const Value got = ds_grid_get(corners[0], g, c), want = ds_grid_get(corners[1], g, c);
                EXPECT_EQ(got.Kind(), want.Kind()) << "row " << g << ", corner " << c;
                EXPECT_EQ(std::string(string(got).Text()), std::string(string(want).Text()))
                    << "row " << g << ", corner " << c;
            }
        }
        EXPECT_EQ(ds_grid_get(corners[0], 2, gen::VBUFF_POS_RIGHT).Real(), 3 + 9);
        for (int k = 0; k < 2; ++k) {
            ds_grid_destroy(glyphs[k]);
            ds_grid_destroy(corners[k]);
        }
    });
}

} // namespace
