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
uniform sampler2D s_surface;
in vec2 v_Pos;
in vec4 v_Record;
in vec2 v_Uv;
out vec4 out_Colour;

vec4 RecordAt(vec2 pixel)
{
    if (pixel.x < 0.0 || pixel.y < 0.0 || pixel.x >= v2_camera_dims.x || pixel.y >= v2_camera_dims.y) return vec4(0.0);
    return texture(s_surface, (floor(pixel) + 0.5) / v2_camera_dims);
}

void main()
{
    vec2 here = floor(v_Pos) + 0.5;
    vec4 best = RecordAt(here);
    float bestDistance = best.w > 0.0 ? distance(here, best.xy) : 1e30;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            if (i == 0 && j == 0) continue;
            vec4 record = RecordAt(here + vec2(i, j) * f_factor);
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
