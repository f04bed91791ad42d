#version 330 core
// The text library's shader, fragment stage: each page's vertex buffers are
// drawn with it, one material at a time. Render type 0 (plain raster glyphs,
// in-line sprites and surfaces) and 1 (raster glyphs with their effects baked
// into the font) take the texture times the vertex colour; type 2 (signed
// distance fields) turns the distance in the texture's alpha into coverage,
// its edge at 0.5 moved by the thickness offset and smoothed over about one
// screen pixel. Every glyph is tinted by the element's blend colour.
layout(std140) uniform TextMaterial {
    vec4 u_vColourBlend;
    vec2 u_vTexel;
    float u_fRenderType;
    float u_fSDFRange;
    float u_fSDFThicknessOffset;
    float u_fSecondDraw;
};
uniform sampler2D qv_BaseTexture;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;

void main()
{
    vec4 texel = texture(qv_BaseTexture, v_Uv);
    vec4 colour = v_Colour * u_vColourBlend;
    if (u_fRenderType > 1.5) {
        // The distance field's alpha spans the range (in texels) around the
        // edge; fwidth gives how much of it one screen pixel covers.
        float distance = texel.a + u_fSDFThicknessOffset / max(u_fSDFRange, 1.0);
        float smoothing = max(fwidth(distance) * 0.5, 1e-4);
        float coverage = smoothstep(0.5 - smoothing, 0.5 + smoothing, distance);
        out_Colour = vec4(colour.rgb, colour.a * coverage);
    } else {
        out_Colour = colour * texel;
    }
}
