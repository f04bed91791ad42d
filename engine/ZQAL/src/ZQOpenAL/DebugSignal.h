#pragma once
// The mixer's last block, kept for the debug overlay while debug mode is on:
// two buffers, one being written while a reader holds the other, so a
// reader never sees a block change under it.

#include <cstdint>

#include "engine/ZQAL/src/AudioBuffer.h"
#include "engine/ZQAL/src/Audio_Host.h"

class DebugSignal {
public:
    DebugSignal() = default;
    DebugSignal(const DebugSignal&) = delete;
    DebugSignal& operator=(const DebugSignal&) = delete;

    // Mixing thread: copies the final block, then flips to it unless a
    // reader holds a buffer.
    void Publish(const AudioBuffer& final);
    // The last complete block; held until Release.
    const AudioBuffer& Acquire();
    void Release();

private:
    AudioBuffer m_buffers[2];
    AudioMutex m_mutex;
    int32_t m_held = -1;
    int32_t m_write = 0;
};

// The stream context's signal: the mixer publishes, the debug overlay's
// reader acquires the last complete block and releases it. Without a stream
// context nothing is published and a reader gets an empty block.
void DebugSignal_Publish(const AudioBuffer& final);
const AudioBuffer& DebugSignal_Acquire();
void DebugSignal_Release();
