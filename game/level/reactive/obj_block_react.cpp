// The reactive tile layer obj_block_react: it takes over the tilemap of the
// layer `lyr`, whose catalogue tiles form islands that a punch lifts, bumps
// and recolours. Pre-Create gives the room-editor defaults, Create the
// catalogue, the empty tables and the methods, End Step the aura globals, the
// tables on first use, the bumps and the punch; Clean Up frees the mesh.

#include <cmath>

#include "game/level/reactive/BlockReactNames.h"

namespace game {

namespace level::reactive {

namespace {

// The aura colour cycle: five rows of three colours.
Value colour_rows()
{
    // Tint mode 2 fades from one row into the next and from the last back into the first, so a new
    // row also needs the modulus 5 in the End Step changed.
    return Array(ConstArray(2637024, 6186458, 13533951), ConstArray(3663871, 8697845, 16768152),
                 ConstArray(16746762, 16754779, 13303741), ConstArray(14969292, 16555221, 8697845),
                 ConstArray(16777215, 14145495, 12970495));
}

// The centre of an instance's bounding box.
Value centre_x(const Value& i)
{
    // The right edge counts as the last pixel inside, hence the + 1: edges 10 and 25 span 16
    // pixels and give 18.
    return (i[bbox_left] + i[bbox_right] + 1) * 0.5;
}
Value centre_y(const Value& i)
{
    return (i[bbox_top] + i[bbox_bottom] + 1) * 0.5;
}

// Step 7 of the End Step: the bumps move on one frame and end, then the
// punch is looked for. Only while the game is neither paused nor frozen.
void advance_tile_bumps()
{
    const Value list = bumps;
    // Backwards, because array_delete shifts the later entries down and a forward walk would skip
    // one.
    for (int32_t i = list.ArrayLength() - 1; i >= 0; --i) {
        const Value b = list[i];
        b[t] += 1;
        if (b[t] < bump_len) continue;
        const bool meshed = Value(vbuf) != Value(-1);
        const Value entries = b[cells];
        for (int32_t k = 0; k < entries.ArrayLength(); ++k) {
            const Value e = entries[k];
            // An entry holds column, row, old tile and new tile. The new tile must be in the map
            // before asm_q, which reads it back by cell index: column 3, row 2 in a map 40 wide is
            // cell 83.
            tilemap_set(tm, e[3], e[0], e[1]);
            if (meshed) asm_q(e[1] * tilemap_get_width(tm) + e[0]);
        }
        // Once per bump, after its last cell, since asm_up makes the whole vertex buffer again.
        if (meshed) asm_up();
        array_delete(list, i, 1);
    }
}

void advance_block_bumps()
{
    const Value list = pbs;
    for (int32_t i = list.ArrayLength() - 1; i >= 0; --i) {
        const Value b = list[i];
        b[t] += 1;
        const Value block = b[p];
        // A block can be destroyed in mid-bump; its record goes before any of its variables is
        // touched.
        if (!instance_exists(block).Truth()) {
            array_delete(list, i, 1);
            continue;
        }
        // The last frame forces the offset to 0, so the block comes to rest exactly, whatever
        // bump_off returns.
        const Value o = b[t] < bump_len ? bump_off(b[t]) : Value(0);
        block[bump_ox] = b[dx] * o;
        block[bump_oy] = b[dy] * o;
        // The image changes at half time, frame 5 of 10, by the same test the Draw event uses for
        // tiles.
        if (b[t] * 2 >= bump_len) block[image_index] = b[to];
        if (b[t] >= bump_len) array_delete(list, i, 1);
    }
}

void detect_punch()
{
    Value hb = noone;
    with(HITBOX, [&] {
        // A return in here only moves on to the next hitbox; if several match, the last one
        // visited wins.
        if (Value(flags) != Value(1)) return;
        const Value who = owner;
        if (who.IsUndefined() || !instance_exists(who).Truth()) return;
        if (who[object_index] == Value(obj_tumbo)) hb = id;
    });
    const bool none = hb == Value(noone);
    const Value st = none ? Value() : Value(hb[owner])[state];
    // The struct lasts for one state of the owner. A punch that runs straight into another state
    // gets an empty one, even with no frame between them lacking a hitbox.
    if (none || st != hb_st) hb_done = Struct({});
    hb_st = st;
    if (none) return;
    const Value o = hb[owner];
    const Value cx = centre_x(o), cy = centre_y(o);
    Value l = hb[bbox_left], top = hb[bbox_top], r = hb[bbox_right], b = hb[bbox_bottom];
    const Value dir = hb[hit_dir];
    // A sideways punch reaches only the front half, between the player's
    // top and two pixels above its feet.
    if (dir == Value(0) || dir == Value(180)) {
        top = std::fmax(top.Real(), Value(o[bbox_top]).Real());
        b = std::fmin(b.Real(), (o[bbox_bottom] - 2).Real());
        // Facing right with the centre at 100, a hitbox from 90 to 130 is cut to 100 to 130.
        if (dir == Value(0)) l = std::fmax(l.Real(), cx.Real());
        if (dir == Value(180)) r = std::fmin(r.Real(), cx.Real());
    }
    // The cuts can leave nothing, for instance when the hitbox lies wholly behind the centre.
    if (l > r || top > b) return;
    hit_tiles(l, top, r, b, cx, cy);
    hit_blocks(l, top, r, b, cx, cy);
}

} // namespace

} // namespace level::reactive

void Object_obj_block_react_PreCreate_0()
{
    using namespace level::reactive;
    line(1);
    event_inherited();
    line(2);
    punch = true;
    // The largest island that still gets a next colour: lut_put writes 0 for one with more cells.
    cap = static_cast<double>(kDefaultCap);
    bump_px = 2;
    bump_len = 10;
    lyr = "Tiles_1"_s;
    line(3);
    aura_rad = 48;
    aura_steps = 2;
    aura_amt = 1;
    aura_tint = false;
    aura_col = integer(4294967295);
    line(4);
    // 0 leaves the look-up table alone, 1 gives each block its next colour, 2 runs the colour
    // cycle.
    tint_mode = 0;
    // Rows per second: at 0.5 a row lasts two seconds and the five rows ten.
    cycle_spd = 0.5;
    line(5);
    asm_mode = false;
    asm_unit = 0;
    asm_max = 24;
    asm_far = 128;
    asm_near = 16;
}

void Object_obj_block_react_Create_0()
{
    using namespace level::reactive;
    // The updating root's own state first: its Begin Step and Step run for
    // this object too. Without a game manager it has destroyed the instance.
    line(1);
    event_inherited();
    if (!Value(QV_exists).Truth()) return;
    line(2);
    const bool has_layer = layer_exists(lyr).Truth();
    tm = has_layer ? layer_tilemap_get_id(lyr) : Value(-1);
    // A layer with another tile set is treated like a missing one, as the catalogue is indexed by
    // this set's tiles.
    if (Value(tm) != Value(-1) && tilemap_get_tileset(tm) != Value(ts_reactive)) tm = -1;
    line(3);
    if (has_layer) depth = layer_get_depth(lyr) - 1;
    line(4);
    bumps = Array();
    pbs = Array();
    hb_st = undefined;
    hb_done = Struct({});
    n = 0;
    line(5);
    // -1 means no colour: bake leaves such a tile as an island of one cell.
    tcol = array_create(kTileCount, -1);
    tgrp = array_create(kTileCount, -1);
    topen = array_create(kTileCount, 0);
    grp = Array();
    line(6);
    add_grp = method(anon_40_627_40_qvl_Object_obj_block_react_Create_0);
    build_catalogue();
    line(7);
    opn = method(anon_40_3108_40_qvl_Object_obj_block_react_Create_0);
    new_col = method(anon_40_3386_40_qvl_Object_obj_block_react_Create_0);
    bump_off = method(anon_40_3533_40_qvl_Object_obj_block_react_Create_0);
    hit_tiles = method(anon_40_3619_40_qvl_Object_obj_block_react_Create_0);
    hit_blocks = method(anon_40_6522_40_qvl_Object_obj_block_react_Create_0);
    nxt_of = method(anon_40_7450_40_qvl_Object_obj_block_react_Create_0);
    line(8);
    pb_hit = Struct({});
    // An empty isl also tells the End Step that bake has yet to run.
    isl = Array();
    isl_cells = Array();
    isl_col = Array();
    isl_hit = Array();
    isl_box = Array();
    bk_o = -1;
    line(9);
    bake = method(anon_40_7731_40_qvl_Object_obj_block_react_Create_0);
    lut_put = method(anon_40_9518_40_qvl_Object_obj_block_react_Create_0);
    lut_up = method(anon_40_10186_40_qvl_Object_obj_block_react_Create_0);
    line(10);
    cyc = colour_rows();
    line(11);
    asm_vx = 0;
    asm_vy = 0;
    vb = -1;
    vbuf = -1;
    vat = Array();
    line(12);
    // Order and sizes must match MeshVertex: 8 + 4 + 8 + 8 + 16 = 44 bytes. asm_q also relies on
    // colour at byte 8 and texture coordinates at 12 and 16.
    vertex_format_begin();
    vertex_format_add_position();
    vertex_format_add_colour();
    vertex_format_add_texcoord();
    vertex_format_add_custom(2, 4);
    vertex_format_add_custom(4, 4);
    vfmt = vertex_format_end();
    line(13);
    qx = ConstArray(0, 1, 1, 0, 1, 0);
    qy = ConstArray(0, 0, 1, 0, 1, 1);
    // Scratch shared by every asm_uv call; read it before the next call overwrites it.
    cu = array_create(6, 0);
    cv = array_create(6, 0);
    line(14);
    asm_uv = method(anon_40_11517_40_qvl_Object_obj_block_react_Create_0);
    asm_mk = method(anon_40_12056_40_qvl_Object_obj_block_react_Create_0);
    asm_q = method(anon_40_13863_40_qvl_Object_obj_block_react_Create_0);
    asm_up = method(anon_40_14302_40_qvl_Object_obj_block_react_Create_0);
}

void Object_obj_block_react_Step_2()
{
    using namespace level::reactive;
    line(1);
    g_aura_rad = 0;
    if (aura_rad > Value(0) && instance_exists(obj_tumbo).Truth()) {
        const Value player = Value(obj_tumbo);
        g_aura_rad = aura_rad;
        g_aura_x = centre_x(player);
        g_aura_y = centre_y(player);
        g_aura_steps = std::fmax(1.0, Value(aura_steps).Real());
        g_aura_amt = aura_amt;
        g_aura_tint = aura_tint;
        g_aura_col = aura_col;
        g_aura_mode = tint_mode;
    }
    line(2);
    const bool has_map = Value(tm) != Value(-1);
    if (has_map && (tint_mode > Value(0) || asm_mode)) {
        // First, because both the mesh and the look-up table are built from the islands.
        if (Value(isl).ArrayLength() == 0) bake();
        if (asm_mode && Value(vbuf) == Value(-1)) asm_mk();
        // bk_o points at a coloured cell's entry, stored as colour + 1. Reading 0 there means the
        // buffer has lost its contents, so every island is written again.
        if (tint_mode > Value(0) && Value(glint_buf) != Value(-1) &&
            (Value(bk_o) == Value(-1) || buffer_peek(glint_buf, bk_o, 1) == Value(0))) {
            for (int32_t i = 0; i < Value(isl_cells).ArrayLength(); ++i) lut_put(i);
            lut_up();
        }
    }
    line(3);
    if (Value(tint_mode) == Value(1)) {
        with(obj_parallax_block, [] {
            const Value hits = other[pb_hit];
            const Value count = variable_struct_get(hits, string_of(id));
            const Value c = std::fmod(std::floor(Value(image_index).Real()), 4.0);
            // The start position keeps this number steady while the block moves.
            nxt_col = other[nxt_of](c, round_of(Value(xstart) * 7 + Value(ystart) * 13),
                                    count.IsUndefined() ? Value(0) : count);
        });
    }
    line(4);
    if (Value(tint_mode) == Value(2)) {
        const double s = Value(current_time).Real() / 1000 * Value(cycle_spd).Real();
        const int32_t phase = static_cast<int32_t>(std::fmod(std::floor(s), 5.0));
        double f = s - std::trunc(s);
        // Eases the fade at both ends: at s = 3.25, row 3 blends into row 4 with 0.25 turned into
        // about 0.156.
        f = f * f * (3 - 2 * f);
        const Value rows = cyc;
        const Value from = rows[phase], next = rows[(phase + 1) % 5];
        for (int32_t k = 0; k < 3; ++k) g_aura_cyc[Value(k)] = merge_colour(from[k], next[k], f);
    }
    line(5);
    if (has_map) {
        const Value sb = layer_get_script_begin(lyr);
        if (asm_mode && sb != Value(asm_begin)) {
            layer_script_begin(lyr, asm_begin);
            // The glint scripts return only where asm_begin was set, so other layer scripts stay
            // untouched.
            layer_script_end(lyr, asm_end);
        } else if (!asm_mode && sb == Value(asm_begin)) {
            layer_script_begin(lyr, glint_begin);
            layer_script_end(lyr, glint_end);
        }
    }
    line(6);
    if (instance_exists(obj_tumbo).Truth()) {
        const Value player = Value(obj_tumbo);
        asm_vx = centre_x(player);
        asm_vy = centre_y(player);
    }
    line(7);
    const Value manager = Value(QV);
    // Aura, tables and layer scripts above keep running during a pause; only bumps and punches
    // wait.
    if (manager[is_system_paused].get().Truth() || manager[pause_frames].get().Truth()) return;
    line(8);
    advance_tile_bumps();
    line(9);
    advance_block_bumps();
    line(10);
    if (punch) detect_punch();
}

void Object_obj_block_react_CleanUp_0()
{
    using namespace level::reactive;
    line(1);
    // The global outlives the instance, so the aura would otherwise stay on.
    g_aura_rad = 0;
    line(2);
    // Create may have returned before setting these, and the format is made after them, so
    // undefined here means there is nothing to free.
    const Value mesh = struct_get_from_hash(self, vb), copy = struct_get_from_hash(self, vbuf);
    if (mesh.IsUndefined() || copy.IsUndefined()) return;
    line(3);
    if (mesh != Value(-1)) vertex_delete_buffer(mesh);
    line(4);
    if (copy != Value(-1)) buffer_delete(copy);
    line(5);
    vertex_format_delete(vfmt);
}

} // namespace game
