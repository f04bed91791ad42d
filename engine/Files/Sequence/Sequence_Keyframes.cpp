// Keyframes and keyframe stores: insertion, crossed-key queries, marking and
// change stamps.

#include "engine/Files/Sequence/Sequence_Keyframes.h"

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/Sequence_Arrays.h"
#include "engine/Files/Sequence/Sequence_Views.h"

namespace {

ZQObjectBase* KeyframePrototype = nullptr;
ZQObjectBase* StorePrototype = nullptr;

// Raises holder's stamp to child's when child changed since `since`.
void RaiseFrom(CSequenceBaseClass* holder, CSequenceBaseClass* child, int64_t since)
{
    // The value in since is the holder's stamp from before the walk over its children. With a
    // holder at 10 and changed children at 12, 15 and 13, the holder ends at 15 in whatever order
    // they come; a null child has no effect.
    if (child != nullptr && child->HasChangedSince(since) && child->changeStamp > holder->changeStamp)
        holder->changeStamp = child->changeStamp;
}

} // namespace

// ---- keyframes -----------------------------------------------------------------------------

CKeyframeBase::CKeyframeBase() : CSequenceBaseClass(SequenceKind_Keyframe), channels(new ChannelMap())
{
    SequenceView_Setup(this, &KeyframePrototype, "SequenceKeyframe", "SequenceKeyframePrototype");
}

CKeyframeBase::~CKeyframeBase()
{
    delete channels;
}

bool CKeyframeBase::Mark(uint32_t* markBits, int32_t bitCount)
{
    // When the base call returns false the keys are not queued. Otherwise each key in the map is,
    // so that keys held only by this keyframe are reached by the collector.
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    ChannelMap_ForEach(channels, [](int32_t, CTrackKeyBase* key) {
        if (key != nullptr) key->QueueMark(false);
    });
    return true;
}

void CKeyframeBase::RefreshChangeStamp()
{
    // The stamp is saved first because RaiseFrom moves it during the walk, and each key has to be
    // compared with the value from before.
    const int64_t own = changeStamp;
    ChannelMap_ForEach(channels, [&](int32_t, CTrackKeyBase* key) { RaiseFrom(this, key, own); });
}

CTrackKeyBase* CKeyframeBase::KeyOf(int32_t channelNumber) const
{
    const ChannelMap::Cell* cell = channels != nullptr ? channels->Find(channelNumber) : nullptr;
    return cell != nullptr ? cell->value : nullptr;
}

// Ownership of the map passes to the keyframe, which frees its former one. Handing back the map it
// already holds must do nothing, or the keyframe would keep a deleted map. Null is accepted and
// leaves it without a map.
void CKeyframeBase::TakeChannels(ChannelMap* map)
{
    if (map == channels) return;
    delete channels;
    channels = map;
}

// A table curve can change without its key being touched, so its stamp is carried up to the
// keyframe here. The callback refOf supplies the curve reference of each key.
void Keyframe_RefreshFromTableCurves(CKeyframeBase* keyframe, const KeyCurveRef& (*refOf)(CTrackKeyBase*))
{
    const int64_t own = keyframe->changeStamp;
    ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
        if (key != nullptr) RaiseFrom(keyframe, CAnimCurveManager::Get(refOf(key).curveIndex), own);
    });
}

void Keyframe_BarrierChannels(CKeyframeBase* keyframe)
{
    // Needed after a whole map is taken over, since TakeChannels itself reports none of the keys
    // inside to the collector.
    ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
        if (key != nullptr) GC_WriteBarrier(keyframe, key);
    });
}

// ---- stores --------------------------------------------------------------------------------

IKeyframeStore::IKeyframeStore() : CSequenceBaseClass(SequenceKind_KeyframeStore)
{
    SetupNativeClass(this, &StorePrototype, "SequenceKeyframeStore", "___struct___", nullptr, 0);
    KeyframeStore_AddKeyframesMember(this);
}

IKeyframeStore::~IKeyframeStore()
{
    SequenceArray_Free(keyframes, count, capacity);
}

bool IKeyframeStore::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (keyframes[i] != nullptr) keyframes[i]->QueueMark(false);
    }
    return true;
}

