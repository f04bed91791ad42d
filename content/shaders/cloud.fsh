#version 330 core
// A cloud background that waves: rows of the frame shift sideways on a
// slow sine, and the clouds' thin edges fade in and out (the erosion), all
// kept inside the frame's rectangle on its texture page.
layout(std140) uniform CloudParams {
    vec2 u_uv0;
    vec2 u_uv1;
    float u_time;
    vec2 u_texel;
    float u_spd;
    float u_ph;
    float u_amp;
    float u_erode;
};
uniform sampler2D qv_BaseTexture;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    vec2 size = max(u_uv1 - u_uv0, u_texel);
    vec2 local = (v_Uv - u_uv0) / size;
    float row = local.y * size.y / max(u_texel.y, 1e-6);
    float shift = sin(row * 0.08 + u_time * u_spd + u_ph) * u_amp * u_texel.x;
    vec2 uv = u_uv0 + fract(local) * size + vec2(shift, 0.0);
    uv.x = u_uv0.x + mod(uv.x - u_uv0.x, size.x);
    vec4 texel = texture(qv_BaseTexture, uv) * v_Colour;
    float wobble = 0.5 + 0.5 * sin(u_time * u_spd * 0.7 + row * 0.05 + u_ph);
    float edge = clamp(texel.a * (1.0 + u_erode) - u_erode * 0.35 * wobble, 0.0, 1.0);
    out_Colour = vec4(texel.rgb, edge);
}
