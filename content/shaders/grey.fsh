#version 330 core
// A closed level's picture and a screen that is off: the texture times the
// vertex colour, its colour drawn towards its luma by u_fGrey (0 keeps the
// colour, 1 is fully grey), with a faint scan line moving with u_fTime.
uniform sampler2D qv_BaseTexture;
layout(std140) uniform GreyParams {
    float u_fTime;
    float u_fGrey;
};
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    vec4 c = texture(qv_BaseTexture, v_Uv) * v_Colour;
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    float scan = 1.0 - 0.06 * u_fGrey * step(0.5, fract(v_Uv.y * 48.0 - u_fTime));
    out_Colour = vec4(mix(c.rgb, vec3(luma), clamp(u_fGrey, 0.0, 1.0)) * scan, c.a);
}
