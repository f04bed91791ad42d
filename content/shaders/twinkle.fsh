#version 330 core
// A starry background that twinkles: every bright pixel of the frame
// brightens and dims on its own slow phase, taken from a hash of its place
// in the frame so that the pattern stays put while the stars flicker.
layout(std140) uniform TwinkleParams {
    vec2 u_uv0;
    float u_time;
    vec2 u_texel;
};
uniform sampler2D qv_BaseTexture;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
float Hash(vec2 p)
{
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main()
{
    vec4 texel = texture(qv_BaseTexture, v_Uv) * v_Colour;
    vec2 pixel = floor((v_Uv - u_uv0) / max(u_texel, vec2(1e-6)));
    float phase = Hash(pixel) * 6.2831853;
    float speed = 1.5 + Hash(pixel + 17.0) * 2.5;
    float bright = max(max(texel.r, texel.g), texel.b);
    float flicker = 0.65 + 0.35 * sin(u_time * speed + phase);
    float amount = smoothstep(0.55, 0.9, bright);
    out_Colour = vec4(texel.rgb * mix(1.0, flicker, amount), texel.a);
}
