// The reactive tile layer's tile-group catalogue: the 106 groups of one tile
// shape in four colours that Create registers with add_grp, the open sides
// of a placed tile (opn), and the two colour choices, new_col (which counts
// its calls) and nxt_of (a fixed function of its arguments).

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/level/reactive/BlockReactNames.h"

namespace game {

namespace level::reactive {

int64_t colour_hash(double x)
{
    const double product = x * 2654435761.0;
    int64_t whole = 0;
    // A plain cast of a double outside the int64 range (or NaN) is undefined.
    if (std::isnan(product)) {
        whole = 0;
    } else if (product >= 9223372036854775808.0) {
        whole = std::numeric_limits<int64_t>::max();
    } else if (product < -9223372036854775808.0) {
        whole = std::numeric_limits<int64_t>::min();
    } else {
        whole = static_cast<int64_t>(product);
    }
    return (whole >> 7) & 255;
}

namespace {

// (c + 1 + hash(a + 7919 b) mod 3) mod 4, remainders truncated as the
// script's mod on reals.
double step_colour(double c, double a, double b)
{
    const double h = static_cast<double>(colour_hash(a + 7919.0 * b));
    return std::fmod(c + 1 + std::fmod(h, 3.0), 4.0);
}

// The masks of pass 1's block of 4 x 5 cells; 0 marks a cut corner.
constexpr int kBlockMasks[4][5] = {
    {0, 10, 11, 9, 0},
    {10, 15, 15, 15, 9},
    {6, 15, 15, 15, 5},
    {0, 6, 7, 5, 0},
};

// Pass 3: two groups a row, the first four tiles and the next four, one mask.
struct ListedPair {
    int a[4];
    int b[4];
    int mask;
};
constexpr ListedPair kListed[26] = {
    {{192, 201, 204, 210}, {240, 272, 252, 258}, 2},  {{193, 202, 205, 211}, {241, 273, 253, 259}, 3},
    {{194, 222, 206, 212}, {242, 274, 255, 260}, 1},  {{195, 225, 207, 213}, {243, 297, 256, 261}, 8},
    {{196, 226, 208, 214}, {244, 298, 276, 262}, 12}, {{216, 246, 228, 234}, {268, 318, 277, 282}, 4},
    {{363, 366, 369, 372}, {314, 345, 301, 306}, 0},  {{217, 249, 229, 235}, {291, 321, 278, 283}, 15},
    {{218, 250, 230, 236}, {292, 322, 279, 284}, 15}, {{219, 270, 231, 237}, {312, 342, 280, 285}, 15},
    {{220, 271, 232, 238}, {313, 344, 300, 286}, 15}, {{5, 59, 113, 191}, {365, 491, 473, 551}, 6},
    {{29, 83, 137, 215}, {461, 47, 497, 575}, 5},     {{53, 107, 161, 239}, {485, 65, 521, 168}, 10},
    {{77, 131, 185, 263}, {4, 71, 545, 172}, 9},      {{101, 155, 209, 287}, {6, 72, 569, 174}, 11},
    {{125, 179, 233, 311}, {10, 76, 100, 178}, 7},    {{149, 203, 257, 335}, {11, 78, 102, 180}, 13},
    {{173, 227, 281, 359}, {12, 82, 106, 184}, 14},   {{197, 251, 305, 383}, {16, 84, 108, 186}, 15},
    {{221, 275, 329, 407}, {17, 88, 112, 190}, 15},   {{245, 299, 353, 431}, {18, 89, 114, 302}, 15},
    {{269, 323, 377, 455}, {22, 90, 118, 303}, 15},   {{293, 347, 401, 479}, {23, 94, 119, 304}, 15},
    {{317, 371, 425, 503}, {35, 95, 143, 307}, 15},   {{341, 467, 449, 527}, {41, 96, 167, 308}, 15},
};

void add_group(int t0, int t1, int t2, int t3, int mask)
{
    add_grp(ConstArray(t0, t1, t2, t3), mask);
}

} // namespace

// Create's three passes, in the order that fixes the group numbers.
void build_catalogue()
{
    // Blocks with cut corners, eight times over: four colours six columns
    // apart, in tile rows 0 to 3 and again in rows 4 to 7.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int mask = kBlockMasks[r][c];
            if (mask == 0) continue;
            const int t0 = 24 * r + c;
            add_group(t0, t0 + 6, t0 + 12, t0 + 18, mask);
            add_group(t0 + 96, t0 + 102, t0 + 108, t0 + 114, mask);
        }
    }
    // Small blocks: two 3 x 3 blocks and, in rows 19 and 20, a 2 x 2 one of
    // a 3 x 3 block's corners; the colours three columns apart.
    for (int r = 16; r <= 23; ++r) {
        const bool corners = r == 19 || r == 20;
        for (int c = 3; c <= 5; ++c) {
            if (corners && c == 5) continue;
            const int v = r < 19 ? r - 16 : corners ? (r - 19) * 2 : r - 21;
            const int u = corners ? (c - 3) * 2 : c - 3;
            const int mask = (u > 0 ? 1 : 0) + (u < 2 ? 2 : 0) + (v > 0 ? 4 : 0) + (v < 2 ? 8 : 0);
            const int t0 = 24 * r + c;
            add_group(t0, t0 + 3, t0 + 6, t0 + 9, mask);
        }
    }
    // The tiles listed one by one.
    for (const ListedPair& row : kListed) {
        add_group(row.a[0], row.a[1], row.a[2], row.a[3], row.mask);
        add_group(row.b[0], row.b[1], row.b[2], row.b[3], row.mask);
    }
}

} // namespace level::reactive

// add_grp(tiles, mask): tiles become the next group.
kit::Value Script_anon_40_627_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive;
    const Value tiles = args[0], mask = args[1];
    line(1);
    const Value g = Value(grp).ArrayLength();
    array_push(grp, tiles);
    line(2);
    for (int32_t k = 0; k < 4; ++k) {
        const Value tile = tiles[k];
        tcol[tile] = k;
        tgrp[tile] = g;
        topen[tile] = mask;
    }
    return undefined;
}

// opn(td): the open sides of the placed tile, mirror and flip applied (the
// rotation is not looked at). Callers check the index is below 576.
kit::Value Script_anon_40_3108_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive;
    const Value td = args[0];
    line(1);
    int64_t o = Value(topen[tile_get_index(td)]).Int64();
    line(2);
    if (tile_get_mirror(td).Truth()) o = ((o >> 1) & 1) | ((o & 1) << 1) | (o & 12);
    line(3);
    if (tile_get_flip(td).Truth()) o = ((o >> 1) & 4) | ((o & 4) << 1) | (o & 3);
    line(4);
    return Value(static_cast<double>(o));
}

// new_col(c, s): the next colour; every call moves the counter n on.
kit::Value Script_anon_40_3386_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive;
    const Value c = args[0], s = args[1];
    line(1);
    n += 1;
    line(2);
    return Value(step_colour(c.Real(), s.Real(), Value(n).Real()));
}

// nxt_of(c, a, b): the next colour as a fixed function of its arguments.
kit::Value Script_anon_40_7450_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive;
    const Value c = args[0], a = args[1], b = args[2];
    line(1);
    return Value(step_colour(c.Real(), a.Real(), b.Real()));
}

} // namespace game
