// Parameter tracks as functions of the head: keys and their curves turned
// into one sorted sample list per channel, rebuilt only when a change stamp
// says the keys moved; step or linear reading of a list; its integral (image
// speed tracks become image positions); and the image index of sprite-frames
// tracks.

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/Sequence_Arrays.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/AudioEffectStruct.h"

namespace {

// The first key of a keyframe's map in bucket order, or null.
CTrackKeyBase* FirstParameterKey(const CKeyframeBase* keyframe)
{
    // The walk can't stop early, since the callback returns nothing, so the null test is what
    // keeps a later key from replacing the first one found.
    CTrackKeyBase* first = nullptr;
    ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
        if (first == nullptr) first = key;
    });
    return first;
}

// The casts are unchecked: a track that is neither real nor colour is read as an audio effect
// track, so only these three kinds may reach here or ConstantOf.
const KeyCurveRef* CurveOf(const CSequenceParameterTrack* track, CTrackKeyBase* key)
{
    switch (track->type) {
    case TrackType_Real: return &static_cast<CRealTrackKey*>(key)->curve;
    case TrackType_Colour: return &static_cast<CColorTrackKey*>(key)->curve;
    default: return &static_cast<CAudioEffectTrackKey*>(key)->curve;
    }
}

// The constant of a key for one channel: colour keys give one component
// of their word over 255 (0 alpha, 1 red, 2 green, 3 blue).
float ConstantOf(const CSequenceParameterTrack* track, CTrackKeyBase* key, int32_t channel)
{
    switch (track->type) {
    case TrackType_Real: return static_cast<CRealTrackKey*>(key)->value;
    case TrackType_Colour: {
        const uint32_t word = static_cast<CColorTrackKey*>(key)->colour;
        // Bit offsets in channel order. For the word 0x80402010, channel 0 gives 0x80 / 255 =
        // 0.502 and channel 2 gives 0x20 / 255 = 0.125.
        static constexpr int32_t Shift[4] = {24, 0, 8, 16};
        // Rebuilds can ask for channels past the fourth; those read as 0 instead of indexing past
        // the shift table.
        if (channel < 0 || channel > 3) return 0.0f;
        return static_cast<float>(static_cast<double>((word >> Shift[channel]) & 0xFF) / 255.0);
    }
    default: return static_cast<CAudioEffectTrackKey*>(key)->value;
    }
}

// The last sample whose x is at most t (0 when none is), by bisection.
int32_t Bisect(const CurveSample* samples, int32_t n, float t)
{
    // Samples at or below lo have x <= t (or lo is still 0), and those from hi on have x > t (or
    // hi is still n). With x = 0, 10, 20, 30 and t = 25, mid goes 2, 3, 2 and the answer is 2. Of
    // several samples sharing one x, the last wins, which is how a value jumps at a key boundary.
    int32_t lo = 0, hi = n, mid = n / 2;
    while (mid != lo) {
        if (samples[mid].x <= t) {
            lo = mid;
        } else {
            hi = mid;
        }
        mid = (lo + hi) / 2;
    }
    return mid;
}

// As Bisect, trying the hinted pair and the one after it first: for
// samples in order these give the same answer whenever they hold t.
int32_t LastAtOrBefore(const CurveSample* samples, int32_t n, float t, int32_t* hint)
{
    // The hint may be left over from another head position, so it is only a first guess: both
    // bounds are tested before a sample is read, and a miss falls through to the bisection. A head
    // moving forward in small steps mostly stays in the hinted pair or enters the next.
    for (int32_t m = *hint; m <= *hint + 1 && m < n; ++m) {
        if (m >= 0 && samples[m].x <= t && (m == n - 1 || samples[m + 1].x > t)) {
            *hint = m;
            return m;
        }
    }
    const int32_t m = Bisect(samples, n, t);
    *hint = m;
    return m;
}

// Audio effect tracks read through this form, which neither uses nor moves the channel's hint.
int32_t LastAtOrBefore(const CurveSample* samples, int32_t n, float t)
{
    return Bisect(samples, n, t);
}

} // namespace

