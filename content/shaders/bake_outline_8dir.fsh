#version 330 core
// Font bake: an outline one pixel in all eight directions around every glyph, in
// u_vOutlineColor, the glyph itself over it. Drawn once over the whole bake
// surface without blending, so its output is the finished glyph.
layout(std140) uniform BakeOutline {
    vec2 u_vTexel;
    vec3 u_vOutlineColor;
};
uniform sampler2D qv_BaseTexture;
in vec2 v_Uv;
out vec4 out_Colour;
const int kOutlineTaps = 8;
const vec2 kOutline[kOutlineTaps] = vec2[](
    vec2(-1.0, -1.0), vec2(-1.0, 0.0), vec2(-1.0, 1.0), vec2(0.0, -1.0), vec2(0.0, 1.0), vec2(1.0, -1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));

// The outlined glyph's coverage at p: the glyph, or any texel the outline
// reaches from it.
float OutlinedCoverage(vec2 p)
{
    float a = texture(qv_BaseTexture, p).a;
    for (int i = 0; i < kOutlineTaps; ++i) a = max(a, texture(qv_BaseTexture, p + kOutline[i] * u_vTexel).a);
    return a;
}

void main()
{
    vec4 glyph = texture(qv_BaseTexture, v_Uv);
    float outline = OutlinedCoverage(v_Uv);
    float a = glyph.a + outline * (1.0 - glyph.a);
    vec3 rgb = a > 0.0 ? (glyph.rgb * glyph.a + u_vOutlineColor * outline * (1.0 - glyph.a)) / a : vec3(1.0);
    out_Colour = vec4(rgb, a);
}
