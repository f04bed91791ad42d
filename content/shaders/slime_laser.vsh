#version 330 core
// The slime laser's vertex stage: the rectangle over the view through the
// world-view-projection matrix, its room position passed on, from which
// the pixel stage finds the view pixel whose beam numbers it reads.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec2 v_Room;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0);
    v_Room = in_Position.xy;
}
