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
    // The natural size UI layers measure and stretch a sequence element by;
    // the sequence record carries none, so it stays 0 until one is set.
    float width = 0, height = 0;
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

    // The evaluated state. Row vectors: a point is multiplied on the left.
    float matrix[4][4] = {};
    float lastHead = -1.0f;
    uint8_t overrideFlags = 0; // bit 0/1 origin x/y set by a script, 2 image speed, 3 image index
    uint64_t creationMask = 0;
    uint64_t paramMask = 0;
    float posx = 0, posy = 0, rotation = 0, scalex = 1.0f, scaley = 1.0f;
    float colourMultiply[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float colourAdd[4] = {0, 0, 0, 0};
    float xorigin = 0, yorigin = 0;
    float gain = 1.0f, pitch = 1.0f;
    float falloffRef = 100.0f, falloffMax = 10000.0f, falloffFactor = 1.0f;
    float imageindex = 0, imagespeed = 1.0f, imageIndexFromSpeed = 0;
    int32_t spriteIndex = 0;
    int32_t emitterIndex = 0, soundIndex = 0;
    int32_t instanceID = 0;
    int32_t particleSystemID = 0;
    int32_t sequenceID = 0;
    float frameSizeX = 0, frameSizeY = 0;
    float characterSpacing = 0, lineSpacing = 0, paragraphSpacing = 0;
};

class CSequenceInstance final : public CSequenceBaseClass {
public:
    CSequenceInstance();
    ~CSequenceInstance() override;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    // Stops the sounds of the audio states and frees their emitters, then
    // empties that map (main thread, before the collector deletes it).
    void ClearWeakRefs() override;

    // Detaches every instance of the instance states from this sequence
    // instance; the records stay (finishing, pausing).
    void ReleaseInstances();
    // Detaches them and destroys those the sequence made (the instance is
    // being destroyed); the records lose their instance ids.
    void ReleaseAndDestroyInstances();
    void ReleaseAudio();
    void ReleaseParticleSystems();
    // Stops every sound and frees the emitters, then the map's storage.
    void FreeAudioEmitters();

    // Makes sure every instance-track key of a track tree has its instance
    // (object -3 or an object index with a replacement: the override).
    // Sequence_TrackInstances.cpp.
    void CreateTrackInstances(CSequenceBaseTrack* first, int32_t object, int32_t replacement, int32_t layer);
    // The override of sequence_instance_override_object: every instance
    // key naming `object` (-3: every key) of the played tree, nested
    // sequences included, takes the replacement (below 10,000 an object
    // index, from there an instance id).
    void OverrideObject(int32_t object, int32_t replacement);
    // Gives every sounding audio-track key of a track tree an emitter.
    void CreateAudioEmitters(CSequenceBaseTrack* first);
    // Managed instances are driven by this instance, or let go of.
    void SetInstancesControlled(bool controlled);
    void Pause();
    void Play();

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
// The stack as it stands, as a path the caller reads (valid until the next
// push); copy it with TrackPath_Assign to keep it.
TrackPath SequenceTrackStack_Snapshot();

// Empties the stack for its scope and puts the entries back after.
class SequenceTrackStackStash {
public:
    SequenceTrackStackStash();
    ~SequenceTrackStackStash();
    SequenceTrackStackStash(const SequenceTrackStackStash&) = delete;
    SequenceTrackStackStash& operator=(const SequenceTrackStackStash&) = delete;

private:
    std::vector<void*> saved_;
};

// Pushes for its scope, so a script error raised inside a walk leaves the
// stack as the walk found it.
class SequenceTrackStackScope {
public:
    explicit SequenceTrackStackScope(void* object) { SequenceTrackStack_Push(object); }
    ~SequenceTrackStackScope() { SequenceTrackStack_Pop(); }
    SequenceTrackStackScope(const SequenceTrackStackScope&) = delete;
    SequenceTrackStackScope& operator=(const SequenceTrackStackScope&) = delete;
};

// The object indices a sequence's instance tracks name, nested sequences
// included, without duplicates in first-appearance order. A sequence that
// nests itself is walked once.
void Sequence_GetObjects(CSequence* sequence, std::vector<int32_t>* out);

CSequence* Sequence_From(ZQObjectBase* object);
