// Profiler sections of running bytecode: a section per unit run and per
// called script, one per built-in called, all closed again when a script
// error unwinds through them.

#include "tests/engine/Files/Code/VM/vm_test_support.h"

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Debug/Profiler_State.h"

namespace {

using namespace vmtest;

// Keeps one profiler frame open around the test body, so the tests read the node tree and the
// section stack from g_Profiler while that frame is still running.
class VMProfilerTest : public VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        Profiler::Init(nullptr, 0);
        Profiler::SetEnabled(true);
        Profiler::BeginFrame();
    }
    // Undoes SetUp in reverse: the frame ends before the profiler shuts down, and the base fixture
    // goes last.
    void TearDown() override
    {
        Profiler::EndFrame();
        Profiler::Shutdown();
        VMTest::TearDown();
    }

    // The keys along the first-child chain from the root.
    static std::vector<uint32_t> FirstChain()
    {
        // Node 0 is the root and is left out of the result; -1 ends the chain. Siblings are not
        // visited, so the chain shows the whole tree only when each node has a single child.
        std::vector<uint32_t> keys;
        for (int32_t i = g_Profiler.nodes.nodes[0].firstChild; i != -1; i = g_Profiler.nodes.nodes[i].firstChild) {
            keys.push_back(g_Profiler.nodes.nodes[i].key);
        }
        return keys;
    }
    static uint64_t CallsOf(uint32_t key)
    {
        // A key can have a node under more than one parent, so the calls are summed over the nodes
        // that carry it; the root is skipped.
        uint64_t calls = 0;
        for (int32_t i = 1; i < g_Profiler.nodes.count; ++i) {
            if (g_Profiler.nodes.nodes[i].key == key) calls += g_Profiler.nodes.nodes[i].calls;
        }
        return calls;
    }
};

// A printf format: %s takes the name of the built-in, and any other percent sign added here would
// be read as a conversion. The nesting is outer, then inner, then the built-in.
const char* const Program = R"(
.code outer
    call.i inner, 0
    popz.v
    exit.i

.code inner
.script inner
    call.i %s, 0
    ret.v
)";

std::string WithBuiltin(const char* name)
{
    // snprintf cuts the program off at 511 characters, so a longer template needs a larger buffer.
    char text[512];
    std::snprintf(text, sizeof text, Program, name);
    return text;
}

TEST_F(VMProfilerTest, UnitsScriptsAndBuiltinsNestInTheTree)
{
    Load(WithBuiltin("lh_vm_undefined"));
    int32_t builtin = -1;
    ASSERT_TRUE(Function_Find("lh_vm_undefined", &builtin));
    CCode* outer = Unit("outer");
    CCode* inner = Unit("inner");
    RValue result = Undefined();
    Code_Execute(reinterpret_cast<CInstance*>(self_), reinterpret_cast<CInstance*>(self_), outer, &result, 0);
    result.Free();

    // A called script gets the same kind of key as a unit run directly, ProfilerKind_Code with the
    // index of its code entry. Only the built-in has a kind of its own, keyed by its function
    // index.
    EXPECT_EQ(FirstChain(), (std::vector<uint32_t>{ProfileKey(ProfilerKind_Code, outer->index),
                                                   ProfileKey(ProfilerKind_Code, inner->index),
                                                   ProfileKey(ProfilerKind_Builtin, builtin)}));
    EXPECT_EQ(CallsOf(ProfileKey(ProfilerKind_Builtin, builtin)), 1u);
    EXPECT_EQ(g_Profiler.stack.count, 0);
}

TEST_F(VMProfilerTest, AScriptErrorLeavesTheStackBalanced)
{
    // The built-in raises its error while three sections are open: outer, inner and its own.
    Load(WithBuiltin("lh_vm_fail"));
    CCode* outer = Unit("outer");
    const std::string error = ErrorOf([&] {
        RValue result = Undefined();
        Code_Execute(reinterpret_cast<CInstance*>(self_), reinterpret_cast<CInstance*>(self_), outer, &result, 0);
        result.Free();
    });
    EXPECT_EQ(error, "lh_vm_fail was called");
    EXPECT_EQ(g_Profiler.stack.count, 0);
    // Node 0 is the root, so the unwinding has to move the current node back up as well as empty
    // the stack.
    EXPECT_EQ(g_Profiler.currentNode, 0);
    ASSERT_EQ(FirstChain().size(), 3u);
    for (int32_t i = 1; i < g_Profiler.nodes.count; ++i) {
        EXPECT_EQ(g_Profiler.nodes.nodes[i].calls, 1u) << "node " << i << " was not closed";
    }

    // The next frame starts at the root.
    Profiler::EndFrame();
    Profiler::BeginFrame();
    Profiler::Push(ProfilerKind_Stage, static_cast<uint32_t>(ProfileStage::DrawRoom));
    // The nodes of the previous frame stay in the tree, so DrawRoom must follow outer as its
    // sibling. A section left open by the error could have taken it in as a child instead.
    EXPECT_NE(g_Profiler.nodes.nodes[0].firstChild, g_Profiler.currentNode);
    EXPECT_EQ(g_Profiler.nodes.nodes[g_Profiler.nodes.nodes[0].firstChild].nextSibling, g_Profiler.currentNode);
    Profiler::Pop();
}

} // namespace
