#version 330 core
// The water pass while torv water is present (its second pool surface and
// its drop field beside the plain inputs): the pools, geysers and drops of one liquid drawn as
// one picture over the view, inside the pixels the stencil marks. Pools come
// from the shape records of the torv quads (below), geysers from their
// numbers in the parameter surface (row 2: count, then origin, angle and
// height per geyser), drops from the spread drop records or, with
// u_drop_field 1, from the drop field the drops summed their shares into.
// The surface's cap takes surface_cap_col, a band below it surface_bot_col,
// the rest body_col; above the surface a glow of surface_glow_col reaches
// glow_dist pixels. The surface line moves with u_Timer; is_grayscale turns
// the result to grey.
layout(std140) uniform Water {
    vec2 u_v2Dimensions;
    vec2 u_camPos;
    vec2 u_screenDim;
    float u_Timer;
    int is_grayscale;
    vec4 surface_cap_col;
    vec4 surface_bot_col;
    vec4 body_col;
    float glow_dist;
    vec4 surface_glow_col;
    float slots;
    int u_sdf_mode;
    int u_drop_field;
    float u_drop_k;
    float u_drop_blend;
    float u_drop_bias;
};
// The base texture takes the first stage, which every draw binds its own
// texture to; the inputs follow it.
uniform sampler2D qv_BaseTexture;
uniform sampler2D u_ShaderData;
uniform sampler2D u_PoolData;
uniform sampler2D u_GeyserData;
uniform sampler2D u_DropsData;
uniform sampler2D u_PoolData2;
in vec2 v_Room;
out vec4 out_Colour;

const float kCap = 1.5;
const float kBand = 5.0;

vec4 Sample(sampler2D s, vec2 pixel)
{
    return texture(s, (floor(pixel) + 0.5) / u_v2Dimensions);
}

// Colour of a point d pixels below a liquid's surface line (negative: above).
vec4 Shade(float d)
{
    if (d < 0.0) {
        float reach = max(glow_dist, 1e-3);
        float glow = glow_dist > 0.0 ? clamp(1.0 + d / reach, 0.0, 1.0) : 0.0;
        return vec4(surface_glow_col.rgb, surface_glow_col.a * glow * glow);
    }
    if (d < kCap) return surface_cap_col;
    if (d < kCap + kBand) return surface_bot_col;
    return body_col;
}

float Wave(float x)
{
    return sin(x * 0.15 + u_Timer * 0.06) * 1.2 + sin(x * 0.041 - u_Timer * 0.023) * 0.8;
}

vec4 Over(vec4 a, vec4 b)
{
    float alpha = a.a + b.a * (1.0 - a.a);
    vec3 rgb = alpha > 0.0 ? (a.rgb * a.a + b.rgb * b.a * (1.0 - a.a)) / alpha : vec3(0.0);
    return vec4(rgb, alpha);
}

// ---- the pool shapes -------------------------------------------------------
// While torv water is present every pool texel holds a shape record of four
// packed numbers (integer multiples plus remainders, exact in 32 bits):
// a straight box in a surface's own frame, or the arc of a curved surface;
// opaque black (a third number of 0) where no quad lies.

const float kPeriod = 66.0;   // one wave along an edge, in pixels
const float kSteps = 64.0;    // phase steps per wave
const float kNone = -1.0e6;   // no shape here
const float kDeep = 1.0e4;    // no warbling side: all body
const float kTurn = 6.2831853;

// How far a warbling side's line stands out at a phase position along it.
float EdgeWave(float phase)
{
    float a = kTurn * (phase - u_Timer * 1.1) / kPeriod;
    return 2.2 * sin(a) + 0.8 * sin(2.0 * a + 1.3);
}

bool Bit(float mask, int bit)
{
    return (int(mask + 0.5) & bit) != 0;
}

// A straight record: [cx + 4096 + 8192 s0, cy + 4096 + 8192 s1,
// mask x 4096 + half-length, half degrees x 4096 + half-thickness]. The box
// sits 12 pixels (12.5 at the top) inside each warbling side; the depth is
// the distance below the nearest warbling side's line (negative above it).
float StraightDepth(vec4 r, vec2 p)
{
    float s0 = floor(r.x / 8192.0), s1 = floor(r.y / 8192.0);
    vec2 centre = vec2(r.x - s0 * 8192.0, r.y - s1 * 8192.0) - 4096.0;
    float mask = floor(r.z / 4096.0), hl = r.z - mask * 4096.0;
    float a2 = floor(r.w / 4096.0), ht = r.w - a2 * 4096.0;
    float angle = radians(a2 * 0.5);
    float c = cos(angle), s = sin(angle);
    vec2 d = p - centre;
    float u = d.x * c - d.y * s, v = d.x * s + d.y * c;
    float depth = kDeep;
    // The phase of the top edge at the box centre is step s0, of the bottom
    // edge minus step s1; both run on along u.
    if (Bit(mask, 1)) depth = min(depth, v - (-ht - 12.5 - EdgeWave(s0 * kPeriod / kSteps + u)));
    if (Bit(mask, 2)) depth = min(depth, (ht + 12.0 + EdgeWave(-s1 * kPeriod / kSteps + u)) - v);
    if (Bit(mask, 4)) depth = min(depth, u - (-hl - 12.0 - EdgeWave(v)));
    if (Bit(mask, 8)) depth = min(depth, (hl + 12.0 + EdgeWave(-v)) - u);
    return depth;
}

