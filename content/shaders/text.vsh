#version 330 core
// The text library's shader, vertex stage. A page's vertices carry more than
// a position: z is the glyph's animation index (its place in the reveal
// order), not a depth; the element's depth comes with its matrix.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec4 v_Colour;
out vec2 v_Uv;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position.xy, 0.0, 1.0);
    v_Colour = in_Colour;
    v_Uv = in_TextureCoord;
}
