#pragma once
// The audio library as its start-up leaves it, without an output thread: the
// scene's device, context and buses, plus the stream context (running, with
// its decode workers, only when the test asks), the listener, the
// end-of-playback registry and the source names of the voice pool. The
// teardown is the library's quit in its order.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/AudioListener.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Playback.h"
#include "engine/ZQAL/src/Audio_SoundSources.h"
#include "engine/ZQAL/src/Audio_VoiceTick.h"
#include "engine/ZQAL/src/EndOfPlaybackRegistry.h"
#include "engine/ZQAL/src/GainRamp.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "tests/support/ZqalScene.h"

class ZqalLibrary : public ZqalScene {
public:
    explicit ZqalLibrary(bool decoding = false, int32_t voices = 128, int32_t deviceFormat = AL_FORMAT_STEREO_FLOAT32)
        : ZqalScene(deviceFormat)
    {
        StreamContext::Create();
        if (decoding) StreamContext::Get()->Start();
        AudioListener_Create();
        EndOfPlaybackRegistry_Create();
        StreamContext::Get()->SetMaxVoices(static_cast<uint64_t>(voices));
        Audio_CreateSources(voices);
        AudioNoise_ResetVoiceIds();
        (void)ZQOpenAL::GetError();
    }

    ~ZqalLibrary()
    {
        Audio_StopAll(true);
        StreamContext::Destroy();
        AudioListener_Destroy();
        AudioEmitters_DestroyAll();
        Audio_DestroySounds();
        Audio_DestroyVoices();
        Audio_DeleteSources();
        EndOfPlaybackRegistry_Destroy();
        Audio_QueueEvents().clear();
        Audio_SetFalloffModel(0);
        AudioListener_SetGlobalMask(1);
    }

    // The library tick's steps on voices, in the tick's order.
    void Tick()
    {
        EndOfPlaybackRegistry_Get()->Collect();
        Audio_ReleaseStoppedVoices();
        StreamContext::Get()->TickSyncGroups();
        Clock_SetTickTime(Clock_NowNs());
        AudioListener_Get()->Update();
        Audio_HandleFailedDecodingTasks();
        GainRamp::UpdateRunning();
        Audio_SendVoiceGains();
        Audio_UpdateEmitterSources();
        Audio_CollectQueueEvents();
    }

    // An asset registered with the kind and, when given, its data (a u32
    // length and the bytes, kept alive here), prepared.
    int32_t AddAsset(const char* name, int32_t kind, float duration = 1.0f, const std::vector<uint8_t>& bytes = {},
                     int32_t group = 0)
    {
        const ZQAL_SoundDescription description{name, nullptr, kind, 1.0f, group, 0, duration};
        int32_t index = -1;
        ZQAL_SoundAdd(&description, &index);
        if (!bytes.empty()) {
            auto& image = images_.emplace_back(4 + bytes.size());
            const auto length = static_cast<uint32_t>(bytes.size());
            std::memcpy(image.data(), &length, 4);
            std::memcpy(image.data() + 4, bytes.data(), bytes.size());
            Audio_FindSound(index)->data = image.data();
            Prepare(*Audio_FindSound(index));
        }
        return index;
    }

    std::vector<PlaybackEndRecord> Ended()
    {
        std::vector<PlaybackEndRecord> records;
        PlaybackEndRecord record;
        while (EndOfPlaybackRegistry_Get()->TakeNext(&record)) records.push_back(record);
        return records;
    }

private:
    std::vector<std::vector<uint8_t>> images_;
};

// A WAV file image of 16-bit samples (little-endian host).
inline std::vector<uint8_t> Zqal_WavImage(const std::vector<int16_t>& samples, int32_t channels, int32_t rate)
{
    std::vector<uint8_t> image(44 + samples.size() * 2);
    const auto put32 = [&](size_t at, uint32_t v) { std::memcpy(image.data() + at, &v, 4); };
    const auto put16 = [&](size_t at, uint16_t v) { std::memcpy(image.data() + at, &v, 2); };
    std::memcpy(image.data(), "RIFF", 4);
    put32(4, static_cast<uint32_t>(image.size() - 8));
    std::memcpy(image.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<uint16_t>(channels));
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * channels * 2));
    put16(32, static_cast<uint16_t>(channels * 2));
    put16(34, 16);
    std::memcpy(image.data() + 36, "data", 4);
    put32(40, static_cast<uint32_t>(samples.size() * 2));
    std::memcpy(image.data() + 44, samples.data(), samples.size() * 2);
    return image;
}
