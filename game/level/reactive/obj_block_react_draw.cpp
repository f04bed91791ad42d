// The reactive tile layer's Draw event: in assemble mode the whole layer in
// one submit of its frozen mesh, through the assemble shader; then the
// lifted tiles of every island in the middle of a bump, displaced along the
// bump, the old tiles for its first half and the recoloured ones after.

#include "game/level/reactive/ReactiveMeshNames.h"

namespace game {

void Object_obj_block_react_Draw_0()
{
    using namespace level::reactive_mesh;
    line(1);
    const Value gb = glint_buf;
    const bool use = asm_on.get().Truth() && Value(vb) != Value(-1);
    line(2);
    const Value records = bumps;
    const int32_t count = records.ArrayLength();
    if (count == 0 && !use) return;
    if (!layer_get_visible(lyr).Truth()) return;
    line(3);
    const Value tx = tilemap_get_x(tm), ty = tilemap_get_y(tm);
    line(4);
    if (use) {
        glint_begin(shd_reactive_tiles);
        if (gb == Value(-1)) twinkle::shader_set(shd_reactive_tiles);
        twinkle::shader_set_uniform_f(twinkle::shader_get_uniform(shd_reactive_tiles, "u_org"_s), tx, ty);
        twinkle::shader_set_uniform_f(twinkle::shader_get_uniform(shd_reactive_tiles, "u_asmv"_s), asm_vx, asm_vy);
        twinkle::shader_set_uniform_f(twinkle::shader_get_uniform(shd_reactive_tiles, "u_asm"_s), asm_near, asm_far,
                                      asm_max, asm_unit);
        matrix_set(matrix_world, matrix_build(0, 0, layer_get_depth(lyr), 0, 0, 0, 1, 1, 1));
        vertex_submit(vb, pr_trianglelist, tileset_get_texture(ts_reactive));
        matrix_set(matrix_world, matrix_build_identity());
        twinkle::shader_reset();
    }
    line(5);
    if (count == 0) return;
    // The default glint shader by its asset: the glint scripts take an
    // argument of 0 for shader asset 0, not for their default.
    glint_begin(shd_glint);
    const Value length = bump_len;
    for (int32_t i = 0; i < count; ++i) {
        const Value b = records[i];
        const Value frames = b[t];
        const Value o = bump_off(frames);
        const Value bx = tx + Value(b[dx]) * o, by = ty + Value(b[dy]) * o;
        if (gb != Value(-1)) glint_aura(bx, by, 0, 0, shd_glint);
        const bool after = !(frames * Value(2) < length);
        const Value entries = b[cells];
        for (int32_t k = 0; k < entries.ArrayLength(); ++k) {
            const Value e = entries[k];
            draw_tile(ts_reactive, after ? e[3].get() : e[2].get(), 0, bx + e[0].get() * Value(kCell),
                      by + e[1].get() * Value(kCell));
        }
    }
    twinkle::shader_reset();
}

} // namespace game
