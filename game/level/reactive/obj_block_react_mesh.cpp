// The reactive tile layer's assembled mesh: one quad of two triangles for
// every island cell, built once into a frozen vertex buffer with a byte
// copy beside it; a changed cell is rewritten in the copy and the buffer is
// made again from it. `asm_uv` places a tile's corners on the tile set's
// texture, rotation first, then mirror, then flip.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/level/reactive/ReactiveMeshNames.h"

namespace game {

namespace level::reactive_mesh {
namespace {

// One vertex as the layer's vertex format lays it out.
struct MeshVertex {
    float x, y;
    uint32_t colour; // red in the low byte, alpha in the high one
    float u, v;
    float cornerX, cornerY;
    float boxLeft, boxTop, boxRight, boxBottom;
};
static_assert(sizeof(MeshVertex) == kVertexBytes, "the mesh's vertex is the format's 44 bytes");

constexpr uint32_t kWhiteOpaque = 0xFFFFFFFFu;
constexpr uint32_t kWhiteClear = 0x00FFFFFFu;

// Whether the tile set's metrics can place tiles: a placeholder tile set
// (no columns, no image) would divide by zero in every quad.
bool MetricsUsable(const Value& info, const Value& uvs)
{
    if (!info.IsStruct() || uvs.ArrayLength() < 4) return false;
    const auto positive = [&](const Var& member) {
        const Value v = struct_get_from_hash(info, member);
        return v.IsReal() && v.Real() > 0;
    };
    return positive(tile_columns) && positive(tile_width) && positive(tile_height) && positive(width) &&
           positive(height);
}

} // namespace
} // namespace level::reactive_mesh

// asm_uv(td): the texture coordinates of the tile's six corners into cu, cv.
kit::Value Script_anon_40_11517_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive_mesh;
    line(1);
    const Value td = args[0];
    const double ti = tile_get_index(td).Real();
    line(2);
    const double columns = Value(ts_c).Real();
    const double su =
        Value(ts_uv)[0].get().Real() + (std::fmod(ti, columns) * Value(ts_w).Real() + Value(ts_bx).Real()) *
                                           Value(ts_px).Real();
    const double sv = Value(ts_uv)[1].get().Real() +
                      (std::trunc(ti / columns) * Value(ts_h).Real() + Value(ts_by).Real()) * Value(ts_py).Real();
    line(3);
    const bool r = tile_get_rotate(td).Truth(), m = tile_get_mirror(td).Truth(), f = tile_get_flip(td).Truth();
    line(4);
    const double spanU = Value(ts_tw).Real() * Value(ts_px).Real();
    const double spanV = Value(ts_th).Real() * Value(ts_py).Real();
    const Value corners_x = qx, corners_y = qy;
    for (int32_t k = 0; k < 6; ++k) {
        const double cornerX = corners_x[k].get().Real(), cornerY = corners_y[k].get().Real();
        double a = r ? cornerY : cornerX;
        double b = r ? 1 - cornerX : cornerY;
        if (m) a = 1 - a;
        if (f) b = 1 - b;
        cu[Value(k)] = Value(su + a * spanU);
        cv[Value(k)] = Value(sv + b * spanV);
    }
    return Value();
}

