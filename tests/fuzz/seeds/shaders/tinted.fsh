#version 330 core
layout(std140) uniform Tint { vec4 u_Tint; int u_Mode; };
uniform sampler2D qv_BaseTexture;
uniform sampler2D u_Noise;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    vec4 c = texture(qv_BaseTexture, v_Uv) * v_Colour * u_Tint;
    out_Colour = u_Mode == 1 ? c * texture(u_Noise, v_Uv) : c;
}
