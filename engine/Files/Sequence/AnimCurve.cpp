// Curves, channels and points: their collector life, change stamps, the
// sample cache and evaluation.

#include "engine/Files/Sequence/AnimCurve.h"

#include <cmath>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/Sequence_Arrays.h"

namespace {

// The new text is copied before the old one is freed, so text may point at the slot's own string.
void ReplaceText(char*& slot, const char* text)
{
    char* copy = String_Duplicate(text);
    MemoryManager_Free(slot);
    slot = copy;
}

// Overwrites the list from the front and sets the count last. A negative sourceCount empties it.
// When the space cannot be reserved, the function returns before any entry or the count is
// touched. Null entries are kept as empty places, so positions in source and items stay the same.
template <class T>
void ReplaceObjects(ZQObjectBase* owner, T**& items, int32_t& count, int32_t& capacity, T* const* source,
                    int32_t sourceCount)
{
    if (sourceCount < 0) sourceCount = 0;
    if (!SequenceArray_Reserve(items, capacity, sourceCount)) return;
    for (int32_t i = 0; i < sourceCount; ++i) {
        items[i] = source[i];
        // The collector is told of the new reference from owner, since the plain store above does
        // not pass through it.
        if (source[i] != nullptr) GC_WriteBarrier(owner, source[i]);
    }
    count = sourceCount;
}

// One entry replaced, or appended just after the last.
template <class T>
void StoreObject(ZQObjectBase* owner, T**& items, int32_t& count, int32_t& capacity, int32_t index, T* object)
{
    // The list never gets holes: with 3 entries, index 2 replaces, index 3 appends, and index 4 or
    // -1 is ignored.
    if (index < 0 || index > count) return;
    if (index == count) {
        // The count goes up only after the space is there, so a failed reservation leaves the list
        // as long as it was.
        if (!SequenceArray_Reserve(items, capacity, int64_t{count} + 1)) return;
        ++count;
    }
    items[index] = object;
    if (object != nullptr) GC_WriteBarrier(owner, object);
}

// A point's numbers; an empty entry reads as a point with every value 0.
struct PointData {
    float posx = 0, value = 0, inX = 0, inY = 0, outX = 0, outY = 0;
};

PointData DataOf(const CCurvePoint* p)
{
    if (p == nullptr) return PointData{};
    return PointData{p->posx, p->value, p->inX, p->inY, p->outX, p->outY};
}

float ToF32(double value)
{
    return static_cast<float>(value);
}

} // namespace

// ---- points ----------------------------------------------------------------------------

CCurvePoint::CCurvePoint() : CSequenceBaseClass(SequenceKind_CurvePoint)
{
    CurvePoint_InitStructView(this);
}

// ---- channels --------------------------------------------------------------------------

CAnimCurveChannel::CAnimCurveChannel() : CSequenceBaseClass(SequenceKind_CurveChannel)
{
    AnimCurveChannel_InitStructView(this);
}

// Frees the array of point pointers but not the points, which belong to the collector and may be
// shared with other owners.
CAnimCurveChannel::~CAnimCurveChannel()
{
    MemoryManager_Free(name);
    MemoryManager_Free(points);
    MemoryManager_Free(samples);
}

bool CAnimCurveChannel::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // Points are queued only when the base class mark returned true. A point held by nothing but
    // this array stays alive through this loop, so a new object reference in the channel needs the
    // same treatment.
    for (int32_t i = 0; i < pointCount; ++i) {
        if (points[i] != nullptr) points[i]->QueueMark(false);
    }
    return true;
}

