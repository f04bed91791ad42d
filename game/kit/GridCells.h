#pragma once
// A grid's cells for game code that reads and writes thousands of them in
// one walk: the grid is found from its handle when the view is made, and
// each access after that is a bounds check and the cell itself. Reads and
// writes give and do what grid_get and grid_set give and do (Grids.h), and
// whatever those send to the built-in (a handle that names no live grid, a
// plain number as handle, a cell outside the grid) goes there the same way.
//
//   const GridCells glyphs{state[__glyph_grid]};
//   const double x = glyphs.real(g, GLYPH_X);      ds_grid_get(glyphs, g, GLYPH_X)
//   glyphs.set(g, GLYPH_X, x + run);                ds_grid_set(glyphs, g, GLYPH_X, x + run)
//
// A walk down many items that works on a few fields of each finds each
// field's cells once, tests their kinds once and works on the numbers where
// they lie:
//
//   const GridCells::FieldCells xs = glyphs.field(GLYPH_X, g0, g1);
//   if (xs && xs.hold_numbers(g0, g1))
//       for (g = g0; g <= g1; ++g) xs.number(g) += x;   ds_grid_add_region(glyphs, g0, GLYPH_X, g1, GLYPH_X, x)
//
// The view keeps the handle it was made from and stands for it wherever a
// handle is taken (the region functions, the built-ins). A resize while the
// view is in use is seen at the next access (the size and the cells are
// read from the grid each time); after any grid has been destroyed the view
// finds its grid from the handle again, so it never touches a freed one.

#include <cstdint>
#include <cstring>

#include "engine/Files/Function/Function_Data_Structures/DsGrid_Engine.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "game/kit/Grids.h"
#include "game/kit/NumberCells.h"
#include "game/kit/Value.h"

namespace kit {

// A cell's number as the engine's conversions give it, the 64-bit integers
// (a font's code points and classes) converted here as well: walks read one
// of those for every glyph, and the engine's own inline path sends them to
// its full conversion.
LH_KIT_INLINE inline double CellReal(const RValue& cell)
{
    const uint32_t kind = cell.Kind();
    if (kind == KIND_NUMBER) [[likely]] return cell.val;
    if (kind == KIND_INT64) return static_cast<double>(cell.v64);
    return RValue_ToReal(&cell);
}
LH_KIT_INLINE inline int64_t CellInt64(const RValue& cell)
{
    const uint32_t kind = cell.Kind();
    if (kind == KIND_NUMBER) [[likely]] return Real_ToInt64(cell.val);
    if (kind == KIND_INT64) return cell.v64;
    return RValue_ToInt64(&cell);
}

class GridCells {
public:
    GridCells() = default;
    explicit GridCells(const Value& handle) : handle_(handle) { Find(); }
    GridCells& operator=(const Value& handle)
    {
        handle_ = handle;
        Find();
        return *this;
    }

    operator const Value&() const { return handle_; }
    const Value& Handle() const { return handle_; }

    // A copy of cell (x, y), as grid_get.
    LH_KIT_INLINE Value get(int64_t x, int64_t y) const
    {
        if (const RValue* cell = At(x, y)) [[likely]] return Value::Copy(*cell);
        return grid_get(handle_, x, y);
    }
    // The cell as a real (an integer), as grid_get(...).Real() (.Int64()).
    LH_KIT_INLINE double real(int64_t x, int64_t y) const
    {
        if (const RValue* cell = At(x, y)) [[likely]] return CellReal(*cell);
        return grid_get(handle_, x, y).Real();
    }
    LH_KIT_INLINE int64_t int64(int64_t x, int64_t y) const
    {
        if (const RValue* cell = At(x, y)) [[likely]] return CellInt64(*cell);
        return grid_get(handle_, x, y).Int64();
    }

