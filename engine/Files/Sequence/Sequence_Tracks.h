#pragma once
// Tracks: the tree of a sequence. Every track has a program-wide serial id
// (its key in the track map, which link tags name), a type, a name, tags
// and owned curves, a parent (a sequence or a track), a child list and its
// siblings; tracks with keys own a keyframe store of their key type.
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Platform/RobinHoodMap.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/Sequence_Keyframes.h"

class CAnimCurve;
class CSequence;

// Track type numbers (the `type` field).
constexpr int32_t TrackType_Graphic = 1;
constexpr int32_t TrackType_Audio = 2;
constexpr int32_t TrackType_Real = 3;
constexpr int32_t TrackType_Colour = 4;
constexpr int32_t TrackType_Bool = 5;
constexpr int32_t TrackType_String = 6;
constexpr int32_t TrackType_Sequence = 7;
constexpr int32_t TrackType_ClipMask = 8;
constexpr int32_t TrackType_ClipMaskMask = 9;
constexpr int32_t TrackType_ClipMaskSubject = 10;
constexpr int32_t TrackType_Group = 11;
constexpr int32_t TrackType_SpriteFrames = 13;
constexpr int32_t TrackType_Instance = 14;
constexpr int32_t TrackType_Text = 17;
constexpr int32_t TrackType_Particle = 18;
constexpr int32_t TrackType_AudioEffect = 19;

// Tag kinds; a track holds at most one tag of each.
constexpr int32_t TrackTag_Link = 0;
constexpr int32_t TrackTag_Invisible = 1;
constexpr int32_t TrackTag_Disable = 2;

class CSequenceBaseTrack;

// Small plain objects owned by a track's tag map.
class TrackTag {
public:
    explicit TrackTag(int32_t tagKind) : kind(tagKind) {}
    virtual ~TrackTag() = default;
    int32_t kind;
};

class TagLink final : public TrackTag {
public:
    explicit TagLink(int32_t linkedId) : TrackTag(TrackTag_Link), trackId(linkedId) {}
    int32_t trackId;
    CSequenceBaseTrack* linked = nullptr; // resolved on first use
};

using TrackTagMap = RobinHoodMap<int32_t, TrackTag*, IntegerKeyPolicy<true>>;

class CSequenceBaseTrack : public CSequenceBaseClass {
public:
    CSequenceBaseTrack();
    ~CSequenceBaseTrack() override;

    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    // Owned curves leave the curve table and the track leaves the track
    // map, on the main thread, before the collector deletes it.
    void Free(bool keepSmallMap) override;
    void ClearWeakRefs() override;

    virtual void InitStructView();
    virtual IKeyframeStore** GetKeyframeStoreSlot() { return nullptr; }
    virtual IKeyframeStore* GetKeyframeStore() { return nullptr; }

    // Adds a track to this track's child list (at the front unless atEnd).
    void AddChildTrack(CSequenceBaseTrack* track, bool atEnd);
    static void UnlinkFromSequence(CSequence* sequence, CSequenceBaseTrack* track);
    static void UnlinkFromParent(CSequenceBaseTrack* parent, CSequenceBaseTrack* track);

    void SetName(const char* text);
    // Makes the tag map (8 buckets) when missing; the track's own tag map.
    TrackTagMap* Tags();
    // Adds a tag, replacing one of the same kind.
    void AddTag(TrackTag* tag);
    bool HasTag(int32_t kind) const;
    bool IsVisible() const { return !HasTag(TrackTag_Invisible); }
    bool IsEnabled() const { return !HasTag(TrackTag_Disable); }
    void AddOwnedCurve(CAnimCurve* curve);

    int32_t trackId;
    int32_t type = 0;
    char* name = nullptr;
    int32_t subType = 0;
    int32_t traits = 0;
    uint8_t creationOnly = 0;
    int32_t ownedCurveCount = 0;
    int32_t ownedCurveCapacity = 0;
    CAnimCurve** ownedCurves = nullptr;
    CSequenceBaseClass* parent = nullptr;
    CSequenceBaseTrack* firstChild = nullptr;
    CSequenceBaseTrack* lastChild = nullptr;
    TrackTagMap* tags = nullptr;
    CSequenceBaseTrack* next = nullptr;
    CSequenceBaseTrack* previous = nullptr;

protected:
    void Unregister();
};

