#version 330 core
// Placeholder for the game's effect shaders: the texture times the vertex
// colour, as the default shader draws, until each effect has its program.
uniform sampler2D qv_BaseTexture;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    out_Colour = texture(qv_BaseTexture, v_Uv) * v_Colour;
}
