#version 330 core
// The grind rail's vertex stage: the band's vertices through the
// world-view-projection matrix, and their room position passed on, from
// which the fragment stage finds where along and across the rail it is.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec4 v_Colour;
out vec2 v_Room;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0);
    v_Colour = in_Colour;
    v_Room = in_Position.xy;
}
