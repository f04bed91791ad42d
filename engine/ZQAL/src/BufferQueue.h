#pragma once
// The hand-over point between a stream's producer (a decode task, on a decode
// worker) and the source that plays it (on the mixing thread): two blocks of
// decoded samples, each bound to one buffer, travel between a free list and a
// filled list; flags tell each side when the other has finished. Queues cost
// memory and two buffers to make, so a pool keeps them for reuse.
//
// Lock order: a queue's lock may be taken before its pool's, never the reverse.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/StreamBlock.h"

class BufferQueuePool;

// Flag bits.
constexpr int32_t BufferQueue_StreamEnded = 1;      // the stream reached its end
constexpr int32_t BufferQueue_ProducerFinished = 2; // the stream was closed or failed
constexpr int32_t BufferQueue_ConsumerLeft = 4;     // the source let go of the queue

class BufferQueue {
public:
    static constexpr uint32_t DataBytes = 32768;
    static constexpr uint32_t BlockBytes = DataBytes / 2;

    // Allocates the data area and generates the two buffers in the current
    // context. A queue with a pool goes back to it once both sides finished.
    explicit BufferQueue(BufferQueuePool* pool = nullptr);
    ~BufferQueue();
    BufferQueue(const BufferQueue&) = delete;
    BufferQueue& operator=(const BufferQueue&) = delete;

    // A free block, or null (also once the producer finished or the consumer left).
    StreamBlock* TakeFree();
    // Appends the block to the filled list; after either side finished it
    // goes back to the free list empty instead.
    void Submit(StreamBlock* block);
    // The same from a producer that has heard of `flushesHeard` of the
    // queue's flushes: while it has heard of fewer than were made, the block
    // was decoded from a place a seek has left, and it goes back to the free
    // list empty. Returns whether the block was appended.
    bool SubmitHeard(StreamBlock* block, uint32_t flushesHeard);
    // The oldest filled block, or null.
    StreamBlock* TakeFilled();
    // The block bound to the buffer goes back to the free list, reset.
    void ReleaseBlock(int32_t bufferId);
    void ReturnFree(StreamBlock* block);
    // A seek's flush: every filled block goes back to the free list, reset,
    // and the flush is counted, so that a block the producer is decoding
    // from the old place meanwhile is refused (see SubmitHeard).
    void RecycleFilled();
    // How many flushes were made (a new producer starts from this count).
    uint32_t Flushes();
    // Both blocks free and empty, flags 0.
    void Reset();
    // flags |= bits; once both sides have finished the queue is reset and
    // returned to its pool.
    void SetFlags(int32_t bits);
    void ClearEndFlag();
    // Sets the end flag for a producer that has heard of `flushesHeard`
    // flushes, unless a flush is still unheard: then the end it reached is
    // of a place a seek has left.
    void SetEndedHeard(uint32_t flushesHeard);
    int32_t GetFlags();
    // Labels both buffers with the sound's name.
    void AttachAsset(const char* name);

private:
    BufferQueuePool* m_pool;
    uint8_t* m_data = nullptr;
    AudioDeque<StreamBlock*> m_free;
    AudioDeque<StreamBlock*> m_filled;
    StreamBlock m_blocks[2];
    AudioMutex m_mutex;
    int32_t m_flags = 0;
    uint32_t m_flushes = 0;
};

class BufferQueuePool {
public:
    static constexpr int32_t InitialQueues = 64;

    // Makes `queues` queues, all free.
    explicit BufferQueuePool(int32_t queues = InitialQueues);
    ~BufferQueuePool();
    BufferQueuePool(const BufferQueuePool&) = delete;
    BufferQueuePool& operator=(const BufferQueuePool&) = delete;

    // The oldest free queue; a new one when none is free, so starting a
    // stream never waits.
    BufferQueue* Acquire();
    // Creates queues up to n or destroys them from the end down to n; every
    // queue left is reset and free. No queue may be in use by a source or a
    // producer while this runs.
    void Resize(int32_t n);
    // A queue whose two sides both finished comes back.
    void Return(BufferQueue* queue);

    int32_t Size();
    int32_t FreeCount();

private:
    AudioDeque<BufferQueue*> m_free;
    AudioVector<BufferQueue*> m_queues;
    AudioMutex m_mutex;
};
