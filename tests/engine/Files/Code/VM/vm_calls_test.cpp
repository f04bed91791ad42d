// Calls through function numbers and function values, with-blocks, and the
// extended operations.

#include "tests/engine/Files/Code/VM/vm_test_support.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"

namespace {

using namespace vmtest;

class VMCallsTest : public VMTest {};

// Registered with two arguments; reads both without looking at its count.
void F_VmAddsTwo(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Index 1 is read whatever count was passed, so a call with one argument has to be refused
    // before it gets here.
    result.InitReal(Arg_GetReal(args, 0) + Arg_GetReal(args, 1));
}

TEST_F(VMCallsTest, ABuiltinCalledWithFewerArgumentsThanRegisteredReportsTheWrongCount)
{
    // The 2 is the count that calls are checked against. The short call pushes one value and must
    // fail without running the body; the whole call pushes 2 and 1 and gives 3.
    Function_Add("lh_vm_adds_two", F_VmAddsTwo, 2, false);
    Load(R"(
.code short_call
    push.d 1
    conv.d.v
    call.i lh_vm_adds_two, 1
    ret.v

.code whole_call
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i lh_vm_adds_two, 2
    ret.v
)");
    EXPECT_EQ(RunError("short_call"), "lh_vm_adds_two() - wrong number of arguments");
    EXPECT_EQ(RunReal("whole_call"), 3.0);
}

TEST_F(VMCallsTest, TheIndirectScriptCallTakesItsNumberFromTheTop)
{
    // The script's number is pushed after its argument and counts as one of the two values of the
    // call, so the callee sees only 21 as arg.0 and returns 21 + 21 = 42.
    Load(R"(
.code twice args=1
.script twice
    push.v arg.0
    push.v arg.0
    add.v.v
    ret.v

.code indirect
    push.d 21
    conv.d.v
    push.i 100000
    conv.i.v
    call.i 499999, 2
    ret.v
)");
    EXPECT_EQ(RunReal("indirect"), 42.0);
}

TEST_F(VMCallsTest, FunctionValuesCallScriptsAndBuiltinsWithTheirSelf)
{
    // The built-in's number is looked up at run time and spliced into the program text, so the
    // test does not depend on the order of registration.
    const std::string sum = std::to_string(BuiltinIndex("lh_vm_sum"));
    // A call through a value expects the arguments first, then the self, then the function value
    // on top; the count covers the arguments alone. The results are 5 from the script and 2 + 3
    // from the built-in, 10 together.
    Load(R"(
.code remember args=1
.script remember
    push.v arg.0
    pop.v.v self.seen
    push.v arg.0
    ret.v

.code through_values
    push.d 5
    conv.d.v
    call.i @@This@@, 0
    pushref 5, 100000
    call.v 1
    push.d 2
    conv.d.v
    push.d 3
    conv.d.v
    call.i @@This@@, 0
    pushref 5, )" + sum + R"(
    call.v 2
    add.v.v
    ret.v

.code not_callable
    call.i @@This@@, 0
    call.i @@This@@, 0
    call.v 0
    ret.v
)");
    EXPECT_EQ(RunReal("through_values"), 10.0);
    // The script wrote to its own self, so finding the 5 here shows that the self pushed under the
    // function value was the one used.
    EXPECT_EQ(Member("seen").val, 5.0);
    EXPECT_EQ(RunError("not_callable"), "Invalid callv target #2");
}

TEST_F(VMCallsTest, WithBlocksRunOverStructsAndSelfAndSkipNoone)
{
    Load(R"(
.code with_blocks
    call.i @@NewObject@@, 0
    pop.v.v self.made
    push.v self.made
    pushenv done types=0x80
body:
    push.i.e 1
    conv.i.v
    pop.v.v self.inside
    push.v other.marker
    pop.v.v self.from_other
    popenv body
done:
    push.i.e -4
    pushenv none_done
none_body:
    push.i.e 1
    conv.i.v
    pop.v.v self.never
    popenv none_body
none_done:
    push.i.e -1
    pushenv self_done
self_body:
    push.i.e 1
    conv.i.v
    pop.v.v other.self_ran
    popenv self_body
self_done:
    push.i.e 1
    conv.i.v
    ret.v
)");
    // The first body reads this through other and stores it on the struct, which is how the test
    // tells the two scopes apart.
    self_->AddReal("marker", 7, 7);
    EXPECT_EQ(RunReal("with_blocks"), 1.0);
    const RValue made = Member("made");
    // Stops the test here if it fails, because the next checks follow the object pointer.
    ASSERT_EQ(made.Kind(), KIND_STRUCT);
    // The body ran on the struct, with the caller's self as other.
    EXPECT_EQ(Member("inside", made.pObj).val, 1.0);
    EXPECT_EQ(Member("from_other", made.pObj).val, 7.0);
    EXPECT_EQ(Member("inside").Kind(), KIND_UNSET);
    EXPECT_EQ(Member("never").Kind(), KIND_UNSET);
    EXPECT_EQ(Member("self_ran").val, 1.0);
}

TEST_F(VMCallsTest, PopenvWithoutItsWithBlockIsRefused)
{
    // No pushenv comes before the popenv, so what it finds on the stack are three plain values and
    // not the record of a block.
    Load(R"(
.code stray
    push.i.e 1
    conv.i.v
    push.i.e 2
    conv.i.v
    push.i.e 3
    conv.i.v
start:
    popenv start
)");
    EXPECT_NE(RunError("stray").find("popenv without the with-block"), std::string::npos);
}

TEST_F(VMCallsTest, ExtendedOperationsOnArraysAndStatics)
{
    // The first store makes local.grid an array. Then grid[2][3] and grid[2][5][1] are written
    // through chained references, which create the missing rows on the way; the second store must
    // leave the "cell" of the first in place.
    Load(R"(
.code grid locals=1
    push.i.e 0
    push.i.e 0
    conv.i.v
    pop.v.v local.grid[]
    push.s "cell"
    conv.s.v
    push.v local.grid
    push.i.e 2
    pushac
    push.i.e 3
    popaf
    push.s "deep"
    conv.s.v
    push.v local.grid
    push.i.e 2
    pushac
    push.i.e 5
    pushac
    push.i.e 1
    popaf
    push.v local.grid
    push.i.e 2
    pushaf
    push.i.e 5
    pushaf
    push.i.e 1
    pushaf
    pop.v.v self.deep
    push.v local.grid
    push.i.e 2
    pushaf
    push.i.e 3
    pushaf
    ret.v

.code checks
    push.i 31999
    chkindex
    popz.i
    call.i lh_vm_undefined, 0
    isnullish
    conv.b.v
    pop.v.v self.nullish
    popz.v
    pushref 1, 3
    pop.v.v self.sprite
    isstaticok
    conv.b.v
    pop.v.v self.before
    setstatic
    isstaticok
    conv.b.v
    ret.v

.code too_far
    push.i 32000
    chkindex
.code negative
    push.i.e -1
    chkindex
.code not_an_array
    push.i.e 1
    conv.i.v
    push.i.e 0
    pushac
)");
    RValue grid = Run("grid");
    EXPECT_EQ(TextOf(grid), "cell");
    EXPECT_EQ(TextOf(Member("deep")), "deep");
    grid.Free();

    // The unit also checks stack balance: chkindex and isnullish leave their operand, so each
    // needs a popz. The 1 returned is isstaticok after setstatic; the 0 in "before" is the same
    // question asked earlier.
    EXPECT_EQ(RunReal("checks"), 1.0);
    EXPECT_EQ(Member("nullish").val, 1.0);
    EXPECT_EQ(Member("before").val, 0.0);
    EXPECT_EQ(Member("sprite").Kind(), KIND_REF);
    // The low 32 bits are the index 3, and the type 1 sits in the lowest bits of the high word.
    EXPECT_EQ(static_cast<uint64_t>(Member("sprite").v64), 0x100000100000003ull);

    // Together with the 31999 accepted above, this pins the limit from both sides.
    EXPECT_EQ(RunError("too_far"), "Array index must be < 32000");
    EXPECT_EQ(RunError("negative"), "Array index must be positive");
    EXPECT_EQ(RunError("not_an_array"), "variable is not an array");
}

TEST_F(VMCallsTest, AReferenceFollowsItsArrayWhenTheArrayMoves)
{
    // a[1][0] = "x", with a growing between the reference and the store:
    // the index computation appends to a.
    Load(R"(
.code grow_between locals=1
    push.i.e 1
    push.i.e 0
    conv.i.v
    pop.v.v local.a[]
    push.s "x"
    conv.s.v
    push.v local.a
    push.i.e 1
    pushac
    push.i 500
    push.i.e 0
    conv.i.v
    pop.v.v local.a[]
    push.i.e 0
    popaf
    push.v local.a
    push.i.e 1
    pushaf
    push.i.e 0
    pushaf
    ret.v
)");
    // Storing at index 500 takes the array from 2 elements to 501 while "x" and the reference wait
    // on the stack. A reference that kept the old element address would lose the store, and the
    // read of a[1][0] would not give "x".
    RValue result = Run("grow_between");
    EXPECT_EQ(TextOf(result), "x");
    result.Free();
}

} // namespace
