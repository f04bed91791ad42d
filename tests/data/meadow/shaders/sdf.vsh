#version 330 core
// Text quads of signed-distance-field fonts: position through the
// world-view-projection matrix, colour and glyph coordinates passed on.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec4 v_Colour;
out vec2 v_Uv;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0);
    v_Colour = in_Colour;
    v_Uv = in_TextureCoord;
}
