#pragma once
// The dummy output: no sound is heard, but a thread of its own mixes blocks
// at the pace of the clock, so sources advance in real time.

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"

class ALCdevice_null final : public ALCdevice_struct {
public:
    ALCdevice_null() = default;
    ~ALCdevice_null() override;

    void StartPlayback() override;
    void StopPlayback() override;

private:
    friend // The dummy device's mixing thread: blocks of the device's block size, as
// many as the clock says are due, until the thread is asked to stop.
uint32_t NullDevice_ThreadProc(void* device);

    AudioThread m_thread;
    void* m_mixBuffer = nullptr; // made by the thread, freed with the device
};

// The dummy device's mixing thread: blocks of the device's block size, as
// many as the clock says are due, until the thread is asked to stop.
uint32_t NullDevice_ThreadProc(void* device);
