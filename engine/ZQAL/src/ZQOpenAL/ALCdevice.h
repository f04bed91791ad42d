#pragma once
// The device record every output and capture device shares, how the output
// device is opened (with the silent dummy device to fall back on) and
// closed, its speaker layout and panning table, and the flags through which
// a change of the system's output reaches the library.

#include <cstdint>

// Speaker codes: entries of the speaker map and columns of the panning table.
enum ALspeaker : int32_t {
    Speaker_FrontLeft = 0,
    Speaker_FrontRight = 1,
    Speaker_FrontCentre = 2,
    Speaker_LowFrequency = 3,
    Speaker_BackLeft = 4,
    Speaker_BackRight = 5,
    Speaker_BackCentre = 6,
    Speaker_SideLeft = 7,
    Speaker_SideRight = 8,
};
constexpr int32_t ALspeakerCount = 9;
constexpr int32_t ALpanPositions = 512;

struct ALCdevice_struct {
    ALCdevice_struct();
    virtual ~ALCdevice_struct();
    ALCdevice_struct(const ALCdevice_struct&) = delete;
    ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;

    // Rewrites the speaker map in the device's channel order.
    virtual void SetDefaultChannelOrder();
    // Every implementation ignores the name; the library passes "null".
    virtual void OpenPlayback(const char* name);
    virtual void ClosePlayback();
    virtual void ResetPlayback();
    virtual void StartPlayback();
    // Ends the device's mixing thread; returns once it has ended.
    virtual void StopPlayback();
    virtual void OpenCapture(int32_t rate, int32_t ringBytes);
    virtual void CloseCapture();
    virtual void StartCapture();
    virtual void StopCapture();
    virtual void CaptureSamples(void* destination, int32_t count);
    virtual int32_t AvailableSamples();

    int32_t format = 0x1103;
    uint32_t sampleRate = 48000;
    uint32_t blockSize = 1600;
    // A source is mixed into a device when their listener masks share a bit;
    // the device whose mask is 1 mixes through the buses and keeps the clock.
    int32_t listenerMask = 1;
    // Device channels that receive a gain (set by Device_InitPanning).
    int32_t channelCount = 2;
    // Entry i: the speaker code of device channel i.
    int32_t speakerMap[ALspeakerCount] = {};
    float panning[ALpanPositions][ALspeakerCount] = {};
    // Set when the device was made after a change of the system's output;
    // the first Mixer_Resync clears it.
    bool resync = false;
};

// Opens the output device: the system's output, else the dummy device after
// two warnings. Never null. Main thread.
ALCdevice_struct* zqalcOpenDevice();
// Stops the device's thread, closes and destroys it. Never call it while
// holding the bus registry's or the context's lock: the mixing thread takes
// both, and the system's output waits for it to finish its block.
void zqalcCloseDevice(ALCdevice_struct* device);

// Channel count, speaker map and panning table from the device's format.
void Device_InitPanning(ALCdevice_struct* device);

// The library's configuration lookups. There is no store: they answer the default.
const char* Config_GetValue(const char* block, const char* key, const char* fallback);
bool Config_GetBool(const char* block, const char* key, bool fallback);

// ---- output changes ---------------------------------------------------------------------
// Notify may come from any thread: the system's output went away or changed.
void DeviceChange_Notify();
// True once after each Notify (the library tick then reopens the output).
bool DeviceChange_Acknowledge();
// False once any change has been seen.
bool DeviceChange_NoneSeen();
// Test support: both flags back to their state at start.
void DeviceChange_ResetForTest();
