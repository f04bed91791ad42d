// The two-block queue between a stream's producer and its source.

#include "engine/ZQAL/src/BufferQueue.h"

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

BufferQueue::BufferQueue()
{
    m_data = static_cast<uint8_t*>(Audio_Alloc(DataBytes));
    uint32_t names[2] = {};
    ZQOpenAL::GenBuffers(2, names);
    Audio_CheckALError("Generating buffers", AudioSource_Main, "BufferQueue::BufferQueue", __LINE__);
    for (int32_t i = 0; i < 2; ++i) {
        m_blocks[i].data = m_data + i * BlockBytes;
        m_blocks[i].capacity = BlockBytes;
        m_blocks[i].bufferId = static_cast<int32_t>(names[i]);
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
        ReturnFree(block);
        return;
    }
    m_filled.push_back(block);
}

StreamBlock* BufferQueue::TakeFilled()
{
    AudioLock hold(m_mutex);
    if (m_filled.empty()) return nullptr;
    StreamBlock* block = m_filled.front();
    m_filled.pop_front();
    return block;
}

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
    m_free.push_back(block);
}

void BufferQueue::RecycleFilled()
{
    AudioLock hold(m_mutex);
    while (!m_filled.empty()) {
        StreamBlock* block = m_filled.front();
        m_filled.pop_front();
        ReturnFree(block);
    }
}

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
    if ((m_flags & both) == both) Reset();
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
