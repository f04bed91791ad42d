#version 330 core
// The vertex stage of the water passes and of the drop spreading: positions
// only (the full-view quad in room coordinates, or a rectangle over a surface
// in its pixels), passed on to the pixel stage.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec2 in_Position;
out vec2 v_Room;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 0.0, 1.0);
    v_Room = in_Position;
}
