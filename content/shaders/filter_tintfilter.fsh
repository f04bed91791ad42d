#version 330 core
// The menu backdrop's tint: what lies under the layer multiplied by the
// tint colour (red, green, blue, alpha).
uniform sampler2D qv_BaseTexture;
layout(std140) uniform TintParams {
    vec4 g_TintCol;
};
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    out_Colour = texture(qv_BaseTexture, v_Uv) * g_TintCol * v_Colour;
}
