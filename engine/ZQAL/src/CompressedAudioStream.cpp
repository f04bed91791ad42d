// What every stream shares: its state rule, loop settings and read sizes.

#include "engine/ZQAL/src/CompressedAudioStream.h"

#include <algorithm>
#include <cmath>

#include "engine/ZQAL/src/ZQOpenAL/ALconvert.h"

int64_t Stream_FrameAt(int32_t rate, double seconds)
{
    if (!std::isfinite(seconds)) return 0;
    return AL_Truncate<int64_t>(static_cast<double>(rate) * seconds);
}

bool CompressedAudioStream::IsOpen() const
{
    const int32_t state = GetState();
    return state == Stream_Ready || state == Stream_AtEnd;
}

void CompressedAudioStream::UpdateState()
{
    if (GetState() != Stream_AtEnd) return;
    if (m_position < m_totalFrames || (m_looping && InLoop())) SetState(Stream_Ready);
}

double CompressedAudioStream::SetLoopStart(double seconds)
{
    int64_t frame = Stream_FrameAt(m_info.sampleRate, seconds);
    if (frame >= m_totalFrames) frame = std::max<int64_t>(m_totalFrames - 1, 0);
    if (frame < 0) frame = 0;
    if (frame >= m_loopEnd) frame = std::max<int64_t>(m_loopEnd - 1, 0);
    m_loopStart = frame;
    UpdateState();
    return static_cast<double>(m_info.sampleRate) * seconds;
}

void CompressedAudioStream::SetLoopEnd(double seconds)
{
    int64_t frame = Stream_FrameAt(m_info.sampleRate, seconds);
    if (frame == 0 || frame > m_totalFrames) frame = m_totalFrames;
    else if (frame < 0) frame = 1;
    if (frame <= m_loopStart) frame = std::min(m_totalFrames, m_loopStart + 1);
    m_loopEnd = frame;
    UpdateState();
}

void CompressedAudioStream::SetLooping(bool looping)
{
    m_looping = looping;
    UpdateState();
}

uint64_t CompressedAudioStream::RequestBytes(const StreamBlock& block, int32_t frameBytes) const
{
    const auto frameSize = static_cast<uint64_t>(frameBytes);
    uint64_t frames = block.Remaining() / frameSize;
    // Cut at the loop end from anywhere before it: a read that starts ahead
    // of the loop start must not run past the loop end either.
    if (m_looping && m_position < m_loopEnd)
        frames = std::min<uint64_t>(frames, static_cast<uint64_t>(m_loopEnd - m_position));
    return frames * frameSize;
}
