#pragma once
// The common base of every collected sequence object (sequences, their
// instances, tracks, keyframe stores, keyframes, keys, animation curves,
// channels, points and evaluation nodes), with the change stamps that let
// caches ask whether anything below an object changed instead of copying it.
//
// One program-wide counter hands out stamps and never goes back. It is kept
// in 64 bits: a 32-bit signed counter would overflow after 2^31 changes and
// every comparison after that would be wrong. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Object/ObjectBase.h"

// Object kinds of the sequence classes (the kind word every loader and
// setter recognises them by).
constexpr int32_t SequenceKind_Sequence = 8;
constexpr int32_t SequenceKind_Instance = 9;
constexpr int32_t SequenceKind_Track = 10;
constexpr int32_t SequenceKind_Curve = 11;
constexpr int32_t SequenceKind_CurveChannel = 12;
constexpr int32_t SequenceKind_CurvePoint = 13;
constexpr int32_t SequenceKind_KeyframeStore = 14;
constexpr int32_t SequenceKind_Keyframe = 15;
constexpr int32_t SequenceKind_Key = 16;
constexpr int32_t SequenceKind_EvalNode = 18;

// The counter itself: read inline, since curve evaluation asks for it on
// every call. Only SequenceChangeStamp_Next moves it.
extern int64_t g_SequenceChangeCounter;

// The counter's current value.
inline int64_t SequenceChangeStamp_Get()
{
    return g_SequenceChangeCounter;
}
// The counter's current value, then the counter moves on by one.
int64_t SequenceChangeStamp_Next();

class CSequenceBaseClass : public ZQObjectBase {
public:
    explicit CSequenceBaseClass(int32_t objectKind);
    ~CSequenceBaseClass() override;

    // The collector frees these objects by deleting them; ThreadFree touches
    // no table, so whatever a class must unregister it does in Free and
    // ClearWeakRefs, which run on the main thread.
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    // Raises changeStamp to the newest stamp among the object's children.
    virtual void RefreshChangeStamp() {}
    // Refreshes at most once per counter value, then answers stamp < changeStamp.
    virtual bool HasChangedSince(int64_t stamp);
    virtual void MarkChanged();

    int64_t changeStamp = 0;
    int64_t lastRefreshStamp = 0;
};

// The object as a sequence object when its kind is one of the kinds above.
CSequenceBaseClass* SequenceObject_From(ZQObjectBase* object);
