#pragma once
// A positioned sound origin. Here only its link to a bus: the voices it
// carries, its position and falloff come with the voices.

#include "engine/ZQAL/src/Audio_Host.h"

class MixerBus;

class AudioEmitter {
public:
    AudioEmitter() = default;
    AudioEmitter(const AudioEmitter&) = delete;
    AudioEmitter& operator=(const AudioEmitter&) = delete;

    // The bus its voices feed. Moving an emitter between buses goes through
    // BusRegistry::RouteEmitter, which also keeps the buses' emitter lists.
    void SetBus(MixerBus* bus) { m_bus = bus; }
    MixerBus* GetBus() const { return m_bus; }

private:
    MixerBus* m_bus = nullptr;
};
