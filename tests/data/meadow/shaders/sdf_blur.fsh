#version 330 core
// The drop shadow of SDF text: the distance between the two thresholds
// fades the shadow colour in, so a wider band is a softer shadow.
uniform sampler2D qv_BaseTexture;
layout(std140) uniform SDFBlur {
    vec2 qv_SDF_Blur_MinMax;
    vec4 qv_SDF_Blur_Col;
};
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    float d = texture(qv_BaseTexture, v_Uv).a;
    float lo = min(qv_SDF_Blur_MinMax.x, qv_SDF_Blur_MinMax.y);
    float hi = max(qv_SDF_Blur_MinMax.x, qv_SDF_Blur_MinMax.y) + 0.0001;
    float shadow = smoothstep(lo, hi, d);
    out_Colour = vec4(qv_SDF_Blur_Col.rgb, qv_SDF_Blur_Col.a * shadow * v_Colour.a);
}
