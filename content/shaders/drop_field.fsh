#version 330 core
// A drop's share of the drop field: a soft falloff around its centre, of
// width u_k pixels past its half width, summed over every drop by additive
// blending. The record carries (centre x, centre y, signed half width, 0).
layout(std140) uniform DropField {
    float u_k;
};
in vec2 v_Pos;
in vec4 v_Record;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    float r = abs(v_Record.z);
    float d = distance(v_Pos, v_Record.xy);
    float k = max(u_k, 1e-3);
    float share = exp(-max(d - r, 0.0) / k);
    out_Colour = vec4(share, share * sign(v_Record.z), 0.0, 1.0);
}
