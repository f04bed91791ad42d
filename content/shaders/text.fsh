#version 330 core
// The text library's shader, fragment stage: each page's vertex buffers are
// drawn with it, one material at a time. Render type 0 (plain raster glyphs,
// in-line sprites and surfaces) and 1 (raster glyphs with their effects baked
// into the font) take the texture times the vertex colour; type 2 (signed
// distance fields) turns the distance in the texture's alpha into coverage,
// its edge at 0.5 moved by the thickness offset and smoothed over about one
// screen pixel, and draws the element's shadow and outline beneath the glyph.
// A distance-field page with a shadow or an outline is drawn twice: the
// second pass draws only the glyphs, so that no neighbour's outline covers
// them. Every glyph is tinted by the element's blend colour.
layout(std140) uniform TextMaterial {
    vec4 u_vColourBlend;
    vec2 u_vTexel;
    float u_fRenderType;
    float u_fSDFRange;
    float u_fSDFThicknessOffset;
    float u_fSecondDraw;
    vec3 u_vShadowOffsetAndSoftness;
    vec4 u_vShadowColour;
    vec3 u_vOutlineColour;
    float u_fOutlineThickness;
};
uniform sampler2D qv_BaseTexture;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;

// Coverage of a distance at an edge; fwidth gives how much of the field one
// screen pixel covers.
float Coverage(float distance, float edge, float softness)
{
    float smoothing = max(fwidth(distance) * 0.5, 1e-4) + softness;
    return smoothstep(edge - smoothing, edge + smoothing, distance);
}

// a over b, both with straight alpha.
vec4 Over(vec4 a, vec4 b)
{
    float alpha = a.a + b.a * (1.0 - a.a);
    vec3 rgb = alpha > 0.0 ? (a.rgb * a.a + b.rgb * b.a * (1.0 - a.a)) / alpha : vec3(0.0);
    return vec4(rgb, alpha);
}

void main()
{
    vec4 texel = texture(qv_BaseTexture, v_Uv);
    vec4 colour = v_Colour * u_vColourBlend;
    if (u_fRenderType > 1.5) {
        float range = max(u_fSDFRange, 1.0);
        float distance = texel.a + u_fSDFThicknessOffset / range;
        vec4 fill = vec4(colour.rgb, colour.a * Coverage(distance, 0.5, 0.0));
        if (u_fSecondDraw > 0.5) {
            out_Colour = fill;
            return;
        }
        vec4 result = fill;
        if (u_fOutlineThickness > 0.0) {
            float outline = Coverage(distance, 0.5 - u_fOutlineThickness / range, 0.0);
            result = Over(result, vec4(u_vOutlineColour, colour.a * outline));
        }
        if (u_vShadowColour.a > 0.0) {
            vec2 at = v_Uv - u_vShadowOffsetAndSoftness.xy * u_vTexel;
            float shadow_distance = texture(qv_BaseTexture, at).a + u_fSDFThicknessOffset / range;
            float shadow = Coverage(shadow_distance, 0.5, u_vShadowOffsetAndSoftness.z / range);
            result = Over(result, vec4(u_vShadowColour.rgb, colour.a * u_vShadowColour.a * shadow));
        }
        out_Colour = result;
    } else {
        out_Colour = colour * texel;
    }
}
