// Capture devices.

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_capture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "host/audio/AudioSystem.h"

namespace {

constexpr int32_t ListBytes = 1024;
char DeviceList[ListBytes] = {};

int16_t ToSample(double x)
{
    // Truncated like every sample, but a recording that clips beyond full
    // scale must not overflow the 16-bit range.
    return static_cast<int16_t>(std::clamp(std::trunc(x), -32768.0, 32767.0));
}

// A float of the packet: the system's bytes carry no alignment promise.
float FloatAt(const uint8_t* bytes, int64_t index)
{
    float value;
    std::memcpy(&value, bytes + index * 4, sizeof value);
    return value;
}

} // namespace

int32_t Capture_Convert(const void* input, int32_t frames, int32_t rate, int32_t channels, int32_t bits,
                        int16_t* output, int32_t capacity, int64_t* carry)
{
    if (frames <= 0) return 0;
    if (channels == 1 && bits == 16) {
        const int32_t n = std::min(frames, capacity);
        std::memcpy(output, input, static_cast<size_t>(n) * 2);
        return n;
    }
    if (bits != 32 || (channels != 1 && channels != 2)) {
        Audio_Log(2, "Unhandled input format : %d channels, %d bits per sample\n", channels, bits);
        return -1;
    }
    // 14-bit fixed point: how far the input moves per 16 kHz output sample.
    const int64_t step = static_cast<int64_t>(static_cast<double>(rate) / 16000.0 * 16384.0);
    if (step <= 0) return 0;
    const int64_t end = static_cast<int64_t>(frames) << 14;
    const int64_t start = carry != nullptr ? std::clamp<int64_t>(*carry, 0, end) : 0;
    if ((end - start + step - 1) / step > capacity) return 0; // more than the output holds: nothing
    const auto* bytes = static_cast<const uint8_t*>(input);
    int32_t made = 0;
    int64_t position = start;
    for (; position < end; position += step) {
        const int64_t first = (position >> 14) * channels;
        const float left = FloatAt(bytes, first) * 32767.0f;
        output[made++] = channels == 1 ? ToSample(left) : ToSample((left + FloatAt(bytes, first + 1) * 32767.0f) * 0.5f);
    }
    if (carry != nullptr) *carry = position - end;
    return made;
}

ALCdevice_capture::ALCdevice_capture(const char* name)
{
    std::strncpy(m_name, name != nullptr ? name : "", sizeof(m_name) - 1);
}

ALCdevice_capture::~ALCdevice_capture() { CloseCapture(); }

void ALCdevice_capture::OpenCapture(int32_t rate, int32_t ringSamples)
{
    HostAudioSystem* host = zqalcGetHostAudio();
    if (host == nullptr || m_capture != 0) return;
    m_ring = std::make_unique<CaptureRing>(ringSamples * 2);
    HostAudioFormat wanted;
    wanted.rate = rate;
    wanted.channels = 1;
    wanted.sample = HostAudioSample::Float32;
    // Periods of about 10 ms, as the system is polled elsewhere.
    wanted.periodFrames = 256;
    HostAudioFormat obtained;
    m_capture = host->OpenCapture(m_name, wanted, HostAudioAllow_Rate | HostAudioAllow_Channels,
                                  &ALCdevice_capture::Captured, this, &obtained);
    if (m_capture == 0) {
        Audio_Log(2, "could not open capture device %s: %s\n", m_name, host->LastError().c_str());
        m_ring.reset();
        return;
    }
    m_rate.store(obtained.rate);
    m_channels.store(obtained.channels);
    // 32 bits are float samples here; the system converts any other 32-bit
    // kind, since the sample kind asked for may not change.
    m_bits.store(obtained.sample == HostAudioSample::Float32    ? 32
                 : obtained.sample == HostAudioSample::Signed16 ? 16
                                                                : 8);
    Audio_Log(4, "Using audio input with stream format: %d Hz - %d channel(s) - %d bits/sample\n", m_rate.load(),
              m_channels.load(), m_bits.load());
}

void ALCdevice_capture::CloseCapture()
{
    if (m_capture == 0) return;
    if (HostAudioSystem* host = zqalcGetHostAudio()) host->CloseCapture(m_capture);
    m_capture = 0;
}

void ALCdevice_capture::StartCapture()
{
    m_capturing.store(true);
    // The system's device stays paused until the first start, so nothing
    // recorded before it reaches the ring as silence in place of the first
    // real samples. Once started it runs until closed: stopped, its packets
    // become silence.
    if (m_capture != 0 && !m_started)
        if (HostAudioSystem* host = zqalcGetHostAudio()) {
            host->StartCapture(m_capture);
            m_started = true;
        }
}
void ALCdevice_capture::StopCapture() { m_capturing.store(false); }

void ALCdevice_capture::CaptureSamples(void* destination, int32_t count)
{
    if (m_ring != nullptr && count > 0) m_ring->Read(destination, count * 2);
}

