#pragma once
// Capture devices through the host audio system: the device list, a device
// opened by exact name that converts what the system records into 16 kHz
// mono 16-bit samples in its ring, and the device-layer calls the library's
// audio inputs use.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/CaptureRing.h"

constexpr int32_t ALC_CAPTURE_DEVICE_SPECIFIER = 0x310;
constexpr int32_t ALC_CAPTURE_SAMPLES = 0x312;
constexpr int32_t ALC_DEVICE_SPECIFIER = 0x1005;

class ALCdevice_capture final : public ALCdevice_struct {
public:
    static constexpr int32_t ScratchBytes = 8192;
    static constexpr int32_t ScratchSamples = 2048;

    explicit ALCdevice_capture(const char* name);
    ~ALCdevice_capture() override;

    // Opens the system device with the fixed request (rate Hz, mono, float;
    // the system may change rate and channels) and a ring of ringSamples x 2
    // bytes. IsOpen tells whether it worked.
    void OpenCapture(int32_t rate, int32_t ringSamples) override;
    void CloseCapture() override;
    void StartCapture() override;
    void StopCapture() override;
    void CaptureSamples(void* destination, int32_t count) override;
    int32_t AvailableSamples() override;

    bool IsOpen() const { return m_capture != 0 && m_ring != nullptr; }
    // The stream's format as the system delivers it.
    int32_t StreamRate() const { return m_rate.load(); }
    int32_t StreamChannels() const { return m_channels.load(); }

    // One packet of recorded bytes, as the system's thread hands it over:
    // converted in pieces the scratch areas hold and written to the ring
    // (silence while not capturing).
    void Deliver(const uint8_t* data, int32_t bytes);

private:
    static void Captured(void* device, const uint8_t* data, int32_t bytes);

    char m_name[256] = {};
    uint32_t m_capture = 0;
    bool m_started = false;
    std::unique_ptr<CaptureRing> m_ring;
    // Known once the system's device is open, whose thread reads them.
    std::atomic<int32_t> m_rate{16000};
    std::atomic<int32_t> m_channels{1};
    std::atomic<int32_t> m_bits{32};
    std::atomic<bool> m_capturing{false};
    uint8_t m_scratch[ScratchBytes];
    int16_t m_output[ScratchSamples];
};

// Converts `frames` frames of 16-bit mono or 32-bit float mono or stereo at
// `rate` Hz into at most `capacity` 16 kHz 16-bit samples; the count made
// (0 when more would be made than fit), or -1 for a format it cannot
// convert (logged). 16-bit mono keeps its rate. With a carry, the first
// sample is taken that far (14-bit fixed point frames) into the input, and
// the carry becomes where the next input's first sample falls.
int32_t Capture_Convert(const void* input, int32_t frames, int32_t rate, int32_t channels, int32_t bits,
                        int16_t* output, int32_t capacity, int64_t* carry = nullptr);

// The capture-device list: NUL-ended UTF-8 names, the last one empty, at
// most 1024 bytes. Empty without a host audio system.
const char* Capture_ListDevices();

// The device-layer calls of audio input. Open returns null when no device
// has the name or it does not open; close stops and closes the device and
// returns true (the caller deletes it).
ALCdevice_struct* zqalcCaptureOpenDevice(const char* name);
void zqalcCaptureStart(ALCdevice_struct* device);
void zqalcCaptureSamples(ALCdevice_struct* device, void* destination, int32_t count);
bool zqalcCaptureCloseDevice(ALCdevice_struct* device);
void zqalcGetIntegerv(ALCdevice_struct* device, int32_t parameter, int32_t size, int32_t* destination);
const char* zqalcGetString(ALCdevice_struct* device, int32_t parameter);
