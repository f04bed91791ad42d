#pragma once
// Keyframe stores: the keyframes of one track (or of a sequence's broadcast
// messages or moments), sorted by frame with no two at the same frame. A
// keyframe holds one key per channel. The store finds the keyframes the play
// head passed over in one update, for every loop mode and both directions.
//
// One template serves every key type; the algorithms live in the untyped
// base so each instance only adds its key type. Main thread only.

#include <cstdint>
#include <type_traits>

#include "engine/Platform/RobinHoodMap.h"
#include "engine/Files/Sequence/Sequence_Keys.h"

// Channel number -> key of that channel.
using ChannelMap = RobinHoodMap<int32_t, CTrackKeyBase*, IntegerKeyPolicy<true>>;

// Loop modes of a sequence.
constexpr int32_t SequenceLoop_Once = 0;
constexpr int32_t SequenceLoop_Loop = 1;
constexpr int32_t SequenceLoop_PingPong = 2;

class CKeyframeBase : public CSequenceBaseClass {
public:
    CKeyframeBase();
    ~CKeyframeBase() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    // Raises the stamp to the newest of its keys'.
    void RefreshChangeStamp() override;

    // The key of a channel, or null.
    CTrackKeyBase* KeyOf(int32_t channelNumber) const;
    // Whether a key is of the class this keyframe holds (a script may hand
    // a keyframe any key).
    virtual bool AcceptsKey(const CTrackKeyBase* key) const { return key != nullptr; }
    // Gives the keyframe a channel map (the old one is freed).
    void TakeChannels(ChannelMap* map);

    float frame = 0;
    float length = 0;
    bool stretch = false;
    bool disabled = false;
    ChannelMap* channels;
};

template <class T>
class Keyframe final : public CKeyframeBase {
public:
    // Real and audio-effect keyframes ask the table curves their keys name
    // rather than the keys: a curve point changed by a script renews the
    // curve, not the key.
    void RefreshChangeStamp() override;

    T Key(int32_t channelNumber) const { return static_cast<T>(KeyOf(channelNumber)); }
    bool AcceptsKey(const CTrackKeyBase* key) const override
    {
        return dynamic_cast<const std::remove_pointer_t<T>*>(key) != nullptr;
    }
};

class IKeyframeStore : public CSequenceBaseClass {
public:
    IKeyframeStore();
    ~IKeyframeStore() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void RefreshChangeStamp() override;

    int32_t GetKeyframeCount() const { return count; }
    CKeyframeBase* At(int32_t index) const { return keyframes[index]; }

    // Inserts a keyframe in frame order; it takes over the channel map. False
    // (nothing changed, the caller keeps the map) when a keyframe already
    // stands at that frame.
    bool AddKeyframe(float frame, float length, bool stretch, bool disabled, ChannelMap* map);

    // The index range of the keyframes met while going from `from` to `to`,
    // reported in travel order. False when none.
    bool FindCrossedRange(float from, float to, int32_t* first, int32_t* last, float direction, bool boundary,
                          float end) const;
    // Up to two such ranges for one update of a sequence instance, taking
    // loop and ping-pong play into account; every output starts at -1.
    bool FindCrossedKeys(int32_t loopMode, float speed, float length, float previousHead, float head,
                         float direction, int32_t first[2], int32_t last[2], bool boundary, bool wrapped) const;

    // The keyframe whose span [frame, frame + length) holds the position (a
    // stretched keyframe reaches the next one's frame, the last one without
    // end); the last keyframe also when the position is the sequence's end
    // and its span ends there. -1 when none.
    int32_t FindActiveKey(float position, float sequenceLength) const;
    // The length a key shows for: its own, or for a stretched key up to the
    // next key's frame (or `end` for the last) less one. 0 outside the keys.
    float KeyLength(int32_t index, float end) const;

    // Whether a keyframe holds keys of this store's key type (a script may
    // hand a store any keyframe).
    virtual bool HoldsKeyframe(const CKeyframeBase* keyframe) const = 0;

    CKeyframeBase** keyframes = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

protected:
    virtual CKeyframeBase* NewKeyframe() const = 0;
};

template <class T>
class CKeyFrameStore final : public IKeyframeStore {
public:
    Keyframe<T>* KeyframeAt(int32_t index) const { return static_cast<Keyframe<T>*>(keyframes[index]); }
    bool HoldsKeyframe(const CKeyframeBase* keyframe) const override
    {
        return dynamic_cast<const Keyframe<T>*>(keyframe) != nullptr;
    }

protected:
    CKeyframeBase* NewKeyframe() const override { return new Keyframe<T>(); }
};

// Write barriers from a keyframe to every key of its channel map.
void Keyframe_BarrierChannels(CKeyframeBase* keyframe);
// The map's keys in bucket order (the order every walk of keys uses).
template <class F>
void ChannelMap_ForEach(const ChannelMap* map, F&& visit)
{
    if (map == nullptr) return;
    for (int32_t i = 0; i < map->Capacity(); ++i) {
        const ChannelMap::Cell* cell = map->CellAt(i);
        if (ChannelMap::IsUsed(*cell)) visit(cell->key, cell->value);
    }
}

// Raises the keyframe's stamp from the table curves its keys name.
void Keyframe_RefreshFromTableCurves(CKeyframeBase* keyframe, const KeyCurveRef& (*refOf)(CTrackKeyBase*));

template <class T>
void Keyframe<T>::RefreshChangeStamp()
{
    using Key = std::remove_pointer_t<T>;
    if constexpr (std::is_same_v<Key, CRealTrackKey> || std::is_same_v<Key, CAudioEffectTrackKey>) {
        Keyframe_RefreshFromTableCurves(this, [](CTrackKeyBase* key) -> const KeyCurveRef& {
            return static_cast<Key*>(key)->curve;
        });
    } else {
        CKeyframeBase::RefreshChangeStamp();
    }
}
