#version 330 core
// The tile glint: a bright diagonal band sweeps over glint tiles, each
// cluster of touching tiles at a phase of its own (its value in the map's
// red channel; a map texel of alpha 0 is no glint tile). Sprites drawn with
// an offset of 0 or more use that offset as their phase instead of the map.
// Around the aura's centre the tiles are tinted in rings: plain (mode 0),
// checkered by cell (mode 1) or cycling through three colours (mode 2).
layout(std140) uniform GlintParams {
    float u_time;
    vec2 u_cam;
    float u_off;
    float u_period;
    float u_min;
    float u_scan;
    float u_rad;
    vec2 u_lut_texel;
    vec2 u_org;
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
in vec2 v_Local;
out vec4 out_Colour;

// How much of the sweeping band lies on a room point at a phase (0-1).
float Band(vec2 room, float phase)
{
    float period = u_period > 0.0 ? u_period : 288.0;
    float along = (room.x + room.y - u_scan * (u_cam.x + u_cam.y)) / period;
    float t = fract(along - u_time * 0.5 + phase);
    float band = smoothstep(0.0, 0.04, t) * (1.0 - smoothstep(0.04, 0.12, t));
    return max(band, u_min);
}

void main()
{
    vec4 base = texture(qv_BaseTexture, v_Uv) * v_Colour;
    vec2 room = v_Local + u_org;
    float glint = 0.0;
    if (u_off >= 0.0) {
        glint = Band(room, u_off);
    } else {
        vec4 cell = texture(u_lut, (floor(room / 16.0) + 0.5) * u_lut_texel);
        if (cell.a > 0.5) glint = Band(room, cell.r);
    }
    vec3 rgb = mix(base.rgb, vec3(1.0), glint * 0.6);
    if (u_rad > 0.0) {
        float d = distance(room, u_tumbo) / u_rad;
        if (d < 1.0) {
            float steps = max(u_aura.x, 1.0);
            float ring = floor((1.0 - d) * steps) / steps;
            vec3 tint = u_aura.z > 0.5 ? u_tint : vec3(1.0);
            if (u_aura.w > 1.5) {
                float k = mod(floor(u_time * 4.0) + ring * steps, 3.0);
                tint = k < 1.0 ? u_cf : (k < 2.0 ? u_ch : u_ca);
            } else if (u_aura.w > 0.5) {
                vec2 c = floor(room / 16.0) + u_cel;
                ring *= mod(c.x + c.y, 2.0) < 1.0 ? 1.0 : 0.5;
            }
            rgb = mix(rgb, rgb * tint + tint * 0.25, clamp(ring * u_aura.y, 0.0, 1.0));
        }
    }
    out_Colour = vec4(rgb, base.a);
}
