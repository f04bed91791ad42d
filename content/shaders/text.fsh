#version 330 core
// Placeholder for the text library's shader: glyph coverage from the
// page's alpha, in the vertex colour.
uniform sampler2D qv_BaseTexture;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    out_Colour = vec4(v_Colour.rgb, v_Colour.a * texture(qv_BaseTexture, v_Uv).a);
}
