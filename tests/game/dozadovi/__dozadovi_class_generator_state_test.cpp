// The generator's working record, the line record and the event record.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// The string selects the member in the record; the C++ constants differ from it by a trailing
// underscore.
const Var __Reset_{"__Reset"};
const Var __overall_bidi_{"__overall_bidi"};
const Var __glyph_count_{"__glyph_count"};
const Var __control_count_{"__control_count"};
const Var __glyph_grid_{"__glyph_grid"};
const Var __line_grid_{"__line_grid"};
const Var glyph_count_{"glyph_count"};
const Var name_{"name"};
const Var data_{"data"};
const Var position_{"position"};
const Var line_index_{"line_index"};

class DozadoviRecords : public StartedDozadoviGame {};

// The grids are reused from one text to the next. Reset puts the counters back to 0 but does not
// wipe the cells, so whatever lies beyond the counters is left over from earlier use.
TEST_F(DozadoviRecords, TheResetRestoresCountersAndLeavesTheGrids)
{
    Run([] {
        Value state = game::__dozadovi_system()[__generator_state];
        Value overall = state[__overall_bidi_];
        // The kind is checked as well as the value, because a real 4 would otherwise pass for the
        // 64-bit integer.
        EXPECT_EQ(overall.Kind(), static_cast<uint32_t>(KIND_INT64));
        EXPECT_EQ(overall.Int64(), 4);
        Value grid = state[__glyph_grid_];
        EXPECT_EQ(ds_grid_width(grid).Real(), 1000);
        // A marker in one cell; finding 7 there after the reset shows that the grid was neither
        // cleared nor remade.
        ds_grid_set(grid, 3, 2, 7);
        state[__glyph_count_] = 12;
        state[__control_count_] = 3;
        // Set to something other than the default, so that the 4 read after the reset must have
        // been restored.
        state[__overall_bidi_] = undefined;
        state[__Reset_]();
        EXPECT_EQ(state[__glyph_count_].get().Real(), 0);
        EXPECT_EQ(state[__control_count_].get().Real(), 0);
        EXPECT_EQ(state[__overall_bidi_].get().Int64(), 4);
        EXPECT_EQ(state[__glyph_grid_].get(), grid);
        EXPECT_EQ(ds_grid_get(grid, 3, 2).Real(), 7) << "contents stay";
        EXPECT_EQ(ds_grid_width(state[__line_grid_]).Real(), 1000);
    });
}

TEST_F(DozadoviRecords, LineAndEventRecords)
{
    Run([] {
        // The last two arguments are the first and last glyph, both included: 5 to 5 counts 1
        // glyph, and 2 to 9 below counts 9 - 2 + 1 = 8.
        Value one = New(game::__dozadovi_class_line, 4, 12, false, 5, 5);
        EXPECT_EQ(one[glyph_count_].get().Real(), 1);
        Value wide = New(game::__dozadovi_class_line, 0, 12, true, 2, 9);
        EXPECT_EQ(wide[glyph_count_].get().Real(), 8);
        Value empty = New(game::__dozadovi_class_event);
        for (const Var* member : {&name_, &data_, &position_, &line_index_}) {
            EXPECT_TRUE(empty[*member].get().IsUndefined()) << member->name();
        }
        // With only a name and data given, the position stays undefined, as in the event made
        // without arguments.
        Value delay = New(game::__dozadovi_class_event, "delay"_s, Array(300));
        EXPECT_EQ(delay[name_].get(), "delay"_s);
        EXPECT_TRUE(delay[position_].get().IsUndefined());
    });
}

} // namespace
