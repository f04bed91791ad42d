#pragma once
// Sounds that are not held as plain sample buffers are read through streams:
// Ogg Vorbis in memory, Ogg Vorbis files and uncompressed WAV files. A stream
// decodes into StreamBlocks, loops between two frames without buffering, and
// seeks. It belongs to one decode task and is used by one thread at a time;
// only a file stream's open may complete on the file hook's thread, which is
// why its state is atomic (written last, read first).

#include <atomic>
#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/StreamBlock.h"

struct SoundInfo {
    double duration = -1.0; // seconds; -1 until known
    int32_t sampleRate = 0;
    int32_t channels = 0;
};

enum StreamState : int32_t {
    Stream_Closed = 0,
    Stream_Opening = 1,
    Stream_Ready = 2,
    Stream_AtEnd = 3,
    Stream_Failed = 4,
};

// The frame at `seconds` of a stream of `rate` frames per second: the
// product truncated, and 0 for seconds that are not a finite number.
int64_t Stream_FrameAt(int32_t rate, double seconds);

class CompressedAudioStream {
public:
    virtual ~CompressedAudioStream() = default;
    CompressedAudioStream(const CompressedAudioStream&) = delete;
    CompressedAudioStream& operator=(const CompressedAudioStream&) = delete;

    virtual void Open() = 0;
    // Closes the decoder or the file when open; state closed.
    virtual void Close() = 0;
    // Closes what is open; state failed with the text kept.
    virtual void SetError(const char* text) = 0;
    // Fills the block from its write position until it is full, the sound
    // ends or an error occurs.
    virtual void Decode(StreamBlock& block) = 0;
    virtual void Seek(double seconds) = 0;

    int32_t GetState() const { return m_state.load(std::memory_order_acquire); }
    const char* GetError() const { return m_error.c_str(); }
    const SoundInfo& GetInfo() const { return m_info; }
    bool IsOpen() const;
    bool InLoop() const { return m_loopStart <= m_position && m_position < m_loopEnd; }
    // At the end, there is more to play again when the position lies before
    // the total or inside the loop of a looping stream.
    void UpdateState();
    // Each returns to the state rule above; SetLoopStart returns rate x seconds.
    double SetLoopStart(double seconds);
    void SetLoopEnd(double seconds);
    void SetLooping(bool looping);

    // The encoded length after a Vorbis open, the frame count after a WAV open.
    uint64_t GetSourceSize() const { return m_sourceSize; }
    int64_t GetPosition() const { return m_position; }
    int64_t GetTotalFrames() const { return m_totalFrames; }
    int64_t GetLoopStart() const { return m_loopStart; }
    int64_t GetLoopEnd() const { return m_loopEnd; }

protected:
    CompressedAudioStream() = default;
    void SetState(int32_t state) { m_state.store(state, std::memory_order_release); }
    // The request of one read: the room of the block in whole frames, cut at
    // the loop end while looping before it.
    uint64_t RequestBytes(const StreamBlock& block, int32_t frameBytes) const;
    // Whether a read that moved the position from `before` wrapped the loop.
    bool PassedLoopEnd(int64_t before) const
    {
        return m_looping && before < m_loopEnd && m_position >= m_loopEnd;
    }

    uint64_t m_sourceSize = 0;
    int64_t m_totalFrames = 0;
    int64_t m_position = 0;
    int64_t m_loopStart = 0;
    int64_t m_loopEnd = 0;
    bool m_looping = false;
    SoundInfo m_info;
    AudioString m_error;

private:
    std::atomic<int32_t> m_state{Stream_Closed};
};
