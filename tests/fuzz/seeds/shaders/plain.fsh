#version 330 core
out vec4 out_Colour;
void main() { out_Colour = vec4(1.0); }
