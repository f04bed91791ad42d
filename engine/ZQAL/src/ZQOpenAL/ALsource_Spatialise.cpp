// A source's channel gains and doppler pitch factor for the mixer: distance
// attenuation by the source's model, the sound cone, the listener's gain,
// the doppler shift and the pan around the listener.
//
// Positions and directions take any float, so every input that is not a
// finite number counts as 0: a NaN must never pick a panning row or reach a
// sample.

#include <algorithm>
#include <cmath>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Spatialise.h"

namespace {

// Turns a source's position, velocity and direction into one record of floats: a gain for each
// device channel and a pitch factor in the slot at ALgainPitchIndex. Spatialise loads the vectors
// through Load, brings them into the listener's space unless the source is relative, and
// multiplies distance attenuation, cone and gain into one factor. PanAngle then picks a row of the
// device's panning table, which spreads that factor over the channels. Nothing in the source,
// context or device is changed; the result goes only into out.
constexpr float Pi = 3.1415927f;

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

Vec3 Load(const float* v) { return {FiniteOrZero(v[0]), FiniteOrZero(v[1]), FiniteOrZero(v[2])}; }

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The zero vector for a vector without a (finite, non-zero) length.
Vec3 Normalise(const Vec3& v)
{
    // The squares are summed as doubles: a component of 1e30 squares to 1e60, which overflows a
    // float but not a double.
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                                    static_cast<double>(v.z) * v.z);
    // The negated test catches a NaN length as well as 0, so no division by 0 follows.
    if (!(length > 0.0) || !std::isfinite(length)) return {};
    const auto inverse = static_cast<float>(1.0 / length);
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}

float Length(const Vec3& v)
{
    return static_cast<float>(std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                                        static_cast<double>(v.z) * v.z));
}

// With r 1 and f 1, a distance of 4 gives 1 / (1 + 3) = 0.25. Closer than r the result passes 1: a
// distance of 0.5 gives 2. A divisor of 0 or less counts as no attenuation.
float Inverse(float dist, float r, float f)
{
    const float denominator = r + f * (dist - r);
    return r > 0.0f && denominator > 0.0f ? r / denominator : 1.0f;
}

// With r 1, m 11 and f 1, a distance of 6 gives 1 - 5 / 10 = 0.5. From m on the result stays at 1
// - f; equal r and m would divide by 0 and give 1 instead.
float Linear(float dist, float r, float m, float f)
{
    return m != r ? 1.0f - f * (std::min(dist, m) - r) / (m - r) : 1.0f;
}

// With r 1 and f 2, a distance of 4 gives 4^-2 = 0.0625. A distance or r of 0 gives 1, as the
// power has no use there.
float Exponent(float dist, float r, float f)
{
    return dist > 0.0f && r > 0.0f ? static_cast<float>(std::pow(static_cast<double>(dist) / r, -f)) : 1.0f;
}

float Attenuation(int32_t model, float dist, float r, float m, float f)
{
    // std::clamp needs its lower bound not above the upper one, so the two are put in order first;
    // the clamped models return 1 for m < r themselves.
    const float clamped = std::clamp(dist, std::min(r, m), std::max(r, m));
    switch (model) {
    case AL_INVERSE_DISTANCE: return Inverse(dist, r, f);
    case AL_INVERSE_DISTANCE_CLAMPED: return m < r ? 1.0f : Inverse(clamped, r, f);
    case AL_LINEAR_DISTANCE: return Linear(dist, r, m, f);
    case AL_LINEAR_DISTANCE_CLAMPED: return m < r ? 1.0f : Linear(clamped, r, m, f);
    case AL_EXPONENT_DISTANCE: return Exponent(dist, r, f);
    case AL_EXPONENT_DISTANCE_CLAMPED: return m < r ? 1.0f : Exponent(clamped, r, f);
    // The inverse curve times a fade that is 1 at r and 0 at m, so the source is silent from m on.
    // With r 1, m 11, f 1 and a distance of 6, the fade is 0.5^(6/11), about 0.685, and the result
    // about 0.114.
    case AL_INVERSE_DISTANCE_SCALED: {
        const float denominator = r + f * (clamped - r);
        if (!(r < m && r > 0.0f && denominator > 0.0f)) return 1.0f;
        const double fade = std::pow((static_cast<double>(m) - clamped) / (static_cast<double>(m) - r),
                                     static_cast<double>(clamped) / m);
        return static_cast<float>(fade * (static_cast<double>(r) / denominator));
    }
    case AL_EXPONENT_DISTANCE_SCALED: {
        if (!(r < m && r > 0.0f)) return 1.0f;
        const double fade = std::pow((static_cast<double>(m) - clamped) / (static_cast<double>(m) - r),
                                     static_cast<double>(clamped) / m);
        return static_cast<float>(fade * std::pow(static_cast<double>(clamped) / r, -f));
    }
    default: return 1.0f;
    }
}

float Cone(const Vec3& towardsListener, const Vec3& direction, float inner, float outer, float outerGain)
{
    // Rounding can push the product of two unit vectors just past 1, where acos returns NaN.
    const float cosine = std::clamp(Dot(towardsListener, direction), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 180.0f / Pi;
    // The gain falls in a straight line from 1 at the inner angle to outerGain at the outer one.
    // With 30, 90 and 0.2, an angle of 60 gives 0.5 * -0.8 + 1 = 0.6.
    if (inner <= angle && angle <= outer) return (angle - inner) / (outer - inner) * (outerGain - 1.0f) + 1.0f;
    if (angle > outer) return outerGain;
    return 1.0f;
}

// Keeps a speed inside the limit so that the doppler divisor stays above 0. With a limit of 343, a
// speed of 400 becomes 342 and -400 becomes -342; a speed equal to the limit is moved too.
float Limit(float speed, float limit)
{
    if (speed >= limit) return limit - 1.0f;
    if (speed <= -limit) return 1.0f - limit;
    return speed;
}

} // namespace

