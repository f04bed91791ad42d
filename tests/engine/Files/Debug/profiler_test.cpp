// The profiler's call tree and counters on a clock the test drives: node
// placement, exact times with the profiler's own cost taken out, step and
// wall time, the switches, and the stack's balance on unwinding.

#include <gtest/gtest.h>

#include <stdexcept>

#include "profiler_fixture.h"

using namespace profiler_test;

namespace {

// Exercises the profiler's tree and counters directly through g_Profiler, with no report in
// between. Sections are opened and closed between BeginFrame and EndFrame while the test moves
// Now, and the resulting nodes are then checked by position. Nodes are numbered in the order they
// are first seen, with the root at 0, so the order of the pushes in a test decides the indices it
// checks. BeginStep opens a section of its own, which takes a node and a stack entry like any
// other.
constexpr uint32_t Stage20 = static_cast<uint32_t>(ProfileStage::RoomSpeedSync);
constexpr uint32_t Stage21 = static_cast<uint32_t>(ProfileStage::DoAStep);

// A node is identified by its parent together with its key: nodes 2 and 4 carry the same key, yet
// keep separate times of 3 and 4 us.
TEST_F(ProfilerTest, TheSameBuiltinUnderTwoStagesGetsANodeUnderEach)
{
    Profiler::BeginFrame();
    Profiler::Push(ProfilerKind_Stage, Stage20);
    Now += 10;
    Profiler::Push(ProfilerKind_Builtin, 5);
    Now += 3;
    Profiler::Pop();
    Profiler::Pop();
    Profiler::Push(ProfilerKind_Stage, Stage21);
    Profiler::Push(ProfilerKind_Builtin, 5);
    Now += 4;
    Profiler::Pop();
    Now += 1;
    Profiler::Pop();
    Profiler::EndFrame();

    ASSERT_EQ(NodeCount(), 5);
    // root -> [20] -> (0,5);  root -> [21] -> (0,5), [21] the sibling of [20].
    EXPECT_EQ(Node(0).firstChild, 1);
    EXPECT_EQ(Node(1).key, ProfileKey(ProfilerKind_Stage, Stage20));
    EXPECT_EQ(Node(1).firstChild, 2);
    EXPECT_EQ(Node(1).nextSibling, 3);
    EXPECT_EQ(Node(2).key, ProfileKey(ProfilerKind_Builtin, 5));
    EXPECT_EQ(Node(3).key, ProfileKey(ProfilerKind_Stage, Stage21));
    EXPECT_EQ(Node(3).firstChild, 4);
    EXPECT_EQ(Node(3).nextSibling, -1);
    EXPECT_EQ(Node(4).key, ProfileKey(ProfilerKind_Builtin, 5));
    EXPECT_EQ(Node(2).total, 3u);
    EXPECT_EQ(Node(4).total, 4u);
    // Totals include the time of nested sections: 10 us of its own and 3 in the built-in make 13,
    // and for the other stage 4 + 1 = 5.
    EXPECT_EQ(Node(1).total, 13u);
    EXPECT_EQ(Node(3).total, 5u);
    EXPECT_EQ(Node(2).calls, 1u);

    // The second frame finds the nodes again instead of adding new ones.
    Profiler::BeginFrame();
    Profiler::Push(ProfilerKind_Stage, Stage20);
    Profiler::Push(ProfilerKind_Builtin, 5);
    Profiler::Pop();
    Profiler::Pop();
    Profiler::EndFrame();
    EXPECT_EQ(NodeCount(), 5);
    EXPECT_EQ(Node(2).calls, 2u);
}

TEST_F(ProfilerTest, ThePushCostIsTakenOutOfEveryTimeExactly)
{
    // Every clock read costs 1 us. The frame start reads at 1000.
    PerRead = 1;
    Profiler::BeginFrame();            // reads 1000
    Profiler::BeginStep();             // step start 1001 - 0; push reads 1002, 1003: overhead 1, start 1002
    Profiler::Push(ProfilerKind_Builtin, 7); // reads 1004, 1005: overhead 2, start 1003
    Now += 20;                         // the built-in's own work
    Profiler::Pop();                   // reads 1026: 1026 - 2 - 1003 = 21
    Profiler::EndStep();               // pop reads 1027: 1027 - 2 - 1002 = 23; step: 1028 - 2 - 1001 = 25
    Profiler::EndFrame();              // reads 1029: frame 1029 - 2 - 1000 = 27

    ASSERT_EQ(NodeCount(), 3);
    // The 20 us of work and the one tick that passes between the push's last clock read and the
    // pop's read.
    EXPECT_EQ(Node(2).total, 21u);
    EXPECT_EQ(Node(1).total, 23u);
    EXPECT_EQ(g_Profiler.stepTimeTotal, 25u);
    EXPECT_EQ(g_Profiler.frameTimeTotal, 27u);
    // One microsecond for each of the two pushes, the step's and the built-in's. The reads made by
    // pops and by the step and frame calls add nothing.
    EXPECT_EQ(g_Profiler.overhead, 2);

    // The next frame hands the overhead to the main loop and starts afresh.
    Profiler::BeginFrame();
    EXPECT_EQ(g_ProfilerLastOverhead, 2);
    EXPECT_EQ(g_Profiler.overhead, 0);
}

TEST_F(ProfilerTest, WallTimeCountsOnlyBetweenConsecutiveProfiledFrames)
{
    // Wall time runs from one frame start to the next, so the length of 5 affects only the frame
    // total.
    auto frame = [](int64_t start, int64_t length) {
        Now = start;
        Profiler::BeginFrame();
        Now += length;
        Profiler::EndFrame();
    };
    frame(1000, 5);
    frame(2000, 5); // +1000
    frame(3000, 5); // +1000
    Profiler::SetPaused(true);
    frame(4000, 5); // not profiled
    Profiler::SetPaused(false);
    frame(5000, 5); // its predecessor was not profiled: nothing added
    frame(5500, 5); // +500
    // 1000 + 1000 + 500. The 2000 us from the start at 3000 to the one at 5000 are left out,
    // because the frame between them was paused. Six frames ran and five were profiled, giving 5 *
    // 5 = 25 us.
    EXPECT_EQ(g_Profiler.wallTimeTotal, 2500u);
    EXPECT_EQ(g_Profiler.frameCount, 5);
    EXPECT_EQ(g_Profiler.frameTimeTotal, 25u);
}

TEST_F(ProfilerTest, SwitchesTakeEffectAtTheRightFrame)
{
    {
        SCOPED_TRACE("switched on mid-frame: profiled from the next frame start");
        Profiler::SetEnabled(false);
        // BeginFrame decides whether a frame is profiled. Switching on later in the frame must not
        // start it halfway, or the frame would have no start time.
        Profiler::BeginFrame();
        EXPECT_FALSE(g_ProfilerActive);
        Profiler::SetEnabled(true);
        EXPECT_FALSE(g_ProfilerActive);
        Profiler::EndFrame();
        EXPECT_EQ(g_Profiler.frameCount, 0);
        Profiler::BeginFrame();
        EXPECT_TRUE(g_ProfilerActive);
        Profiler::EndFrame();
        EXPECT_EQ(g_Profiler.frameCount, 1);
    }
    {
        SCOPED_TRACE("pausing and disabling stop the frame at once");
        Profiler::BeginFrame();
        Profiler::SetPaused(true);
        EXPECT_FALSE(g_ProfilerActive);
        // A frame stopped midway is not counted, so the count stays at the 1 left by the block
        // above.
        Profiler::EndFrame();
        EXPECT_EQ(g_Profiler.frameCount, 1);
        Profiler::SetPaused(false);
        Profiler::BeginFrame();
        EXPECT_TRUE(g_ProfilerActive);
        Profiler::SetEnabled(false);
        EXPECT_FALSE(g_ProfilerActive);
        Profiler::EndFrame();
        EXPECT_EQ(g_Profiler.frameCount, 1);
    }
    {
        SCOPED_TRACE("a profiler never set up cannot be switched on");
        Profiler::Shutdown();
        // Has no effect after Shutdown: the next frame start still leaves the profiler inactive.
        Profiler::SetEnabled(true);
        Profiler::BeginFrame();
        EXPECT_FALSE(g_ProfilerActive);
        Profiler::EndFrame();
    }
}

TEST_F(ProfilerTest, IndicesAboveTwentyEightBitsFindTheirNode)
{
    // A key keeps 28 bits of the index, so this one is stored as 9. If the search compared the
    // full value with the stored one it would never match, and the three pushes would make three
    // nodes.
    const uint32_t big = (1u << 28) + 9;
    Profiler::BeginFrame();
    for (int i = 0; i < 3; ++i) {
        Profiler::Push(ProfilerKind_Builtin, big);
        Profiler::Pop();
    }
    Profiler::EndFrame();
    ASSERT_EQ(NodeCount(), 2);
    EXPECT_EQ(Node(1).calls, 3u);
    EXPECT_EQ(ProfileKey_Index(Node(1).key), 9u);
}

TEST_F(ProfilerTest, TheTreeStaysLinkedWhileTheNodeTableGrows)
{
    // 300 siblings under one stage: the table doubles twice while a sibling
    // chain is being walked and extended.
    Profiler::BeginFrame();
    // The first round creates the nodes and the second must find every one of them again, which
    // gives each 2 calls and leaves the count unchanged.
    for (int round = 0; round < 2; ++round) {
        Stage(ProfileStage::DrawRoom);
        for (uint32_t i = 0; i < 300; ++i) {
            Profiler::Push(ProfilerKind_Builtin, i);
            Profiler::Push(ProfilerKind_Code, i);
            Profiler::Pop();
            Profiler::Pop();
        }
        Profiler::Pop();
    }
    Profiler::EndFrame();
    // The root, the stage, and a built-in with one code child for each of the 300 indices: 602
    // nodes.
    EXPECT_EQ(NodeCount(), 2 + 300 * 2);
    EXPECT_GE(g_Profiler.nodes.capacity, NodeCount() + 1);
    int32_t chain = 0;
    // New siblings go to the end of the chain, so walking it meets the indices in the order 0, 1,
    // 2 and so on. A link lost while the table grew would end the walk early or break that order.
    for (int32_t i = Node(1).firstChild; i != -1; i = Node(i).nextSibling) {
        ASSERT_EQ(ProfileKey_Kind(Node(i).key), ProfilerKind_Builtin);
        EXPECT_EQ(ProfileKey_Index(Node(i).key), static_cast<uint32_t>(chain));
        EXPECT_EQ(Node(i).calls, 2u);
        const int32_t child = Node(i).firstChild;
        ASSERT_NE(child, -1);
        EXPECT_EQ(Node(child).key, ProfileKey(ProfilerKind_Code, static_cast<uint32_t>(chain)));
        ++chain;
    }
    EXPECT_EQ(chain, 300);
}

TEST_F(ProfilerTest, ADeepStackGrowsAndUnwinds)
{
    Profiler::BeginFrame();
    // Each push nests in the one before, so the 45 sections form a single chain and, with the
    // root, 46 nodes. Equal numbers of pops must lead back to node 0.
    for (uint32_t i = 0; i < 45; ++i) Profiler::Push(ProfilerKind_Code, i);
    EXPECT_EQ(g_Profiler.stack.count, 45);
    for (int i = 0; i < 45; ++i) Profiler::Pop();
    EXPECT_EQ(g_Profiler.stack.count, 0);
    EXPECT_EQ(g_Profiler.currentNode, 0);
    Profiler::EndFrame();
    EXPECT_EQ(NodeCount(), 46);
}

TEST_F(ProfilerTest, PopsWithNothingOpenLeaveTheTreeAlone)
{
    Profiler::BeginFrame();
    Stage(ProfileStage::DrawRoom);
    Profiler::Pop();
    // Copied by value, because Node returns a reference into the live table and a reference would
    // always equal itself below.
    const ProfileNode before = Node(1);
    Profiler::Pop();
    // Without a BeginStep there is no start time to measure from, so the step total must stay at
    // 0.
    Profiler::EndStep();
    EXPECT_EQ(NodeCount(), 2);
    EXPECT_EQ(Node(1).calls, before.calls);
    EXPECT_EQ(Node(1).total, before.total);
    EXPECT_EQ(g_Profiler.currentNode, 0);
    EXPECT_EQ(g_Profiler.stepTimeTotal, 0u);
    // The next section still lands under the root.
    Stage(ProfileStage::DrawTheRoom);
    Profiler::Pop();
    // The new section is a sibling of the first, which shows that the surplus pops did not move
    // the current node off the root.
    EXPECT_EQ(Node(1).nextSibling, 2);
    Profiler::EndFrame();
}

TEST_F(ProfilerTest, AnErrorThrownThroughNestedSectionsLeavesTheStackBalanced)
{
    Profiler::BeginFrame();
    Profiler::BeginStep();
    try {
        const ProfilerSection code(ProfilerKind_Code, 3);
        Profiler::Push(ProfilerKind_Builtin, 4);
        // Closes the bare Push above it when the scope ends. Unwinding destroys the objects in
        // reverse order, inner, builtin, code, which matches the order in which the sections have
        // to be popped.
        const Profiler_PopIfEnabled builtin;
        const ProfilerSection inner(ProfilerKind_Code, 8);
        throw std::runtime_error("script error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(g_Profiler.stack.count, 1); // only the step is open
    Profiler::EndStep();
    EXPECT_EQ(g_Profiler.stack.count, 0);
    Profiler::EndFrame();
    // Nodes 2 to 4 are the sections opened inside the try block; node 1 is the step.
    for (int32_t i = 2; i < NodeCount(); ++i) EXPECT_EQ(Node(i).calls, 1u) << "node " << i;

    // A section left open by a pause is dropped at the next frame start.
    Profiler::BeginFrame();
    Profiler::Push(ProfilerKind_Code, 3);
    Profiler::SetPaused(true);
    // With the profiler paused, EndFrame leaves the open section alone. BeginFrame has to empty
    // the stack and return to the root, or the next section would land under the abandoned one.
    Profiler::EndFrame();
    Profiler::SetPaused(false);
    Profiler::BeginFrame();
    EXPECT_EQ(g_Profiler.stack.count, 0);
    EXPECT_EQ(g_Profiler.currentNode, 0);
    Stage(ProfileStage::DrawRoom);
    EXPECT_EQ(Node(g_Profiler.currentNode).key, ProfileKey(ProfilerKind_Stage, 12));
    EXPECT_EQ(Node(0).firstChild, 1);
    Profiler::Pop();
    Profiler::EndFrame();
}

TEST_F(ProfilerTest, ASiteOpensNothingWhileTheProfilerIsInactive)
{
    Profiler::SetEnabled(false);
    Profiler::BeginFrame();
    {
        // The section object must neither push when it is built nor pop when it is destroyed, so
        // the tree keeps only its root.
        const ProfilerSection section(ProfileStage::DrawRoom);
        EXPECT_EQ(g_Profiler.stack.count, 0);
    }
    Profiler::EndFrame();
    EXPECT_EQ(NodeCount(), 1);
}

} // namespace
