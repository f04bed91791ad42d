#version 330 core
// The glint shader's vertex stage: as the plain one, and the vertex's own
// position passed on, so that the fragment stage finds the room cell it
// lies in.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec4 v_Colour;
out vec2 v_Uv;
out vec2 v_Local;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0);
    v_Colour = in_Colour;
    v_Uv = in_TextureCoord;
    v_Local = in_Position.xy;
}
