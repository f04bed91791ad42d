// The reactive tile layer's island tables and its colour look-up table:
// `bake` scans the tilemap once into islands of same-coloured tiles whose
// open sides face each other; `lut_put` writes an island's colour and next
// colour into two bytes of each of its cells' texels in the glint buffer;
// `lut_up` copies that buffer onto the surface the glint shader samples.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/level/reactive/ReactiveMeshNames.h"

namespace game {

namespace level::reactive_mesh {
namespace {

// The flood fill's sides in the order it tries them: left, right, up, down,
// each with its own bit and the bit its neighbour must have open back.
struct Side {
    int64_t rowStep, columnStep;
    int64_t bit, opposite;
};
constexpr Side kSides[4] = {{0, -1, 1, 2}, {0, 1, 2, 1}, {-1, 0, 4, 8}, {1, 0, 8, 4}};

} // namespace
} // namespace level::reactive_mesh

// bake(): the island tables from a fresh scan of the tilemap.
kit::Value Script_anon_40_7731_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    using namespace level::reactive_mesh;
    line(1);
    const Value w = tilemap_get_width(tm), h = tilemap_get_height(tm);
    const int64_t W = w.Int64(), H = h.Int64();
    const int64_t N = W > 0 && H > 0 ? W * H : 0;
    line(2);
    isl = array_create(Value(N), -1);
    isl_cells = ConstArray();
    isl_col = ConstArray();
    isl_hit = ConstArray();
    isl_box = ConstArray();
    const Value colours = tcol;
    const Value map = tm;
    // The island of every cell as the fill marks it, beside the table, so
    // the fill's tests need no read of the array.
    std::vector<int64_t> island(static_cast<size_t>(N), -1);
    std::vector<int64_t> stack;
    const auto tile_at = [&](int64_t cell) { return tilemap_get(map, Value(cell % W), Value(cell / W)); };
    const auto colour_of = [&](int64_t index) {
        return index >= 0 && index < kTileIndices ? colours[Value(index)].get().Int64() : int64_t(-1);
    };
    line(3);
    for (int64_t c = 0; c < N; ++c) {
        if (island[c] != -1) continue;
        const int64_t ti = tile_get_index(tile_at(c)).Int64();
        if (ti <= 0) continue;
        const int64_t g = Value(isl_cells).ArrayLength();
        island[c] = g;
        isl[Value(c)] = Value(g);
        const Value found = ConstArray(Value(c));
        const int64_t col = colour_of(ti);
        int64_t box[4] = {c % W, c / W, c % W, c / W};
        if (col != -1) {
            stack.assign(1, c);
            while (!stack.empty()) {
                const int64_t q = stack.back();
                stack.pop_back();
                const int64_t o = opn(tile_at(q)).Int64();
                for (const Side& side : kSides) {
                    const int64_t n = q + side.rowStep * W + side.columnStep;
                    if ((o & side.bit) == 0 || n < 0 || n >= N) continue;
                    if (side.columnStep != 0 && n / W != q / W) continue;
                    if (island[n] != -1) continue;
                    const Value tn = tile_at(n);
                    const int64_t ni = tile_get_index(tn).Int64();
                    if (ni < 1 || ni >= kTileIndices || colour_of(ni) != col) continue;
                    if ((opn(tn).Int64() & side.opposite) == 0) continue;
                    island[n] = g;
                    isl[Value(n)] = Value(g);
                    stack.push_back(n);
                    array_push(found, Value(n));
                    box[0] = std::min(box[0], n % W);
                    box[1] = std::min(box[1], n / W);
                    box[2] = std::max(box[2], n % W);
                    box[3] = std::max(box[3], n / W);
                }
            }
        }
        array_push(isl_cells, found);
        array_push(isl_col, Value(col));
        array_push(isl_hit, 0);
        array_push(isl_box, ConstArray(Value(box[0]), Value(box[1]), Value(box[2]), Value(box[3])));
    }
    return Value();
}

// lut_put(g = 0): island g's entries of the colour look-up table.
kit::Value Script_anon_40_9518_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive_mesh;
    line(1);
    const Value g = args.opt(0, 0);
    if (Value(glint_buf) == Value(-1)) return Value();
    line(2);
    const int64_t W = tilemap_get_width(tm).Int64();
    const Value found = isl_cells[g];
    const Value col = isl_col[g];
    line(3);
    Value nx = 0;
    if (col != Value(-1) && !(Value(found.ArrayLength()) > Value(cap))) {
        nx = nxt_of(col, found[0], isl_hit[g]) + Value(1);
    }
    line(4);
    const Value buffer = glint_buf;
    const int64_t GW = Value(glint_w).Int64(), GH = Value(glint_h).Int64();
    const Value entry = col + Value(1);
    for (int32_t i = 0; i < found.ArrayLength(); ++i) {
        const int64_t c = found[i].get().Int64();
        const int64_t cx = c % W, cy = c / W;
        if (cx >= GW || cy >= GH) continue;
        const int64_t o = (cy * GW + cx) * 4;
        buffer_poke(buffer, Value(o + 1), buffer_u8, nx);
        buffer_poke(buffer, Value(o + 2), buffer_u8, entry);
        if (Value(bk_o) == Value(-1) && col != Value(-1)) bk_o = Value(o + 2);
    }
    return Value();
}

// lut_up(): the look-up table onto the glint surface.
kit::Value Script_anon_40_10186_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    using namespace level::reactive_mesh;
    line(1);
    if (Value(glint_buf) != Value(-1) && surface_exists(glint_surf)) buffer_set_surface(glint_buf, glint_surf, 0);
    return Value();
}

} // namespace game
