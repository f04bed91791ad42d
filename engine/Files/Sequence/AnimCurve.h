#pragma once
// Animation curves: a curve maps a position x in [0, 1] to a value through
// one of its channels. A channel joins its points by straight, smooth
// (centripetal Catmull-Rom) or cubic Bezier segments and is evaluated
// through a cache of sampled (x, y) pairs, rebuilt only when the channel or
// one of its points took a newer change stamp. Curves, channels and points
// are collected objects with the script views "AnimationCurve",
// "AnimationCurveChannel" and "CurvePoint". Main thread only.

#include <cstdint>

#include "engine/Files/Sequence/Sequence_Base.h"

class CSequenceParameterTrack;

constexpr int32_t CurveType_Straight = 0;
constexpr int32_t CurveType_Smooth = 1;
constexpr int32_t CurveType_Bezier = 2;
constexpr int32_t CurveChannel_DefaultIterations = 16;
// A cache is refused (left empty, with a debug line) past this many pairs:
// the iteration count comes from data and scripts unchecked, and one channel
// must not be able to ask for gigabytes.
constexpr int64_t CurveChannel_MaxCachePairs = int64_t{1} << 20;

struct CurveSample {
    float x;
    float y;
};

class CCurvePoint final : public CSequenceBaseClass {
public:
    CCurvePoint();

    float posx = 0, value = 0;
    // Offsets from the point to the Bezier control points of the segment
    // ending here (in) and the one starting here (out).
    float inX = 0, inY = 0, outX = 0, outY = 0;
};

class CAnimCurveChannel final : public CSequenceBaseClass {
public:
    CAnimCurveChannel();
    ~CAnimCurveChannel() override;

    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void RefreshChangeStamp() override;

    // True when the cache is empty or a point changed since the channel's
    // stamp; asked again without a new stamp it answers from the last walk.
    bool IsCacheStale();
    void RebuildCache();
    // Rebuilds a stale cache and takes the counter's value as its stamp.
    void Refresh();
    // The value at x (clamped into [0, 1]); 0 for an empty cache, the one
    // pair's value for a cache of one pair. Inline: parameter tracks and
    // scripts evaluate channels in their inner loops.
    float Evaluate(float x)
    {
        if (sampleCount == 0 || lastStaleCheck_ != SequenceChangeStamp_Get() || lastStaleAnswer_) Refresh();
        if (sampleCount == 0) return 0.0f;
        if (sampleCount == 1) return samples[0].y;
        if (!(x >= 0.0f)) x = 0.0f; // NaN clamps to the start too
        if (x > 1.0f) x = 1.0f;
        const int32_t mid = Search(x);
        const CurveSample a = samples[mid], b = samples[mid + 1];
        if (a.x == b.x) return a.y;
        return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
    }

    CurveSample* AppendSample();
    void SetName(const char* text);
    // Replaces the points (each stored with the write barrier).
    void SetPoints(CCurvePoint* const* items, int32_t count);
    void SetPoint(int32_t index, CCurvePoint* point);
    void ClearCache() { sampleCount = 0; }

    char* name = nullptr;
    int32_t type = CurveType_Straight;
    int32_t iterations = CurveChannel_DefaultIterations;
    int32_t pointCount = 0;
    int32_t pointCapacity = 0;
    CCurvePoint** points = nullptr;
    int32_t sampleCount = 0;
    int32_t sampleCapacity = 0;
    CurveSample* samples = nullptr;

private:
    void BuildBezier();
    void BuildSmooth();
    bool ReserveSamples(int64_t pairs);

    // Where the search of each 1/64 of [0, 1] can start, kept for caches
    // whose x never decreases: there any search finds the same pair, and
    // starting near it costs a few steps instead of a full bisection.
    // Other caches take the full bisection.
    void BuildGuide();
    // The pair whose span holds x: the bisection from [0, count - 1]
    // probing the middle, which ends on the last pair among the first
    // count - 1 whose x is at most the position (the first pair when none
    // is).
    int32_t Search(float x) const
    {
        if (guided_) {
            // x * 64 is exact, so the bucket's start is never above x.
            int32_t i = guide_[static_cast<int32_t>(x * static_cast<float>(GuideBuckets))];
            while (i + 1 <= sampleCount - 2 && samples[i + 1].x <= x) ++i;
            return i;
        }
        return Bisect(x);
    }
    int32_t Bisect(float x) const;

    static constexpr int32_t GuideBuckets = 64;
    int64_t lastStaleCheck_ = -1;
    bool lastStaleAnswer_ = true;
    bool guided_ = false;
    int32_t guide_[GuideBuckets + 1] = {};
};

class CAnimCurve final : public CSequenceBaseClass {
public:
    CAnimCurve();
    ~CAnimCurve() override;

    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void RefreshChangeStamp() override;
    // A curve in the curve table leaves it before it is freed.
    void Free(bool keepSmallMap) override;
    void ClearWeakRefs() override;

    void SetName(const char* text);
    void SetChannels(CAnimCurveChannel* const* items, int32_t count);
    void SetChannel(int32_t index, CAnimCurveChannel* channel);
    // The channel at index, or the last channel when the curve has no
    // channel of that index (null without channels).
    CAnimCurveChannel* ChannelOrLast(int32_t index) const;

    // Appends the cached pairs of a channel, as (x * xScale + xOffset,
    // y * yScale), to one sample list of a parameter track, refreshing the
    // channel's cache first.
    void AppendChannelSamples(CSequenceParameterTrack* track, int32_t channelIndex, int32_t row, float xOffset,
                              float xScale, float yScale);

    int32_t index = -1;
    char* name = nullptr;
    int32_t channelCount = 0;
    int32_t channelCapacity = 0;
    CAnimCurveChannel** channels = nullptr;
    bool fromData = false;
};

// The object as a curve, channel or point when it is one.
CAnimCurve* AnimCurve_From(ZQObjectBase* object);
CAnimCurveChannel* AnimCurveChannel_From(ZQObjectBase* object);
CCurvePoint* CurvePoint_From(ZQObjectBase* object);

// Attach the script views (the constructors call them).
void AnimCurve_InitStructView(CAnimCurve* curve);
void AnimCurveChannel_InitStructView(CAnimCurveChannel* channel);
void CurvePoint_InitStructView(CCurvePoint* point);
