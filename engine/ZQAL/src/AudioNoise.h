#pragma once
// A voice: one slot of the voice pool playing one sound. Slot n always owns
// source n of the table of source names; the voice turns a play request into
// that source's settings and composes its gain and pitch from its own, its
// sound's, its emitter's and its audio group's. Sounds decoded while playing
// take loop and position changes as messages to their decode task instead.
// Main thread only.

#include <cstdint>

#include "engine/ZQAL/src/GainRamp.h"

class AudioEmitter;
class MixerBus;
struct AudioAsset;
struct AudioPlayRequest;

class AudioNoise {
public:
    explicit AudioNoise(int32_t sourceIndex);
    AudioNoise(const AudioNoise&) = delete;
    AudioNoise& operator=(const AudioNoise&) = delete;

    // Takes the next voice id and the request's settings, joins the request's
    // emitter and configures the source.
    void Setup(const AudioPlayRequest& request);
    void ConfigureSource(const AudioPlayRequest& request);

    // The source this voice drives (0 without one).
    uint32_t SourceName() const;
    AudioAsset* Asset() const;

    float GetGain() const;
    // The combined pitch, clipped to what the source may take (logged).
    float GetPitch() const;
    MixerBus* GetBus() const;
    float GetStartOffset() const;
    int32_t GetListenerMask() const { return listenerMask; }

    // 0 / false unless the voice is active, not stopping and has a source.
    double GetLoopStart() const;
    double GetLoopEnd() const;
    bool GetLoopState() const;
    // The loop end, else the sound's duration.
    double GetEffectiveLoopEnd() const;
    // Clipped to the loop and the sound (with warnings), then sent to the
    // source or the decode task.
    void SetLoopStart(double seconds);
    void SetLoopEnd(double seconds);
    void SetLoopState(bool on);

    // Takes the gain ramp off the running list before the pool goes.
    void ReleaseRamp() { gain.Release(); }

    bool active = false;
    bool stopping = false;
    bool decoded = false;
    int32_t sourceIndex = -1;
    uint32_t voiceId = 0;
    int32_t soundId = 0;
    float priority = 1.0f;
    bool loop = false;
    GainRamp gain{1.0f};
    float startOffset = 0.0f;
    float pitch = 1.0f;
    int32_t listenerMask;
    AudioEmitter* emitter = nullptr;
    double loopStart = 0.0;
    double loopEnd = 0.0;

private:
    bool TakesChanges() const { return active && !stopping && sourceIndex >= 0; }
    // A decoded voice's loop point goes to its decode task, any other's to its source.
    void SendLoopPoint(int32_t kind, double seconds);
};

// The engine's falloff model (0 - 8), read when positioned voices set up
// their sources; it starts at 0, no attenuation.
int32_t Audio_GetFalloffModel();
void Audio_SetFalloffModel(int32_t model);
// The source distance model for a falloff model; -1 (logged) for an unknown one.
int32_t Audio_FalloffDistanceModel(int32_t model);

// Test support: voice ids start over at 400,001.
void AudioNoise_ResetVoiceIds();
