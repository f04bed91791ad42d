#version 330 core
// SDF text with effects: a core of the core colour inside its threshold, an
// outline band out to the outline threshold, and a glow fading between the
// two glow thresholds, each over what lies behind it.
uniform sampler2D qv_BaseTexture;
layout(std140) uniform SDFEffect {
    vec2 qv_SDF_Dist_UV;
    float qv_SDF_DrawGlow;
    vec2 qv_SDF_Glow_MinMax;
    vec4 qv_SDF_Glow_Col;
    float qv_SDF_DrawOutline;
    float qv_SDF_Outline_Thresh;
    vec4 qv_SDF_Outline_Col;
    float qv_SDF_Core_Thresh;
    vec4 qv_SDF_Core_Col;
};
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;

vec4 Over(vec4 top, vec4 under)
{
    float a = top.a + under.a * (1.0 - top.a);
    if (a <= 0.0) return vec4(0.0);
    return vec4((top.rgb * top.a + under.rgb * under.a * (1.0 - top.a)) / a, a);
}

void main()
{
    float d = texture(qv_BaseTexture, v_Uv).a;
    float w = max(length(fwidth(v_Uv) * qv_SDF_Dist_UV), 0.0001);
    vec4 colour = vec4(0.0);
    if (qv_SDF_DrawGlow > 0.5) {
        float glow = smoothstep(qv_SDF_Glow_MinMax.x, qv_SDF_Glow_MinMax.y, d);
        colour = vec4(qv_SDF_Glow_Col.rgb, qv_SDF_Glow_Col.a * glow);
    }
    if (qv_SDF_DrawOutline > 0.5) {
        float outline = smoothstep(qv_SDF_Outline_Thresh - w, qv_SDF_Outline_Thresh + w, d);
        colour = Over(vec4(qv_SDF_Outline_Col.rgb, qv_SDF_Outline_Col.a * outline), colour);
    }
    float core = smoothstep(qv_SDF_Core_Thresh - w, qv_SDF_Core_Thresh + w, d);
    colour = Over(vec4(qv_SDF_Core_Col.rgb, qv_SDF_Core_Col.a * core), colour);
    out_Colour = colour * v_Colour;
}