int32_t ALCdevice_capture::AvailableSamples() { return m_ring != nullptr ? m_ring->Available() / 2 : 0; }

void ALCdevice_capture::Captured(void* device, const uint8_t* data, int32_t bytes)
{
    static_cast<ALCdevice_capture*>(device)->Deliver(data, bytes);
}

void ALCdevice_capture::Deliver(const uint8_t* data, int32_t bytes)
{
    if (m_ring == nullptr) return;
    const int32_t rate = m_rate.load();
    const int32_t channels = m_channels.load();
    const int32_t bits = m_bits.load();
    const int32_t frameBytes = std::max(1, bits / 8 * channels);
    // Pieces that fit the input scratch and convert into no more than the
    // output scratch holds.
    int32_t pieceFrames = ScratchBytes / frameBytes;
    if (bits == 32 && rate < 16000)
        pieceFrames =
            std::min<int32_t>(pieceFrames, static_cast<int32_t>(static_cast<int64_t>(ScratchSamples) * rate / 16000));
    pieceFrames = std::max(pieceFrames, 1);
    const bool capturing = m_capturing.load();
    // Where the next output sample falls in the next piece, so the pieces
    // convert as the packet would in one go.
    int64_t carry = 0;
    for (int32_t frame = 0, frames = bytes / frameBytes; frame < frames; frame += pieceFrames) {
        const int32_t n = std::min(pieceFrames, frames - frame);
        if (capturing) std::memcpy(m_scratch, data + static_cast<size_t>(frame) * frameBytes, static_cast<size_t>(n) * frameBytes);
        else std::memset(m_scratch, 0, static_cast<size_t>(n) * frameBytes);
        const int32_t made = Capture_Convert(m_scratch, n, rate, channels, bits, m_output, ScratchSamples, &carry);
        if (made < 0) return;
        m_ring->Write(m_output, made * 2);
    }
}

const char* Capture_ListDevices()
{
    std::memset(DeviceList, 0, sizeof(DeviceList));
    HostAudioSystem* host = zqalcGetHostAudio();
    if (host == nullptr) return DeviceList;
    size_t at = 0;
    int32_t item = 0;
    for (const std::string& name : host->CaptureDeviceNames()) {
        // The list ends with an empty name, so one byte more stays free.
        if (at + name.size() + 2 > sizeof(DeviceList)) {
            Audio_Log(2, "out of space for device string %d\n", item);
            break;
        }
        std::memcpy(DeviceList + at, name.c_str(), name.size() + 1);
        at += name.size() + 1;
        ++item;
    }
    return DeviceList;
}

ALCdevice_struct* zqalcCaptureOpenDevice(const char* name)
{
    if (name == nullptr) return nullptr;
    bool found = false;
    for (const char* entry = Capture_ListDevices(); *entry != '\0'; entry += std::strlen(entry) + 1)
        if (std::strcmp(entry, name) == 0) found = true;
    if (!found) {
        Audio_Log(2, "could not find device %s\n", name);
        return nullptr;
    }
    auto* device = Audio_New<ALCdevice_capture>(name);
    device->OpenCapture(16000, 32000);
    if (!device->IsOpen()) {
        Audio_Delete(device);
        return nullptr;
    }
    return device;
}

void zqalcCaptureStart(ALCdevice_struct* device)
{
    if (device != nullptr) device->StartCapture();
}

void zqalcCaptureSamples(ALCdevice_struct* device, void* destination, int32_t count)
{
    if (device != nullptr && destination != nullptr) device->CaptureSamples(destination, count);
}

bool zqalcCaptureCloseDevice(ALCdevice_struct* device)
{
    if (device == nullptr) return false;
    device->StopCapture();
    device->CloseCapture();
    return true;
}

void zqalcGetIntegerv(ALCdevice_struct* device, int32_t parameter, int32_t size, int32_t* destination)
{
    if (parameter != ALC_CAPTURE_SAMPLES) {
        Audio_Log(1, "ZQOpenAl zqalcGetIntegerv currently does not support parameter %d\n", parameter);
        return;
    }
    if (device != nullptr && destination != nullptr && size > 0) *destination = device->AvailableSamples();
}

const char* zqalcGetString(ALCdevice_struct* device, int32_t parameter)
{
    if (parameter == ALC_CAPTURE_DEVICE_SPECIFIER) {
        if (device != nullptr) {
            Audio_Log(1, "ZQOpenAl zqalcGetString currently does not support getting the name of a device\n");
            return nullptr;
        }
        return Capture_ListDevices();
    }
    if (parameter == ALC_DEVICE_SPECIFIER) return device != nullptr ? "ZQOpenAL Device" : nullptr;
    Audio_Log(1, "ZQOpenAl zqalcGetIntegerv currently does not support parameter %d\n", parameter);
    return nullptr;
}
