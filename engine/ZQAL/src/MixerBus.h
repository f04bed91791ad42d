#pragma once
// Mixer buses: each sums the sources of the emitters routed to it, runs its
// eight effect slots and its gain, and adds the result into the main bus.
// The bus registry owns the main bus, the other buses and every effect made
// through the library.
//
// The mixing thread walks buses, slots and emitter lists holding the
// registry's lock; every change of them on the main thread takes it too.

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ZQAL/src/AudioBuffer.h"
#include "engine/ZQAL/src/AudioEffect.h"
#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/GainEffect.h"

class AudioEmitter;
class BusRegistry;

constexpr int32_t MixerBus_Slots = 8;

class MixerBus {
public:
    explicit MixerBus(BusRegistry& registry);
    MixerBus(const MixerBus&) = delete;
    MixerBus& operator=(const MixerBus&) = delete;

    int32_t GetId() const { return m_id; }
    // 1 skips the bus's effects and gain; any other value processes them.
    int32_t GetBypass() const { return m_bypass.load(std::memory_order_relaxed); }
    void SetBypass(int32_t bypass) { m_bypass.store(bypass, std::memory_order_relaxed); }
    double GetGain() const { return m_gain.GetGain(); }
    void SetGain(double gain) { m_gain.SetParam(GainEffect::Gain, gain); }
    // Empty for a slot outside 0-7.
    std::shared_ptr<AudioEffect> GetEffect(int32_t slot) const;
    // A slot outside 0-7 drops the effect.
    void SetEffect(int32_t slot, std::shared_ptr<AudioEffect> effect);
    AudioVector<AudioEmitter*>& GetEmitters() { return m_emitters; }
    AudioBuffer& GetBuffer() { return m_buffer; }

    // The effect slots, then the gain, in place on the bus buffer.
    void ProcessEffects(int32_t channels, int32_t frames);

private:
    BusRegistry& m_registry;
    int32_t m_id;
    std::atomic<int32_t> m_bypass{0};
    GainEffect m_gain{1.0};
    std::shared_ptr<AudioEffect> m_effects[MixerBus_Slots];
    AudioBuffer m_buffer;
    AudioVector<AudioEmitter*> m_emitters;
};

class BusRegistry {
public:
    BusRegistry();
    ~BusRegistry();
    BusRegistry(const BusRegistry&) = delete;
    BusRegistry& operator=(const BusRegistry&) = delete;

    AudioMutex& GetLock() { return m_lock; }
    // Ids count from 0 in each registry, so the main bus is always bus 0,
    // also after the library quits and starts again.
    int32_t TakeBusId() { return m_nextBusId++; }

    int32_t CreateBus();
    // Emitters of the bus go back to the main bus. The main bus stays.
    void DestroyBus(MixerBus* bus);
    // The main bus, else the first listed bus with the id, else null.
    MixerBus* FindBus(int32_t id);
    MixerBus* GetMainBus() { return m_mainBus; }
    AudioBuffer& GetSourceScratch() { return m_sourceScratch; }
    AudioBuffer& GetSideMix() { return m_sideMix; }

    // Made with the output device's format and filed under its own id.
    int32_t CreateEffect(int32_t kind, const double* values, int32_t valueCount);
    void DestroyEffect(int32_t id);
    std::shared_ptr<AudioEffect> FindEffect(int32_t id);
    // Every filed effect takes the output device's new format.
    void ResetEffects(int32_t sampleRate, int32_t channels);

    void RouteEmitter(AudioEmitter* emitter, MixerBus* bus);
    void RouteEmitterToMain(AudioEmitter* emitter) { RouteEmitter(emitter, m_mainBus); }

    // Source scratch (sourceChannels x frames), side mix and every bus buffer
    // (deviceChannels x frames), all cleared.
    void ShapeBuffers(int32_t sourceChannels, int32_t deviceChannels, int32_t frames);
    // Runs the buses' effects and gains and adds everything into output
    // (channels x frames floats). Called with the lock held.
    void MixBuses(float* output, int32_t channels, int32_t frames);

private:
    AudioMutex m_lock;
    int32_t m_nextBusId = 0;
    MixerBus* m_mainBus = nullptr;
    AudioVector<MixerBus*> m_buses;
    AudioBuffer m_sourceScratch;
    AudioBuffer m_sideMix;
    std::unordered_map<int32_t, std::shared_ptr<AudioEffect>, std::hash<int32_t>, std::equal_to<int32_t>,
                       AudioAllocator<std::pair<const int32_t, std::shared_ptr<AudioEffect>>>>
        m_effects;
};

// The library's registry: made at start-up, destroyed at quit (after the
// output device is closed), null before and after.
BusRegistry* BusRegistry_Get();
BusRegistry* BusRegistry_Create();
void BusRegistry_Destroy();
