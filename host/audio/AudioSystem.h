#pragma once
// The host audio system as the engine sees it: the system's default output,
// opened with a render function that the system's audio thread calls for
// every period to fill its buffer, and capture devices, which hand what they
// recorded to a function of their own.
//
// This header names no SDL type, so the engine's audio library can drive an
// output without linking the SDL library: only the program (and the tests
// that want a real output) link lh_host_audio, which provides the SDL
// implementation (HostAudio_CreateSystem, host/audio/HostAudio.h).

#include <cstdint>
#include <string>
#include <vector>

enum class HostAudioSample : uint8_t {
    Unsigned8,
    Signed16,
    Signed32,
    Float32,
};

struct HostAudioFormat {
    int32_t rate = 48000;
    int32_t channels = 2;
    HostAudioSample sample = HostAudioSample::Float32;
    // Frames the system asks for in one call of the render function.
    int32_t periodFrames = 512;
};

// What the output may change of the format it was asked for.
constexpr uint32_t HostAudioAllow_Rate = 1;
constexpr uint32_t HostAudioAllow_Channels = 2;

// Fills `bytes` bytes of the output's buffer, in the format the output was
// opened with. Runs on the system's audio thread.
using HostAudioRender = void (*)(void* user, uint8_t* buffer, int32_t bytes);
// The open output went away (any thread).
using HostAudioRemoved = void (*)(void* user);
// Hands over `bytes` captured bytes in the format the capture was opened
// with. Runs on the system's audio thread for that capture.
using HostAudioCaptured = void (*)(void* user, const uint8_t* data, int32_t bytes);

class HostAudioSystem {
public:
    virtual ~HostAudioSystem() = default;

    // The driver in use ("pulseaudio", "dummy", "disk" ...).
    virtual std::string DriverName() const = 0;

    // Opens the system's default output, paused. The format obtained goes
    // to *obtained. False with a text in LastError when it cannot be opened
    // or one is open already.
    virtual bool OpenOutput(const HostAudioFormat& wanted, uint32_t allow, HostAudioRender render, void* user,
                            HostAudioFormat* obtained) = 0;
    // Starts and pauses the calls of the render function. Pausing waits for
    // a call that is running to return.
    virtual void StartOutput() = 0;
    virtual void PauseOutput() = 0;
    // Closes the output; the render function is not called again after it
    // returns, and the system's audio thread has ended. The render function
    // may take locks of its own: never close, pause or start the output
    // while holding a lock it takes.
    virtual void CloseOutput() = 0;
    virtual bool HasOutput() const = 0;

    // Called when the open output is removed from the system.
    virtual void SetRemovedHandler(HostAudioRemoved handler, void* user) = 0;

    virtual const std::string& LastError() const = 0;

    // Capture devices (microphones), by name in the system's order.
    virtual std::vector<std::string> CaptureDeviceNames() = 0;
    // Opens the capture device of exactly that name, paused; its handle (not
    // 0), or 0 with a text in LastError. Any number may be open at once.
    virtual uint32_t OpenCapture(const std::string& name, const HostAudioFormat& wanted, uint32_t allow,
                                 HostAudioCaptured captured, void* user, HostAudioFormat* obtained) = 0;
    virtual void StartCapture(uint32_t capture) = 0;
    // The capture function is not called again after this returns.
    virtual void CloseCapture(uint32_t capture) = 0;
};