// Maps a direction to a panning row from 0 to 511, with a pointing ahead and b to the right: ahead
// is 0, right 128, behind 256 and left 384. The steps follow the share of b in |a| + |b| rather
// than the true angle, so no trigonometry is needed.
int32_t PanAngle(float a, float b)
{
    a = FiniteOrZero(a);
    b = FiniteOrZero(b);
    const float sum = std::fabs(a) + std::fabs(b);
    int32_t e = 0;
    // An overflowing sum leaves the quotient undefined: that direction is straight ahead.
    if (sum > 0.0f && std::isfinite(sum)) e = static_cast<int32_t>(128.0f * std::fabs(b) / sum + 0.5f);
    int32_t f = a >= 0.0f ? e : 256 - e;
    f = b >= 0.0f ? f : 512 - f;
    // A b just below 0 with e at 0 gives 512, which has to wrap to row 0.
    return f % 512;
}

void ALsource::Spatialise(const ALCcontext& context, const ALCdevice_struct& device, float gain, bool pan,
                          float out[ALgainRecordSize]) const
{
    const float doppler = dopplerFactor * context.dopplerFactor;

    Vec3 p;
    Vec3 v;
    Vec3 dir;
    Vec3 lv;
    // A relative source is already in the listener's space; lv stays zero, so only the source's
    // own velocity shifts its pitch.
    if (relative) {
        p = Load(position);
        v = Load(velocity);
        dir = Load(direction);
    } else {
        const Vec3 at = Normalise(Load(context.listenerAt));
        const Vec3 up = Normalise(Load(context.listenerUp));
        const Vec3 right = Normalise(Cross(at, up));
        // Ahead is -z in this space: with at (0, 0, -1) and up (0, 1, 0), right is (1, 0, 0). Only
        // the position has the listener's subtracted; directions and velocities are just turned.
        const auto toListener = [&](const Vec3& x) { return Vec3{Dot(x, right), Dot(x, up), -Dot(x, at)}; };
        const Vec3 from = Load(context.listenerPosition);
        const Vec3 here = Load(position);
        p = toListener({here.x - from.x, here.y - from.y, here.z - from.z});
        dir = toListener(Load(direction));
        v = toListener(Load(velocity));
        lv = toListener(Load(context.listenerVelocity));
    }
    // Points from the source to the listener. For a source exactly at the listener it is the zero
    // vector, both speeds along it are 0 and the doppler ratio is 1.
    const Vec3 s = Normalise({-p.x, -p.y, -p.z});
    dir = Normalise(dir);
    const float dist = Length(p);

    const float r = referenceDistance;
    const float attenuation = Attenuation(distanceModel, dist, r, maxDistance, rolloffFactor);
    const float cone = Cone(s, dir, coneInnerAngle, coneOuterAngle, coneOuterGain);
    // minGain is a floor for the source alone: the listener's gain comes after it and can still
    // bring the result to 0.
    const float g = std::max(attenuation * gain * cone, minGain) * context.listenerGain;

    for (int32_t i = 0; i < ALgainRecordSize; ++i) out[i] = 0.0f;
    // Capped so that the channel gains stay below the pitch slot.
    const int32_t n = std::clamp(device.channelCount, 0, ALgainPitchIndex);
    // A direct source skips pan and doppler and gets the same gain on each device channel, though
    // distance and cone still count in g.
    if (direct) {
        for (int32_t i = 0; i < n; ++i) out[i] = g;
        out[ALgainPitchIndex] = 1.0f;
        return;
    }

    if (doppler == 0.0f) {
        out[ALgainPitchIndex] = pitch;
    } else {
        const float speed = context.speedOfSound * context.dopplerVelocity;
        const float limit = speed / doppler;
        const float vs = Limit(Dot(s, v), limit);
        const float vl = Limit(Dot(s, lv), limit);
        // With a speed of 343 and a doppler of 1, a source approaching at 34.3 gives 343 / 308.7,
        // about 1.11. A listener moving towards the source has a negative vl, which raises the
        // ratio too.
        out[ALgainPitchIndex] = (speed - vl * doppler) / (speed - vs * doppler);
    }

    // Inside the reference distance the position is divided by r instead of its own length, so the
    // pan fades out as the source nears the listener: with r 2 and a distance of 1 to the side,
    // nearness is 0.5.
    const float q = std::max(r, dist);
    float x = p.x;
    float z = p.z;
    if (q > 0.0f) {
        x /= q;
        z /= q;
    }
    if (!std::isfinite(x) || !std::isfinite(z)) x = z = 0.0f;
    const float* row = device.panning[PanAngle(-z, x)];
    const float nearness = std::min(static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(z) * z)), 1.0f);
    // The even share that keeps the summed power at 1: four channels get 0.5 each.
    const auto spread = static_cast<float>(1.0 / std::sqrt(static_cast<double>(std::max(n, 1))));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t kind = device.speakerMap[i];
        // The range test has to hold before row[kind] is read. The low-frequency channel and
        // channels of an unlisted kind get the plain gain.
        const bool panned = pan && kind != Speaker_LowFrequency && kind >= 0 && kind < ALspeakerCount;
        out[i] = panned ? (nearness * row[kind] + spread * (1.0f - nearness)) * g : g;
    }
}
