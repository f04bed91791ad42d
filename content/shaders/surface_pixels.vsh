#version 330 core
// A vertex stage for passes drawn into a surface in its own pixels: the
// position goes on to the pixel stage unprojected, and the vertex colour
// (a record of four floats where the geometry carries one) with it.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec2 v_Pos;
out vec4 v_Record;
out vec2 v_Uv;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0);
    v_Pos = in_Position.xy;
    v_Record = in_Colour;
    v_Uv = in_TextureCoord;
}
