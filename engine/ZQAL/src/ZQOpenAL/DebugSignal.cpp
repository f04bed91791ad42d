// The debug signal's double buffer.

#include "engine/ZQAL/src/ZQOpenAL/DebugSignal.h"

#include <algorithm>

#include "engine/ZQAL/src/StreamContext.h"

// Copies each final block into the write buffer outside the lock, since Acquire hands out only the
// other one. The flip under the lock depends on m_held: while a reader holds a buffer, later
// blocks overwrite the same write buffer. m_held is a single index, so the scheme serves one
// reader at a time.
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
    // Before the first flip this is a buffer nothing was written to, so the reader gets an empty
    // block.
    m_held = m_write ^ 1;
    return m_buffers[m_held];
}

void DebugSignal::Release()
{
    AudioLock hold(m_mutex);
    m_held = -1;
}

void DebugSignal_Publish(const AudioBuffer& final)
{
    if (StreamContext* context = StreamContext::Get()) context->GetDebugSignal().Publish(final);
}

const AudioBuffer& DebugSignal_Acquire()
{
    // Static, because a reference to it is returned.
    static const AudioBuffer Empty;
    StreamContext* context = StreamContext::Get();
    return context != nullptr ? context->GetDebugSignal().Acquire() : Empty;
}

void DebugSignal_Release()
{
    if (StreamContext* context = StreamContext::Get()) context->GetDebugSignal().Release();
}