// A track with keys of one type: its store is made with the track.
template <class Key, int32_t Type, class Base = CSequenceBaseTrack>
class CKeyedTrack : public Base {
public:
    CKeyedTrack()
    {
        this->type = Type;
        store = new CKeyFrameStore<Key*>();
        GC_WriteBarrier(this, store);
    }
    IKeyframeStore** GetKeyframeStoreSlot() override { return &store; }
    IKeyframeStore* GetKeyframeStore() override { return store; }
    CKeyFrameStore<Key*>* Store() const { return static_cast<CKeyFrameStore<Key*>*>(store); }

    IKeyframeStore* store;
};

// The base of the Real, Colour and AudioEffect tracks: one sample list per
// channel, which playback builds from the keys.
class CSequenceParameterTrack : public CSequenceBaseTrack {
public:
    struct SampleList {
        int32_t count = -1; // -1: never sampled
        int32_t capacity = 0;
        CurveSample* samples = nullptr;
        // The pair the last evaluation fell in: a playing head moves little
        // between steps, so the next search usually starts and ends there.
        int32_t hint = 0;
    };

    ~CSequenceParameterTrack() override;
    // Appends a zeroed (time, value) pair to a channel's list, growing the
    // channel arrays to hold it. Null when memory ran out.
    CurveSample* AppendSample(int32_t channel);
    bool KeyframesChangedSince(int64_t stamp);
    // -1 without a store.
    int64_t GetKeyframesChangeStamp();

    // The value of a channel at a head position, from the sample lists
    // (rebuilt first when the keys or their curves changed). False when the
    // channel has no samples. Sequence_ParameterTracks.cpp.
    virtual bool EvaluateChannel(int32_t channel, float head, float length, float* out);
    // EvaluateChannel behind the enabled and has-keys checks; colour tracks
    // compose their four channels into one colour word (in *out's bits).
    virtual bool Evaluate(int32_t channel, float head, float length, float* out);
    // Rebuilds one channel's samples from the keys of the effective store.
    void BuildChannelSamples(int32_t channel, float length);
    // The integral of a channel over [from, to] as the samples stand.
    bool IntegrateChannel(int32_t channel, float from, float to, float* out);
    // Ensures every channel up to `channel` has been built, rebuilding all
    // when the keys changed since the samples were made.
    void RefreshSamples(int32_t channel, float length);
    // The samples of a channel (null with count 0 when it has none).
    const CurveSample* Samples(int32_t channel, int32_t* count) const;

    int32_t interpolation = 0;
    int32_t channelCount = 0;
    SampleList* channels = nullptr;
};

class CSequenceGraphicTrack final : public CKeyedTrack<CGraphicTrackKey, TrackType_Graphic> {};
class CSequenceAudioTrack final : public CKeyedTrack<CAudioTrackKey, TrackType_Audio> {
public:
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    ZQObjectBase* bus = nullptr; // the track's audio bus struct, when one is made
};
class CSequenceRealTrack final : public CKeyedTrack<CRealTrackKey, TrackType_Real, CSequenceParameterTrack> {
public:
    CSequenceRealTrack() { InitStructView(); }
    void InitStructView() override;
};
class CSequenceColorTrack final : public CKeyedTrack<CColorTrackKey, TrackType_Colour, CSequenceParameterTrack> {
public:
    CSequenceColorTrack() { InitStructView(); }
    void InitStructView() override;
    bool Evaluate(int32_t channel, float head, float length, float* out) override;
};
class CSequenceBoolTrack final : public CKeyedTrack<CBoolTrackKey, TrackType_Bool> {};
class CSequenceStringTrack final : public CKeyedTrack<CStringTrackKey, TrackType_String> {};
class CSequenceSequenceTrack final : public CKeyedTrack<CSequenceTrackKey, TrackType_Sequence> {};
class CSequenceSpriteFramesTrack final : public CKeyedTrack<CSpriteFramesTrackKey, TrackType_SpriteFrames> {
public:
    // The image shown at a head position, interpolated between keyframes;
    // -1 when no keyframe covers it.
    float GetImageIndex(float head);
};
class CSequenceInstanceTrack final : public CKeyedTrack<CInstanceTrackKey, TrackType_Instance> {};
class CSequenceTextTrack final : public CKeyedTrack<CTextTrackKey, TrackType_Text> {};
class CSequenceParticleTrack final : public CKeyedTrack<CParticleTrackKey, TrackType_Particle> {};
class CSequenceAudioEffectTrack final
    : public CKeyedTrack<CAudioEffectTrackKey, TrackType_AudioEffect, CSequenceParameterTrack> {
public:
    CSequenceAudioEffectTrack() { InitStructView(); }
    void InitStructView() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    bool EvaluateChannel(int32_t channel, float head, float length, float* out) override;
    ZQObjectBase* effect = nullptr; // the track's audio effect struct, when one is made
};