    // Whether cell (x, y) holds this very value: the same kind and payload
    // (the same struct, array or text, or the same bits), read without
    // making a copy of it. False for a cell the view cannot reach.
    LH_KIT_INLINE bool holds(int64_t x, int64_t y, const Value& value) const
    {
        const RValue* cell = At(x, y);
        return cell != nullptr && cell->kind == value.v.kind && cell->v64 == value.v.v64;
    }

    // Cell (x, y) becomes a copy of value, as grid_set. A store in which
    // neither the old cell nor the value holds a reference is the plain copy
    // the grid's own store makes of it; any other goes through grid_set,
    // which releases, counts and tells the collector.
    LH_KIT_INLINE void set(int64_t x, int64_t y, const Value& value) const
    {
        RValue* cell = At(x, y);
        if (cell != nullptr && !RValueKind_HasRefPayload(cell->kind) && !RValueKind_HasRefPayload(value.v.kind))
            [[likely]] {
            cell->flags = value.v.flags;
            cell->kind = value.v.kind;
            cell->v64 = value.v.v64;
            return;
        }
        grid_set(handle_, x, y, value);
    }

    // Cell (x, y) becomes itself plus amount, as set(x, y, get(x, y) + amount).
    // Two numbers are summed in the cell, which keeps its own flags as the
    // sum of two numbers does.
    LH_KIT_INLINE void add(int64_t x, int64_t y, const Value& amount) const
    {
        RValue* cell = At(x, y);
        if (cell != nullptr && ((cell->kind | amount.v.kind) & RVALUE_KIND_MASK) == 0) [[likely]] {
            cell->val += amount.v.val;
            return;
        }
        set(x, y, get(x, y) + amount);
    }

    // The cells (x, 0) to (x, last) of one item, found once, for a walk that
    // reads and writes many columns of one row: each access gives and does
    // what real(), get(), holds(), set() and add() give and do for that cell.
    // Empty when any of them lies where the view cannot reach (the caller
    // then goes cell by cell); good until the grid is resized or a store
    // counts or releases a reference (which the view then makes itself).
    class ItemCells {
    public:
        explicit operator bool() const { return first_ != nullptr; }
        LH_KIT_INLINE double real(int64_t y) const { return CellReal(first_[y * stride_]); }
        LH_KIT_INLINE int64_t int64(int64_t y) const { return CellInt64(first_[y * stride_]); }
        LH_KIT_INLINE Value get(int64_t y) const { return Value::Copy(first_[y * stride_]); }
        LH_KIT_INLINE bool holds(int64_t y, const Value& value) const
        {
            const RValue& cell = first_[y * stride_];
            return cell.kind == value.v.kind && cell.v64 == value.v.v64;
        }
        LH_KIT_INLINE void set(int64_t y, const Value& value) const
        {
            RValue& cell = first_[y * stride_];
            if (!RValueKind_HasRefPayload(cell.kind) && !RValueKind_HasRefPayload(value.v.kind)) [[likely]] {
                cell.flags = value.v.flags;
                cell.kind = value.v.kind;
                cell.v64 = value.v.v64;
                return;
            }
            view_->set(x_, y, value);
        }
        LH_KIT_INLINE void add(int64_t y, const Value& amount) const
        {
            RValue& cell = first_[y * stride_];
            if (((cell.kind | amount.v.kind) & RVALUE_KIND_MASK) == 0) [[likely]] {
                cell.val += amount.v.val;
                return;
            }
            view_->add(x_, y, amount);
        }

    private:
        friend class GridCells;
        RValue* first_ = nullptr;
        int64_t stride_ = 0;
        const GridCells* view_ = nullptr;
        int64_t x_ = 0;
    };
    LH_KIT_INLINE ItemCells item(int64_t x, int64_t last) const
    {
        ItemCells cells;
        if (RValue* first = At(x, 0); first != nullptr && At(x, last) != nullptr) [[likely]] {
            cells.first_ = first;
            cells.stride_ = grid_->m_width;
            cells.view_ = this;
            cells.x_ = x;
        }
        return cells;
    }

