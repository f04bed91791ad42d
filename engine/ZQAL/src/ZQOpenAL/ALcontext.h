#pragma once
// The records behind the OpenAL-like layer: the context that owns every
// source and buffer, the source and the buffer. The mixer reads and moves
// them while holding the context's lock; everything else goes through the
// operations of AL.h.

#include <cfloat>
#include <cstdint>
#include <unordered_map>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

struct ALCdevice_struct;

// Sets the process-wide error word alone (a device being opened has no context).
void ALerror_Set(int32_t code);

// Where a decoded chunk begins in its stream.
struct ALpositionEntry {
    int64_t bufferFrame = 0;
    int64_t streamFrame = 0;
};
using ALpositionTable = AudioVector<ALpositionEntry>;

struct ALbuffer {
    ALbuffer* next = nullptr; // the context's buffer list
    ALbuffer* previous = nullptr;
    ALbuffer* queueNext = nullptr; // one source's queue
    ALbuffer* queuePrevious = nullptr;
    const void* data = nullptr; // interleaved samples, not copied
    uint32_t size = 0;          // bytes
    int32_t format = 0;
    int32_t frequency = 0;
    uint32_t loopStart = 0; // frames
    uint32_t loopEnd = 0;
    uint32_t length = 0; // frames
    bool ownsData = false;
    uint32_t name = 0;
    AudioString label;
    ALpositionTable* positions = nullptr;
};

// A gain record: one gain per device channel, then the doppler pitch factor.
constexpr int32_t ALgainRecordSize = 10;
constexpr int32_t ALgainPitchIndex = 9;

struct ALCcontext;

struct ALsource {
    ALbuffer* queueHead = nullptr;
    ALbuffer* queueTail = nullptr;
    BufferQueue* bufferQueue = nullptr;
    int32_t queued = 0;
    int32_t processed = 0;
    bool notifications = false;
    int32_t listenerMask = 1;
    uint32_t name = 0;
    int32_t state = AL_INITIAL;
    int32_t pendingState = 0;
    bool started = false;
    bool direct = false;
    float previousGains[ALgainRecordSize] = {};
    int64_t playTime = 0;
    // Frames mixed in this block after the start offset; 0 for the whole block.
    int32_t blockFrames = 0;
    float pitch = 1.0f;
    float currentGain = 1.0f;
    float targetGain = 1.0f;
    float coneOuterGain = 0.0f;
    float minGain = 0.0f;
    float maxGain = 1.0f;
    float coneInnerAngle = 360.0f;
    float coneOuterAngle = 360.0f;
    float referenceDistance = 1.0f;
    float maxDistance = FLT_MAX;
    float rolloffFactor = 1.0f;
    float position[3] = {};
    float velocity[3] = {};
    float direction[3] = {};
    bool relative = false;
    bool looping = false;
    int32_t distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    uint32_t offset = 0;   // frames of the current buffer
    uint32_t fraction = 0; // 14 bits
    float dopplerFactor = 1.0f;
    ALbuffer* current = nullptr;
    int32_t sourceType = AL_UNDETERMINED;
    float dopplerPitch = 0.0f;
    MixerBus* bus = nullptr; // null: the main bus at mixing time
    ALsource* syncMaster = nullptr;
    AudioVector<ALsource*> syncSlaves;
    bool inPlayingSet = false;

    // The source's channel gains on the device and its doppler pitch factor
    // for a source gain of `gain`; pan is the mixer's ramp switch.
    void Spatialise(const ALCcontext& context, const ALCdevice_struct& device, float gain, bool pan,
                    float out[ALgainRecordSize]) const;
};

struct ALCcontext {
    ALCcontext();
    ~ALCcontext();
    ALCcontext(const ALCcontext&) = delete;
    ALCcontext& operator=(const ALCcontext&) = delete;

    int32_t lastError = 0;
    int32_t distanceModel = 0;
    float listenerPosition[3] = {};
    float listenerVelocity[3] = {};
    float listenerUp[3] = {0.0f, 1.0f, 0.0f};
    float listenerAt[3] = {0.0f, 0.0f, -1.0f};
    float listenerGain = 1.0f;
    float dopplerFactor = 1.0f;
    float dopplerVelocity = 1.0f;
    float speedOfSound = 343.3f;
    int32_t listenerMask = 1;

    AudioMutex lock; // guards everything below

    AudioVector<ALsource*> sources; // live, in creation order
    AudioVector<ALsource*> freeSources; // deleted, reused newest first
    // Live sources by name: names are handed out densely from 1, and every
    // per-voice call of the tick looks one up, so a scan would make the tick
    // quadratic in the voice count.
    AudioVector<ALsource*> byName;
    // The sources the mixer mixes, in the order they joined.
    AudioVector<ALsource*> playing;
    uint32_t nextSourceName = 1;
    // Source name -> names of buffers it finished, with notifications on.
    std::unordered_map<uint32_t, AudioDeque<uint32_t>, std::hash<uint32_t>, std::equal_to<uint32_t>,
                       AudioAllocator<std::pair<const uint32_t, AudioDeque<uint32_t>>>>
        notifications;
    // Sources that stopped since the mixer last handed them on.
    AudioVector<uint32_t> stopped;
    ALbuffer* bufferHead = nullptr;
    ALbuffer* bufferTail = nullptr;
    uint32_t nextBufferName = 1;

    ALCdevice_struct* device = nullptr;

    void SetError(int32_t code);
    ALsource* FindSource(uint32_t name) const;
    ALbuffer* FindBuffer(uint32_t name) const;
    void JoinPlaying(ALsource* source);
    void LeavePlaying(ALsource* source);
    // The hard stop every path to the stopped state goes through.
    void StopSource(ALsource* source);
    // Unlinks the source's processed buffers, oldest first.
    void UnqueueProcessed(ALsource* source);
};

ALCcontext* zqalcGetCurrentContext();

// The current context with its lock held for a scope; empty without one.
class ALlockedContext {
public:
    ALlockedContext() : m_context(zqalcGetCurrentContext())
    {
        if (m_context != nullptr) m_context->lock.Lock();
    }
    ~ALlockedContext()
    {
        if (m_context != nullptr) m_context->lock.Unlock();
    }
    ALlockedContext(const ALlockedContext&) = delete;
    ALlockedContext& operator=(const ALlockedContext&) = delete;

    ALCcontext* operator->() const { return m_context; }
    ALCcontext* get() const { return m_context; }
    explicit operator bool() const { return m_context != nullptr; }

private:
    ALCcontext* m_context;
};

// True when the source's stream can bring no more data: it ended, its
// producer finished, or the source has no queue for data to arrive through.
bool AL_StreamFinished(const ALsource& source);

ALCcontext* zqalcCreateContext(ALCdevice_struct* device);
// Sources, buffers and the data buffers own are freed. The context must not
// be current.
void zqalcDestroyContext(ALCcontext* context);
void zqalcMakeContextCurrent(ALCcontext* context);

namespace ZQOpenAL {

// Pulls newly decoded blocks of the source's buffer queue into its buffer
// queue and lets pending sources (and their sync partners) start. The mixer
// calls it for every source that is neither initial nor stopped, holding the
// context's lock.
void BufferNewData(ALsource* source);

} // namespace ZQOpenAL