void CAnimCurveChannel::RefreshChangeStamp()
{
    // Raising the stamp without baking again would hide the change from
    // the cache, which compares the points with this very stamp: a parameter
    // track asking through its keys would then rebuild from stale samples.
    const int64_t own = changeStamp;
    // One changed point is enough to bake the whole channel again, so the search stops at the
    // first.
    bool changed = false;
    for (int32_t i = 0; i < pointCount && !changed; ++i) {
        if (points[i] != nullptr && points[i]->HasChangedSince(own)) changed = true;
    }
    if (!changed) return;
    RebuildCache();
    BuildGuide();
    // The channel takes the newest stamp among its points, so that an owner comparing stamps sees
    // the change: with own at 5 and points at 4, 9 and 7, it ends at 9.
    for (int32_t i = 0; i < pointCount; ++i) {
        if (points[i] != nullptr && points[i]->changeStamp > changeStamp) changeStamp = points[i]->changeStamp;
    }
    lastStaleCheck_ = SequenceChangeStamp_Get();
    lastStaleAnswer_ = sampleCount == 0;
}

// The answer is remembered for the current value of the global change counter, so repeated calls
// walk the points once until something takes a new stamp. An empty cache is stale whatever the
// counter says, so a channel whose build produced no samples is tried again at the next Refresh.
bool CAnimCurveChannel::IsCacheStale()
{
    if (sampleCount == 0) return true;
    const int64_t now = SequenceChangeStamp_Get();
    if (lastStaleCheck_ == now) return lastStaleAnswer_;
    lastStaleCheck_ = now;
    lastStaleAnswer_ = false;
    for (int32_t i = 0; i < pointCount && !lastStaleAnswer_; ++i) {
        if (points[i] != nullptr && points[i]->HasChangedSince(changeStamp)) lastStaleAnswer_ = true;
    }
    return lastStaleAnswer_;
}

void CAnimCurveChannel::Refresh()
{
    if (!IsCacheStale()) return;
    RebuildCache();
    BuildGuide();
    // The newest stamp handed out, not the counter itself: the next change
    // of a point takes the counter's value and must read as newer.
    changeStamp = SequenceChangeStamp_Get() - 1;
    lastStaleCheck_ = SequenceChangeStamp_Get();
    lastStaleAnswer_ = sampleCount == 0;
}

// Returns a zeroed new sample, or null when there is no space. The pointer is good only until the
// next growth, which may move the array.
CurveSample* CAnimCurveChannel::AppendSample()
{
    if (!SequenceArray_Reserve(samples, sampleCapacity, int64_t{sampleCount} + 1)) return nullptr;
    CurveSample* sample = &samples[sampleCount++];
    *sample = CurveSample{0, 0};
    return sample;
}

// Callers pass a 64-bit count so that steps times segments cannot wrap before it is compared with
// the limit. On false they return with sampleCount still 0.
bool CAnimCurveChannel::ReserveSamples(int64_t pairs)
{
    if (pairs > CurveChannel_MaxCachePairs) {
        DebugConsole.Output("Animation curve channel asks for %lld samples (at most %lld): it evaluates to 0\n",
                            static_cast<long long>(pairs), static_cast<long long>(CurveChannel_MaxCachePairs));
        return false;
    }
    return SequenceArray_Reserve(samples, sampleCapacity, pairs);
}

void CAnimCurveChannel::RebuildCache()
{
    // Emptied first, so a builder that gives up early leaves no samples of the former shape. The
    // allocated space is kept for reuse.
    sampleCount = 0;
    if (type == CurveType_Bezier) {
        BuildBezier();
        return;
    }
    if (type == CurveType_Smooth) {
        BuildSmooth();
        return;
    }
    // The remaining curve types need no subdivision: there is one sample per point, and an empty
    // entry becomes the sample 0, 0.
    if (!ReserveSamples(pointCount)) return;
    for (int32_t i = 0; i < pointCount; ++i) {
        const CCurvePoint* p = points[i];
        samples[sampleCount++] = p != nullptr ? CurveSample{p->posx, p->value} : CurveSample{0, 0};
    }
}