// Empties the list of channel k and fills it again by walking the keyframes in store order. The
// readers bisect the result, so x must not decrease from one sample to the next; the order of the
// keyframes provides that.
void CSequenceParameterTrack::BuildChannelSamples(int32_t k, float length)
{
    if (k < 0) return;
    if (k >= channelCount) {
        int32_t capacity = channelCount;
        // k is widened before the addition so that the requested size cannot overflow. When the
        // reservation fails, channelCount stays as it was and the channel simply has no samples.
        if (!SequenceArray_Reserve(channels, capacity, int64_t{k} + 1)) return;
        // Asking for channel 3 of a track with one channel also creates 1 and 2; they need a valid
        // empty list because the sweep in RefreshSamples and Samples() read their counts.
        for (int32_t i = channelCount; i <= k; ++i) channels[i] = SampleList{};
        channelCount = k + 1;
    }
    channels[k].count = 0;
    channels[k].hint = 0;
    IKeyframeStore* store = Track_TypedKeyframeStore(this);
    if (store == nullptr) return;
    // The list runs one frame past the sequence length, so a stretched last key still covers a
    // head standing at the length itself: 60 gives 61.
    const float end = length + 1.0f;
    const bool colour = type == TrackType_Colour;
    // Curves of colour tracks are handed the factor 1/255, the same divisor ConstantOf applies to
    // the bytes of a colour word.
    const float yScale = colour ? static_cast<float>(1.0 / 255.0) : 1.0f;
    const int32_t n = store->GetKeyframeCount();
    auto append = [&](float x, float y) {
        if (CurveSample* sample = AppendSample(k)) *sample = CurveSample{x, y};
    };
    for (int32_t i = 0; i < n; ++i) {
        const CKeyframeBase* keyframe = store->At(i);
        const bool last = i == n - 1;
        CTrackKeyBase* key = keyframe->KeyOf(k);
        // A keyframe without a key for this channel may borrow its first key. A colour key holds
        // all four components, so it always serves; for other tracks only a key with a curve does,
        // as a curve can supply several channels. A plain constant on channel 0 is therefore not
        // copied to channel 1.
        if (key == nullptr) {
            key = FirstParameterKey(keyframe);
            if (key != nullptr && !colour && !CurveOf(this, key)->HasCurve()) key = nullptr;
        }
        if (key == nullptr) continue;
        const float frame = keyframe->frame;
        const KeyCurveRef& ref = *CurveOf(this, key);
        if (ref.HasCurve()) {
            float duration = keyframe->length;
            // A stretched key lasts until the next keyframe, or until end when it is the last. If
            // the next keyframe is not later, the key's own length stays in force.
            if (keyframe->stretch) {
                if (last) {
                    if (end <= 0.0f) continue;
                    duration = end - frame;
                } else {
                    const float gap = store->At(i + 1)->frame - frame;
                    if (gap > 0.0f) duration = gap;
                }
            }
            // Curves are laid out over whole frames: a key at 10 followed by one at 25.5 gets a
            // duration of 15.
            duration = std::trunc(duration);
            // A curve is either held by the key itself or looked up by index. Only a failed lookup
            // is reported; in both cases this key adds no samples and the loop goes on with the
            // next keyframe.
            CAnimCurve* curve = ref.embedded != 0 ? ref.curve : CAnimCurveManager::Get(ref.curveIndex);
            if (curve == nullptr) {
                if (ref.embedded == 0) DebugConsole.Output("Could not find anim curve.\n");
                continue;
            }
            curve->AppendChannelSamples(this, k, k, frame, duration, yScale);
            continue;
        }
        const float value = ConstantOf(this, key, k);
        // A constant is held by a second sample with the same value, which keeps linear reading
        // flat over the key. A real key at 10 with length 5 and value 2 gives (10, 2) and (15, 2);
        // a colour key closes one frame earlier, at 14. A key of length 1 or less gives one
        // sample, so linear reading slopes from it straight to the next key.
        append(frame, value);
        if (!keyframe->stretch) {
            if (keyframe->length > 1.0f) append(frame + keyframe->length - (colour ? 1.0f : 0.0f), value);
        } else if (!last) {
            const float next = store->At(i + 1)->frame;
            // For real tracks this sample shares its x with the next key's first one, giving an
            // immediate jump. Colour tracks stop one frame short, so with linear reading the
            // change happens across that last frame.
            if (next > frame + 1.0f) append(next - (colour ? 1.0f : 0.0f), value);
        } else if (end - frame > 1.0f) {
            append(end, value);
        }
    }
}

