#version 330 core
// The menu backdrop's twirl: the picture turned about the centre of the
// layer, by the full angle (degrees) at the centre and less towards the
// radius (a fraction of the half width), untouched beyond it.
uniform sampler2D qv_BaseTexture;
layout(std140) uniform TwirlParams {
    float g_DistortAngle;
    float g_DistortRadius;
};
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    vec2 d = v_Uv - vec2(0.5);
    float reach = max(g_DistortRadius * 0.5, 1e-4);
    float t = clamp(1.0 - length(d) / reach, 0.0, 1.0);
    float a = radians(g_DistortAngle) * t * t;
    vec2 turned = vec2(d.x * cos(a) - d.y * sin(a), d.x * sin(a) + d.y * cos(a));
    out_Colour = texture(qv_BaseTexture, turned + vec2(0.5)) * v_Colour;
}