void CAnimCurveChannel::BuildBezier()
{
    if (pointCount < 2) {
        DebugConsole.Output("Cannot evaluate bezier animation curve, a minimum of 2 points is required\n");
        return;
    }
    // A segment gets twice iterations samples: 16 iterations and 3 points give 32 * 2 + 1 = 65.
    // With iterations at 0 or below only the last point is stored.
    const int64_t steps = iterations > 0 ? int64_t{iterations} * 2 : 0;
    if (!ReserveSamples(steps * (pointCount - 1) + 1)) return;
    for (int32_t k = 0; k + 1 < pointCount; ++k) {
        const PointData p = DataOf(points[k]);
        const PointData q = DataOf(points[k + 1]);
        // Handles are offsets from their own point: the outgoing one of p and the incoming one of
        // q give the two inner control points.
        const float c1x = p.posx + p.outX, c1y = p.value + p.outY;
        const float c2x = q.posx + q.inX, c2y = q.value + q.inY;
        for (int64_t j = 0; j < steps; ++j) {
            // t starts at 0 and stops one step short of 1, because the segment's end is written as
            // the start of the next segment, or by the store after the loops.
            const float t = static_cast<float>(j) / static_cast<float>(steps);
            const float u = 1.0f - t;
            const float uu = u * u, tt = t * t;
            // The four cubic Bernstein weights, which add up to 1. At t = 0.5 they are 0.125,
            // 0.375, 0.375 and 0.125.
            const float b0 = uu * u, b1 = 3.0f * uu * t, b2 = 3.0f * u * tt, b3 = tt * t;
            samples[sampleCount++] = CurveSample{b0 * p.posx + b1 * c1x + b2 * c2x + b3 * q.posx,
                                                 b0 * p.value + b1 * c1y + b2 * c2y + b3 * q.value};
        }
    }
    const CCurvePoint* last = points[pointCount - 1];
    samples[sampleCount++] = last != nullptr ? CurveSample{last->posx, last->value} : CurveSample{0, 0};
}

namespace {

struct Vec2 {
    float x, y;
};

// Knot distance of centripetal Catmull-Rom: the square root of the length,
// with coincident points held a tenth apart so no knot span is empty.
double KnotStep(Vec2 a, Vec2 b)
{
    const double dx = double(b.x) - double(a.x);
    const double dy = double(b.y) - double(a.y);
    double squared = dx * dx + dy * dy;
    if (squared == 0.0) squared = 0.0001;
    // The fourth root of the squared length is the square root of the length: points 4 apart give
    // 16, and so a step of 2.
    return std::pow(squared, 0.25);
}

// Weighted average of two points. In the calls below wa + wb equals span, and one weight may be
// negative, which extends the line beyond a or b. The sums run in double and are narrowed once at
// the end.
Vec2 Mix(double wa, Vec2 a, double wb, Vec2 b, double span)
{
    return Vec2{ToF32((wa * a.x + wb * b.x) / span), ToF32((wa * a.y + wb * b.y) / span)};
}

} // namespace

