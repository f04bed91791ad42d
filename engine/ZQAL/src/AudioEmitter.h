#pragma once
// A positioned sound origin: the voices played on it take their position,
// velocity, falloff, gain and pitch shares, listener mask and bus from it.
// The library tick copies its position and velocity to its voices' sources.
// Main thread only; the bus registry's lock covers moves between buses.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/GainRamp.h"

class AudioNoise;
class MixerBus;

class AudioEmitter {
public:
    // Defaults below, routed to the main bus.
    AudioEmitter();
    // Takes the gain ramp off the running list.
    ~AudioEmitter();
    AudioEmitter(const AudioEmitter&) = delete;
    AudioEmitter& operator=(const AudioEmitter&) = delete;

    // The defaults again on a reused record (the voice list keeps its storage).
    void Reset();

    // The first empty slot, or one whose voice is no longer active, takes
    // the voice; else it is appended. Returns the slot.
    int32_t AddVoice(AudioNoise* voice);
    // The voice's slot empties and the voice forgets its emitter.
    void RemoveVoice(AudioNoise* voice);
    AudioVector<AudioNoise*>& GetVoices() { return m_voices; }

    // The bus its voices feed; every voice's source follows at once. Moving
    // an emitter between buses goes through BusRegistry::RouteEmitter,
    // which also keeps the buses' emitter lists.
    void SetBus(MixerBus* bus);
    MixerBus* GetBus() const { return m_bus; }

    float position[3] = {};
    float velocity[3] = {};
    bool active = false; // the table slot is in use
    float falloffReference = 100.0f;
    float falloffMax = 100000.0f;
    float falloffFactor = 1.0f;
    GainRamp gain{1.0f};
    float pitch = 1.0f;
    int32_t listenerMask;

private:
    void Defaults();

    AudioVector<AudioNoise*> m_voices;
    MixerBus* m_bus = nullptr;
};

// The emitter table: an index names an emitter while its slot exists; it is
// usable while the slot is in use.
// Resets and takes the first slot not in use, else appends one; marks it in use.
int32_t AudioEmitters_Create();
// The emitter of an existing slot (in use or not), or null.
AudioEmitter* AudioEmitters_Find(int32_t index);
// Stops its voices at once, routes it back to the main bus, frees the slot.
// False when the index names no emitter in use.
bool AudioEmitters_Free(int32_t index);
AudioVector<AudioEmitter*>& AudioEmitters_Table();
void AudioEmitters_DestroyAll();