// asm_mk(): the tile-set metrics, the mesh vb, its byte copy vbuf and vat.
kit::Value Script_anon_40_12056_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    using namespace level::reactive_mesh;
    line(1);
    const Value map = tm;
    const int64_t W = tilemap_get_width(map).Int64(), H = tilemap_get_height(map).Int64();
    const int64_t N = W > 0 && H > 0 ? W * H : 0;
    const double ox = tilemap_get_x(map).Real(), oy = tilemap_get_y(map).Real();
    line(2);
    const Value info = tileset_get_info(ts_reactive);
    const Value uvs = tileset_get_uvs(ts_reactive);
    if (!MetricsUsable(info, uvs)) {
        // The layer's own drawing stays on: the End Step builds no mesh
        // once assemble mode is off, so this is said once.
        asm_on = false;
        show_debug_message("obj_block_react: tile set 2 has no usable tile metrics (columns, tile size or image "
                           "size 0); assemble mode is off"_s);
        return Value();
    }
    ts_uv = uvs;
    ts_c = info[tile_columns];
    ts_tw = info[tile_width];
    ts_th = info[tile_height];
    ts_bx = info[tile_border_x];
    ts_by = info[tile_border_y];
    ts_w = Value(ts_tw) + Value(ts_bx) * Value(2);
    ts_h = Value(ts_th) + Value(ts_by) * Value(2);
    ts_px = (uvs[2] - uvs[0]) / info[width];
    ts_py = (uvs[3] - uvs[1]) / info[height];
    line(3);
    vat = array_create(Value(N), -1);
    int64_t j = 0;
    line(4);
    vb = vertex_create_buffer();
    vertex_begin(vb, vfmt);
    line(5);
    const Value islands = isl, boxes = isl_box;
    const int32_t marked = islands.ArrayLength();
    MeshVertex quad[kQuadVertices];
    for (int64_t c = 0; c < N && c < marked; ++c) {
        const Value g = islands[static_cast<int32_t>(c)];
        if (g == Value(-1)) continue;
        vat[Value(c)] = Value(j);
        ++j;
        const Value td = tilemap_get(map, Value(c % W), Value(c / W));
        asm_uv(td);
        const float cornerX = static_cast<float>(ox + static_cast<double>(c % W * kCell));
        const float cornerY = static_cast<float>(oy + static_cast<double>(c / W * kCell));
        const Value box = boxes[g];
        const double b0 = box[0].get().Real(), b1 = box[1].get().Real();
        const double b2 = box[2].get().Real(), b3 = box[3].get().Real();
        const uint32_t colour = tile_get_index(td) != Value(0) ? kWhiteOpaque : kWhiteClear;
        const Value us = cu, vs = cv, corners_x = qx, corners_y = qy;
        for (int32_t k = 0; k < kQuadVertices; ++k) {
            MeshVertex& v = quad[k];
            v.x = static_cast<float>(ox + (static_cast<double>(c % W) + corners_x[k].get().Real()) * kCell);
            v.y = static_cast<float>(oy + (static_cast<double>(c / W) + corners_y[k].get().Real()) * kCell);
            v.colour = colour;
            v.u = static_cast<float>(us[k].get().Real());
            v.v = static_cast<float>(vs[k].get().Real());
            v.cornerX = cornerX;
            v.cornerY = cornerY;
            v.boxLeft = static_cast<float>(ox + b0 * kCell);
            v.boxTop = static_cast<float>(oy + b1 * kCell);
            v.boxRight = static_cast<float>(ox + b2 * kCell + kCell);
            v.boxBottom = static_cast<float>(oy + b3 * kCell + kCell);
        }
        vertex_append(vb, quad, sizeof(MeshVertex), kQuadVertices);
    }
    line(6);
    if (j == 0) {
        // Never an empty buffer: six vertices of nothing, white and clear.
        std::memset(quad, 0, sizeof(quad));
        for (MeshVertex& v : quad) v.colour = kWhiteClear;
        vertex_append(vb, quad, sizeof(MeshVertex), kQuadVertices);
    }
    line(7);
    vertex_end(vb);
    line(8);
    vbuf = buffer_create_from_vertex_buffer(vb, buffer_fixed, 1);
    line(9);
    vertex_freeze(vb);
    return Value();
}

// asm_q(c = 0): cell c's colour and texture coordinates rewritten in vbuf.
kit::Value Script_anon_40_13863_40_qvl_Object_obj_block_react_Create_0(kit::Args args)
{
    using namespace level::reactive_mesh;
    line(1);
    const int64_t c = args.opt(0, 0).Int64();
    const Value quads = vat;
    if (c < 0 || c >= quads.ArrayLength()) return Value();
    const Value quad = quads[static_cast<int32_t>(c)];
    if (quad == Value(-1)) return Value();
    line(2);
    const int64_t W = tilemap_get_width(tm).Int64();
    const Value td = tilemap_get(tm, Value(c % W), Value(c / W));
    asm_uv(td);
    line(3);
    const Value colour = tile_get_index(td) == Value(0) ? Value(0) : Value(static_cast<double>(kWhiteOpaque));
    const Value bytes = vbuf, us = cu, vs = cv;
    const int64_t first = quad.Int64() * kQuadVertices;
    for (int32_t k = 0; k < kQuadVertices; ++k) {
        const int64_t o = (first + k) * kVertexBytes;
        buffer_poke(bytes, Value(o + 8), buffer_u32, colour);
        buffer_poke(bytes, Value(o + 12), buffer_f32, us[k]);
        buffer_poke(bytes, Value(o + 16), buffer_f32, vs[k]);
    }
    return Value();
}

// asm_up(): vb made again, frozen, from the bytes of vbuf.
kit::Value Script_anon_40_14302_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    using namespace level::reactive_mesh;
    line(1);
    vertex_delete_buffer(vb);
    vb = vertex_create_buffer_from_buffer(vbuf, vfmt);
    vertex_freeze(vb);
    return Value();
}

} // namespace game
