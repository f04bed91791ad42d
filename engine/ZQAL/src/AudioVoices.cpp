// The voice pool and its table of source names.

#include "engine/ZQAL/src/AudioVoices.h"

#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Holds the voices and the source names they play on as two separate lists joined only by index.
// The names are generated and deleted as one block, while voices are destroyed on their own, so a
// voice may outlive its name and then gets 0 from Audio_SourceName.
struct Pool {
    AudioVector<AudioNoise*> voices;
    AudioVector<uint32_t> sourceNames;
    bool hasNames = false;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

AudioVector<AudioNoise*>& Audio_Voices() { return ThePool().voices; }

void Audio_CreateSources(int32_t count)
{
    Pool& pool = ThePool();
    // Sized and zeroed first, because GenSources writes straight into this storage.
    pool.sourceNames.assign(static_cast<size_t>(count > 0 ? count : 0), 0);
    pool.hasNames = true;
    ZQOpenAL::GenSources(count, pool.sourceNames.data());
    Audio_CheckALError("Generating sources", AudioSource_Main, "Audio_CreateSources", __LINE__);
}

void Audio_DeleteSources()
{
    Pool& pool = ThePool();
    // Makes a second call, or one before any creation, do nothing.
    if (!pool.hasNames) return;
    ZQOpenAL::DeleteSources(static_cast<int32_t>(pool.sourceNames.size()), pool.sourceNames.data());
    Audio_CheckALError("Deleting sources", AudioSource_Main, "Audio_DeleteSources", __LINE__);
    pool.sourceNames.clear();
    pool.hasNames = false;
}

bool Audio_HasSourceNames() { return ThePool().hasNames; }

uint32_t Audio_SourceName(int32_t index)
{
    const AudioVector<uint32_t>& names = ThePool().sourceNames;
    // A negative index is ruled out before the cast, which would turn it into a huge number.
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : 0;
}

void Audio_DestroyVoices()
{
    AudioVector<AudioNoise*>& voices = ThePool().voices;
    for (AudioNoise* voice : voices) {
        voice->ReleaseRamp();
        Audio_Delete(voice);
    }
    voices.clear();
}

AudioNoise* Audio_FindVoice(int32_t voiceId)
{
    for (AudioNoise* voice : ThePool().voices)
        if (voice->active && !voice->stopping && static_cast<int32_t>(voice->voiceId) == voiceId) return voice;
    return nullptr;
}
