#version 330 core
// Font bake with the effects kept in the font: a black outline one pixel in
// the four axis directions and, below it, a black drop shadow of the outlined
// glyph, moved by u_vShadowDelta pixels; the glyph on top. Drawn once over the
// bake surface without blending.
layout(std140) uniform BakeOutlineAndShadow {
    vec2 u_vTexel;
    vec2 u_vShadowDelta;
};
uniform sampler2D qv_BaseTexture;
in vec2 v_Uv;
out vec4 out_Colour;
const int kOutlineTaps = 4;
const vec2 kOutline[kOutlineTaps] = vec2[](
    vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0));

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
    float outlined = OutlinedCoverage(v_Uv);
    float shadow = OutlinedCoverage(v_Uv - u_vShadowDelta * u_vTexel);
    // The outline (black) over the shadow (black), the glyph over both.
    float below = outlined + shadow * (1.0 - outlined);
    float a = glyph.a + below * (1.0 - glyph.a);
    vec3 rgb = a > 0.0 ? glyph.rgb * glyph.a / a : vec3(1.0);
    out_Colour = vec4(rgb, a);
}
