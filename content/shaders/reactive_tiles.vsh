#version 330 core
// The reactive tile layer's mesh, vertex stage. Each cell's quad carries
// its cell's top-left corner and its island's box in room pixels. Islands
// come apart with distance from the focus point (the player): up to
// u_asm.x (near) pixels away an island sits assembled; from there to
// u_asm.y (far) its tiles drift outward from the island's centre, by up
// to u_asm.z (max) pixels; a positive u_asm.w (unit) snaps the drift to
// steps of that many pixels.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
layout(std140) uniform AssembleParams {
    vec2 u_org;
    vec2 u_asmv;
    vec4 u_asm;
};
in vec2 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord0;
in vec2 in_TextureCoord1;
in vec4 in_TextureCoord2;
out vec4 v_Colour;
out vec2 v_Uv;
out vec2 v_Cell;
out vec2 v_Room;
void main()
{
    vec2 centre = (in_TextureCoord2.xy + in_TextureCoord2.zw) * 0.5;
    vec2 cellCentre = in_TextureCoord1 + vec2(8.0);
    float near = u_asm.x;
    float far = max(u_asm.y, near + 1.0);
    float apart = smoothstep(near, far, distance(centre, u_asmv));
    vec2 away = cellCentre - centre;
    float len = length(away);
    vec2 dir = len > 0.001 ? away / len : vec2(0.0, -1.0);
    vec2 drift = dir * apart * u_asm.z;
    if (u_asm.w > 0.0) drift = floor(drift / u_asm.w + 0.5) * u_asm.w;
    vec2 pos = in_Position + drift;
    gl_Position = qv_Matrices[4] * vec4(pos, 0.0, 1.0);
    v_Colour = vec4(in_Colour.rgb, in_Colour.a * (1.0 - apart * 0.35));
    v_Uv = in_TextureCoord0;
    v_Cell = floor((in_TextureCoord1 - u_org) / 16.0 + 0.5);
    v_Room = pos;
}
