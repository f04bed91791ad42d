#version 330 core
// The reactive tile layer's mesh, pixel stage: the tile's texel, the glint
// band at its cell's phase, and the colour look-up table of the islands:
// byte 2 of a cell's texel (blue) is its island's colour + 1, byte 1
// (green) the colour a hit would give it + 1. Inside the aura the tiles
// of an island whose next colour is known glow towards that colour.
layout(std140) uniform GlintParams {
    float u_time;
    vec2 u_cam;
    float u_off;
    float u_rad;
    vec2 u_lut_texel;
    vec2 u_tumbo;
    vec4 u_aura;
    vec3 u_tint;
    vec2 u_cel;
    vec3 u_cf;
    vec3 u_ch;
    vec3 u_ca;
};
uniform sampler2D qv_BaseTexture;
uniform sampler2D u_lut;
in vec4 v_Colour;
in vec2 v_Uv;
in vec2 v_Cell;
in vec2 v_Room;
out vec4 out_Colour;

const vec3 kColours[4] = vec3[4](vec3(0.88, 0.24, 0.16), vec3(1.0, 0.91, 0.22), vec3(0.04, 0.54, 1.0),
                                 vec3(0.8, 0.41, 0.89));

void main()
{
    vec4 base = texture(qv_BaseTexture, v_Uv) * v_Colour;
    vec3 rgb = base.rgb;
    if (u_lut_texel.x > 0.0) {
        vec4 cell = texture(u_lut, (v_Cell + 0.5) * u_lut_texel);
        float t = fract((v_Room.x + v_Room.y) / 288.0 - u_time * 0.5 + cell.r);
        float band = smoothstep(0.0, 0.04, t) * (1.0 - smoothstep(0.04, 0.12, t));
        if (cell.a > 0.5) rgb = mix(rgb, vec3(1.0), band * 0.6);
        int next = int(floor(cell.g * 255.0 + 0.5));
        if (u_rad > 0.0 && next > 0 && next <= 4) {
            float d = distance(v_Room, u_tumbo) / u_rad;
            float near = clamp(1.0 - d, 0.0, 1.0);
            float steps = max(u_aura.x, 1.0);
            float ring = floor(near * steps) / steps;
            vec3 tint = u_aura.z > 0.5 ? u_tint : kColours[next - 1];
            rgb = mix(rgb, rgb * 0.5 + tint * 0.5, clamp(ring * u_aura.y, 0.0, 1.0));
        }
    }
    out_Colour = vec4(rgb, base.a);
}
