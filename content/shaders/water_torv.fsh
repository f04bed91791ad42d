#version 330 core
// The water pass while torv water is present (its second pool surface and
// its drop field beside the plain inputs): the pools, geysers and drops of one liquid drawn as
// one picture over the view, inside the pixels the stencil marks. Pools come
// from their records (origin, half width, half height), geysers from their
// numbers in the parameter surface (row 2: count, then origin, angle and
// height per geyser), drops from the spread drop records. The surface's cap
// takes surface_cap_col, a band below it surface_bot_col, the rest body_col;
// above the surface a glow of surface_glow_col reaches glow_dist pixels. The
// surface line moves with u_Timer; is_grayscale turns the result to grey.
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

vec4 Pools(vec2 p)
{
    // The second surface holds the same quads drawn in reverse order: where
    // the first has none, its record stands in.
    vec4 pool = Sample(u_PoolData, p);
    if (pool.z <= 0.0) pool = Sample(u_PoolData2, p);
    if (pool.z <= 0.0) return vec4(0.0);
    float top = pool.y - pool.w + Wave(p.x + u_camPos.x);
    return Shade(p.y - top);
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
