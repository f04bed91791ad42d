// Running units: values through the stack, locals, branches, calls of
// built-ins and scripts, returns.

#include "tests/engine/Files/Code/VM/vm_test_support.h"

namespace {

using namespace vmtest;

// Units here are assembled from text by Load and run by name, through RunReal where the test wants
// a number and through Run where it needs the kind of the result.
class VMExecTest : public VMTest {};

TEST_F(VMExecTest, IntegersAddAndReturn)
{
    // An int32 and an immediate are added as ints; the sum is then converted because ret.v takes a
    // variable.
    Load(R"(
.code add
    push.i 40
    push.i.e 2
    add.i.i
    conv.i.v
    ret.v
)");
    EXPECT_EQ(RunReal("add"), 42.0);
}

TEST_F(VMExecTest, ALoopCountsIntoALocal)
{
    // The test sits at the top, so the body runs for i = 0 to 9 and bf leaves at i = 10: 0 + 1 +
    // ... + 9 = 45.
    Load(R"(
.code count locals=2
    push.d 0
    conv.d.v
    pop.v.v local.total
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i.e 10
    set.i.v lt
    bf done
    push.v local.total
    push.v local.i
    add.v.v
    pop.v.v local.total
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.total
    ret.v
)");
    EXPECT_EQ(RunReal("count"), 45.0);
}

TEST_F(VMExecTest, BuiltinsGetTheirArgumentsWithArgumentZeroOnTop)
{
    // Arguments are pushed last to first, so "first", pushed last, is argument 0.
    Load(R"(
.code call
    push.s "second"
    conv.s.v
    push.s "first"
    conv.s.v
    call.i lh_vm_record, 2
    ret.v
)");
    EXPECT_EQ(RunReal("call"), 2.0);
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0], "2: first second");
}

TEST_F(VMExecTest, ScriptCallsPadArgumentsAndReturnZeroOrUndefined)
{
    // One value is passed to a callee declared with args=3, so it counts 3 arguments and reads the
    // third as undefined. Running off the end yields the number 0, while exit.i yields undefined.
    Load(R"(
.code caller
    push.d 7
    conv.d.v
    call.i callee, 1
    pop.v.v self.padded
    call.i falls_off, 0
    pop.v.v self.fell
    call.i exits, 0
    ret.v

.code callee args=3
.script callee
    call.i lh_vm_argument_count, 0
    pop.v.v self.count
    push.v argument.argument2
    ret.v

.code falls_off
.script falls_off
    push.i.e 1
    popz.i

.code exits
.script exits
    exit.i
)");
    RValue result = Run("caller");
    EXPECT_EQ(result.Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Member("count").val, 3.0);
    EXPECT_EQ(Member("padded").Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Member("fell").Kind(), KIND_NUMBER);
    EXPECT_EQ(Member("fell").val, 0.0);
}

} // namespace
