#version 330 core
// A shader for the glint scripts that leaves out the optional band
// uniforms (period, minimum, scan): the scripts must not set them. It draws
// plainly; the block is declared whole, as the scripts look its names up.
layout(std140) uniform GlintParams {
    float u_time;
    vec2 u_cam;
    float u_off;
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
void main()
{
    out_Colour = texture(qv_BaseTexture, v_Uv) * v_Colour;
}
