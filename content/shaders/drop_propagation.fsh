#version 330 core
// One spreading pass of the drop records: each pixel keeps, of its own
// record and those f_factor pixels away in the eight directions, the one of
// the drop whose centre lies nearest. Repeated with the step doubling, every
// pixel ends up holding the record of (nearly) the nearest drop. A record is
// (x, y, half width, scale) in the surface's pixels; scale 0 means none.
layout(std140) uniform DropPropagation {
    float f_factor;
    vec2 v2_camera_dims;
    vec2 v2_viewport_dims;
};
// The base texture takes the first stage, which every draw binds its own
// texture to; the inputs follow it.
uniform sampler2D qv_BaseTexture;
uniform sampler2D s_surface;
in vec2 v_Room;
out vec4 out_Colour;

// The record of the texel at a place of the target's own storage; none
// outside the surface. Neighbours are fetched in storage texels, distances
// measured in the drawn pixels the records use, so the two agree whichever
// way the surface is stored.
vec4 RecordAt(ivec2 texel, ivec2 size)
{
    if (any(lessThan(texel, ivec2(0))) || any(greaterThanEqual(texel, size))) return vec4(0.0);
    return texelFetch(s_surface, texel, 0);
}

void main()
{
    ivec2 size = ivec2(v2_camera_dims);
    ivec2 texel = ivec2(gl_FragCoord.xy);
    vec2 here = floor(v_Room) + 0.5;
    vec4 best = RecordAt(texel, size);
    float bestDistance = best.w > 0.0 ? distance(here, best.xy) : 1e30;
    int step = int(f_factor);
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            if (i == 0 && j == 0) continue;
            vec4 record = RecordAt(texel + ivec2(i, j) * step, size);
            if (record.w <= 0.0) continue;
            float d = distance(here, record.xy);
            if (d < bestDistance) {
                best = record;
                bestDistance = d;
            }
        }
    }
    out_Colour = best;
}