// An arc record: [ax + 4096 + 8192 t0, ay + 4096 + 8192 heading,
// R + 4096 k + 65536 (1 + t1), T + 4096 sweep + 360 x 4096]. Arc point
// (t, rho) is (ax + sg rho sin t, ay + sg rho cos t); the band runs from the
// top edge (rho = R) across T pixels, between progress 0 and the sweep.
float ArcDepth(vec4 r, vec2 p)
{
    float t0 = floor(r.x / 8192.0), heading = floor(r.y / 8192.0);
    vec2 centre = vec2(r.x - t0 * 8192.0, r.y - heading * 8192.0) - 4096.0;
    float high = floor(r.z / 4096.0);
    float R = r.z - high * 4096.0;
    float t1 = floor(r.z / 65536.0) - 1.0;
    float k = high - floor(high / 16.0) * 16.0;
    float wq = floor(r.w / 4096.0);
    float T = r.w - wq * 4096.0;
    float sweep = wq - 360.0;
    float sg = sweep < 0.0 ? -1.0 : 1.0;
    vec2 q = p - centre;
    float span = radians(abs(sweep));
    float pr = sg * (atan(sg * q.x, sg * q.y) - radians(heading)) - 0.5 * span;
    pr = pr - kTurn * floor(pr / kTurn + 0.5) + 0.5 * span;
    float across = sg * (length(q) - R);
    float mid = abs(R + sg * 0.5 * T);
    // The segments' straight quads stray a little beyond the arc: a side
    // that does not warble clips there.
    if ((!Bit(k, 1) && across < 0.0) || (!Bit(k, 2) && across > T)) return kNone;
    if ((!Bit(k, 4) && pr < 0.0) || (!Bit(k, 8) && pr > span)) return kNone;
    float depth = kDeep;
    if (Bit(k, 1)) depth = min(depth, across + EdgeWave(t0 * kPeriod / kSteps + pr * (R + sg * 12.5)));
    if (Bit(k, 2)) depth = min(depth, T - across + EdgeWave(t1 * kPeriod / kSteps + pr * (R + sg * (T - 12.0))));
    if (Bit(k, 4)) depth = min(depth, pr * mid + EdgeWave(across));
    if (Bit(k, 8)) depth = min(depth, (span - pr) * mid + EdgeWave(-across));
    return depth;
}

float ShapeDepth(vec4 r, vec2 p)
{
    if (r.z < 0.5) return kNone;
    return r.z >= 65536.0 ? ArcDepth(r, p) : StraightDepth(r, p);
}

vec4 Pools(vec2 p)
{
    // The second surface holds the same quads drawn in reverse order: where
    // two overlap, one surface shows each, and the water is their union.
    float d = max(ShapeDepth(Sample(u_PoolData, p), p), ShapeDepth(Sample(u_PoolData2, p), p));
    if (d <= 0.5 * kNone) return vec4(0.0);
    return Shade(d);
}

vec4 Geysers(vec2 p)
{
    float texel = 1.0 / slots;
    float count = texture(u_ShaderData, vec2(0.5 * texel, 2.5 / 3.0)).r;
    vec4 colour = vec4(0.0);
    for (int k = 0; k < 255; ++k) {
        if (float(k) >= count) break;
        float at = 1.0 + 4.0 * float(k);
        vec2 origin = vec2(texture(u_ShaderData, vec2((at + 0.5) * texel, 2.5 / 3.0)).r,
                           texture(u_ShaderData, vec2((at + 1.5) * texel, 2.5 / 3.0)).r);
        float angle = radians(texture(u_ShaderData, vec2((at + 2.5) * texel, 2.5 / 3.0)).r);
        float height = texture(u_ShaderData, vec2((at + 3.5) * texel, 2.5 / 3.0)).r;
        // The column in the geyser's own frame: up is its direction.
        vec2 q = p - origin;
        vec2 along = vec2(sin(angle), -cos(angle));
        float up = dot(q, along);
        float across = abs(dot(q, vec2(along.y, -along.x)));
        float half_width = 6.0 + sin(up * 0.2 + u_Timer * 0.3);
        if (up >= 0.0 && up <= height && across <= half_width) colour = Over(Shade(height - up), colour);
    }
    return colour;
}

vec4 Drops(vec2 p)
{
    vec4 drop;
    if (u_drop_field == 1) {
        // The field sums each drop's share: water where it passes the bias.
        float field = Sample(u_DropsData, p).r;
        float level = (field - u_drop_bias) * u_drop_blend * u_drop_k;
        return level > 0.0 ? Shade(level) : vec4(0.0);
    }
    drop = Sample(u_DropsData, p);
    if (drop.w <= 0.0) return vec4(0.0);
    float r = drop.z * max(1.0, 0.3 * drop.w);
    float d = distance(p, drop.xy + 0.5);
    return d <= r ? Shade(d - r + kCap + kBand + 1.0) : vec4(0.0);
}

void main()
{
    vec2 p = v_Room - u_camPos;
    vec4 colour = Over(Drops(p), Over(Geysers(p), Pools(p)));
    if (is_grayscale == 1) colour.rgb = vec3(dot(colour.rgb, vec3(0.299, 0.587, 0.114)));
    // Mode 6 is the only one the game passes: the layered picture above.
    if (u_sdf_mode != 6) colour.a *= 0.5;
    out_Colour = colour;
}
