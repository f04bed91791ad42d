// Buffer queues between a stream's producer and its source, and their pool.

#include <gtest/gtest.h>

#include "engine/ZQAL/src/BufferQueue.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "tests/support/ZqalScene.h"

namespace {

TEST(AudioBufferQueueTest, FlagsDecideWhoMayStillUseTheBlocks)
{
    ZqalScene scene;
    BufferQueuePool pool(1);
    BufferQueue* queue = pool.Acquire();
    EXPECT_EQ(pool.FreeCount(), 0);

    StreamBlock* first = queue->TakeFree();
    StreamBlock* second = queue->TakeFree();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->bufferId, second->bufferId);
    EXPECT_EQ(queue->TakeFree(), nullptr);
    first->written = 100;
    first->AddMarker(0, 5);
    queue->Submit(first);
    EXPECT_EQ(queue->TakeFilled(), first);
    EXPECT_EQ(queue->TakeFilled(), nullptr);
    queue->ReleaseBlock(first->bufferId); // played: free again, emptied
    EXPECT_EQ(first->written, 0u);
    EXPECT_TRUE(first->markers.empty());

    // The consumer lets go: no block is offered, and one submitted comes back empty.
    queue->SetFlags(BufferQueue_ConsumerLeft);
    EXPECT_EQ(queue->TakeFree(), nullptr);
    second->written = 64;
    queue->Submit(second);
    EXPECT_EQ(queue->TakeFilled(), nullptr);
    EXPECT_EQ(second->written, 0u);

    // The producer finishes too: the queue starts over and is back in its pool.
    queue->SetFlags(BufferQueue_ProducerFinished);
    EXPECT_EQ(queue->GetFlags(), 0);
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_NE(queue->TakeFree(), nullptr);
    EXPECT_NE(queue->TakeFree(), nullptr);
    EXPECT_EQ(queue->TakeFree(), nullptr);
}

TEST(AudioBufferQueueTest, TheEndFlagComesAndGoesAndFilledBlocksRecycle)
{
    ZqalScene scene;
    BufferQueue queue;
    queue.SetFlags(BufferQueue_StreamEnded);
    EXPECT_EQ(queue.GetFlags(), BufferQueue_StreamEnded);
    EXPECT_NE(queue.TakeFree(), nullptr); // the end alone still lets a seek decode more
    queue.ClearEndFlag();
    EXPECT_EQ(queue.GetFlags(), 0);

    StreamBlock* block = queue.TakeFree();
    block->written = 8;
    queue.Submit(block);
    queue.RecycleFilled();
    EXPECT_EQ(queue.TakeFilled(), nullptr);
    EXPECT_EQ(block->written, 0u);

    // Both buffers carry the sound's name.
    queue.AttachAsset("theme");
    ASSERT_NE(scene.context->FindBuffer(static_cast<uint32_t>(block->bufferId)), nullptr);
    EXPECT_EQ(scene.context->FindBuffer(static_cast<uint32_t>(block->bufferId))->label, "theme");
}

// A seek flushes the queue while the producer may be decoding from the old
// place: what it offers, and the end it reaches, count only once it has
// heard of the flush.
TEST(AudioBufferQueueTest, AFlushRefusesTheProducersBlocksUntilItHearsOfIt)
{
    ZqalScene scene;
    BufferQueue queue;
    const uint32_t heard = queue.Flushes();
    StreamBlock* block = queue.TakeFree();
    ASSERT_NE(block, nullptr);
    block->written = 8;
    block->AddMarker(0, 1000);
    queue.RecycleFilled();
    EXPECT_EQ(queue.Flushes(), heard + 1);

    EXPECT_FALSE(queue.SubmitHeard(block, heard));
    EXPECT_EQ(queue.TakeFilled(), nullptr);
    EXPECT_EQ(block->written, 0u);
    EXPECT_TRUE(block->markers.empty());
    queue.SetEndedHeard(heard);
    EXPECT_EQ(queue.GetFlags(), 0);

    block = queue.TakeFree();
    ASSERT_NE(block, nullptr);
    block->written = 8;
    EXPECT_TRUE(queue.SubmitHeard(block, heard + 1));
    EXPECT_EQ(queue.TakeFilled(), block);
    queue.SetEndedHeard(heard + 1);
    EXPECT_EQ(queue.GetFlags(), BufferQueue_StreamEnded);
}

TEST(AudioBufferQueueTest, ThePoolGrowsOnDemandAndResizesFromItsEnd)
{
    ZqalScene scene;
    BufferQueuePool pool;
    EXPECT_EQ(pool.Size(), BufferQueuePool::InitialQueues);
    for (int32_t i = 0; i < 64; ++i) ASSERT_NE(pool.Acquire(), nullptr);
    EXPECT_EQ(pool.FreeCount(), 0);
    BufferQueue* extra = pool.Acquire(); // the 65th is made
    EXPECT_NE(extra, nullptr);
    EXPECT_EQ(pool.Size(), 65);

    // A queue whose source let go while its producer was dropped still
    // carries the consumer's flag; after a resize it serves a new stream.
    BufferQueue* stale = pool.Acquire();
    stale->SetFlags(BufferQueue_ConsumerLeft);
    pool.Resize(40);
    EXPECT_EQ(pool.Size(), 40);
    EXPECT_EQ(pool.FreeCount(), 40);
    for (int32_t i = 0; i < 40; ++i) {
        BufferQueue* queue = pool.Acquire();
        EXPECT_EQ(queue->GetFlags(), 0);
        EXPECT_NE(queue->TakeFree(), nullptr);
    }
    EXPECT_EQ(pool.Size(), 40);
}

TEST(AudioBufferQueueTest, PoolSizesForVoiceLimits)
{
    struct Case {
        uint64_t voices;
        int32_t queues;
    } cases[] = {{128, 64}, {64, 32}, {63, 32}, {40, 32}, {33, 32}, {32, 32}, {20, 20}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(StreamContext_QueuesFor(c.voices), c.queues) << c.voices;
}

} // namespace