// Two stamps keep this cheap: the keyframes are only examined when the global stamp has passed the
// one seen at the last refresh. An empty list counts as not built. k must not be negative, as
// channels[k] is read directly; both EvaluateChannel methods reject that first.
void CSequenceParameterTrack::RefreshSamples(int32_t k, float length)
{
    bool rebuild = k >= channelCount || channels[k].count <= 0;
    if (lastRefreshStamp < SequenceChangeStamp_Get()) {
        if (KeyframesChangedSince(changeStamp)) rebuild = true;
        lastRefreshStamp = SequenceChangeStamp_Get();
    }
    if (!rebuild) return;
    // All channels are rebuilt, not just k, because they share one changeStamp: once it advances
    // below, a channel left out would no longer be recognised as stale. A count of -1 keeps a
    // channel out of the sweep unless it is the one asked for.
    const int32_t top = k > channelCount - 1 ? k : channelCount - 1;
    for (int32_t i = 0; i <= top; ++i) {
        if (i < channelCount && channels[i].count == -1 && i != k) continue;
        BuildChannelSamples(i, length);
    }
    const int64_t keys = GetKeyframesChangeStamp();
    if (keys > changeStamp) changeStamp = keys;
}

// Gives a view into the track's own list, which the next rebuild overwrites, so it should not be
// kept beyond the current read. Counts of 0 and below both come back as null with count 0.
const CurveSample* CSequenceParameterTrack::Samples(int32_t k, int32_t* count) const
{
    if (k < 0 || k >= channelCount || channels[k].count <= 0) {
        *count = 0;
        return nullptr;
    }
    *count = channels[k].count;
    return channels[k].samples;
}

// Returns false, with the output untouched, when the channel has no samples. Outside the list the
// nearest end value is held, which also ensures the search below starts from s[0].x <= t.
bool CSequenceParameterTrack::EvaluateChannel(int32_t k, float t, float length, float* out)
{
    if (out == nullptr || k < 0) return false;
    // The common case, samples built and nothing changed, without the call.
    if (k >= channelCount || channels[k].count <= 0 || lastRefreshStamp < SequenceChangeStamp_Get())
        RefreshSamples(k, length);
    int32_t n = 0;
    const CurveSample* s = Samples(k, &n);
    if (n == 0) return false;
    if (t < s[0].x) {
        *out = s[0].y;
        return true;
    }
    if (t > s[n - 1].x) {
        *out = s[n - 1].y;
        return true;
    }
    const int32_t m = LastAtOrBefore(s, n, t, &channels[k].hint);
    // With samples (10, 2) and (20, 6), t = 15 gives 4 when linear and 2 when stepped. On the last
    // sample there is no right neighbour, so its own value is used.
    if (interpolation == 1 && m < n - 1) {
        const float span = s[m + 1].x - s[m].x;
        const float g = span > 0.0f ? (t - s[m].x) / span : 0.0f;
        *out = (1.0f - g) * s[m].y + g * s[m + 1].y;
    } else {
        *out = s[m].y;
    }
    return true;
}

bool CSequenceParameterTrack::Evaluate(int32_t k, float t, float length, float* out)
{
    IKeyframeStore* own = GetKeyframeStore();
    if (!IsEnabled() || own == nullptr || own->GetKeyframeCount() == 0) return false;
    return EvaluateChannel(k, t, length, out);
}

