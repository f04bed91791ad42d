// The debug signal's double buffer.

#include "engine/ZQAL/src/ZQOpenAL/DebugSignal.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

std::atomic<int32_t> Mode{0};
std::atomic<DebugSignal*> Signal{nullptr};
std::mutex SignalMade;

} // namespace

void DebugSignal::Publish(const AudioBuffer& final)
{
    AudioBuffer& target = m_buffers[m_write];
    target.Resize(final.GetChannels(), final.GetFrames());
    const size_t count = static_cast<size_t>(final.GetChannels()) * static_cast<size_t>(final.GetFrames());
    std::copy(final.GetData(), final.GetData() + count, target.GetData());
    AudioLock hold(m_mutex);
    if (m_held == -1) m_write ^= 1;
}

const AudioBuffer& DebugSignal::Acquire()
{
    AudioLock hold(m_mutex);
    m_held = m_write ^ 1;
    return m_buffers[m_held];
}

void DebugSignal::Release()
{
    AudioLock hold(m_mutex);
    m_held = -1;
}

int32_t AudioDebug_GetMode() { return Mode.load(std::memory_order_relaxed); }
void AudioDebug_SetMode(int32_t mode) { Mode.store(mode, std::memory_order_relaxed); }

DebugSignal& AudioDebug_Signal()
{
    DebugSignal* signal = Signal.load(std::memory_order_acquire);
    if (signal != nullptr) return *signal;
    std::lock_guard<std::mutex> hold(SignalMade);
    signal = Signal.load(std::memory_order_relaxed);
    if (signal == nullptr) {
        signal = Audio_New<DebugSignal>();
        Signal.store(signal, std::memory_order_release);
    }
    return *signal;
}

void AudioDebug_Shutdown()
{
    Audio_Delete(Signal.exchange(nullptr));
    Mode.store(0);
}

void DebugSignal_Publish(const AudioBuffer& final) { AudioDebug_Signal().Publish(final); }
const AudioBuffer& DebugSignal_Acquire() { return AudioDebug_Signal().Acquire(); }
void DebugSignal_Release() { AudioDebug_Signal().Release(); }
