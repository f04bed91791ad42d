/*
 * Checks the queue, the stack and the priority queue for the order in which values leave, for what
 * happens to their storage and for who owns a string reference. Many checks read the members
 * directly, because compaction, reuse of a block and cleared slots can't be seen through the calls
 * alone. Reference counts on one shared string show whether a value was copied, handed over or
 * released.
 */
#include <string>

#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "ds_test_support.h"

namespace {

using DsSequencesTest = DsTest;

TEST_F(DsSequencesTest, QueueCompactsOnlyPastHalf)
{
    struct Case {
        int dequeues;
        int32_t head;
        int32_t tail;
    };
    // After the 21st dequeue head 21 > 16 and 21 > 40 / 2: the rest moves to
    // the front. After 20, head 20 is not above 20.
    for (const Case& c : {Case{20, 20, 40}, Case{21, 0, 19}, Case{16, 16, 40}}) {
        CDS_Queue queue;
        for (int i = 0; i < 40; ++i) queue.Enqueue(Num(i));
        RValue out{};
        for (int i = 0; i < c.dequeues; ++i) {
            ASSERT_TRUE(queue.Dequeue(&out));
            EXPECT_EQ(out.val, i);
        }
        EXPECT_EQ(queue.m_Head, c.head) << c.dequeues;
        EXPECT_EQ(queue.m_Tail, c.tail) << c.dequeues;
        // The size is tail minus head in either layout: 40 - 20 = 20 before a move, 19 - 0 = 19
        // after it.
        EXPECT_EQ(queue.Size(), 40 - c.dequeues);
        EXPECT_EQ(queue.Head()->val, c.dequeues);
        EXPECT_EQ(queue.Tail()->val, 39);
        for (int32_t i = 0; i < queue.m_Head; ++i) EXPECT_EQ(queue.m_Items[i].val, 0.0);
        // After the move the old places of the shifted values, from slot 19 on, must read 0 as
        // well, or they would keep stale values.
        for (int32_t i = queue.m_Tail; i < queue.m_Capacity; ++i) EXPECT_EQ(queue.m_Items[i].val, 0.0);
    }
}

TEST_F(DsSequencesTest, QueueHandsOverAndClears)
{
    RValue& text = Str("q");
    CDS_Queue queue;
    EXPECT_EQ(queue.Head(), nullptr);
    EXPECT_EQ(queue.Tail(), nullptr);
    RValue out{};
    EXPECT_FALSE(queue.Dequeue(&out));
    queue.Enqueue(text);
    queue.Enqueue(text);
    EXPECT_EQ(text.pStr->refCount, 3);
    ASSERT_TRUE(queue.Dequeue(&out));
    // The three references are the test's value, the slot still queued and out. Freeing out and
    // clearing the queue then leave one.
    EXPECT_EQ(text.pStr->refCount, 3); // handed over, not copied
    out.Free();
    queue.Clear();
    EXPECT_EQ(text.pStr->refCount, 1);
    EXPECT_EQ(queue.m_Capacity, 0);
    EXPECT_TRUE(queue.Empty());
    // The kept block is sized afresh: its new slots are 0 again.
    queue.Enqueue(Num(5));
    EXPECT_EQ(queue.m_Capacity, 16);
    for (int32_t i = 1; i < 16; ++i) EXPECT_EQ(queue.m_Items[i].Kind(), KIND_NUMBER) << i;
}

TEST_F(DsSequencesTest, StackReusesItsStorage)
{
    CDS_Stack stack;
    for (int i = 0; i < 20; ++i) stack.Push(Num(i));
    EXPECT_EQ(stack.m_Capacity, 32);
    EXPECT_EQ(stack.Top()->val, 19.0);
    RValue out{};
    while (stack.Pop(&out)) {
    }
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(stack.Top(), nullptr);
    // The emptied stack keeps its block of 32 slots, so 32 more pushes must fit without moving it.
    RValue* storage = stack.m_Items;
    for (int i = 0; i < 32; ++i) stack.Push(Str("again"));
    EXPECT_EQ(stack.m_Capacity, 32);
    EXPECT_EQ(stack.m_Items, storage);
    // Unlike popping everything, Clear gives the storage up.
    stack.Clear();
    EXPECT_EQ(stack.m_Capacity, 0);
    EXPECT_EQ(stack.m_Items, nullptr);
}

// a:5, b:5, c:1, d:5: deleting the maximum takes a and moves d into its
// place, so the next maximum is d, not b.
TEST_F(DsSequencesTest, PriorityDeletesTakeTheEarliestBest)
{
    CDS_Priority queue;
    queue.Add(Str("a"), Num(5));
    queue.Add(Str("b"), Num(5));
    queue.Add(Str("c"), Num(1));
    queue.Add(Str("d"), Num(5));
    RValue result = Undef();
    // Removing a leaves d, b, c. Removing d then moves c to the front, leaving c, b for the two
    // DeleteMin calls.
    queue.DeleteMax(result);
    EXPECT_EQ(TextOf(result), "a");
    queue.DeleteMax(result);
    EXPECT_EQ(TextOf(result), "d");
    queue.DeleteMin(result);
    EXPECT_EQ(TextOf(result), "c");
    queue.DeleteMin(result);
    EXPECT_EQ(TextOf(result), "b");
    queue.DeleteMin(result);
    EXPECT_EQ(result.Kind(), KIND_NUMBER); // empty: the number 0
    EXPECT_EQ(result.val, 0.0);
    EXPECT_EQ(queue.FindMax(), nullptr);
}

TEST_F(DsSequencesTest, PriorityScans)
{
    CDS_Priority queue;
    queue.Add(Str("first"), Num(1));
    queue.Add(Str("second"), Num(1.000000001));
    queue.Add(Str("third"), Num(4));
    EXPECT_EQ(TextOf(*queue.FindMin()), "first"); // equal within the precision: the earlier
    EXPECT_EQ(TextOf(*queue.FindMax()), "third");
    EXPECT_EQ(queue.FindPriority(Str("third"))->val, 4.0);
    EXPECT_EQ(queue.FindPriority(Str("none")), nullptr);
    queue.ChangePriority(Str("first"), Num(10));
    // Changing the priority of an absent value must add nothing, otherwise "none" with 20 would be
    // the maximum below.
    queue.ChangePriority(Str("none"), Num(20));
    EXPECT_EQ(TextOf(*queue.FindMax()), "first");
    queue.DeleteValue(Str("first"));
    EXPECT_EQ(queue.Size(), 2);
    EXPECT_EQ(TextOf(*queue.FindMax()), "third");
    EXPECT_EQ(queue.m_Values[2].Kind(), KIND_NUMBER); // the vacated pair keeps nothing
}

TEST_F(DsSequencesTest, Copies)
{
    RValue& text = Str("shared");
    CDS_Stack stack;
    stack.Push(text);
    CDS_Stack stackCopy;
    // The target already holds a value, which the copy has to replace and not append to.
    stackCopy.Push(Num(1));
    stackCopy.Copy(&stack);
    EXPECT_EQ(stackCopy.Size(), 1);
    EXPECT_EQ(TextOf(*stackCopy.Top()), "shared");

    CDS_Queue queue;
    for (int i = 0; i < 3; ++i) queue.Enqueue(text);
    RValue out{};
    // Moves the head to 1, so the copy is shown to keep the position of the values and not only
    // their order.
    queue.Dequeue(&out);
    out.Free();
    CDS_Queue queueCopy;
    queueCopy.Copy(&queue);
    EXPECT_EQ(queueCopy.m_Head, 1);
    EXPECT_EQ(queueCopy.Size(), 2);

    CDS_Priority priority;
    priority.Add(text, Num(2));
    CDS_Priority priorityCopy;
    priorityCopy.Copy(&priority);
    // Copying onto itself must neither lose the pair nor change the reference count.
    priorityCopy.Copy(&priorityCopy);
    EXPECT_EQ(TextOf(*priorityCopy.FindMin()), "shared");
    // Added up: 1 + 2 + 4 + 2 = 9.
    EXPECT_EQ(text.pStr->refCount, 9); // the test, two stacks, two queues of two, two priority queues
    // A null source empties the target.
    queueCopy.Copy(nullptr);
    EXPECT_TRUE(queueCopy.Empty());
}

} // namespace