    // The cells (first, y) to (last, y) of one field across many items,
    // found once, for a walk down a grid's items (a text's glyphs) that reads
    // and writes a few fields of each. Indexed by item, within first to
    // last. Empty when the view cannot reach them all (the caller then goes
    // cell by cell). Good while current(): a resize, or a grid found anew
    // from the handle, moves the cells, and current() then says so.
    class FieldCells {
    public:
        FieldCells() = default;
        explicit operator bool() const { return row_ != nullptr; }
        // Whether the grid's cells still lie where they were found.
        LH_KIT_INLINE bool current() const
        {
            if (row_ == nullptr) return false;
            const CDS_Grid* grid = view_->Grid();
            return grid == grid_ && grid->m_cells == cells_ && grid->m_width == width_;
        }

        // As real() of the view on cell (x, y).
        LH_KIT_INLINE double real(int64_t x) const { return CellReal(row_[x]); }
        // Whether every cell from x1 to x2 holds a number (none for x2 < x1).
        LH_KIT_INLINE bool hold_numbers(int64_t x1, int64_t x2) const
        {
            static_assert(KIND_NUMBER == 0);
            uint32_t kinds = 0;
            for (int64_t x = x1; x <= x2; ++x) kinds |= row_[x].kind;
            return (kinds & RVALUE_KIND_MASK) == KIND_NUMBER;
        }
        // Whether cell x holds a reference (a text, an array, a struct),
        // which a store over it would have to release.
        LH_KIT_INLINE bool holds_reference(int64_t x) const { return RValueKind_HasRefPayload(row_[x].kind); }
        // A cell that hold_numbers said holds a number, read and changed in
        // place as a number (NumberCell: a sum or product keeps the cell's
        // flags, a real stored is a fresh real).
        LH_KIT_INLINE NumberCell number(int64_t x) const { return NumberCell(&row_[x]); }
        // Cell x, which holds_reference said holds no reference, becomes the
        // real n, as the view's set(x, y, n) leaves such a cell.
        LH_KIT_INLINE void set_plain(int64_t x, double n) const
        {
            RValue& cell = row_[x];
            cell.flags = 0;
            cell.kind = KIND_NUMBER;
            cell.val = n;
        }
        // Cell x, which holds no reference, becomes cell from_x of another
        // field, which holds a number: the whole cell, flags too, as the
        // grid copy makes it of such a pair.
        LH_KIT_INLINE void copy_number(int64_t x, const FieldCells& from, int64_t from_x) const
        {
            std::memcpy(static_cast<void*>(&row_[x]), &from.row_[from_x], sizeof(RValue));
        }

        // Cell x's kind word, for numbers_at's one test of many cells.
        LH_KIT_INLINE uint32_t kind_word(int64_t x) const { return row_[x].kind; }

    private:
        friend class GridCells;
        RValue* row_ = nullptr;
        const CDS_Grid* grid_ = nullptr;
        const RValue* cells_ = nullptr;
        int64_t width_ = 0;
        const GridCells* view_ = nullptr;
    };
    LH_KIT_INLINE FieldCells field(int64_t y, int64_t first, int64_t last) const
    {
        FieldCells cells;
        if (first <= last && At(first, y) != nullptr && At(last, y) != nullptr) [[likely]] {
            cells.row_ = grid_->m_cells + y * grid_->m_width;
            cells.grid_ = grid_;
            cells.cells_ = grid_->m_cells;
            cells.width_ = grid_->m_width;
            cells.view_ = this;
        }
        return cells;
    }

