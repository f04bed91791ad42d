// Least forms of the reactive tile layer's object, until its own events and
// colour methods land: the room-editor defaults, a Create that finds the
// tilemap, builds the tile-group catalogue and the empty tables and binds
// the methods, and the open-side, next-colour and bump-offset methods. Only
// what the island tables, the mesh and the Draw event need of them; the hit
// reaction and the End Step are not here.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/level/reactive/ReactiveMeshNames.h"

namespace game {

namespace level::reactive_mesh::standin {

// Sets up the state that the reactive layer's methods share and answers three questions about it:
// which sides of a placed tile are open, which colour follows, and how high a bump stands.
// Pre-create writes the defaults first, because Create reads the layer name from them. Create then
// spreads the group list over tables indexed by tile, so that a tile leads to its colour, group
// and open sides by one lookup each. The hit code reads these tables, and takes -1 or an empty
// array to mean that a part is absent.
const Var punch{"punch"}, bump_px{"bump_px"}, aura_rad{"aura_rad"}, aura_steps{"aura_steps"}, aura_amt{"aura_amt"},
    aura_tint{"aura_tint"}, aura_col{"aura_col"}, tint_mode{"tint_mode"}, cycle_spd{"cycle_spd"},
    depth{"depth"}, pbs{"pbs"}, hb_st{"hb_st"}, hb_done{"hb_done"}, n{"n"}, tgrp{"tgrp"}, topen{"topen"},
    grp{"grp"}, pb_hit{"pb_hit"}, bake{"bake"}, lut_put{"lut_put"}, lut_up{"lut_up"},
    asm_mk{"asm_mk"}, asm_q{"asm_q"}, asm_up{"asm_up"};
const Builtin layer_exists{"layer_exists"}, layer_tilemap_get_id{"layer_tilemap_get_id"},
    tilemap_get_tileset{"tilemap_get_tileset"}, vertex_format_begin{"vertex_format_begin"},
    vertex_format_add_position{"vertex_format_add_position"}, vertex_format_add_colour{"vertex_format_add_colour"},
    vertex_format_add_texcoord{"vertex_format_add_texcoord"}, vertex_format_add_custom{"vertex_format_add_custom"},
    vertex_format_end{"vertex_format_end"}, round_half_even{"round"};

// Holds one shape in four colours, the position in tiles being the colour number. The mask has a
// bit for each open side: 1 left, 2 right, 4 up, 8 down.
struct Group {
    int64_t tiles[4];
    int64_t mask;
};

// The catalogue's 106 groups in their order.
std::vector<Group> Catalogue()
{
    // The blocks give 32 groups, the small blocks 22 and the list 52, which makes 106. A group's
    // place here becomes its number in tgrp and grp, so a reordering renumbers the groups.
    std::vector<Group> groups;
    const int64_t block[4][5] = {{-1, 10, 11, 9, -1}, {10, 15, 15, 15, 9}, {6, 15, 15, 15, 5}, {-1, 6, 7, 5, -1}};
    for (int64_t r = 0; r < 4; ++r) {
        for (int64_t c = 0; c < 5; ++c) {
            // The cut corners are -1 and not 0, since 0 is a valid mask: a tile with no open side,
            // as in the list's seventh row.
            if (block[r][c] < 0) continue;
            const int64_t t = 24 * r + c;
            // Colours lie six columns apart, and the second group sits 96 tiles on, four rows of
            // 24 further down. For r = 1, c = 2 the groups start at tiles 26 and 122, both with
            // mask 15.
            groups.push_back({{t, t + 6, t + 12, t + 18}, block[r][c]});
            groups.push_back({{t + 96, t + 102, t + 108, t + 114}, block[r][c]});
        }
    }
    for (int64_t r = 16; r <= 23; ++r) {
        for (int64_t c = 3; c <= 5; ++c) {
            const bool small = r == 19 || r == 20;
            // Rows 19 and 20 have two columns only; tile 461, at c = 5 in row 19, belongs to a
            // listed group instead.
            if (small && c == 5) continue;
            // Doubling turns the small block's 0 and 1 into 0 and 2, the outer places of a 3 x 3
            // block, so one mask formula serves both sizes. For r = 19, c = 4 this gives v = 0, u
            // = 2 and mask 1 + 8 = 9, open to the left and down.
            const int64_t v = r < 19 ? r - 16 : (small ? (r - 19) * 2 : r - 21);
            const int64_t u = small ? (c - 3) * 2 : c - 3;
            const int64_t mask = (u > 0 ? 1 : 0) + (u < 2 ? 2 : 0) + (v > 0 ? 4 : 0) + (v < 2 ? 8 : 0);
            const int64_t t = 24 * r + c;
            groups.push_back({{t, t + 3, t + 6, t + 9}, mask});
        }
    }
    const int64_t listed[26][9] = {
        {192, 201, 204, 210, 240, 272, 252, 258, 2},   {193, 202, 205, 211, 241, 273, 253, 259, 3},
        {194, 222, 206, 212, 242, 274, 255, 260, 1},   {195, 225, 207, 213, 243, 297, 256, 261, 8},
        {196, 226, 208, 214, 244, 298, 276, 262, 12},  {216, 246, 228, 234, 268, 318, 277, 282, 4},
        {363, 366, 369, 372, 314, 345, 301, 306, 0},   {217, 249, 229, 235, 291, 321, 278, 283, 15},
        {218, 250, 230, 236, 292, 322, 279, 284, 15},  {219, 270, 231, 237, 312, 342, 280, 285, 15},
        {220, 271, 232, 238, 313, 344, 300, 286, 15},  {5, 59, 113, 191, 365, 491, 473, 551, 6},
        {29, 83, 137, 215, 461, 47, 497, 575, 5},      {53, 107, 161, 239, 485, 65, 521, 168, 10},
        {77, 131, 185, 263, 4, 71, 545, 172, 9},       {101, 155, 209, 287, 6, 72, 569, 174, 11},
        {125, 179, 233, 311, 10, 76, 100, 178, 7},     {149, 203, 257, 335, 11, 78, 102, 180, 13},
        {173, 227, 281, 359, 12, 82, 106, 184, 14},    {197, 251, 305, 383, 16, 84, 108, 186, 15},
        {221, 275, 329, 407, 17, 88, 112, 190, 15},    {245, 299, 353, 431, 18, 89, 114, 302, 15},
        {269, 323, 377, 455, 22, 90, 118, 303, 15},    {293, 347, 401, 479, 23, 94, 119, 304, 15},
        {317, 371, 425, 503, 35, 95, 143, 307, 15},    {341, 467, 449, 527, 41, 96, 167, 308, 15}};
    for (const auto& row : listed) {
        groups.push_back({{row[0], row[1], row[2], row[3]}, row[8]});
        groups.push_back({{row[4], row[5], row[6], row[7]}, row[8]});
    }
    return groups;
}

// The colour hash: the product as a double, saturated into 64 bits.
int64_t Hash(double x)
{
    const double p = x * 2654435761.0;
    int64_t i = 0;
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, which
    // is undefined for it. The upper bound's literal rounds to 2^63 as a double, so no value too
    // large for 64 bits gets through.
    if (std::isnan(p)) i = 0;
    else if (p >= 9223372036854775807.0) i = std::numeric_limits<int64_t>::max();
    else if (p <= -9223372036854775808.0) i = std::numeric_limits<int64_t>::min();
    else i = static_cast<int64_t>(p);
    // The mask keeps the result within 0 to 255 for negative products too. Hash(1) is 2654435761
    // >> 7 = 20737779, whose low eight bits are 243.
    return (i >> 7) & 255;
}

} // namespace level::reactive_mesh::standin

void Object_obj_block_react_PreCreate_0()
{
    using namespace level::reactive_mesh;
    using namespace level::reactive_mesh::standin;
    line(1);
    punch = true;
    // An island of exactly this many cells still bumps; hit_tiles marks a larger one as done but
    // leaves its tiles alone.
    cap = 64;
    bump_px = 2;
    bump_len = 10;
    lyr = "Tiles_1"_s;
    aura_rad = 48;
    aura_steps = 2;
    aura_amt = 1;
    aura_tint = false;
    aura_col = integer(4294967295);
    tint_mode = 0;
    cycle_spd = 0.5;
    asm_on = false;
    asm_unit = 0;
    asm_max = 24;
    asm_far = 128;
    asm_near = 16;
}

void Object_obj_block_react_Create_0()
{
    using namespace level::reactive_mesh;
    using namespace level::reactive_mesh::standin;
    line(1);
    // A missing layer and a layer with another tile set both end as -1, on which hit_tiles returns
    // at once.
    tm = layer_exists(lyr).Truth() ? layer_tilemap_get_id(lyr) : Value(-1);
    if (Value(tm) != Value(-1) && tilemap_get_tileset(tm) != Value(ts_reactive)) tm = -1;
    line(2);
    if (layer_exists(lyr).Truth()) depth = layer_get_depth(lyr) - Value(1);
    line(3);
    bumps = ConstArray();
    pbs = ConstArray();
    hb_st = undefined;
    hb_done = Struct({});
    n = 0;
    line(4);
    // A colour of -1 marks a tile that does not react, so tiles in no group stay inert.
    tcol = array_create(kTileIndices, -1);
    tgrp = array_create(kTileIndices, -1);
    topen = array_create(kTileIndices, 0);
    grp = ConstArray();
    line(5);
    const std::vector<Group> groups = Catalogue();
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        // The push order keeps the index in grp equal to g, the number stored in tgrp. Group 2 is
        // {2, 8, 14, 20} with mask 11, so tile 14 gets colour 2, group 2 and open sides 11.
        array_push(grp, ConstArray(Value(group.tiles[0]), Value(group.tiles[1]), Value(group.tiles[2]),
                                   Value(group.tiles[3])));
        for (int k = 0; k < 4; ++k) {
            tcol[Value(group.tiles[k])] = Value(k);
            tgrp[Value(group.tiles[k])] = Value(static_cast<double>(g));
            topen[Value(group.tiles[k])] = Value(group.mask);
        }
    }
    line(6);
    opn = method(anon_40_3108_40_qvl_Object_obj_block_react_Create_0);
    bump_off = method(anon_40_3533_40_qvl_Object_obj_block_react_Create_0);
    nxt_of = method(anon_40_7450_40_qvl_Object_obj_block_react_Create_0);
    line(7);
    pb_hit = Struct({});
    isl = ConstArray();
    isl_cells = ConstArray();
    isl_col = ConstArray();
    isl_hit = ConstArray();
    isl_box = ConstArray();
    bk_o = -1;
    line(8);
    bake = method(anon_40_7731_40_qvl_Object_obj_block_react_Create_0);
    lut_put = method(anon_40_9518_40_qvl_Object_obj_block_react_Create_0);
    lut_up = method(anon_40_10186_40_qvl_Object_obj_block_react_Create_0);
    line(10);
    asm_vx = 0;
    asm_vy = 0;
    vb = -1;
    // While this is -1, hit_tiles skips its calls to asm_q and asm_up.
    vbuf = -1;
    vat = ConstArray();
    line(11);
    // The order of the calls fixes the vertex layout, and kVertexBytes gives its size as 44 bytes,
    // so a change here has to be matched there.
    vertex_format_begin();
    vertex_format_add_position();
    vertex_format_add_colour();
    vertex_format_add_texcoord();
    vertex_format_add_custom(2, 4);
    vertex_format_add_custom(4, 4);
    vfmt = vertex_format_end();
    line(12);
    // Corner offsets of a cell's two triangles, (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1); cu and cv
    // have one entry for each of the six.
    qx = ConstArray(0, 1, 1, 0, 1, 0);
    qy = ConstArray(0, 0, 1, 0, 1, 1);
    cu = array_create(6, 0);
    cv = array_create(6, 0);
    line(13);
    asm_uv = method(anon_40_11517_40_qvl_Object_obj_block_react_Create_0);
    asm_mk = method(anon_40_12056_40_qvl_Object_obj_block_react_Create_0);
    asm_q = method(anon_40_13863_40_qvl_Object_obj_block_react_Create_0);
    asm_up = method(anon_40_14302_40_qvl_Object_obj_block_react_Create_0);
}

