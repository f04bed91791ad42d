// The tile glint: a map of the room's glint tiles, one texel per 16 x 16
// cell, each cluster of touching tiles with a value of its own, and the
// shader set-up that draws glint layers and sprites through it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/fx/TwinkleNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace twinkle::glint {

const Var cam_x{"cam_x"}, cam_y{"cam_y"}, room_width{"room_width"}, room_height{"room_height"};
const Builtin surface_exists{"surface_exists"}, surface_free{"surface_free"}, surface_create{"surface_create"},
    surface_get_texture{"surface_get_texture"}, buffer_create{"buffer_create"}, buffer_delete{"buffer_delete"},
    buffer_fill{"buffer_fill"}, buffer_poke{"buffer_poke"}, buffer_set_surface{"buffer_set_surface"},
    layer_get_all{"layer_get_all"}, layer_tilemap_get_id{"layer_tilemap_get_id"},
    layer_get_script_begin{"layer_get_script_begin"}, tilemap_get_tileset{"tilemap_get_tileset"},
    tilemap_get_width{"tilemap_get_width"}, tilemap_get_height{"tilemap_get_height"}, tilemap_get{"tilemap_get"},
    tile_get_index{"tile_get_index"}, shader_get_sampler_index{"shader_get_sampler_index"},
    texture_set_stage{"texture_set_stage"}, ceil{"ceil"}, show_debug_message{"show_debug_message"};

constexpr int buffer_fixed = 0;
constexpr int buffer_u8 = 1;
constexpr int64_t kCellSize = 16;

// The largest map made: one surface of at most 16384 texels a side, and at
// most 2^22 cells (a 16 MiB buffer). A room past that has no glint rather
// than a work grid sized by whatever its width and height say.
constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxCells = int64_t(1) << 22;

// A cluster's value from its seed cell. Exact in 64-bit integers: cell
// indices past 2^53 / 2654435761 (about 3.4 million) would lose the low
// bits of the product as a double and change the value.
uint8_t cluster_value(int64_t seed)
{
    return static_cast<uint8_t>(((static_cast<uint64_t>(seed) * 2654435761ull) >> 7) & 255u);
}

// Whether a layer's begin script leaves it to the glint: none yet, the
// glint's own, or the colour mask the reactive block swaps in and out.
bool glint_may_hook(const Value& begin)
{
    return begin == Value(-1) || begin == Value(glint_begin) || begin == Value(asm_begin);
}

} // namespace twinkle::glint

// qvl_Script_glint_room(): the glint map and layer hooks of the room just started.
kit::Value Script_glint_room(kit::Args)
{
    using namespace twinkle;
    using namespace twinkle::glint;
    line(1);
    if (surface_exists(glint_surf)) surface_free(glint_surf);
    line(2);
    if (Value(glint_buf) != Value(-1)) buffer_delete(glint_buf);
    line(3);
    glint_surf = -1;
    glint_buf = -1;
    line(4);
    const int64_t W = ceil(Value(room_width) / Value(kCellSize)).Int64();
    const int64_t H = ceil(Value(room_height) / Value(kCellSize)).Int64();
    if (W < 1 || H < 1 || W > kMaxSide || H > kMaxSide || W * H > kMaxCells) {
        show_debug_message(Value::String("glint_room: a room of " + std::to_string(W) + " x " + std::to_string(H) +
                                         " cells has no glint map (at most " + std::to_string(kMaxSide) +
                                         " a side and " + std::to_string(kMaxCells) + " cells)"));
        return Value();
    }
    line(5);
    // The work cells and the stack are native: 0 empty, 1 glint, 2 labelled.
    std::vector<uint8_t> work(static_cast<size_t>(W * H), 0);
    line(6);
    bool found = false;
    line(7);
    const Value layers = layer_get_all();
    for (int32_t l = 0; l < layers.ArrayLength(); ++l) {
        const Value layer = layers[Value(l)];
        const Value tilemap = layer_tilemap_get_id(layer);
        const Value begin = layer_get_script_begin(layer);
        if (tilemap == Value(-1) || tilemap_get_tileset(tilemap) != Value(ts_reactive) || !glint_may_hook(begin)) {
            continue;
        }
        layer_script_begin(layer, glint_begin);
        layer_script_end(layer, glint_end);
        found = true;
        const int64_t rows = std::min<int64_t>(H, tilemap_get_height(tilemap).Int64());
        const int64_t columns = std::min<int64_t>(W, tilemap_get_width(tilemap).Int64());
        for (int64_t ty = 0; ty < rows; ++ty) {
            for (int64_t tx = 0; tx < columns; ++tx) {
                if (tile_get_index(tilemap_get(tilemap, Value(tx), Value(ty))) != Value(0)) work[ty * W + tx] = 1;
            }
        }
    }
    line(8);
    if (!found) return Value();
    line(9);
    const Value buffer = buffer_create(Value(4 * W * H), buffer_fixed, 1);
    buffer_fill(buffer, 0, buffer_u8, 0, Value(4 * W * H));
    line(10);
    std::vector<int64_t> stack;
    line(11);
    for (int64_t i = 0; i < W * H; ++i) {
        if (work[i] != 1) continue;
        const Value v = cluster_value(i);
        work[i] = 2;
        stack.push_back(i);
        while (!stack.empty()) {
            const int64_t c = stack.back();
            stack.pop_back();
            buffer_poke(buffer, Value(4 * c), buffer_u8, v);
            buffer_poke(buffer, Value(4 * c + 3), buffer_u8, 255);
            const int64_t cx = c % W;
            const auto visit = [&](int64_t n) {
                if (work[n] != 1) return;
                work[n] = 2;
                stack.push_back(n);
            };
            if (cx > 0) visit(c - 1);
            if (cx < W - 1) visit(c + 1);
            if (c >= W) visit(c - W);
            if (c + W < W * H) visit(c + W);
        }
    }
    line(12);
    glint_buf = buffer;
    glint_w = Value(W);
    glint_h = Value(H);
    return Value();
}

