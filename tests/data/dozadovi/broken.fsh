#version 330 core
// A text shader that does not compile: the library must refuse to start.
out vec4 out_Colour;
void main()
{
    out_Colour = no_such_value;
}
