#version 330 core
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
layout(std140) uniform Wave { vec4 u_Wave; float u_Time; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec4 v_Colour;
out vec2 v_Uv;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position + vec3(u_Wave.xy * u_Time, 0.0), 1.0);
    v_Colour = in_Colour;
    v_Uv = in_TextureCoord;
}
