#version 330 core
// The race rival drawn from the player's own sprites: the texture times the
// vertex colour, its hues turned a third of the way round (the player's
// warm colours become the rival's cool ones) and its light parts darkened,
// so the two read apart at a glance.
uniform sampler2D qv_BaseTexture;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    vec4 c = texture(qv_BaseTexture, v_Uv) * v_Colour;
    vec3 turned = vec3(c.b, c.r, c.g);
    out_Colour = vec4(turned * 0.8, c.a);
}
