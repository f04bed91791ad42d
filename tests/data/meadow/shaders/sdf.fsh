#version 330 core
// Plain SDF text: the glyph's edge lies where the distance reads 0.5; the
// edge is smoothed over about one screen pixel, however the text is scaled.
uniform sampler2D qv_BaseTexture;
layout(std140) uniform SDF { vec2 qv_SDF_Dist_UV; };
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    float d = texture(qv_BaseTexture, v_Uv).a;
    float w = max(length(fwidth(v_Uv) * qv_SDF_Dist_UV), 0.0001);
    float coverage = smoothstep(0.5 - w, 0.5 + w, d);
    out_Colour = vec4(v_Colour.rgb, v_Colour.a * coverage);
}
