#pragma once
// Sequence assets and the sequence instances that play them, with the
// evaluation nodes and track paths instances keep. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Sequence/Sequence_Tracks.h"

// Event ids of a sequence's bindings, naming its "event_*" members.
constexpr int32_t SequenceEvent_Count = 7;
extern const char* const SequenceEvent_MemberNames[SequenceEvent_Count];

using IntBindingMap = RobinHoodMap<int32_t, int32_t, IntegerKeyPolicy<true>>;

class CSequence final : public CSequenceBaseClass {
public:
    CSequence();
    ~CSequence() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;

    // Adds a top-level track (at the front unless atEnd).
    void AddTrack(CSequenceBaseTrack* track, bool atEnd);
    void SetName(const char* text);
    // Fills the sequence from a record of the game data (Sequence_Load.cpp).
    bool LoadFromChunk(class SequenceReader& reader);

    int32_t index = 0;
    char* name = nullptr;
    int32_t loopmode = 0;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    float length = 0;
    float xorigin = 0, yorigin = 0;
    float volume = 1.0f;
    uint32_t wordA = 0, wordB = 0;
    uint8_t isAsset = 0;
    CKeyFrameStore<CMessageEventKey*>* messageEventKeyframes;
    CKeyFrameStore<CMomentEventKey*>* momentKeyframes;
    CSequenceBaseTrack* firstTrack = nullptr;
    CSequenceBaseTrack* lastTrack = nullptr;
    int32_t bindingCount = 0;
    IntBindingMap* eventBindings;
};

// The key under which an instance keeps what one track occurrence made: the
// objects from the sequence down to the key, in order.
struct TrackPath {
    int32_t count = 0;
    void** items = nullptr;
};
void TrackPath_Release(TrackPath* path);
void TrackPath_Assign(TrackPath* target, const TrackPath* source);
uint32_t TrackPath_Hash(const TrackPath& path);
bool TrackPath_Equals(const TrackPath& a, const TrackPath& b);

struct TrackPathPolicy {
    static uint32_t Hash(TrackPath key) { return TrackPath_Hash(key); }
    static bool Equal(TrackPath a, TrackPath b) { return TrackPath_Equals(a, b); }
    static constexpr bool TrackLongestProbe = true;
};

struct AudioState {
    int32_t sound = -1;
    float startDirection = 1.0f;
    int32_t emitter = -1;
};
struct InstanceState {
    int32_t objectIndex = -1;
    int32_t instanceId = -1;
    bool owned = false;
};
struct ParticleState {
    void* lastKey = nullptr;
    int32_t systemId = -1;
};
using AudioStateMap = RobinHoodMap<TrackPath, AudioState, TrackPathPolicy>;
using InstanceStateMap = RobinHoodMap<TrackPath, InstanceState, TrackPathPolicy>;
using ParticleStateMap = RobinHoodMap<TrackPath, ParticleState, TrackPathPolicy>;

// Per-node text effect settings of text tracks.
struct TextEffectRecord {
    uint8_t effectsEnabled = 0;
    float thickness = 0;
    uint32_t coreColour = 0xFFFFFFFFu;
    float coreAlpha = 1.0f;
    uint8_t glowEnabled = 0;
    float glowStart = 0, glowEnd = 32.0f;
    uint32_t glowColour = 0xFFFFFFFFu;
    float glowAlpha = 1.0f;
    uint8_t outlineEnabled = 0;
    float outlineDist = 1.0f;
    uint32_t outlineColour = 0xFF000000u;
    float outlineAlpha = 1.0f;
    uint8_t dropShadowEnabled = 0;
    float shadowSoftness = 0, shadowOffsetX = 0, shadowOffsetY = 0;
    uint32_t shadowColour = 0xFF000000u;
    float shadowAlpha = 1.0f;
};

// The evaluated state of one track occurrence in one instance. Playback
// makes the nodes and fills their state; here they hold their links and
// their text effect record.
class TrackEvalNode final : public CSequenceBaseClass {
public:
    TrackEvalNode();
    ~TrackEvalNode() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;

    void InitState();
    void ReleaseTextEffect();

    CSequenceBaseTrack* track = nullptr;
    CSequence* sequence = nullptr; // the nested sequence a sequence track's node outputs
    TextEffectRecord* textEffect = nullptr;
    TrackEvalNode* next = nullptr;
    TrackEvalNode* parent = nullptr;
    TrackEvalNode* firstChild = nullptr;
};

class CSequenceInstance final : public CSequenceBaseClass {
public:
    CSequenceInstance();
    ~CSequenceInstance() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    // Stops the sounds of the audio states and frees their emitters, then
    // empties that map (main thread, before the collector deletes it).
    void ClearWeakRefs() override;

    // Detaches every instance of the instance states (destroying those the
    // sequence made).
    void ReleaseInstances();
    void ReleaseAudio();
    void ReleaseParticleSystems();

    int32_t id = -1;
    TrackEvalNode* activeTracks = nullptr;
    int32_t sequence = -1;
    float headPosition = 0;
    float prevHead = 0;
    float headDirection = 1.0f;
    float speedScale = 1.0f;
    float volume = 1.0f;
    uint8_t paused = 0, finished = 0, started = 0, wrapped = 0;
    int32_t elementIdCache = -1;
    AudioStateMap* audioStates;
    InstanceStateMap* instanceStates;
    ParticleStateMap* particleStates;
};

// The evaluation stack of playback.
void SequenceTrackStack_Push(void* object);
void SequenceTrackStack_Pop();
int32_t SequenceTrackStack_Depth();

// The object indices a sequence's instance tracks name, nested sequences
// included, without duplicates in first-appearance order. A sequence that
// nests itself is walked once.
void Sequence_GetObjects(CSequence* sequence, std::vector<int32_t>* out);

CSequence* Sequence_From(ZQObjectBase* object);
