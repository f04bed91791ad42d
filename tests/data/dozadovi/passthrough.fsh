#version 330 core
// A bake pass that changes nothing: each pixel of the bake surface as it is.
layout(std140) uniform Bake {
    vec2 u_vTexel;
};
uniform sampler2D qv_BaseTexture;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    out_Colour = texture(qv_BaseTexture, v_Uv) + vec4(u_vTexel * 0.0, 0.0, 0.0);
}
