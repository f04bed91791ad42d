#version 330 core
// Font bake: a drop shadow of every glyph, moved by u_vShadowDelta pixels
// and coloured u_vShadowColor (its alpha the shadow's strength), the glyph
// over it. Drawn once over the bake surface without blending.
layout(std140) uniform BakeShadow {
    vec2 u_vTexel;
    vec2 u_vShadowDelta;
    vec4 u_vShadowColor;
};
uniform sampler2D qv_BaseTexture;
in vec2 v_Uv;
out vec4 out_Colour;

void main()
{
    vec4 glyph = texture(qv_BaseTexture, v_Uv);
    float shadow = texture(qv_BaseTexture, v_Uv - u_vShadowDelta * u_vTexel).a * u_vShadowColor.a;
    float a = glyph.a + shadow * (1.0 - glyph.a);
    vec3 rgb = a > 0.0 ? (glyph.rgb * glyph.a + u_vShadowColor.rgb * shadow * (1.0 - glyph.a)) / a : vec3(1.0);
    out_Colour = vec4(rgb, a);
}