// The result is not a number but the bits of a packed colour word stored in a float. Callers must
// copy it back out with memcpy, as ColourValue and NumberValue do. The channel argument is
// ignored, and one component without samples fails the whole read.
bool CSequenceColorTrack::Evaluate(int32_t, float t, float length, float* out)
{
    IKeyframeStore* own = GetKeyframeStore();
    if (!IsEnabled() || own == nullptr || own->GetKeyframeCount() == 0 || out == nullptr) return false;
    float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int32_t c = 0; c < 4; ++c) {
        if (!EvaluateChannel(c, t, length, &v[c])) return false;
    }
    // Truncated toward zero; anything not below 255 as unsigned (negative
    // values included) saturates to 255.
    auto byte = [](float value) -> uint32_t {
        const double scaled = std::trunc(static_cast<double>(value) * 255.0);
        // 0.5 scales to 127.5 and becomes 127. The negated comparison also sends NaN to 255, which
        // keeps the cast within range.
        if (!(scaled >= 0.0) || scaled >= 255.0) return 255u;
        return static_cast<uint32_t>(scaled);
    };
    const uint32_t word = byte(v[1]) | byte(v[2]) << 8 | byte(v[3]) << 16 | byte(v[0]) << 24;
    std::memcpy(out, &word, sizeof word);
    return true;
}

// Differs from the base reading before the first sample: instead of holding that sample's value it
// starts from the parameter's default in the effect's or bus's table. Without a table, or for a
// channel beyond it, the default is 0 and nothing is rounded.
bool CSequenceAudioEffectTrack::EvaluateChannel(int32_t k, float t, float length, float* out)
{
    if (out == nullptr || k < 0) return false;
    RefreshSamples(k, length);
    int32_t n = 0;
    const CurveSample* s = Samples(k, &n);
    if (n == 0) return false;
    int32_t paramCount = 0;
    const AudioEffectParamInfo* table = nullptr;
    if (subType == 34) {
        table = AudioBus_GetParameterTable(&paramCount);
    } else if (auto* owned = AudioEffectStruct_FromObject(effect)) {
        table = owned->GetParameterTable(&paramCount);
    }
    const bool known = table != nullptr && k < paramCount;
    const float fallback = known ? static_cast<float>(table[k].fallback) : 0.0f;
    const bool integer = known && table[k].integer;
    if (t > s[n - 1].x) {
        *out = s[n - 1].y;
        return true;
    }
    const int32_t m = LastAtOrBefore(s, n, t);
    const bool before = t < s[0].x;
    if (interpolation == 1 && (before || m < n - 1)) {
        // Linear reading ramps from the default at frame 0 to the first sample: with default 0.2
        // and a first sample (10, 1.0), t = 5 gives 0.6. Stepped reading stays at the default
        // until the first sample.
        const CurveSample p = before ? CurveSample{0.0f, fallback} : s[m];
        const CurveSample q = before ? s[0] : s[m + 1];
        if (k == 0) {
            *out = p.y; // bypass switches, it never fades
            return true;
        }
        const float span = q.x - p.x;
        if (span > 0.0f) {
            const float g = (t - p.x) / span;
            const float value = (1.0f - g) * p.y + g * q.y;
            *out = integer ? std::floor(value) : value;
        } else {
            *out = p.y;
        }
        return true;
    }
    *out = before ? fallback : s[m].y;
    return true;
}

