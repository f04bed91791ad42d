#pragma once
// Recording from capture devices: the list of devices the library offers
// (its order kept while the same devices are present), one record per
// opened device, and the pool that gives active inputs small handles,
// handing released ones back oldest first. Main thread only.

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "engine/ZQAL/src/Audio_Host.h"

struct ALCdevice_struct;

class AudioInput {
public:
    // Opens the device for the name (logged when it does not open).
    explicit AudioInput(const char* name);
    ~AudioInput();
    AudioInput(const AudioInput&) = delete;
    AudioInput& operator=(const AudioInput&) = delete;

    bool HasDevice() const { return m_device != nullptr; }
    bool IsCapturing() const { return m_capturing; }
    const AudioString& GetName() const { return m_name; }
    ALCdevice_struct* GetDevice() const { return m_device; }
    bool StartCapture();
    bool StopCapture();

private:
    AudioString m_name;
    ALCdevice_struct* m_device = nullptr;
    bool m_capturing = false;
};

class AudioInputPool {
public:
    ~AudioInputPool() { Clear(); }

    int32_t Allocate();
    void Release(int32_t handle);
    AudioInput* Find(int32_t handle);
    // The handle of the input for the device name, or -1.
    int32_t FindByName(const AudioString& name);
    void Insert(int32_t handle, AudioInput* input) { m_inputs[handle] = input; }
    int32_t CountCapturing() const;
    // The handles of the capturing inputs, lowest first: released handles
    // come back in release order, so they need not be the lowest ones.
    AudioVector<int32_t> CapturingHandles() const;
    // Stops every capturing input and empties the pool.
    void Clear();

private:
    std::unordered_map<int32_t, AudioInput*> m_inputs;
    std::deque<int32_t> m_released;
    int32_t m_next = 0;
};

AudioInputPool& AudioInput_Pool();

// Refreshes the device list from the device layer and returns its length.
int32_t AudioInput_RefreshDevices();
// The name at the index of the list as last refreshed, or null.
const AudioString* AudioInput_DeviceName(int32_t index);
