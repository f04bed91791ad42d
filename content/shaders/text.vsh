#version 330 core
// The text library's shader, vertex stage. A page's vertices carry more than
// a position: z is the glyph's animation index (its place in the reveal
// order), not a depth, as the element's depth comes with its matrix; the
// normal's x holds, for a glyph in a colour cycle, the alpha of the text's
// colour (the cycle's four hues fill the colour, alpha byte and all), its y
// an in-line sprite's frame word and its z the glyph's effect bits; the
// second colour is the offset from the corner to the glyph's centre. The
// element-wide uniforms move, tint and reveal glyphs here: the ten effects
// by their bits with the library's 21 animation settings (all of them at
// their disabled values leave a glyph still), the skew, gradient, flash and
// region highlight, the reveal of a typewriter or of a plain reveal count,
// and the curve the text may follow.
// Compiled with PLAIN_GLYPHS defined, it leaves out the ten effects, the
// reveal and the curve, which cost every vertex their work whether a glyph
// uses them or not: the form for draws whose glyphs carry no effect bits,
// with no reveal under way and no curve set, where each of those parts
// leaves the glyph as it is and the two forms give the same pixels. With
// UNTINTED defined it leaves out the skew, gradient, flash and region
// highlight, for draws that hold all four at zero.
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
layout(std140) uniform TextElement {
    float u_fTime;
    float u_fBlinkState;
    vec4 u_vGradient;
    vec2 u_vSkew;
    vec4 u_vFlash;
    vec2 u_vRegionActive;
    vec4 u_vRegionColour;
    float u_aDataFields[21];
    float u_aBezier[6];
    int u_iTypewriterUseLines;
    int u_iTypewriterMethod;
    int u_iTypewriterCharMax;
    float u_fTypewriterWindowArray[6];
    float u_fTypewriterSmoothness;
    vec2 u_vTypewriterStartPos;
    vec2 u_vTypewriterStartScale;
    float u_fTypewriterStartRotation;
    float u_fTypewriterAlphaDuration;
};
in vec3 in_Position;
in vec3 in_Normal;
in vec4 in_Colour;
in vec2 in_TextureCoord;
in vec2 in_Colour1;
out vec4 v_Colour;
out vec2 v_Uv;

const int WAVE = 1, SHAKE = 2, RAINBOW = 3, WOBBLE = 4, PULSE = 5, WHEEL = 6, CYCLE = 7, JITTER = 8, BLINK = 9,
          SLANT = 10;

bool Has(int flags, int bit)
{
    return ((flags >> bit) & 1) == 1;
}

float Hash(float a, float b)
{
    return fract(sin(a * 12.9898 + b * 78.233) * 43758.5453);
}

vec3 Hsv(float h, float s, float v)
{
    vec3 k = clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return v * mix(vec3(1.0), k, s);
}

vec2 Rotate(vec2 v, float degrees)
{
    float a = radians(degrees);
    float c = cos(a), s = sin(a);
    return vec2(v.x * c + v.y * s, -v.x * s + v.y * c);
}

