// Script exceptions in bytecode: try records, catch and finally blocks,
// throws that cross native levels, and throws nothing catches.

#include "tests/engine/Files/Code/VM/vm_test_support.h"

namespace {

using namespace vmtest;

// A built-in that runs a script (by number) as a native level of its own, as
// callback built-ins do.
void F_TryRunNested(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // Script numbers arrive as reals, such as 100000 for the first script of a program, and are
    // cut to an integer. Without an argument the id is -1.
    const int32_t id = argc > 0 ? static_cast<int32_t>(args[0].val) : -1;
    CallFunctionIndex(id, self, other, 0, &result, nullptr);
}

class VMTryTest : public VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        // Added after the base SetUp, which empties the function table; earlier it would be lost.
        Function_Add("lh_vm_run_nested", F_TryRunNested, 1, false);
    }
};

// try { <protected> } catch (e) { self.caught = e } around a body.
std::string TryCatch(const std::string& unit, const std::string& locals, const std::string& body)
{
    // The hook takes two targets, pushed as finally and then catch, with -1 for a missing one.
    // Both the normal path and the catch unhook the record, and both end in returning 1, so a
    // result of 1 shows that the unit finished but not that the catch ran; self.caught shows that.
    // The text ends in a line break, so more units can be appended.
    return ".code " + unit + " locals=" + locals + R"(
    push.i.e -1
    conv.i.v
    push.i @catch
    conv.i.v
    call.i @@try_hook@@, 2
    popz.v
)" + body + R"(
    call.i @@try_unhook@@, 0
    popz.v
    b after
catch:
    pop.v.v self.caught
    call.i @@try_unhook@@, 0
    popz.v
    call.i @@finish_catch@@, 0
    popz.v
after:
    push.i.e 1
    conv.i.v
    ret.v
)";
}

