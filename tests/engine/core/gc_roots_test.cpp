// The collector's root stack and its scope guard: balanced on every way out
// of a scope, including a push that could not be made.

#include "tests/engine/Files/Code/object_test_support.h"


#include "engine/Files/Code/Collector/GC_Roots.h"

namespace {

using GCRootsTest = ObjectTest;

// Pops back to the depth found at construction, whatever a test left behind.
struct DepthRestorer {
    int depth = GCRoots_Depth();
    ~DepthRestorer()
    {
        if (GCRoots_Depth() > depth) GCRoots_Pop(GCRoots_Depth() - depth);
    }
};

TEST_F(GCRootsTest, GuardsPopWhatTheyPushedOnEveryWayOut)
{
    DepthRestorer restore;
    ZQObjectBase* outer = NewStruct();
    ZQObjectBase* inner = NewStruct();
    const int base = GCRoots_Depth();
    {
        GCRootsGuard a(outer);
        EXPECT_TRUE(a.Pushed());
        EXPECT_EQ(GCRoots_Top(), outer);
        try {
            GCRootsGuard b(inner);
            EXPECT_EQ(GCRoots_Top(), inner);
            EXPECT_EQ(GCRoots_Depth(), base + 2);
            ReportRuntimeError("%s", "thrown while inner is being written");
        } catch (const ZQQVLException&) {
        }
        EXPECT_EQ(GCRoots_Depth(), base + 1);
        EXPECT_EQ(GCRoots_Top(), outer);
    }
    EXPECT_EQ(GCRoots_Depth(), base);
}

TEST_F(GCRootsTest, APushThatCannotGrowTheStackLeavesTheEntriesBelowAlone)
{
    DepthRestorer restore;
    ZQObjectBase* filler = NewStruct();
    ZQObjectBase* last = NewStruct();
    ZQObjectBase* refused = NewStruct();
    while (GCRoots_Depth() < GCRoots_MaxDepth - 1) ASSERT_TRUE(GCRoots_Push(filler));
    ASSERT_TRUE(GCRoots_Push(last));
    ASSERT_EQ(GCRoots_Depth(), GCRoots_MaxDepth);

    // Errors suppressed: the push is refused and reported, the guard pops nothing.
    {
        ErrorSuppressionGuard quiet;
        {
            GCRootsGuard guard(refused);
            EXPECT_FALSE(guard.Pushed());
            EXPECT_EQ(GCRoots_Top(), last);
        }
        EXPECT_TRUE(quiet.ErrorSeen());
    }
    EXPECT_EQ(GCRoots_Depth(), GCRoots_MaxDepth);
    EXPECT_EQ(GCRoots_Top(), last);

    // Below the limit again, pushes work.
    GCRoots_Pop(1);
    {
        GCRootsGuard guard(refused);
        EXPECT_TRUE(guard.Pushed());
        EXPECT_EQ(GCRoots_Top(), refused);
    }
    EXPECT_EQ(GCRoots_Top(), filler);
}

} // namespace
