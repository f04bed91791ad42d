// The output device over the host audio system.

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"

#include <atomic>
#include <cstring>
#include <exception>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"
#include "host/audio/AudioSystem.h"

namespace {

// Plays the mix through the host's audio system. OpenPlayback negotiates a format and stores it in
// the device, StartPlayback lets the host run, and the host then calls Render for a buffer, which
// is mixed on the spot or taken from what the game's frames mixed. The open flag guards start and
// stop, so both do nothing before a successful open. A failure flag shared with the audio thread
// turns later buffers silent.
constexpr int32_t WantedRate = 48000;
constexpr int32_t WantedChannels = 2;
constexpr int32_t WantedPeriodFrames = 512;

// Atomic, so one thread may set the system while another reads it; only the pointer is kept, and
// nothing here deletes the system.
std::atomic<HostAudioSystem*> Host{nullptr};

int32_t BitsOf(HostAudioSample sample)
{
    switch (sample) {
    case HostAudioSample::Unsigned8: return 8;
    case HostAudioSample::Signed16: return 16;
    default: return 32;
    }
}

// Channel counts that have a speaker layout; others would be mixed as mono
// into a buffer laid out for more channels.
bool HasLayout(int32_t channels)
{
    return channels == 1 || channels == 2 || channels == 4 || channels == 6 || channels == 7 || channels == 8;
}

void OnRemoved(void*) { DeviceChange_Notify(); }

} // namespace

void zqalcSetHostAudio(HostAudioSystem* system) { Host.store(system); }
HostAudioSystem* zqalcGetHostAudio() { return Host.load(); }

// The channel count picks a row and the sample type a column: 6 channels of 16-bit integers give
// AL_FORMAT_51CHN16, while 3 channels have no row and fall back to the mono one.
int32_t ALCdevice_MixFormat(int32_t channels, bool isFloat, int32_t bitsPerSample)
{
    struct Row {
        int32_t channels, floating, bits16, bits8;
    };
    static constexpr Row Rows[] = {
        {1, AL_FORMAT_MONO_FLOAT32, AL_FORMAT_MONO16, AL_FORMAT_MONO8},
        {2, AL_FORMAT_STEREO_FLOAT32, AL_FORMAT_STEREO16, AL_FORMAT_STEREO8},
        {4, AL_FORMAT_QUAD32, AL_FORMAT_QUAD16, AL_FORMAT_QUAD8},
        {6, AL_FORMAT_51CHN32, AL_FORMAT_51CHN16, AL_FORMAT_51CHN8},
        {7, AL_FORMAT_61CHN32, AL_FORMAT_61CHN16, AL_FORMAT_61CHN8},
        {8, AL_FORMAT_71CHN32, AL_FORMAT_71CHN16, AL_FORMAT_71CHN8},
    };
    const Row* row = &Rows[0]; // any other count
    for (const Row& r : Rows)
        if (r.channels == channels) row = &r;
    if (isFloat) return row->floating;
    if (bitsPerSample == 16) return row->bits16;
    if (bitsPerSample == 8) return row->bits8;
    return AL_FORMAT_STEREO_FLOAT32;
}

ALCdevice_sdl::~ALCdevice_sdl() { StopPlayback(); }

void ALCdevice_sdl::OpenPlayback(const char*)
{
    // Tells the log how far opening got: 0 up to the first open, 1 during the layout check and
    // second open, 2 while the format is stored.
    int32_t stage = 0;
    try {
        m_host = zqalcGetHostAudio();
        if (m_host == nullptr) {
            ALerror_Set(AL_INVALID_VALUE);
            return;
        }
        m_host->SetRemovedHandler(&OnRemoved, nullptr);
        const HostAudioFormat wanted{WantedRate, WantedChannels, HostAudioSample::Float32, WantedPeriodFrames};
        HostAudioFormat obtained;
        if (!m_host->OpenOutput(wanted, HostAudioAllow_Rate | HostAudioAllow_Channels, &ALCdevice_sdl::Render, this,
                                &obtained)) {
            ALerror_Set(AL_INVALID_VALUE);
            return;
        }
        stage = 1;
        if (!HasLayout(obtained.channels)) {
            // Let the system convert from stereo instead.
            m_host->CloseOutput();
            // Without HostAudioAllow_Channels the host may not change the count, so the two
            // channels asked for are what Render has to fill.
            if (!m_host->OpenOutput(wanted, HostAudioAllow_Rate, &ALCdevice_sdl::Render, this, &obtained)) {
                ALerror_Set(AL_INVALID_VALUE);
                return;
            }
        }
        stage = 2;
        m_open = true;
        sampleRate = static_cast<uint32_t>(obtained.rate);
        format = ALCdevice_MixFormat(obtained.channels, obtained.sample == HostAudioSample::Float32,
                                     BitsOf(obtained.sample));
        stage = 3;
    } catch (const std::exception& e) {
        Audio_Log(AudioLog_Error, "Error: Caught exception while opening audio device: (stage %d): %s\n", stage,
                  e.what());
    }
}

void ALCdevice_sdl::StartPlayback()
{
    if (!m_open) return;
    SteppedMix_SetHeard(true);
    m_host->StartOutput();
}

void ALCdevice_sdl::StopPlayback()
{
    if (!m_open) return;
    m_host->PauseOutput();
    m_host->CloseOutput();
    // Cleared only after the output is closed, when no Render call can still be running.
    SteppedMix_SetHeard(false);
    m_open = false;
}

void ALCdevice_sdl::Render(void* user, uint8_t* buffer, int32_t bytes)
{
    auto* device = static_cast<ALCdevice_sdl*>(user);
    const int32_t frameBytes = ZQOpenAL::BufferFormatBytes(device->format) * device->channelCount;
    // The size test also keeps the division below from a zero divisor.
    if (frameBytes <= 0 || device->m_failed.load(std::memory_order_relaxed)) {
        std::memset(buffer, 0, static_cast<size_t>(bytes));
        return;
    }
    // The game's frames mix; the output plays what they left.
    if (SteppedMix_IsOn()) {
        SteppedMix_Take(buffer, bytes);
        return;
    }
    // Only whole frames are mixed: with 8-byte frames, 4100 bytes make 512 frames, and the 4 bytes
    // left over are zeroed.
    const int32_t frames = bytes / frameBytes;
    std::memset(buffer + static_cast<size_t>(frames) * frameBytes, 0, static_cast<size_t>(bytes - frames * frameBytes));
    int32_t stage = 4;
    try {
        Mixer_Resync(device, frames);
        Mixer_MixBlock(device, buffer, frames, true);
        stage = 5;
        Mixer_UpdateSources(device, frames);
    } catch (const std::exception& e) {
        // The output goes silent, as a render thread that ended would leave it.
        Audio_Log(AudioLog_Error, "Error: Caught exception on audio thread (stage %d): %s\n", stage, e.what());
        // Nothing here resets this, so the device stays silent from now on; relaxed order is
        // enough because the flag guards no other data.
        device->m_failed.store(true, std::memory_order_relaxed);
        std::memset(buffer, 0, static_cast<size_t>(bytes));
    }
}
