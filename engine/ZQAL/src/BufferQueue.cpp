// The two-block queues between a stream's producer and its source, and their pool.

#include "engine/ZQAL/src/BufferQueue.h"

#include <algorithm>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

// ---- BufferQueue --------------------------------------------------------------------------

BufferQueue::BufferQueue(BufferQueuePool* pool) : m_pool(pool)
{
    // One allocation serves both blocks, so it is freed once, by the destructor.
    m_data = static_cast<uint8_t*>(Audio_Alloc(DataBytes));
    if (m_data == nullptr) throw std::bad_alloc();
    uint32_t names[2] = {};
    ZQOpenAL::GenBuffers(2, names);
    Audio_CheckALError("Generating buffers", AudioSource_Main, "BufferQueue::BufferQueue", __LINE__);
    for (int32_t i = 0; i < 2; ++i) {
        // Block 0 covers bytes 0 to 16383 and block 1 bytes 16384 to 32767, each tied to its own
        // AL buffer for the queue's lifetime.
        m_blocks[i] = StreamBlock(m_data + i * BlockBytes, BlockBytes, static_cast<int32_t>(names[i]));
        m_free.push_back(&m_blocks[i]);
    }
}

BufferQueue::~BufferQueue()
{
    const uint32_t names[2] = {static_cast<uint32_t>(m_blocks[0].bufferId),
                               static_cast<uint32_t>(m_blocks[1].bufferId)};
    ZQOpenAL::DeleteBuffers(2, names);
    Audio_CheckALError("Deleting buffers", AudioSource_Main, "BufferQueue::~BufferQueue", __LINE__);
    Audio_Free(m_data);
}

StreamBlock* BufferQueue::TakeFree()
{
    AudioLock hold(m_mutex);
    // The end flag alone does not refuse a block, so a producer can go on after a seek.
    if ((m_flags & (BufferQueue_ProducerFinished | BufferQueue_ConsumerLeft)) != 0 || m_free.empty())
        return nullptr;
    StreamBlock* block = m_free.front();
    m_free.pop_front();
    return block;
}

void BufferQueue::Submit(StreamBlock* block)
{
    AudioLock hold(m_mutex);
    if ((m_flags & (BufferQueue_ProducerFinished | BufferQueue_ConsumerLeft)) != 0) {
        // ReturnFree takes the same mutex again, so the lock has to be one that a thread may take
        // twice.
        ReturnFree(block);
        return;
    }
    m_filled.push_back(block);
}

bool BufferQueue::SubmitHeard(StreamBlock* block, uint32_t flushesHeard)
{
    AudioLock hold(m_mutex);
    // Compared under the same hold that appends, so no flush can slip in between. With 2 flushes
    // made and 1 heard, the block is stale and is emptied.
    if (flushesHeard != m_flushes) {
        ReturnFree(block);
        return false;
    }
    Submit(block);
    // Submit may itself have turned the block away, so the flags are looked at again.
    return (m_flags & (BufferQueue_ProducerFinished | BufferQueue_ConsumerLeft)) == 0;
}

StreamBlock* BufferQueue::TakeFilled()
{
    AudioLock hold(m_mutex);
    if (m_filled.empty()) return nullptr;
    StreamBlock* block = m_filled.front();
    m_filled.pop_front();
    return block;
}

// Finds the block by its AL buffer name, which is what the source knows; a name of neither block
// is ignored.
void BufferQueue::ReleaseBlock(int32_t bufferId)
{
    AudioLock hold(m_mutex);
    for (StreamBlock& block : m_blocks) {
        if (block.bufferId != bufferId) continue;
        ReturnFree(&block);
        return;
    }
}

void BufferQueue::ReturnFree(StreamBlock* block)
{
    AudioLock hold(m_mutex);
    block->Reset();
    // A block is never listed twice, whichever way it came back.
    if (std::find(m_free.begin(), m_free.end(), block) == m_free.end()) m_free.push_back(block);
}

void BufferQueue::RecycleFilled()
{
    AudioLock hold(m_mutex);
    // Counted even when nothing is filled, because the producer may be holding a block from the
    // old place.
    ++m_flushes;
    while (!m_filled.empty()) {
        StreamBlock* block = m_filled.front();
        m_filled.pop_front();
        ReturnFree(block);
    }
}