void CAnimCurveChannel::BuildSmooth()
{
    if (pointCount < 2) {
        DebugConsole.Output("Cannot evaluate catmull-rom animation curve, a minimum of 2 points is required\n");
        return;
    }
    // Unlike the Bezier builder this takes iterations as it is: 16 iterations and 3 points give 33
    // samples.
    const int64_t steps = iterations > 0 ? iterations : 0;
    if (!ReserveSamples(steps * (pointCount - 1) + 1)) return;
    auto at = [this](int32_t i) {
        const CCurvePoint* p = points[i];
        return p != nullptr ? Vec2{p->posx, p->value} : Vec2{0, 0};
    };
    float lo = at(0).y, hi = at(0).y;
    for (int32_t i = 1; i < pointCount; ++i) {
        lo = std::fmin(lo, at(i).y);
        hi = std::fmax(hi, at(i).y);
    }
    // Values are scaled down before knot distances are measured, so a tall curve does not let its
    // values outweigh x. Values from 0 to 200 are divided by 200, so 50 becomes 0.25. A range
    // below 1 counts as 1, which also avoids dividing by zero on a flat curve.
    const float range = hi - lo > 1.0f ? hi - lo : 1.0f;
    auto normalised = [&](int32_t i) {
        // The first and last segments lack an outer neighbour, so the end point stands in for it.
        // The two then coincide, and KnotStep gives 0.1.
        if (i < 0) i = 0;
        if (i >= pointCount) i = pointCount - 1;
        const Vec2 p = at(i);
        return Vec2{p.x, (p.y - lo) / range};
    };
    for (int32_t k = 0; k + 1 < pointCount; ++k) {
        const Vec2 a = normalised(k - 1), b = normalised(k), c = normalised(k + 1), d = normalised(k + 2);
        const double t0 = 0.0;
        const double t1 = t0 + KnotStep(a, b);
        const double t2 = t1 + KnotStep(b, c);
        const double t3 = t2 + KnotStep(c, d);
        const double step = (t2 - t1) / double(steps);
        float previousX = b.x;
        for (int64_t j = 0; j < steps; ++j) {
            const double t = t1 + double(j) * step;
            // Barry-Goldman evaluation: three blends of neighbouring points, two blends of those,
            // then one final blend. At t = t1 the result is b, so a segment starts on its own
            // point.
            const Vec2 l01 = Mix(t1 - t, a, t - t0, b, t1 - t0);
            const Vec2 l12 = Mix(t2 - t, b, t - t1, c, t2 - t1);
            const Vec2 l23 = Mix(t3 - t, c, t - t2, d, t3 - t2);
            const Vec2 l012 = Mix(t2 - t, l01, t - t0, l12, t2 - t0);
            const Vec2 l123 = Mix(t3 - t, l12, t - t1, l23, t3 - t1);
            const Vec2 r = Mix(t2 - t, l012, t - t1, l123, t2 - t1);
            float x = r.x;
            // The spline may swing back or overshoot in x. Holding x between the previous sample
            // and c.x keeps the samples in order when the points are, which BuildGuide requires.
            if (x < previousX) x = previousX;
            if (x > c.x) x = c.x;
            previousX = x;
            samples[sampleCount++] = CurveSample{x, r.y * range + lo};
        }
    }
    const Vec2 last = at(pointCount - 1);
    samples[sampleCount++] = CurveSample{last.x, last.y};
}

// Fills a table that gives, for evenly spaced x from 0 to 1, the sample at which a search can
// start. Without ascending samples guided_ is false and guide_ keeps old numbers, so guide_ may be
// read only while guided_ is true.
void CAnimCurveChannel::BuildGuide()
{
    guided_ = sampleCount >= 2;
    for (int32_t i = 0; guided_ && i + 1 < sampleCount; ++i) {
        // NaN fails the comparison too.
        if (!(samples[i].x <= samples[i + 1].x)) guided_ = false;
    }
    if (!guided_) return;
    int32_t i = 0;
    // The index carries over from bucket to bucket, so the samples are walked once in all. It
    // stops at sampleCount - 2 so that a right neighbour exists: with x at 0, 0.25, 0.5 and 1, a
    // start of 0.5 or of 1 both give 2.
    for (int32_t b = 0; b <= GuideBuckets; ++b) {
        const float start = static_cast<float>(b) / static_cast<float>(GuideBuckets);
        while (i + 1 <= sampleCount - 2 && samples[i + 1].x <= start) ++i;
        guide_[b] = i;
    }
}

// Finds the left sample of the pair around x. With x at 0, 0.25, 0.5 and 1, a search for 0.3 goes
// mid 1, then 2, then back to 1, and returns 1. An x before the first sample gives 0, and one past
// the last gives sampleCount - 2. With one sample or none it returns 0 without reading the array.
int32_t CAnimCurveChannel::Bisect(float x) const
{
    int32_t lo = 0, hi = sampleCount - 1, mid = hi / 2;
    while (mid != lo) {
        if (samples[mid].x <= x) {
            lo = mid;
        } else {
            hi = mid;
        }
        mid = (lo + hi) / 2;
    }
    return mid;
}

