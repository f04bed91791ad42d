// Emitters, their voice lists and the emitter table.

#include "engine/ZQAL/src/AudioEmitter.h"

#include <algorithm>

#include "engine/ZQAL/src/AudioListener.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Playback.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Keeps emitters in a table of pointers whose indices serve as their handles. Freeing an emitter
// marks its record unused but leaves it in place, and a later create resets and reuses it, so
// indices do not shift until the whole table is destroyed. Bus changes go through the bus
// registry, while SetBus passes the bus on to the sources of the listed voices.
AudioVector<AudioEmitter*>& Table()
{
    static AudioVector<AudioEmitter*> table;
    return table;
}

void RouteToMain(AudioEmitter* emitter)
{
    if (BusRegistry* registry = BusRegistry_Get()) registry->RouteEmitterToMain(emitter);
}

} // namespace

// Routing runs in the body, when the members are already constructed, because it hands this object
// to the registry. Without a registry the bus stays null.
AudioEmitter::AudioEmitter() : listenerMask(AudioListener_GetGlobalMask()) { RouteToMain(this); }

AudioEmitter::~AudioEmitter()
{
    gain.Release();
    m_voices.clear();
    // Off every bus list, so no bus keeps a pointer to it.
    if (BusRegistry* registry = BusRegistry_Get()) registry->RouteEmitter(this, nullptr);
}

void AudioEmitter::Defaults()
{
    for (int i = 0; i < 3; ++i) position[i] = velocity[i] = 0.0f;
    falloffReference = 100.0f;
    falloffMax = 100000.0f;
    falloffFactor = 1.0f;
    gain.SetTarget(1.0f, 0);
    pitch = 1.0f;
    // The mask is copied, so a later change of the global mask does not alter this field by
    // itself.
    listenerMask = AudioListener_GetGlobalMask();
}

void AudioEmitter::Reset()
{
    Defaults();
    active = false;
    m_voices.clear();
    RouteToMain(this);
}

int32_t AudioEmitter::AddVoice(AudioNoise* voice)
{
    // With an active voice in slot 0 and null in slot 1, the new voice takes slot 1. An active
    // voice is not displaced.
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (m_voices[i] != nullptr && m_voices[i]->active) continue;
        m_voices[i] = voice;
        return static_cast<int32_t>(i);
    }
    m_voices.push_back(voice);
    return static_cast<int32_t>(m_voices.size() - 1);
}

void AudioEmitter::RemoveVoice(AudioNoise* voice)
{
    auto found = std::find(m_voices.begin(), m_voices.end(), voice);
    // The slot is set to null, not erased, so the slot numbers of the other voices stay as
    // AddVoice returned them.
    if (found != m_voices.end()) *found = nullptr;
    // This happens even when the voice was not found in this list.
    if (voice != nullptr) voice->emitter = nullptr;
}

void AudioEmitter::SetBus(MixerBus* bus)
{
    m_bus = bus;
    for (AudioNoise* voice : m_voices) {
        if (voice == nullptr) continue;
        ZQOpenAL::SourceSetPointer(voice->SourceName(), AL_SOURCE_BUS, bus);
        Audio_CheckALError("Setting source bus", AudioSource_Main, "AudioEmitter::SetBus", __LINE__);
    }
}

int32_t AudioEmitters_Create()
{
    AudioVector<AudioEmitter*>& table = Table();
    for (size_t i = 0; i < table.size(); ++i) {
        AudioEmitter* emitter = table[i];
        if (emitter->active) continue;
        // Reset clears the in-use mark along with the old values and voices, so the mark has to be
        // set after it.
        emitter->Reset();
        emitter->active = true;
        return static_cast<int32_t>(i);
    }
    AudioEmitter* emitter = Audio_New<AudioEmitter>();
    emitter->active = true;
    table.push_back(emitter);
    return static_cast<int32_t>(table.size() - 1);
}

AudioEmitter* AudioEmitters_Find(int32_t index)
{
    const AudioVector<AudioEmitter*>& table = Table();
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : nullptr;
}

bool AudioEmitters_Free(int32_t index)
{
    AudioEmitter* emitter = AudioEmitters_Find(index);
    // A second free of the same index ends here with false.
    if (emitter == nullptr || !emitter->active) return false;
    // Copied: each stop takes its voice off the list.
    const AudioVector<AudioNoise*> voices = emitter->GetVoices();
    for (AudioNoise* voice : voices)
        if (voice != nullptr && voice->active && !voice->stopping) Audio_StopSoundNoise(voice, true);
    RouteToMain(emitter);
    emitter->active = false;
    return true;
}

AudioVector<AudioEmitter*>& AudioEmitters_Table() { return Table(); }

void AudioEmitters_DestroyAll()
{
    for (AudioEmitter* emitter : Table()) Audio_Delete(emitter);
    Table().clear();
}