// A point of the curve from the origin through the three control points.
vec2 Curve(float t)
{
    vec2 p1 = vec2(u_aBezier[0], u_aBezier[1]), p2 = vec2(u_aBezier[2], u_aBezier[3]);
    vec2 p3 = vec2(u_aBezier[4], u_aBezier[5]);
    float u = 1.0 - t;
    return 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// How far one reveal window has brought the glyph at place: 0 until its
// head passes the place, then along the smoothness behind its tail.
float Reached(int w, float place)
{
    float head = u_fTypewriterWindowArray[2 * w];
    float tail = u_fTypewriterWindowArray[2 * w + 1];
    if (head <= place) return 0.0;
    float s = u_fTypewriterSmoothness;
    if (s <= 0.0) return 1.0;
    return clamp((tail + s - place) / s, 0.0, 1.0);
}

// The easing curves of the reveal's start transform: 1 straight, 2 and 3
// quadratic and cubic slowing down, 4 smooth at both ends, 5 overshooting,
// 6 bouncing; any other number is straight.
float Ease(int curve, float t)
{
    if (curve == 2) return 1.0 - (1.0 - t) * (1.0 - t);
    if (curve == 3) return 1.0 - pow(1.0 - t, 3.0);
    if (curve == 4) return t * t * (3.0 - 2.0 * t);
    if (curve == 5) {
        float u = t - 1.0;
        return 1.0 + u * u * (2.70158 * u + 1.70158);
    }
    if (curve == 6) {
        float u = t;
        if (u < 1.0 / 2.75) return 7.5625 * u * u;
        if (u < 2.0 / 2.75) { u -= 1.5 / 2.75; return 7.5625 * u * u + 0.75; }
        if (u < 2.5 / 2.75) { u -= 2.25 / 2.75; return 7.5625 * u * u + 0.9375; }
        u -= 2.625 / 2.75;
        return 7.5625 * u * u + 0.984375;
    }
    return t;
}

void main()
{
#ifndef PLAIN_GLYPHS
    int flags = int(in_Normal.z + 0.5);
#endif
    float index = floor(in_Position.z / 1000.0 + 0.0001);
#ifndef PLAIN_GLYPHS
    float line_index = in_Position.z - 1000.0 * index;
    float time = u_fTime;
#endif
    vec4 colour = in_Colour;

    // The corner as an offset from the glyph's centre.
    vec2 centre = in_Position.xy + in_Colour1;
    vec2 corner = -in_Colour1;
#ifndef PLAIN_GLYPHS
    bool curved = u_aBezier[0] != 0.0 || u_aBezier[1] != 0.0 || u_aBezier[2] != 0.0 || u_aBezier[3] != 0.0 ||
                  u_aBezier[4] != 0.0 || u_aBezier[5] != 0.0;
    if (curved) centre = vec2(0.0, in_Position.y);

    if (Has(flags, SLANT)) corner.x -= 0.25 * corner.y;
    if (Has(flags, PULSE)) {
        corner *= 1.0 + u_aDataFields[9] * (0.5 + 0.5 * sin(u_aDataFields[10] * time + index));
    }
    if (Has(flags, JITTER)) {
        float step = floor(u_aDataFields[19] * time);
        corner *= mix(u_aDataFields[17], u_aDataFields[18], Hash(index, step));
    }
    if (Has(flags, WOBBLE)) corner = Rotate(corner, u_aDataFields[7] * sin(u_aDataFields[8] * time));
#endif

    // The reveal: a glyph starts when a window's head passes it and is in
    // full once that window's tail is a smoothness past it; the three
    // windows are the one under way and two that may still be finishing.
    // Methods above 15 hide instead (backwards from the last glyph when the
    // count is given); the method's curve shapes the start transform.
    // The fade-in length is the reveal's: with the reveal off, glyphs are
    // whole whatever length a typist's last draw left in the uniform.
    float faded = 1.0;
#ifndef PLAIN_GLYPHS
    if (u_iTypewriterMethod != 0) {
        bool hiding = u_iTypewriterMethod > 15;
        int curve = hiding ? u_iTypewriterMethod - 15 : u_iTypewriterMethod;
        float place = u_iTypewriterUseLines != 0 ? line_index : index;
        if (hiding && u_iTypewriterCharMax > 0) place = float(u_iTypewriterCharMax) - 1.0 - place;
        float reached = 0.0;
        for (int w = 0; w < 3; ++w) reached = max(reached, Reached(w, place));
        float shown = hiding ? 1.0 - reached : reached;
        float rest = 1.0 - Ease(curve, shown);
        corner = Rotate(corner * mix(vec2(1.0), u_vTypewriterStartScale, rest), u_fTypewriterStartRotation * rest);
        centre += u_vTypewriterStartPos * rest;
        faded = clamp(shown / max(u_fTypewriterAlphaDuration, 1e-4), 0.0, 1.0);
    }

    vec2 offset = vec2(0.0);
    if (Has(flags, WAVE)) offset.y += u_aDataFields[0] * sin(u_aDataFields[2] * time + centre.x / max(u_aDataFields[1], 1.0));
    if (Has(flags, SHAKE)) {
        float step = floor(u_aDataFields[4] * time);
        offset += u_aDataFields[3] * (vec2(Hash(index, step), Hash(step, index)) * 2.0 - 1.0);
    }
    if (Has(flags, WHEEL)) {
        float a = u_aDataFields[13] * time + u_aDataFields[12] * index;
        offset += u_aDataFields[11] * vec2(cos(a), sin(a));
    }
#endif

    vec2 position;
#ifndef PLAIN_GLYPHS
    if (curved) {
        float t = clamp(in_Position.x, 0.0, 1.0);
        vec2 along = normalize(Curve(min(t + 0.001, 1.0)) - Curve(max(t - 0.001, 0.0)) + vec2(1e-6, 0.0));
        vec2 across = vec2(-along.y, along.x);
        vec2 local = corner + offset + vec2(0.0, centre.y);
        position = Curve(t) + along * local.x + across * local.y;
    } else {
        position = centre + corner + offset;
    }
#else
    position = centre + corner + vec2(0.0);
#endif
#ifndef UNTINTED
    position += vec2(u_vSkew.x * corner.y, u_vSkew.y * corner.x);
#endif

#ifndef PLAIN_GLYPHS
    if (Has(flags, RAINBOW)) {
        colour.rgb = mix(colour.rgb, Hsv(fract(0.1 * index + u_aDataFields[6] * time), 1.0, 1.0), u_aDataFields[5]);
    }
    if (Has(flags, CYCLE)) {
        float phase = fract(u_aDataFields[14] * time / 255.0 + 0.05 * index) * 4.0;
        float hues[5] = float[5](in_Colour.r, in_Colour.g, in_Colour.b, in_Colour.a, in_Colour.r);
        int k = int(floor(phase));
        float hue = mix(hues[k], hues[k + 1], fract(phase));
        colour = vec4(Hsv(hue, u_aDataFields[15] / 255.0, u_aDataFields[16] / 255.0), in_Normal.x);
    }
    if (Has(flags, BLINK)) colour.a *= u_fBlinkState;
#endif
#ifndef UNTINTED
    if (in_Colour1.y < 0.0) colour.rgb = mix(colour.rgb, u_vGradient.rgb, u_vGradient.a);
    colour.rgb = mix(colour.rgb, u_vFlash.rgb, u_vFlash.a);
    if (index >= u_vRegionActive.x && index <= u_vRegionActive.y) {
        colour.rgb = mix(colour.rgb, u_vRegionColour.rgb, u_vRegionColour.a);
    }
#endif
    colour.a *= faded;

    gl_Position = qv_Matrices[4] * vec4(position, 0.0, 1.0);
    v_Colour = colour;
    v_Uv = in_TextureCoord;
}
