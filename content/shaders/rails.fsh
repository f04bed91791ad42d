#version 330 core
// The grind rail: a band 10 px wide along an arc (u_k not 0, centred on
// u_o) or a straight segment (starting at u_o), drawn per look as a bar
// with a bright top, ties or a cable. The ridden trail glows from its head
// (u_tr.x along the rail, u_tr.y the rider's direction) backwards, fading
// as the rider gets farther from it (u_tr.z px). u_sh is the offset the
// strip was built with, so the rail line of the shadow strip is found too.
layout(std140) uniform RailParams {
    float u_time;
    vec2 u_o;
    float u_a0;
    float u_k;
    float u_len;
    float u_cap;
    vec3 u_tr;
    float u_look;
    vec2 u_sh;
};
in vec4 v_Colour;
in vec2 v_Room;
out vec4 out_Colour;

const float PI = 3.14159265358979;

// Position along the rail (px from its start) and across it (px towards
// the far side; the riding side is negative).
vec2 AlongAcross(vec2 p)
{
    if (abs(u_k) < 1e-6) {
        vec2 dir = vec2(cos(u_a0), -sin(u_a0));
        vec2 d = p - u_o;
        // Across runs to the right of the heading, the far side.
        return vec2(dot(d, dir), dot(d, vec2(-dir.y, dir.x)));
    }
    vec2 d = (p - u_o) * u_k;
    float a = atan(d.x, d.y) - u_a0;
    float turn = 2.0 * PI * sign(u_k);
    float t = a / u_k;
    float lap = abs(turn / u_k);
    t = mod(t, lap);
    float r = length(p - u_o);
    float across = (1.0 / abs(u_k) - r) * sign(u_k) * -1.0;
    return vec2(t, across);
}

void main()
{
    vec2 aa = AlongAcross(v_Room - u_sh);
    float along = aa.x, across = aa.y;
    bool shadow = u_sh.x != 0.0 || u_sh.y != 0.0;
    if (u_cap > 0.5 && (along < -1.0 || along > u_len + 1.0)) discard;
    float look = floor(u_look + 0.5);
    // Across the band: -2 (riding side) to 8.
    float w = clamp((across + 2.0) / 10.0, 0.0, 1.0);
    vec3 body;
    if (look <= 1.0) {
        body = mix(vec3(0.85, 0.82, 0.76), vec3(0.45, 0.40, 0.36), w);
    } else if (look <= 2.0) {
        float tie = step(0.75, fract(along / 12.0));
        body = mix(vec3(0.80, 0.80, 0.86), vec3(0.36, 0.36, 0.42), w);
        body = mix(body, vec3(0.42, 0.30, 0.22), tie * step(0.4, w));
    } else {
        body = mix(vec3(0.30, 0.30, 0.34), vec3(0.12, 0.12, 0.14), w);
    }
    // The bright top edge on the riding side.
    body = mix(vec3(1.0), body, smoothstep(0.0, 0.2, w));
    // The trail: lit near its head, dimmer behind it and as the rider goes.
    float behind = (u_tr.x - along) * u_tr.y;
    float trail = behind >= 0.0 ? exp(-(behind + u_tr.z) / 48.0) : 0.0;
    float shimmer = 0.5 + 0.5 * sin(u_time * 8.0 - along * 0.3);
    body += vec3(1.0, 0.85, 0.45) * trail * (0.6 + 0.4 * shimmer);
    if (shadow) body = vec3(0.08);
    out_Colour = vec4(body, v_Colour.a);
}
