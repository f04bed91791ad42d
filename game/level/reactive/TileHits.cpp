// The reactive tile layer's hit reaction: hit_tiles lifts and recolours the
// island of the reactive cell nearest to the hitter, hit_blocks bumps every
// parallax block in the rectangle, bump_off is a bump's height after t
// frames.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/reactive/BlockReactNames.h"

namespace game {

namespace level::reactive {

namespace {

constexpr double kPi = 3.141592653589793;

// hb_done's key of a cell: the cell index as the script's string writes it.
Value cell_key(int64_t c)
{
    return Value::String(std::to_string(c));
}

// The direction of a bump from the hitter to what it hit: horizontal when
// |dx| >= |dy| (within the comparison tolerance), else vertical.
void bump_direction(const Value& ox, const Value& oy, Value& bx, Value& by)
{
    const Value ax = std::fabs(ox.Real()), ay = std::fabs(oy.Real());
    if (ax >= ay) {
        bx = sign_of(ox);
        by = 0;
    } else {
        bx = 0;
        by = sign_of(oy);
    }
}

// A room-set number as a whole count in [lo, hi]: its floor, held to the
// range; fallback for a value that is no number or is NaN.
int64_t whole_in(const Value& v, double lo, double hi, int64_t fallback)
{
    if (!is_numeric(v).Truth()) return fallback;
    const double n = std::floor(v.Real());
    if (std::isnan(n)) return fallback;
    return static_cast<int64_t>(std::clamp(n, lo, hi));
}

// Whether a tile index is in the catalogue's tables and reacts.
bool reacts(int64_t ti)
{
    return ti > 0 && ti < kTileCount && Value(tcol[Value(static_cast<double>(ti))]) != Value(-1);
}

} // namespace

} // namespace level::reactive

// bump_off(t): round(bump_px × sin(π t / bump_len)), halves to even.
kit::Value Script_anon_40_3533_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive;
    const Value tt = args[0];
    line(1);
    return round_of(Value(bump_px) * sin_of(Value(kPi) * tt / bump_len));
}

