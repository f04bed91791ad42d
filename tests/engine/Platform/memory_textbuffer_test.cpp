#include "engine/Platform/TextBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Platform/memory_test_support.h"

namespace {

void Append(TextBuffer& buffer, const char* text)
{
    const auto n = static_cast<int32_t>(std::strlen(text));
    char* at = buffer.Reserve(n);
    ASSERT_NE(at, nullptr);
    std::memcpy(at, text, static_cast<size_t>(n) + 1);
    buffer.length += n;
}

TEST(TextBufferTest, GrowsByHalfAndAlwaysLeavesRoomForTheTerminator)
{
    MemoryManager_Init();
    struct Case {
        int32_t capacity, length, needed, expected;
    };
    // (capacity or needed) x 3 / 2, raised to (length + needed) x 3 / 2, and
    // never below length + needed + 1.
    const Case cases[] = {
        {0, 0, 10, 15}, {15, 10, 10, 22}, {15, 10, 40, 75}, {0, 0, 1, 2}, {0, 0, 2, 3}, {100, 0, 1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TextBuffer buffer;
        if (c.capacity != 0) {
            ASSERT_TRUE(buffer.Grow(c.capacity));  // a block at least that large
        }
        buffer.capacity = c.capacity;  // exact start state (the block is at least this large)
        buffer.length = c.length;
        ASSERT_TRUE(buffer.Grow(c.needed));
        EXPECT_EQ(buffer.capacity, c.expected);
        buffer.Free();
    }

    // A one-byte text on an empty buffer keeps its terminator inside the block.
    TextBuffer single;
    Append(single, "x");
    EXPECT_GE(single.capacity, 2);
    EXPECT_STREQ(single.text, "x");
    single.Free();
}

TEST(TextBufferTest, KeepsItsTextAcrossGrowthWithOneAllocator)
{
    MemoryManager_Init();
    TextBuffer buffer;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        Append(buffer, "line of text;");
        expected += "line of text;";
    }
    EXPECT_EQ(buffer.length, static_cast<int32_t>(expected.size()));
    EXPECT_EQ(std::string(buffer.text), expected);
    // Both the small early storage (a pool element) and the later heap block
    // were the manager's; the last one is too, so Free releases it there.
    EXPECT_TRUE(MemoryManager_IsOwnBlock(buffer.text));
    // An explicit growth on a buffer that Reserve grew uses the same allocator.
    ASSERT_TRUE(buffer.Grow(100000));
    EXPECT_EQ(std::string(buffer.text), expected);
    buffer.Free();
    EXPECT_EQ(buffer.text, nullptr);
    EXPECT_EQ(buffer.capacity, 0);
    EXPECT_EQ(buffer.length, 0);
}

TEST(TextBufferTest, RefusesToGrowPastTheLargestLength)
{
    TextBuffer buffer;
    buffer.length = INT32_MAX - 5;
    ErrorSuppressionGuard suppress;
    EXPECT_EQ(buffer.Reserve(10), nullptr);
    EXPECT_TRUE(suppress.ErrorSeen());
    EXPECT_EQ(buffer.text, nullptr);
    EXPECT_EQ(buffer.capacity, 0);
}

} // namespace