    // Whether a copy from source onto this grid may go cell by cell as
    // FieldCells::copy_number copies: both grids live and different, and
    // the copy gives this grid no collector proxy it lacks (a proxy the
    // grid copy itself would give it).
    LH_KIT_INLINE bool copies_in_place_from(const GridCells& source) const
    {
        const CDS_Grid* const to = Grid();
        const CDS_Grid* const from = source.Grid();
        return to != nullptr && from != nullptr && to != from && to->m_cells != nullptr && from->m_cells != nullptr &&
               (to->m_proxy != nullptr || from->m_proxy == nullptr);
    }
    // Whether both views reach live grids with cells and the grids differ.
    LH_KIT_INLINE bool distinct_from(const GridCells& other) const
    {
        const CDS_Grid* const a = Grid();
        const CDS_Grid* const b = other.Grid();
        return a != nullptr && b != nullptr && a != b && a->m_cells != nullptr && b->m_cells != nullptr;
    }
    // The live grid's width (as ds_grid_width gives it), or -1 where the
    // handle names no live grid (for which the built-in is asked).
    LH_KIT_INLINE int64_t live_width() const
    {
        const CDS_Grid* const grid = Grid();
        return grid != nullptr ? grid->m_width : -1;
    }

    // The live grid the handle names, or null (as the accesses find it).
    LH_KIT_INLINE CDS_Grid* Grid() const
    {
        if (seen_ != g_DsGridsDestroyed.load(std::memory_order_relaxed)) [[unlikely]] Find();
        return grid_;
    }

private:
    LH_KIT_INLINE RValue* At(int64_t x, int64_t y) const
    {
        if (seen_ != g_DsGridsDestroyed.load(std::memory_order_relaxed)) [[unlikely]] Find();
        const CDS_Grid* grid = grid_;
        if (grid == nullptr || grid->m_cells == nullptr || x < 0 || y < 0 || x >= grid->m_width ||
            y >= grid->m_height) [[unlikely]] {
            return nullptr;
        }
        return &grid->m_cells[x + y * grid->m_width];
    }
    void Find() const
    {
        grid_ = DsGrid_HandleGrid(handle_.v);
        seen_ = g_DsGridsDestroyed.load(std::memory_order_relaxed);
    }

