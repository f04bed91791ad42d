#pragma once
// The system's output through the host audio system: its audio thread asks
// for each period, and the period is mixed there, block by block.

#include <atomic>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"

class HostAudioSystem;

class ALCdevice_sdl final : public ALCdevice_struct {
public:
    ALCdevice_sdl() = default;
    ~ALCdevice_sdl() override;

    // Opens the default output (48 kHz float stereo asked; the rate and the
    // channel count may change); without a host audio system, or when the
    // output does not open, the layer's error becomes 0xA003.
    void OpenPlayback(const char* name) override;
    void StartPlayback() override;
    // Closes the output: the host's audio thread has ended when it returns.
    void StopPlayback() override;

private:
    static void Render(void* device, uint8_t* buffer, int32_t bytes);

    HostAudioSystem* m_host = nullptr;
    bool m_open = false;
    std::atomic<bool> m_failed{false};
};

// The host audio system the output device opens through. The program sets
// it at start-up; without one the library falls back to the dummy device.
void zqalcSetHostAudio(HostAudioSystem* system);
HostAudioSystem* zqalcGetHostAudio();

// The device format for an output's channel count and sample type.
int32_t ALCdevice_MixFormat(int32_t channels, bool isFloat, int32_t bitsPerSample);