// Tracks without keys.
template <int32_t Type>
class CUnkeyedTrack : public CSequenceBaseTrack {
public:
    CUnkeyedTrack() { type = Type; }
};
class CSequenceClipMaskTrack final : public CUnkeyedTrack<TrackType_ClipMask> {
public:
    CSequenceClipMaskTrack() { InitStructView(); }
    void InitStructView() override;
};
class CSequenceClipMask_MaskTrack final : public CUnkeyedTrack<TrackType_ClipMaskMask> {};
class CSequenceClipMask_SubjectTrack final : public CUnkeyedTrack<TrackType_ClipMaskSubject> {};
class CSequenceGroupTrack final : public CUnkeyedTrack<TrackType_Group> {};

// Links a track into an owner's list (a sequence's top-level tracks or a
// track's children), taking it out of its current owner's list first: at
// the front unless atEnd. Nothing for a null track.
void Track_Attach(CSequenceBaseClass* owner, CSequenceBaseTrack*& first, CSequenceBaseTrack*& last,
                  CSequenceBaseTrack* track, bool atEnd);

// ---- the track map and links ------------------------------------------------------------

// The live track of a serial id, or null.
CSequenceBaseTrack* Track_Find(int32_t trackId);
int32_t Track_LiveCount();
// The id the next track gets. Game data names tracks by the ids the loader
// hands out from 0, so tests that load data more than once start over here.
void Track_SetNextTrackId(int32_t id);

// The track a link tag names (resolved once, then cached), or null.
CSequenceBaseTrack* Track_GetLinkedTrack(CSequenceBaseTrack* track);
// The last track of a link chain (the track itself without a link); null
// for a chain that runs in a circle.
CSequenceBaseTrack* Track_LastOfLinkChain(CSequenceBaseTrack* track);
// The keyframe store of the last track of the link chain; null for a chain
// that ends in a track without keys or that runs in a circle.
IKeyframeStore* Track_GetLinkedKeyframeStore(CSequenceBaseTrack* track);
// The store a track's keys are read from: the linked one when linked.
IKeyframeStore* Track_EffectiveKeyframeStore(CSequenceBaseTrack* track);
// The effective store when its keys are of the track's own key type: a
// link to a track of another type yields null rather than keys that would
// be read as the wrong class.
IKeyframeStore* Track_TypedKeyframeStore(CSequenceBaseTrack* track);
// The track's own store, or the linked one's, counted; 0 without a store.
int32_t Track_GetKeyframeCount(CSequenceBaseTrack* track);

// A new track of a type name (without its two leading characters), or null
// for a name no track class has.
CSequenceBaseTrack* Track_CreateByTypeName(const char* typeName);
// Sets subType from the current name (case-insensitive parameter names).
void Track_SubTypeFromName(CSequenceBaseTrack* track);
// The object as a track, when it is one.
CSequenceBaseTrack* Track_From(ZQObjectBase* object);