// hit_tiles(l, t, r, b, px, py): the island of the nearest reactive cell in
// the rectangle is recoloured, lifted out of the tilemap and bumped.
kit::Value Script_anon_40_3619_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive;
    const Value l = args[0], top = args[1], r = args[2], b = args[3], px = args[4], py = args[5];
    line(1);
    if (Value(tm) == Value(-1) || !layer_get_visible(lyr).Truth()) return undefined;
    line(2);
    const Value map = tm;
    const int64_t w = tilemap_get_width(map).Int64(), h = tilemap_get_height(map).Int64();
    const double tx = tilemap_get_x(map).Real(), ty = tilemap_get_y(map).Real();
    line(3);
    // A hit box of anything but numbers hits nothing; one far outside the
    // map is held to its edges (-1 or w: no cell) before it becomes a cell.
    for (const Value* edge : {&l, &top, &r, &b}) {
        if (!is_numeric(*edge).Truth() || std::isnan(edge->Real())) return undefined;
    }
    const auto cell_of = [](const Value& at, double origin, int64_t cells) {
        return whole_in(Value((at.Real() - origin) / kCell), -1, static_cast<double>(cells), -1);
    };
    const int64_t c0 = std::max<int64_t>(0, cell_of(l, tx, w));
    const int64_t c1 = std::min<int64_t>(w - 1, cell_of(r, tx, w));
    const int64_t r0 = std::max<int64_t>(0, cell_of(top, ty, h));
    const int64_t r1 = std::min<int64_t>(h - 1, cell_of(b, ty, h));
    line(4);
    const Value done = hb_done;
    int64_t best = -1;
    Value best_d = infinity;
    for (int64_t j = r0; j <= r1; ++j) {
        for (int64_t i = c0; i <= c1; ++i) {
            const int64_t ti = tile_get_index(tilemap_get(map, Value(i), Value(j))).Int64();
            if (!reacts(ti) || variable_struct_exists(done, cell_key(j * w + i)).Truth()) continue;
            const Value d = point_distance(px, py, Value(tx + 16.0 * i + 8), Value(ty + 16.0 * j + 8));
            // Within the tolerance an equal distance keeps the earlier cell.
            if (d < best_d) {
                best = j * w + i;
                best_d = d;
            }
        }
    }
    line(5);
    if (best == -1) return undefined;
    line(6);
    const auto cell_data = [&](int64_t c) { return tilemap_get(map, Value(c % w), Value(c / w)); };
    const Value col = tcol[tile_get_index(cell_data(best))];
    line(7);
    // A depth-first fill over open sides that face each other, of one colour.
    // No island is larger than the map; a cap that is no number is the
    // layer's own default.
    const int64_t cap_cells = whole_in(cap, -1, static_cast<double>(w * h), kDefaultCap);
    const int64_t steps[4] = {-1, 1, -w, w};
    const int64_t own_bit[4] = {1, 2, 4, 8};
    const int64_t back_bit[4] = {2, 1, 8, 4};
    std::vector<uint8_t> seen(static_cast<size_t>(w * h), 0);
    std::vector<int64_t> stack{best};
    std::vector<int64_t> island;
    seen[static_cast<size_t>(best)] = 1;
    while (!stack.empty() && static_cast<int64_t>(island.size()) <= cap_cells) {
        const int64_t c = stack.back();
        stack.pop_back();
        island.push_back(c);
        const int64_t o = opn(cell_data(c)).Int64();
        for (int k = 0; k < 4; ++k) {
            const int64_t nb = c + steps[k];
            if ((o & own_bit[k]) == 0 || nb < 0 || nb >= w * h) continue;
            if (k < 2 && nb / w != c / w) continue;
            if (seen[static_cast<size_t>(nb)] != 0) continue;
            const Value nt = cell_data(nb);
            const int64_t ni = tile_get_index(nt).Int64();
            if (ni <= 0 || ni >= kTileCount || Value(tcol[Value(static_cast<double>(ni))]) != col) continue;
            if ((opn(nt).Int64() & back_bit[k]) == 0) continue;
            seen[static_cast<size_t>(nb)] = 1;
            stack.push_back(nb);
        }
    }
    line(8);
    for (int64_t c : island) variable_struct_set(done, cell_key(c), true);
    line(9);
    if (static_cast<int64_t>(island.size()) > cap_cells) return undefined;
    line(10);
    // Called in every case: it moves the counter on.
    Value nc = new_col(col, Value(static_cast<double>(best)));
    line(11);
    // A cell that was empty when the tables were built has no island: it
    // gets the counted colour, and no table entry to update.
    if (Value(isl).ArrayLength() > 0) {
        const Value g = isl[Value(static_cast<double>(best))];
        if (g != Value(-1)) {
            if (Value(tint_mode) == Value(1)) nc = nxt_of(col, Value(isl_cells[g])[0], isl_hit[g]);
            isl_hit[g] = Value(isl_hit[g]) + 1;
            isl_col[g] = nc;
            lut_put(g);
            lut_up();
        }
    }
    line(12);
    Value bx, by;
    bump_direction(Value(tx + 16.0 * static_cast<double>(best % w) + 8) - px,
                   Value(ty + 16.0 * static_cast<double>(best / w) + 8) - py, bx, by);
    line(13);
    const Value lifted = Array();
    const bool meshed = Value(vbuf) != Value(-1);
    for (int64_t c : island) {
        const Value cx = Value(static_cast<double>(c % w)), cy = Value(static_cast<double>(c / w));
        const Value td = tilemap_get(map, cx, cy);
        const Value shapes = grp[tgrp[tile_get_index(td)]];
        const Value nd = tile_set_index(td, shapes[nc]);
        array_push(lifted, Array(cx, cy, td, nd));
        tilemap_set(map, 0, cx, cy);
        if (meshed) asm_q(Value(static_cast<double>(c)));
    }
    line(14);
    if (meshed) asm_up();
    line(15);
    array_push(bumps, Struct({{t, 0}, {dx, bx}, {dy, by}, {cells, lifted}}));
    return undefined;
}

// hit_blocks(l, t, r, b, px, py): every parallax block in the rectangle not
// yet hit by this punch gets a bump towards its next colour.
kit::Value Script_anon_40_6522_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive;
    const Value l = args[0], top = args[1], r = args[2], b = args[3], px = args[4], py = args[5];
    line(1);
    const Value s = statics([](const Value& s) { s[_lst] = ds_list_create(); });
    const Value list = s[_lst];
    ds_list_clear(list);
    line(2);
    const int32_t count = collision_rectangle_list(l, top, r, b, obj_parallax_block, false, true, list, false).Int();
    line(3);
    const Value done = hb_done, hits = pb_hit;
    for (int32_t i = 0; i < count; ++i) {
        const Value bl = ds_list_find_value(list, i);
        const Value name = string_of(bl[id]);
        const Value key = "p"_s + name;
        if (variable_struct_exists(done, key).Truth()) continue;
        variable_struct_set(done, key, true);
        const Value ox = (bl[bbox_left] + bl[bbox_right]) * 0.5 - px;
        const Value oy = (bl[bbox_top] + bl[bbox_bottom]) * 0.5 - py;
        Value c = new_col(Value(std::fmod(std::floor(Value(bl[image_index]).Real()), 4.0)),
                          round_of(bl[xstart] * 7 + bl[ystart] * 13));
        if (Value(tint_mode) == Value(1)) c = bl[nxt_col];
        const Value before = variable_struct_get(hits, name);
        variable_struct_set(hits, name, (before.IsUndefined() ? Value(0) : before) + 1);
        Value bx, by;
        bump_direction(ox, oy, bx, by);
        array_push(pbs, Struct({{p, bl}, {t, 0}, {dx, bx}, {dy, by}, {to, c}}));
    }
    return undefined;
}

} // namespace game