// Works on the samples as they stand and does not refresh them, so the channel has to be evaluated
// beforehand. An empty or reversed range succeeds with 0.
bool CSequenceParameterTrack::IntegrateChannel(int32_t k, float a, float b, float* out)
{
    IKeyframeStore* own = GetKeyframeStore();
    if (out == nullptr || !IsEnabled() || own == nullptr || own->GetKeyframeCount() == 0) return false;
    int32_t n = 0;
    const CurveSample* s = Samples(k, &n);
    if (n == 0) return false;
    if (b - a <= 0.0f) {
        *out = 0.0f;
        return true;
    }
    if (n == 1) {
        *out = (b - a) * s[0].y;
        return true;
    }
    // Piecewise: constant before the first sample and after the last,
    // linear (or held) between samples. Summed in double precision.
    double sum = 0.0;
    const double lo = a, hi = b;
    auto segment = [&](double x0, double x1, double y0, double y1) {
        // The part of [x0, x1] inside [lo, hi], under the line through
        // (x0, y0) and (x1, y1).
        const double from = x0 > lo ? x0 : lo;
        const double to = x1 < hi ? x1 : hi;
        if (!(to > from)) return;
        if (!(x1 > x0)) {
            sum += (to - from) * y0;
            return;
        }
        // For samples (0, 1) and (10, 3) over the range 5 to 10, the ends are 2 and 3 and the area
        // is 5 * 2.5 = 12.5. Stepped reading passes y1 = y0 and gives 5.
        const double slope = (y1 - y0) / (x1 - x0);
        const double ya = y0 + slope * (from - x0);
        const double yb = y0 + slope * (to - x0);
        sum += (to - from) * (ya + yb) * 0.5;
    };
    // DBL_MAX instead of infinity matters: the slope is 0 here, and 0 times an infinite distance
    // would be NaN.
    segment(-DBL_MAX, s[0].x, s[0].y, s[0].y);
    for (int32_t i = 0; i + 1 < n; ++i) {
        const double y1 = interpolation == 1 ? s[i + 1].y : s[i].y;
        segment(s[i].x, s[i + 1].x, s[i].y, y1);
    }
    segment(s[n - 1].x, DBL_MAX, s[n - 1].y, s[n - 1].y);
    *out = sum < 0.0 ? 0.0f : static_cast<float>(sum);
    return true;
}

// Bisects for the keyframe whose span contains x and returns a fractional image index, or -1 when
// x falls in a gap or no image is found.
float CSequenceSpriteFramesTrack::GetImageIndex(float x)
{
    IKeyframeStore* store = GetKeyframeStore();
    if (store == nullptr || store->GetKeyframeCount() == 0) return -1.0f;
    const int32_t n = store->GetKeyframeCount();
    auto span = [&](int32_t i) -> float {
        const CKeyframeBase* keyframe = store->At(i);
        if (!keyframe->stretch) return keyframe->length;
        // A stretched last keyframe has no end, so every later x stays inside it.
        return i + 1 < n ? store->At(i + 1)->frame - keyframe->frame : FLT_MAX;
    };
    auto inside = [&](int32_t i) {
        const float frame = store->At(i)->frame;
        return x >= frame && x < frame + span(i);
    };
    int32_t lo = 0, hi = n, mid = n / 2;
    while (mid != lo && !inside(mid)) {
        if (x < store->At(mid)->frame) {
            hi = mid;
        } else {
            lo = mid;
        }
        mid = (lo + hi) / 2;
    }
    if (!inside(mid)) return -1.0f;
    // The image of a keyframe's first key; false when it holds none.
    auto firstImage = [](const CKeyframeBase* keyframe, float* image) {
        bool seen = false;
        ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
            if (key == nullptr || seen) return;
            seen = true;
            *image = static_cast<float>(static_cast<CSpriteFramesTrackKey*>(key)->imageIndex);
        });
        return seen;
    };
    const CKeyframeBase* r = store->At(mid);
    const CKeyframeBase* q = mid + 1 < n ? store->At(mid + 1) : nullptr;
    float rImage = -1.0f, qImage = -1.0f;
    const bool rHas = firstImage(r, &rImage);
    const bool qHas = q != nullptr && firstImage(q, &qImage);
    if (rHas && qHas) {
        // Keyframes a script assigned may share a frame: no slope then.
        const float gap = q->frame - r->frame;
        if (!(gap > 0.0f)) return rImage;
        // The index moves evenly towards the next keyframe's image, whatever the interpolation
        // setting: image 0 at frame 0 and image 5 at frame 10 give 2 at x = 4.
        return (x - r->frame) / gap * (qImage - rImage) + rImage;
    }
    if (rHas) {
        const float b = r->frame;
        // With no image to head for, the index advances by one over the key's length: image 3 at
        // frame 20 with length 10 gives 3.5 at x = 25. A zero length counts as 1 to avoid dividing
        // by zero.
        const float c = r->length == 0.0f ? b + 1.0f : b + r->length;
        return rImage + (x - b) / (c - b);
    }
    if (qHas) return qImage;
    return -1.0f;
}