TEST_F(VMTryTest, ARuntimeErrorIsCaughtAsItsExceptionStruct)
{
    Load(TryCatch("catches", "1", R"(
    call.i lh_vm_fail, 0
    popz.v
)"));
    EXPECT_EQ(RunReal("catches"), 1.0);
    const RValue caught = Member("caught");
    // Fatal, because the checks below follow pObj, which has meaning just for a struct.
    ASSERT_EQ(caught.Kind(), KIND_STRUCT);
    EXPECT_STREQ(caught.pObj->m_ClassName, "ZQQVLException");
    EXPECT_EQ(TextOf(Member("message", caught.pObj)), "lh_vm_fail was called");
}

TEST_F(VMTryTest, AThrownValueIsCaughtAsItIs)
{
    Load(TryCatch("throws", "1", R"(
    push.s "thrown text"
    conv.s.v
    call.i @@throw@@, 1
    popz.v
)"));
    EXPECT_EQ(RunReal("throws"), 1.0);
    // The text arrives bare, not wrapped in a struct as a runtime error is.
    EXPECT_EQ(TextOf(Member("caught")), "thrown text");
}

TEST_F(VMTryTest, AThrowInACalledScriptPopsItsFramesToTheCatch)
{
    // deep calls itself with 3, 2, 1 and 0 and throws at 0, so four of its frames lie above outer
    // when 99 is thrown.
    Load(TryCatch("outer", "1", R"(
    push.d 3
    conv.d.v
    call.i deep, 1
    popz.v
)") + R"(
.code deep args=1 locals=1
.script deep
    push.v arg.0
    push.i.e 0
    set.i.v le
    bt bottom
    push.v arg.0
    push.i.e 1
    sub.i.v
    call.i deep, 1
    ret.v
bottom:
    push.i.e 99
    conv.i.v
    call.i @@throw@@, 1
    ret.v
)");
    EXPECT_EQ(RunReal("outer"), 1.0);
    EXPECT_EQ(Member("caught").val, 99.0);
}

TEST_F(VMTryTest, FinallyOnlyRunsThenPassesTheExceptionOutward)
{
    // The throw in inner enters the finally block with the exception on the stack. The block
    // stores it, unhooks, notes that it ran, and @@finish_finally@@ sends the exception on to the
    // catch in outer. If it did not, control would reach done and self.caught would stay unset
    // although outer still returned 1.
    Load(TryCatch("outer", "1", R"(
    call.i inner, 0
    popz.v
)") + R"(
.code inner locals=1
.script inner
    push.i @finally
    conv.i.v
    push.i.e -1
    conv.i.v
    call.i @@try_hook@@, 2
    popz.v
    push.s "from inner"
    conv.s.v
    call.i @@throw@@, 1
    popz.v
    call.i @@try_unhook@@, 0
    popz.v
    b done
finally:
    pop.v.v local.e
    call.i @@try_unhook@@, 0
    popz.v
    push.i.e 1
    conv.i.v
    pop.v.v self.finally_ran
    call.i @@finish_finally@@, 0
    popz.v
done:
    exit.i
)");
    EXPECT_EQ(RunReal("outer"), 1.0);
    EXPECT_EQ(Member("finally_ran").val, 1.0);
    EXPECT_EQ(TextOf(Member("caught")), "from inner");
}

TEST_F(VMTryTest, AnOuterLevelsCatchEndsTheInnerLevel)
{
    // The number 100000 names nested, the first script here; outer has no .script line. The
    // built-in runs it on a new native level, so the throw of 7 has to leave that level before the
    // catch in outer can go on.
    Load(TryCatch("outer", "1", R"(
    push.i 100000
    conv.i.v
    call.i lh_vm_run_nested, 1
    popz.v
)") + R"(
.code nested
.script nested
    push.i.e 1
    conv.i.v
    pop.v.v self.nested_ran
    push.i.e 7
    conv.i.v
    call.i @@throw@@, 1
    push.i.e 1
    conv.i.v
    pop.v.v self.after_throw
    exit.i
)");
    EXPECT_EQ(RunReal("outer"), 1.0);
    EXPECT_EQ(Member("nested_ran").val, 1.0);
    // Unset shows that nested did not resume after its throw.
    EXPECT_EQ(Member("after_throw").Kind(), KIND_UNSET);
    EXPECT_EQ(Member("caught").val, 7.0);
}

TEST_F(VMTryTest, ThrowsNothingCatchesReachTheNativeCaller)
{
    Load(R"(
.code throws_number
    push.i.e 5
    conv.i.v
    call.i @@throw@@, 1
    exit.i
.code fails
    call.i lh_vm_fail, 0
    exit.i
)");
    // A thrown number is put into a general message that ends in a line break, while a runtime
    // error keeps its own text.
    EXPECT_EQ(RunError("throws_number"), "Unable to find a handler for exception 5\n");
    EXPECT_EQ(RunError("fails"), "lh_vm_fail was called");
    // The native exception carried a ZQQVLException struct a compiled catch reads.
    try {
        // Calls Run directly, since RunError keeps the message and drops the exception's value.
        Run("fails");
        FAIL() << "no exception";
    } catch (const ZQQVLException& e) {
        EXPECT_EQ(e.value.Kind(), KIND_STRUCT);
        EXPECT_STREQ(e.value.pObj->m_ClassName, "ZQQVLException");
    }
}

TEST_F(VMTryTest, ATryTargetMustBeAnInstructionOfTheUnit)
{
    // 4096 lies far past the end of this short unit. The hook call itself reports it, with no
    // throw needed.
    Load(R"(
.code bad_target
    push.i.e -1
    conv.i.v
    push.i 4096
    conv.i.v
    call.i @@try_hook@@, 2
    exit.i
)");
    EXPECT_NE(RunError("bad_target").find("is no instruction of 'bad_target'"), std::string::npos);
}

// deep runs for 600 down to 0, which makes 601 frames. The catch must find outer's place in the
// stack as it stands after growing, not as it was when the try was hooked.
TEST_F(VMTryTest, ACatchAfterTheStackGrewResumesWhereTheTryBegan)
{
    // The recursion grows the value stack several times before the throw.
    Load(TryCatch("outer", "1", R"(
    push.d 600
    conv.d.v
    call.i deep, 1
    popz.v
)") + R"(
.code deep args=1
.script deep
    push.v arg.0
    push.i.e 0
    set.i.v le
    bt bottom
    push.v arg.0
    push.i.e 1
    sub.i.v
    call.i deep, 1
    ret.v
bottom:
    push.s "deep enough"
    conv.s.v
    call.i @@throw@@, 1
    ret.v
)");
    EXPECT_EQ(RunReal("outer"), 1.0);
    EXPECT_EQ(TextOf(Member("caught")), "deep enough");
}

} // namespace
