#version 330 core
// The death filter: what lies under the layer without its colour (the
// luma weights of Rec. 601), its alpha kept.
uniform sampler2D qv_BaseTexture;
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    vec4 c = texture(qv_BaseTexture, v_Uv);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    out_Colour = vec4(vec3(grey), c.a) * v_Colour;
}