// qvl_Script_glint_begin(shader = shd_glint): the glint layer's begin
// script, and the set-up of objects that draw glint tiles themselves.
kit::Value Script_glint_begin(kit::Args args)
{
    using namespace twinkle;
    using namespace twinkle::glint;
    line(1);
    const Value shader = args.opt(0, shd_glint);
    if (!in_ordinary_draw() || Value(glint_buf) == Value(-1)) return Value();
    line(2);
    // The buffer is the lasting copy; the surface is made again from it
    // whenever it is gone (a device reset frees every surface).
    if (!surface_exists(glint_surf)) {
        glint_surf = surface_create(glint_w, glint_h);
        buffer_set_surface(glint_buf, glint_surf, 0);
    }
    line(3);
    glint_set(-1, shader);
    line(4);
    set_uniform(shader, "u_lut_texel"_s, Value(1) / Value(glint_w), Value(1) / Value(glint_h));
    line(5);
    texture_set_stage(shader_get_sampler_index(shader, "u_lut"_s), surface_get_texture(glint_surf));
    return Value();
}

// qvl_Script_glint_set(offset, shader = shd_glint): the glint shader with
// its common uniforms; a negative offset (the tile layers) turns the aura on.
kit::Value Script_glint_set(kit::Args args)
{
    using namespace twinkle;
    using namespace twinkle::glint;
    line(1);
    const Value offset = args[0];
    const Value shader = args.opt(1, shd_glint);
    shader_set(shader);
    line(2);
    set_uniform(shader, "u_time"_s, seconds_this_hour());
    set_uniform(shader, "u_cam"_s, Value(QV)[cam_x], Value(QV)[cam_y]);
    set_uniform(shader, "u_off"_s, offset);
    line(3);
    const auto set_if_declared = [&](const ConstString& name, double value) {
        const Value handle = shader_get_uniform(shader, name);
        if (handle != Value(-1)) shader_set_uniform_f(handle, value);
    };
    set_if_declared("u_period"_s, 288);
    set_if_declared("u_min"_s, 0);
    set_if_declared("u_scan"_s, 0);
    line(4);
    if (offset < Value(0)) {
        glint_aura(0, 0, 0, 0, shader);
    } else {
        set_uniform(shader, "u_rad"_s, 0);
    }
    return Value();
}

// qvl_Script_glint_end()
kit::Value Script_glint_end(kit::Args)
{
    using namespace twinkle;
    line(1);
    if (in_ordinary_draw()) shader_reset();
    return Value();
}

} // namespace game
