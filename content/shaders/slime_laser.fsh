#version 330 core
// The slime laser: the beam's numbers, written into s_laser for every view
// pixel the beam's quad covers (origin x and y in view pixels, the look's
// half-thickness hh, the length w; 0 elsewhere), made into a green slime
// beam: a capsule from the origin leftwards, swollen by a row of orbs that
// flow away from the muzzle with u_Timer, blended smoothly (u_blend_amt).
// is_grayscale turns it grey, as the death filter does the rest.
layout(std140) uniform SlimeLaser {
    vec2 u_v2Dimensions;
    vec2 u_screenDim;
    vec2 u_camPos;
    float u_Timer;
    float u_blend_amt;
    float u_id_scale;
    float u_orb_scale;
    float u_rep_amt;
    int is_grayscale;
    int u_sdf_mode;
};
// The base texture takes the first stage, which every draw binds its own
// texture to; the beam's numbers follow it.
uniform sampler2D qv_BaseTexture;
uniform sampler2D s_laser;
in vec2 v_Room;
out vec4 out_Colour;

// A smooth minimum of two distances, k the width of the blend.
float SmoothMin(float a, float b, float k)
{
    if (k <= 0.0) return min(a, b);
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}

void main()
{
    // The texel under this pixel, by the surface's own size, which may be
    // whole pixels where the view's size is not.
    ivec2 size = textureSize(s_laser, 0);
    ivec2 texel = ivec2(floor(v_Room - u_camPos));
    if (texel.x < 0 || texel.y < 0 || texel.x >= size.x || texel.y >= size.y) discard;
    vec4 beam = texelFetch(s_laser, texel, 0);
    float hh = beam.z, w = beam.w;
    if (w <= 0.0 || hh <= 0.0) discard;
    vec2 p = v_Room - u_camPos + vec2(0.5) - beam.xy;
    // Along the beam, leftwards from the muzzle, and across it.
    float along = -p.x, across = abs(p.y);
    // The quad reaches only the beam's half-thickness h, at most hh and at
    // full swell about 0.78 hh: every shape stays inside that.
    float body = length(vec2(max(along - w, 0.0) + max(-along, 0.0), across)) - hh * 0.55;
    // The orbs: spaced by a share of the length, flowing out with the timer;
    // an orb is wider than its spacing, so the neighbours' are joined in.
    float gap = max(w * u_rep_amt, 4.0);
    float phase = along + u_Timer * 2.0;
    float cell = floor(phase / gap);
    float blend = hh * 0.25 * u_blend_amt;
    float d = body;
    for (int k = -3; k <= 3; ++k) {
        float c = cell + float(k);
        float centre = (c + 0.5) * gap - u_Timer * 2.0;
        if (centre < 0.0 || centre > w) continue;
        float grow = 0.75 + 0.25 * sin(c * u_id_scale * 6.2831853 + u_Timer * 0.3);
        float orb = length(vec2(along - centre, across)) - hh * u_orb_scale * 0.85 * grow;
        d = SmoothMin(d, orb, blend);
    }
    if (d > 0.0) discard;
    // The core glows pale, the rim is deep slime green.
    float core = clamp(-d / max(hh * 0.5, 1.0), 0.0, 1.0);
    vec3 rim = vec3(0.18, 0.62, 0.12), glow = vec3(0.72, 0.98, 0.45);
    vec3 colour = mix(rim, glow, core * core);
    if (u_sdf_mode == 6) colour *= 0.9 + 0.1 * sin(along * 0.2 - u_Timer);
    if (is_grayscale != 0) colour = vec3(dot(colour, vec3(0.299, 0.587, 0.114)));
    out_Colour = vec4(colour, 1.0);
}