void BufferQueue::SetEndedHeard(uint32_t flushesHeard)
{
    AudioLock hold(m_mutex);
    if (flushesHeard == m_flushes) SetFlags(BufferQueue_StreamEnded);
}

uint32_t BufferQueue::Flushes()
{
    AudioLock hold(m_mutex);
    return m_flushes;
}

// The flush count is left as it is, so a producer on a reused queue has to start from Flushes()
// and not from 0.
void BufferQueue::Reset()
{
    AudioLock hold(m_mutex);
    m_free.clear();
    m_filled.clear();
    for (StreamBlock& block : m_blocks) {
        block.Reset();
        m_free.push_back(&block);
    }
    m_flags = 0;
}

void BufferQueue::SetFlags(int32_t bits)
{
    AudioLock hold(m_mutex);
    m_flags |= bits;
    const int32_t both = BufferQueue_ProducerFinished | BufferQueue_ConsumerLeft;
    // Only the side that finishes second gets past this: 2 and then 4 make 6, and the queue goes
    // back.
    if ((m_flags & both) != both) return;
    // Reset comes before the return, since another stream may acquire the queue as soon as the
    // pool lists it.
    Reset();
    if (m_pool != nullptr) m_pool->Return(this);
}

void BufferQueue::ClearEndFlag()
{
    AudioLock hold(m_mutex);
    m_flags &= ~BufferQueue_StreamEnded;
}

int32_t BufferQueue::GetFlags()
{
    AudioLock hold(m_mutex);
    return m_flags;
}

void BufferQueue::AttachAsset(const char* name)
{
    for (const StreamBlock& block : m_blocks) ZQOpenAL::BufferSetLabel(static_cast<uint32_t>(block.bufferId), name);
}

// ---- BufferQueuePool ----------------------------------------------------------------------

BufferQueuePool::BufferQueuePool(int32_t queues) { Resize(queues); }

BufferQueuePool::~BufferQueuePool()
{
    // Destroys the queues in use as well as the free ones, so sources and producers must have let
    // go by now.
    for (BufferQueue* queue : m_queues) Audio_Delete(queue);
}

BufferQueue* BufferQueuePool::Acquire()
{
    {
        AudioLock hold(m_mutex);
        if (!m_free.empty()) {
            BufferQueue* queue = m_free.front();
            m_free.pop_front();
            return queue;
        }
    }
    // Made outside the pool's lock: making a queue takes the context's lock.
    BufferQueue* queue = Audio_New<BufferQueue>(this);
    AudioLock hold(m_mutex);
    m_queues.push_back(queue);
    return queue;
}

void BufferQueuePool::Resize(int32_t n)
{
    n = std::max(n, 0);
    AudioVector<BufferQueue*> doomed;
    {
        AudioLock hold(m_mutex);
        // Emptied first, so that Acquire cannot hand out a queue that is about to be destroyed.
        m_free.clear();
        while (static_cast<int32_t>(m_queues.size()) > n) {
            doomed.push_back(m_queues.back());
            m_queues.pop_back();
        }
    }
    // Deleted after the pool's lock is released, because the destructor calls into AL.
    for (BufferQueue* queue : doomed) Audio_Delete(queue);
    while (Size() < n) {
        BufferQueue* queue = Audio_New<BufferQueue>(this);
        AudioLock hold(m_mutex);
        m_queues.push_back(queue);
    }
    // A queue whose voice was stopped while its producer was dropped still
    // carries the consumer's flag: entered free as it is, its next stream's
    // producer would never get a block. Every queue starts over.
    for (BufferQueue* queue : m_queues) queue->Reset();
    AudioLock hold(m_mutex);
    m_free.assign(m_queues.begin(), m_queues.end());
}

void BufferQueuePool::Return(BufferQueue* queue)
{
    AudioLock hold(m_mutex);
    // A queue listed twice would be handed to two streams at once.
    if (std::find(m_free.begin(), m_free.end(), queue) == m_free.end()) m_free.push_back(queue);
}

int32_t BufferQueuePool::Size()
{
    AudioLock hold(m_mutex);
    return static_cast<int32_t>(m_queues.size());
}

int32_t BufferQueuePool::FreeCount()
{
    AudioLock hold(m_mutex);
    return static_cast<int32_t>(m_free.size());
}