void IKeyframeStore::RefreshChangeStamp()
{
    const int64_t own = changeStamp;
    for (int32_t i = 0; i < count; ++i) RaiseFrom(this, keyframes[i], own);
}

// Keeps the array sorted by frame and refuses a frame already present, as the bisections below
// depend on that order. When it returns false the map has not been taken over.
bool IKeyframeStore::AddKeyframe(float frame, float length, bool stretch, bool disabled, ChannelMap* map)
{
    for (int32_t i = 0; i < count; ++i) {
        if (keyframes[i]->frame == frame) return false;
    }
    if (!SequenceArray_Reserve(keyframes, capacity, int64_t{count} + 1)) return false;
    int32_t at = count;
    for (int32_t i = 0; i < count; ++i) {
        // The new keyframe goes before the first later one: with frames 0, 10 and 20, frame 15
        // gets position 2 and 20 moves to 3.
        if (keyframes[i]->frame > frame) {
            at = i;
            break;
        }
    }
    CKeyframeBase* keyframe = NewKeyframe();
    keyframe->frame = frame;
    keyframe->length = length;
    keyframe->stretch = stretch;
    keyframe->disabled = disabled;
    keyframe->TakeChannels(map);
    Keyframe_BarrierChannels(keyframe);
    for (int32_t i = count; i > at; --i) keyframes[i] = keyframes[i - 1];
    keyframes[at] = keyframe;
    ++count;
    GC_WriteBarrier(this, keyframe);
    keyframe->MarkChanged();
    MarkChanged();
    return true;
}

// Finds the keyframes whose spans a move touches. With spans 0 to 5, 10 to 15 and 20 to 25, going
// forwards from 7 to 12 gives first and last 1, while 7 to 9 returns false.
bool IKeyframeStore::FindCrossedRange(float from, float to, int32_t* first, int32_t* last, float direction,
                                      bool boundary, float end) const
{
    if (count == 0) return false;
    const float lo = from < to ? from : to;
    const float hi = from < to ? to : from;
    bool lowIncluded, highIncluded;
    // For a move that follows direction, the starting point counts and the arrival point does not,
    // so the next move can count it instead. The boundary flag adds the arrival point at the edge:
    // end going forwards, 0 going backwards.
    if (direction > 0.0f) {
        lowIncluded = true;
        highIncluded = boundary && hi == end;
    } else {
        highIncluded = true;
        lowIncluded = boundary && lo == 0.0f;
    }
    const float firstFrame = keyframes[0]->frame;
    // A range wholly before the first keyframe must be dropped here, because lastWhere answers 0
    // even when nothing meets its test.
    if (firstFrame > hi || (firstFrame == hi && !highIncluded)) return false;

    // Bisection: the last keyframe meeting the test, or 0 when none does.
    auto lastWhere = [this](auto&& test) {
        int32_t lower = 0, upper = count, probe = count / 2;
        while (probe != lower) {
            if (test(keyframes[probe]->frame)) {
                lower = probe;
            } else {
                upper = probe;
            }
            probe = (lower + upper) / 2;
        }
        return lower;
    };
    int32_t a = lastWhere([lo](float f) { return f <= lo; });
    const float spanEnd = keyframes[a]->frame + keyframes[a]->length;
    // A keyframe that ended before the range is passed over. This can make a equal to count, which
    // the b < a test catches.
    if (spanEnd < lo || (spanEnd == lo && !lowIncluded)) ++a;
    const int32_t b = highIncluded ? lastWhere([hi](float f) { return f <= hi; })
                                   : lastWhere([hi](float f) { return f < hi; });
    if (b < a) return false;
    if (from <= to) {
        *first = a;
        *last = b;
    } else {
        *first = b;
        *last = a;
    }
    return true;
}

