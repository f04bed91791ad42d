#pragma once
// A play request as the playing functions build it and a voice consumes it.

#include <cstdint>

class AudioEmitter;
struct AudioAsset;

enum AudioPlayKind : int32_t {
    AudioPlay_Flat = 0,       // no position
    AudioPlay_Positioned = 1, // at the request's position
    AudioPlay_OnEmitter = 2,  // where its emitter is
};

struct AudioPlayRequest {
    // Looks the asset up by the sound id and the emitter by its index; gain
    // 1, no offset (-1), pitch 1, the emitter's listener mask (else 1).
    AudioPlayRequest(int32_t kind, int32_t soundId, double priority, bool loop, int32_t emitterIndex = -1);
    // A flat request.
    AudioPlayRequest(int32_t soundId, double priority, bool loop) : AudioPlayRequest(AudioPlay_Flat, soundId, priority, loop) {}

    // True when it must not play; the reason is logged (a missing sound is not).
    bool IsUnplayable() const;

    int32_t kind;
    float position[3] = {};
    float falloffReference = 0.0f;
    float falloffMax = 1.0f;
    float falloffFactor = 1.0f;
    AudioAsset* asset = nullptr;
    int32_t soundId;
    AudioEmitter* emitter = nullptr;
    int32_t emitterIndex;
    float priority;
    bool loop;
    float gain = 1.0f;
    float offset = -1.0f; // seconds; -1: the sound's default position
    float pitch = 1.0f;
    int32_t listenerMask = 1;
};