// opn(td): the placed tile's open sides, mirror and flip applied.
kit::Value Script_anon_40_3108_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive_mesh;
    using namespace level::reactive_mesh::standin;
    line(1);
    const Value td = args[0];
    // The index must be below kTileIndices, as nothing is checked here.
    int64_t o = topen[tile_get_index(td)].get().Int64();
    // Mirroring swaps left and right and keeps the vertical bits: 9 becomes 10. The flip below
    // then swaps up and down, turning 10 into 6. Rotation has no effect on the result.
    if (tile_get_mirror(td).Truth()) o = ((o >> 1) & 1) | ((o & 1) << 1) | (o & 12);
    if (tile_get_flip(td).Truth()) o = ((o >> 1) & 4) | ((o & 4) << 1) | (o & 3);
    return Value(o);
}

// bump_off(t): the bump's height after t frames, in whole pixels.
kit::Value Script_anon_40_3533_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive_mesh;
    using namespace level::reactive_mesh::standin;
    line(1);
    // With the defaults the height is 0 at t = 0, 1 at t = 1, 2 at t = 5 and back to 0 at t = 10.
    return round_half_even(Value(bump_px) * Value(std::sin(3.14159265358979323846 * args[0].Real() /
                                                           Value(bump_len).Real())));
}

// nxt_of(c, a, b): the next colour as a fixed function of its arguments.
kit::Value Script_anon_40_7450_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive_mesh;
    using namespace level::reactive_mesh::standin;
    line(1);
    const double c = args[0].Real(), a = args[1].Real(), b = args[2].Real();
    // The step is 1 to 3 modulo 4, so a whole colour from 0 to 3 never follows itself. For c = 2,
    // a = 1, b = 0 the hash is 243, 243 % 3 is 0, and the result is 3.
    return Value(std::fmod(c + 1 + static_cast<double>(Hash(a + 7919 * b) % 3), 4.0));
}

} // namespace game