    Value handle_;
    mutable CDS_Grid* grid_ = nullptr;
    mutable uint64_t seen_ = 0;
};

// Whether cell x of every one of the fields holds a number, told by one
// test of their kinds together (a number's kind is 0); whether cell x of
// any of them holds a reference.
template <class... Fields>
LH_KIT_INLINE inline bool numbers_at(int64_t x, const Fields&... fields)
{
    static_assert(KIND_NUMBER == 0);
    return ((0u | ... | fields.kind_word(x)) & RVALUE_KIND_MASK) == KIND_NUMBER;
}
template <class... Fields>
LH_KIT_INLINE inline bool reference_at(int64_t x, const Fields&... fields)
{
    return (0u | ... | static_cast<unsigned>(fields.holds_reference(x))) != 0;
}

namespace grid_cells {
// A cell taken as the grid copy takes it where that needs no store: plain
// onto plain is its payload, flags and kind, the whole value; a struct over
// the very same struct is no store at all (a struct counts no reference,
// and the write barrier's pair is already in the grid). False, with nothing
// written, for any other pair.
LH_KIT_INLINE inline bool CopyWithoutStore(RValue& cell, const RValue& value)
{
    if (!RValueKind_HasRefPayload(cell.kind) && !RValueKind_HasRefPayload(value.kind)) [[likely]] {
        std::memcpy(static_cast<void*>(&cell), &value, sizeof(RValue));
        return true;
    }
    return cell.kind == value.kind && cell.v64 == value.v64 && cell.flags == value.flags &&
           (value.kind & RVALUE_KIND_MASK) == KIND_STRUCT;
}

// The rectangle copy below, out of line, for any rectangle.
void SetGridRegion(const GridCells& grid, const GridCells& source, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                   int64_t xpos, int64_t ypos);
} // namespace grid_cells

// The rectangle (x1, y1)-(x2, y2) of source placed on grid with its corner
// at (xpos, ypos), as grid_set_grid_region on the two handles. A rectangle
// that lies wholly inside both of two different grids is copied cell by
// cell with the stores the built-in makes (a struct onto a cell that holds
// that very struct leaves the cell as it is, which is what that store comes
// to); anything else (clipping, one grid onto itself, a handle the views
// cannot reach) goes to the handle form. A glyph row copied from a font's
// glyph grid, a column of few cells, costs its cells rather than the
// built-in's set-up for each.
//
// One item's cells (x1 == x2: the parser copies a font's glyph row so for
// every glyph of a text) are copied in line while each is plain onto plain
// or the very struct the cell holds, and copying gives the grid no
// collector proxy it lacks; the first cell that is neither goes to the
// general copy with the rest of the column, which is what the general copy
// of the whole column does from that cell on, the cells before it being
// what it leaves them.
LH_KIT_INLINE inline void grid_set_grid_region(const GridCells& grid, const GridCells& source, int64_t x1, int64_t y1,
                                               int64_t x2, int64_t y2, int64_t xpos, int64_t ypos)
{
    if (x1 == x2) [[likely]] {
        CDS_Grid* const to = grid.Grid();
        const CDS_Grid* const from = source.Grid();
        if (to != nullptr && from != nullptr && to != from && to->m_cells != nullptr && from->m_cells != nullptr &&
            0 <= x1 && x1 < from->m_width && 0 <= y1 && y1 <= y2 && y2 < from->m_height && 0 <= xpos &&
            xpos < to->m_width && 0 <= ypos && ypos + (y2 - y1) < to->m_height &&
            (to->m_proxy != nullptr || from->m_proxy == nullptr)) [[likely]] {
            const int64_t out_stride = to->m_width, in_stride = from->m_width, count = y2 - y1 + 1;
            RValue* out = to->m_cells + ypos * out_stride + xpos;
            const RValue* in = from->m_cells + y1 * in_stride + x1;
            for (int64_t k = 0; k < count; ++k, out += out_stride, in += in_stride) {
                if (grid_cells::CopyWithoutStore(*out, *in)) [[likely]] continue;
                grid_cells::SetGridRegion(grid, source, x1, y1 + k, x2, y2, xpos, ypos + k);
                return;
            }
            return;
        }
    }
    grid_cells::SetGridRegion(grid, source, x1, y1, x2, y2, xpos, ypos);
}

// The rectangle (x1, y1)-(x2, y2) of source added onto grid with its corner
// at (xpos, ypos), as grid_add_grid_region on the two handles. Numbers onto
// numbers, the rectangle lying wholly inside both of two different grids,
// are the plain sums in place; anything else goes to the handle form. A
// line's glyphs moved down to their place cost their cells rather than the
// built-in's set-up.
void grid_add_grid_region(const GridCells& grid, const GridCells& source, int64_t x1, int64_t y1, int64_t x2,
                          int64_t y2, int64_t xpos, int64_t ypos);

// Every cell of the rectangle (x1, y1)-(x2, y2) added to (multiplied by)
// value, as grid_add_region (grid_multiply_region) on the handle. A number
// over a rectangle of numbers lying inside the grid is the plain sum
// (product) in each cell; anything else goes to the handle form. A word's
// few glyphs moved along a line cost their cells rather than the
// built-in's set-up.
void grid_add_region(const GridCells& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value);
void grid_multiply_region(const GridCells& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Value& value);

// The largest (smallest) cell of the rectangle (x1, y1)-(x2, y2), as
// grid_get_max (grid_get_min) on the handle. A rectangle of numbers lying
// inside the grid is scanned in place, compared as the built-in compares
// them, ties keeping the earlier cell; anything else goes to the handle
// form. A word's glyphs or a line's words cost their cells rather than the
// grid's look-up and the general comparison for each.
Value grid_get_max(const GridCells& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2);
Value grid_get_min(const GridCells& grid, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

} // namespace kit
