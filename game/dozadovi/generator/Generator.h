#pragma once
// What the generator's steps share: the grid layout, the members and statics
// they name, the built-ins they call, and cell access in the grids' terms.
// The steps' code lives in namespace game::dz::gen, where these names (and
// the layout's column names) are found before the library's own; each step's
// script entry in namespace game calls into it.

#include <cstdint>
#include <type_traits>

#include "game/dozadovi/DozadoviModel.h"
#include "game/dozadovi/generator/GeneratorGrids.h"
#include "game/kit/GridCells.h"

namespace game::dz::gen {

using namespace kit;

// ---- element members ----------------------------------------------------------------------

inline const Var __wrap_max_scale_{"__wrap_max_scale"};

// ---- statics of the steps -----------------------------------------------------------------

inline const Var _string_buffer{"_string_buffer"};
inline const Var _other_string_buffer{"_other_string_buffer"};
inline const Var _command_tag_lookup_accelerator_map{"_command_tag_lookup_accelerator_map"};
inline const Var _effects_slash_map{"_effects_slash_map"};
inline const Var _external_sprite_map{"_external_sprite_map"};
inline const Var _external_sound_map{"_external_sound_map"};
inline const Var _useHandleParse{"_useHandleParse"};
inline const Var _global_glyph_bidi_map{"_global_glyph_bidi_map"};
inline const Var _animation_randomize_array{"_animation_randomize_array"};

// ---- built-ins ----------------------------------------------------------------------------

inline const Builtin array_pop{"array_pop"};
inline const Builtin asset_get_type{"asset_get_type"};
inline const Builtin buffer_copy{"buffer_copy"};
inline const Builtin buffer_get_size{"buffer_get_size"};
inline const Builtin buffer_poke{"buffer_poke"};
inline const Builtin buffer_resize{"buffer_resize"};
inline const Builtin buffer_seek{"buffer_seek"};
inline const Builtin buffer_tell{"buffer_tell"};
inline const Builtin choose{"choose"};
inline const Builtin ds_grid_clear{"ds_grid_clear"};
inline const Builtin ds_grid_height{"ds_grid_height"};
inline const Builtin ds_grid_resize{"ds_grid_resize"};
inline const Builtin sprite_get_height{"sprite_get_height"};
inline const Builtin sprite_get_width{"sprite_get_width"};
inline const Builtin string_byte_length{"string_byte_length"};
inline const Builtin string_length{"string_length"};
inline const Builtin surface_get_height{"surface_get_height"};
inline const Builtin surface_get_width{"surface_get_width"};
inline const Builtin vertex_argb{"vertex_argb"};
inline const Builtin vertex_float2{"vertex_float2"};
inline const Builtin vertex_normal{"vertex_normal"};
inline const Builtin vertex_position_3d{"vertex_position_3d"};

// Engine constants the steps name.
inline constexpr int buffer_seek_start = 0;
inline constexpr int buffer_seek_relative = 1;
inline constexpr int buffer_u64 = 12;
inline constexpr int buffer_string = 11;
inline constexpr int buffer_text = 13;
inline constexpr int asset_sound = 2;

// ---- cells --------------------------------------------------------------------------------

// One cell of a grid, in the grids' (row, column) terms.
inline Value cell(const Value& grid, int64_t row, int column)
{
    return grid_get(grid, row, column);
}
inline double real_cell(const Value& grid, int64_t row, int column)
{
    return grid_get(grid, row, column).Real();
}
inline int64_t int_cell(const Value& grid, int64_t row, int column)
{
    return grid_get(grid, row, column).Int64();
}
template <class V>
inline void set_cell(const Value& grid, int64_t row, int column, const V& value)
{
    if constexpr (std::is_same_v<V, Value>) {
        grid_set(grid, row, column, value);
    } else {
        grid_set(grid, row, column, Value(value));
    }
}

// The same through a step's view of the grid, which walks its cells
// without finding the grid again for each.
LH_KIT_INLINE inline Value cell(const GridCells& grid, int64_t row, int column)
{
    return grid.get(row, column);
}
LH_KIT_INLINE inline double real_cell(const GridCells& grid, int64_t row, int column)
{
    return grid.real(row, column);
}
LH_KIT_INLINE inline int64_t int_cell(const GridCells& grid, int64_t row, int column)
{
    return grid.int64(row, column);
}
template <class V>
LH_KIT_INLINE inline void set_cell(const GridCells& grid, int64_t row, int column, const V& value)
{
    if constexpr (std::is_same_v<V, Value>) {
        grid.set(row, column, value);
    } else {
        grid.set(row, column, Value(value));
    }
}

// One row of a grid for code that works on many of its columns: its cells
// found once when the view reaches them all (GridCells::item), each access
// otherwise going through the view, so that either way it gives and does
// what the view's own access for (row, column) gives and does.
class GridRow {
public:
    LH_KIT_INLINE GridRow(const GridCells& grid, int64_t row, int last_column)
        : grid_(grid), row_(row), cells_(grid.item(row, last_column))
    {
    }
    LH_KIT_INLINE double real(int column) const { return cells_ ? cells_.real(column) : grid_.real(row_, column); }
    LH_KIT_INLINE int64_t int64(int column) const
    {
        return cells_ ? cells_.int64(column) : grid_.int64(row_, column);
    }
    LH_KIT_INLINE Value get(int column) const { return cells_ ? cells_.get(column) : grid_.get(row_, column); }
    LH_KIT_INLINE void set(int column, const Value& value) const
    {
        if (cells_) [[likely]] {
            cells_.set(column, value);
        } else {
            grid_.set(row_, column, value);
        }
    }
    LH_KIT_INLINE void add(int column, const Value& amount) const
    {
        if (cells_) [[likely]] {
            cells_.add(column, amount);
        } else {
            grid_.add(row_, column, amount);
        }
    }

private:
    const GridCells& grid_;
    int64_t row_;
    GridCells::ItemCells cells_;
};

LH_KIT_INLINE inline double real_cell(const GridRow& row, int column)
{
    return row.real(column);
}
LH_KIT_INLINE inline int64_t int_cell(const GridRow& row, int column)
{
    return row.int64(column);
}
template <class V>
LH_KIT_INLINE inline void set_cell(const GridRow& row, int column, const V& value)
{
    if constexpr (std::is_same_v<V, Value>) {
        row.set(column, value);
    } else {
        row.set(column, Value(value));
    }
}

// The generator state every step works on.
Value GeneratorState();

// Grows a grid to at least rows rows, keeping its columns: the grids are
// only ever widened, never shrunk or recreated.
void EnsureRows(const Value& grid, int64_t rows);
void EnsureRows(const GridCells& grid, int64_t rows);
// The grid's rows (its width), as ds_grid_width gives them.
int64_t RowCount(const GridCells& grid);

} // namespace game::dz::gen
