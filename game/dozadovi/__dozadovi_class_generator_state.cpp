// The generator's one working record (its grids allocated once and reused
// for every text, counters marking what is in use) and the line record a
// page keeps for each of its lines.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {



// The room each grid starts with: 1000 items.
constexpr int kGridColumns = 1000;

} // namespace

// __dozadovi_class_generator_state()
Value Script___dozadovi_class_generator_state(Args)
{
    statics([](const Value& s) {
        s[__Reset] = method(undefined, anon_40_1_40_qvl_Script___dozadovi_class_generator_state);
    });
    line(1);
    __glyph_grid = ds_grid_create(kGridColumns, 20);
    __control_grid = ds_grid_create(kGridColumns, 2);
    __word_grid = ds_grid_create(kGridColumns, 6);
    __line_grid = ds_grid_create(kGridColumns, 10);
    __stretch_grid = ds_grid_create(kGridColumns, 3);
    __temp_grid = ds_grid_create(kGridColumns, 6);
    __temp2_grid = ds_grid_create(kGridColumns, 20);
    __vbuff_pos_grid = ds_grid_create(kGridColumns, 4);
    line(2);
    self[__Reset]();
    return undefined;
}

// __Reset(): every counter and limit back to its start; the grids keep
// their size and contents.
Value Script_anon_40_1_40_qvl_Script___dozadovi_class_generator_state(Args)
{
    line(1);
    __element = undefined;
    __glyph_count = 0;
    __control_count = 0;
    __word_count = 0;
    __line_count = 0;
    __line_height_min = 0;
    __line_height_max = 0;
    __line_spacing_add = 0;
    __line_spacing_multiply = 0;
    __model_max_width = 0;
    __model_max_height = 0;
    __overall_bidi = integer(4);
    __uses_halign_left = false;
    __uses_halign_center = false;
    __uses_halign_right = false;
    __bezier_lengths_array = undefined;
    return undefined;
}

// __dozadovi_class_line(y, height, forced_break, glyph_start, glyph_end)
Value Script___dozadovi_class_line(Args args)
{
    line(1);
    y = args[0];
    height = args[1];
    forced_break = args[2];
    glyph_start = args[3];
    glyph_end = args[4];
    glyph_count = 1 + Value(glyph_end) - Value(glyph_start);
    return undefined;
}

} // namespace game