// Slot 0 holds the whole move or, when playback wrapped or turned, its part up to the edge; slot 1
// holds the part after it. A slot that finds nothing stays -1.
bool IKeyframeStore::FindCrossedKeys(int32_t mode, float speed, float length, float previous, float head,
                                     float direction, int32_t first[2], int32_t last[2], bool boundary,
                                     bool wrapped) const
{
    first[0] = first[1] = last[0] = last[1] = -1;
    bool firstResult = false;
    bool lastResult = false;
    bool firstMade = false;
    auto query = [&](int32_t k, float from, float to, float dir, bool flag, float end) {
        lastResult = FindCrossedRange(from, to, &first[k], &last[k], dir, flag, end);
        if (k == 0) {
            firstResult = lastResult;
            firstMade = true;
        }
    };
    // The last query made decides when it found keyframes, else the first.
    auto result = [&] { return lastResult || (firstMade && firstResult); };
    switch (mode) {
    case SequenceLoop_Once:
        query(0, previous, head, direction, boundary, length);
        return result();
    case SequenceLoop_Loop:
        if (direction > 0.0f) {
            if (!wrapped && previous <= head) {
                query(0, previous, head, direction, boundary, length);
                return result();
            }
            // With length 60, a move from 55 to 5 is split into 55 to 60 and 0 to 5. The first
            // part is skipped when boundary is set and previous already sits on length.
            if (!(boundary && previous == length)) query(0, previous, length, direction, boundary, length);
            query(1, 0.0f, head, direction, boundary, length);
            return result();
        }
        if (!wrapped && head <= previous) {
            query(0, previous, head, direction, boundary, length);
            return result();
        }
        if (!(boundary && previous == 0.0f)) query(0, previous, 0.0f, direction, boundary, length);
        query(1, length, head, direction, boundary, length);
        return result();
    case SequenceLoop_PingPong: {
        const float threshold = speed > 0.0f ? 0.99f * (1.0f / speed) : 0.0f;
        if (direction > 0.0f) {
            if (!(wrapped || previous > head || head - previous < threshold)) {
                query(0, previous, head, direction, false, -1.0f);
                return result();
            }
            // Going forwards after a turn at 0, a move from 3 to 2 becomes 3 back to 0, queried
            // with the opposite direction, then 0 up to 2.
            if (!(boundary && previous <= 0.0f)) query(0, previous, 0.0f, -direction, false, -1.0f);
            query(1, 0.0f, head, direction, boundary, length);
            return result();
        }
        if (!(wrapped || head > previous || previous - head < threshold)) {
            query(0, previous, head, direction, false, -1.0f);
            return result();
        }
        if (!(boundary && length <= previous)) query(0, previous, length, -direction, false, -1.0f);
        query(1, length, head, direction, boundary, length);
        return result();
    }
    default:
        return false;
    }
}

// Bisects for the keyframe whose span holds position, or returns -1. Spans include their start but
// not their end; a stretched keyframe lasts until the next one starts, and a stretched last one
// has no practical end.
int32_t IKeyframeStore::FindActiveKey(float position, float sequenceLength) const
{
    if (count == 0) return -1;
    auto spanEnd = [this](int32_t i) -> float {
        const CKeyframeBase* keyframe = keyframes[i];
        if (!keyframe->stretch) return keyframe->frame + keyframe->length;
        return i + 1 < count ? keyframes[i + 1]->frame : 3.4028235e38f;
    };
    auto inside = [&](int32_t i) { return position >= keyframes[i]->frame && position < spanEnd(i); };
    int32_t lo = 0, hi = count, mid = count / 2;
    while (lo != mid) {
        if (inside(mid)) return mid;
        if (position < keyframes[mid]->frame) {
            hi = mid;
        } else {
            lo = mid;
        }
        mid = (lo + hi) / 2;
    }
    if (inside(mid)) return mid;
    // Lets the last keyframe answer at the very end: a span of 10 to 20 in a sequence of length 20
    // still holds position 20, which the half-open test refused.
    if (mid == count - 1 && position == sequenceLength && spanEnd(mid) == sequenceLength) return mid;
    return -1;
}

float IKeyframeStore::KeyLength(int32_t index, float end) const
{
    if (index < 0 || index >= count) return 0.0f;
    const CKeyframeBase* keyframe = keyframes[index];
    if (!keyframe->stretch) return keyframe->length;
    const float next = index + 1 < count ? keyframes[index + 1]->frame : end;
    // A stretched keyframe at frame 10 followed by one at 20 gives 9; the last keyframe is
    // measured to end instead.
    return next - keyframe->frame - 1.0f;
}