void CAnimCurveChannel::SetName(const char* text)
{
    ReplaceText(name, text);
}

void CAnimCurveChannel::SetPoints(CCurvePoint* const* items, int32_t count)
{
    ReplaceObjects<CCurvePoint>(this, points, pointCount, pointCapacity, items, count);
}

void CAnimCurveChannel::SetPoint(int32_t index, CCurvePoint* point)
{
    StoreObject(this, points, pointCount, pointCapacity, index, point);
}

// ---- curves ----------------------------------------------------------------------------

CAnimCurve::CAnimCurve() : CSequenceBaseClass(SequenceKind_Curve)
{
    AnimCurve_InitStructView(this);
}

CAnimCurve::~CAnimCurve()
{
    MemoryManager_Free(name);
    MemoryManager_Free(channels);
}

bool CAnimCurve::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // The curve keeps its channels alive here, and they in turn queue their points.
    for (int32_t i = 0; i < channelCount; ++i) {
        if (channels[i] != nullptr) channels[i]->QueueMark(false);
    }
    return true;
}

void CAnimCurve::RefreshChangeStamp()
{
    // Channels are compared with the stamp from before the loop, not with one already raised by an
    // earlier channel. With own at 5 and channels at 7 and 6 the curve ends at 7. Nothing is baked
    // here, as the samples belong to the channels.
    const int64_t own = changeStamp;
    for (int32_t i = 0; i < channelCount; ++i) {
        CAnimCurveChannel* channel = channels[i];
        if (channel != nullptr && channel->HasChangedSince(own) && channel->changeStamp > changeStamp)
            changeStamp = channel->changeStamp;
    }
}

// The manager is told to forget the curve before the base class takes it apart. ClearWeakRefs does
// the same, so both ways out go through the manager.
void CAnimCurve::Free(bool keepSmallMap)
{
    CAnimCurveManager::Forget(this);
    CSequenceBaseClass::Free(keepSmallMap);
}

void CAnimCurve::ClearWeakRefs()
{
    CAnimCurveManager::Forget(this);
    CSequenceBaseClass::ClearWeakRefs();
}

void CAnimCurve::SetName(const char* text)
{
    ReplaceText(name, text);
    // Only a curve the manager holds counts as a named asset. The notice comes after the swap, so
    // a lookup made from then on reads the new text.
    if (CAnimCurveManager::Contains(this)) Asset_NamesChanged();
}

void CAnimCurve::SetChannels(CAnimCurveChannel* const* items, int32_t count)
{
    ReplaceObjects<CAnimCurveChannel>(this, channels, channelCount, channelCapacity, items, count);
}

void CAnimCurve::SetChannel(int32_t index, CAnimCurveChannel* channel)
{
    StoreObject(this, channels, channelCount, channelCapacity, index, channel);
}

// Any index outside the list, negative ones included, means the last channel: with 3 channels, -1
// and 7 both give channel 2. The result is null for a curve without channels, and also when the
// chosen entry is empty.
CAnimCurveChannel* CAnimCurve::ChannelOrLast(int32_t index) const
{
    if (channelCount <= 0) return nullptr;
    if (index < 0 || index >= channelCount) index = channelCount - 1;
    return channels[index];
}

// ---- kinds -----------------------------------------------------------------------------

CAnimCurve* AnimCurve_From(ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == SequenceKind_Curve ? static_cast<CAnimCurve*>(object) : nullptr;
}

// The kind tag is what makes the static cast valid, so a null object or one of another kind gives
// null.
CAnimCurveChannel* AnimCurveChannel_From(ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == SequenceKind_CurveChannel ? static_cast<CAnimCurveChannel*>(object)
                                                                              : nullptr;
}

CCurvePoint* CurvePoint_From(ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == SequenceKind_CurvePoint ? static_cast<CCurvePoint*>(object)
                                                                            : nullptr;
}
