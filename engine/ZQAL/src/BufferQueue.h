#pragma once
// The hand-over point between a stream's producer (a decode task) and the
// source that plays it: two blocks of decoded samples, each bound to one
// buffer, travel between a free list and a filled list; flags tell each side
// when the other has finished.
//
// This is the queue as the source layer and the mixer use it; the pool of
// queues and the decode tasks that fill them come with streaming.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"

// A block of interleaved PCM bytes with its format and the stream positions
// where decoded chunks begin. The block does not own its data.
struct StreamBlock {
    struct Marker {
        int64_t blockFrame = 0;
        int64_t streamFrame = 0;
    };

    uint8_t* data = nullptr;
    uint64_t capacity = 0;
    uint64_t written = 0;
    AudioVector<Marker> markers;
    int32_t bufferId = -1;
    int32_t sampleRate = 0;
    int32_t format = -1;

    void Reset()
    {
        written = 0;
        markers.clear();
    }
};

// Flag bits.
constexpr int32_t BufferQueue_StreamEnded = 1;      // the stream reached its end
constexpr int32_t BufferQueue_ProducerFinished = 2; // the stream was closed or failed
constexpr int32_t BufferQueue_ConsumerLeft = 4;     // the source let go of the queue

class BufferQueue {
public:
    static constexpr uint32_t DataBytes = 32768;
    static constexpr uint32_t BlockBytes = DataBytes / 2;

    // Allocates the data area and generates the two buffers (the current
    // context must exist).
    BufferQueue();
    ~BufferQueue();
    BufferQueue(const BufferQueue&) = delete;
    BufferQueue& operator=(const BufferQueue&) = delete;

    // A free block, or null (also once the producer finished or the consumer left).
    StreamBlock* TakeFree();
    // Appends the block to the filled list; after either side finished it
    // goes back to the free list empty instead.
    void Submit(StreamBlock* block);
    // The oldest filled block, or null.
    StreamBlock* TakeFilled();
    // The block bound to the buffer goes back to the free list, reset.
    void ReleaseBlock(int32_t bufferId);
    void ReturnFree(StreamBlock* block);
    // Every filled block goes back to the free list, reset.
    void RecycleFilled();
    void Reset();
    // flags |= bits; once both sides have finished the queue is reset.
    void SetFlags(int32_t bits);
    void ClearEndFlag();
    int32_t GetFlags();

private:
    AudioMutex m_mutex;
    uint8_t* m_data = nullptr;
    AudioDeque<StreamBlock*> m_free;
    AudioDeque<StreamBlock*> m_filled;
    StreamBlock m_blocks[2];
    int32_t m_flags = 0;
};
