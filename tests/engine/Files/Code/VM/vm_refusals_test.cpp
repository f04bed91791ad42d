// Bad bytecode: each refusal of the preparation, the stack kept out of the
// current frame at run time, and runaway recursion. Every one is a clear
// runtime error and the process goes on.

#include "tests/engine/Files/Code/VM/vm_test_support.h"

namespace {

using namespace vmtest;

// Calls the function whose index is in argument 0, passing no arguments. The call goes through
// native code, so a script that reaches itself this way adds a native level each time, unlike a
// plain call.i. Without an argument the index is -1.
void F_RunNested(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    CallFunctionIndex(argc > 0 ? static_cast<int32_t>(args[0].val) : -1, self, other, 0, &result, nullptr);
}

class VMRefusalsTest : public VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        // Registered before a test calls Load, since the program there calls it by name.
        Function_Add("lh_vm_run_nested", F_RunNested, 1, false);
    }
};

TEST_F(VMRefusalsTest, PreparationRefusesUnitsItCannotRunSafely)
{
    // Branch operands count words from the branch itself: 0x100 words is byte 1024, and -2 words
    // from byte 12 is byte 4, inside the 12-byte push.d at byte 0. Call operands are split by
    // range: 99999 is still a built-in, 100077 is script 77 and 500005 is extension function 5.
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {".word 0x01000000", "unknown opcode byte 0x01 at byte 0"},
        {".word 0xFFFFFFF0", "unknown break sub-operation -16 at byte 0"},
        {".word 0xC0000000, 0", "the instruction at byte 0 needs 12 bytes, 8 remain"},
        {".word 0xB6000100", "b target 1024 lies outside the unit at byte 0"},
        {"push.d 1\n .word 0xB6FFFFFE", "b target 4 lies inside an instruction at byte 12"},
        {".word 0xD9020000, 99999", "call of built-in 99999, which is not registered at byte 0"},
        {".word 0xD9020000, 100077", "call of script 77, which does not exist at byte 0"},
        {".word 0xD9020000, 500005", "call of extension function 5, which does not exist at byte 0"},
        {".word 0xC0060000, 99999", "lies outside the string table"},
        {".word 0xC005FFFF, 0xA000C350", "variable slot 50000 names no variable at byte 0"},
        {".word 0x80050000", "pushv needs an operand the word does not carry at byte 0"},
        {".word 0x05550000", "popv needs an operand the word does not carry at byte 0"},
        {".word 0xBA000100", "pushenv target 1024 lies outside the unit at byte 0"},
        {".word 0x450F00FF", "stack-reordering pop with a negative distance at byte 0"},
    };
    // The bad units share one program, and loading it succeeds: a unit is refused when it is run,
    // so one refusal does not keep the others from being tested.
    std::string program;
    for (size_t i = 0; i < std::size(cases); ++i) {
        program += ".code bad" + std::to_string(i) + "\n" + cases[i].body + "\n";
    }
    Load(program);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].body);
        const std::string name = "bad" + std::to_string(i);
        const std::string error = RunError(name);
        // Position 0 means that the error starts with this text, which ties the refusal to the
        // right unit.
        EXPECT_EQ(error.find("Unable to prepare bytecode of '" + name + "': "), 0u) << error;
        EXPECT_NE(error.find(cases[i].message), std::string::npos) << error;
    }
}

TEST_F(VMRefusalsTest, TheStackNeverReachesIntoTheFrame)
{
    // Sizes are in bytes, 4 for an int and 16 for a variable. Thus add.i.i needs 8, dup.i 3 copies
    // four ints and needs 16, and a call with four arguments needs 64. The caller leaves a value
    // on the stack but passes no arguments, so the callee must not be able to pop it.
    Load(R"(
.code add_on_empty
    add.i.i
.code popz_on_empty
    popz.v
.code dup_too_many
    push.i.e 1
    dup.i 3
.code call_with_too_few
    push.i.e 1
    call.i lh_vm_sum, 4
.code ret_on_empty
    ret.v
.code callee_pops_callers
.script callee_pops_callers
    popz.v
    popz.v
    exit.i
.code caller
    push.i.e 1
    conv.i.v
    call.i callee_pops_callers, 0
)");
    EXPECT_EQ(RunError("add_on_empty"), "Stack underflow in 'add_on_empty': add at byte 0 needs 8 bytes of values, "
                                        "0 are there");
    EXPECT_NE(RunError("popz_on_empty").find("Stack underflow"), std::string::npos);
    EXPECT_NE(RunError("dup_too_many").find("needs 16 bytes of values, 4 are there"), std::string::npos);
    EXPECT_NE(RunError("call_with_too_few").find("needs 64 bytes of values"), std::string::npos);
    EXPECT_NE(RunError("ret_on_empty").find("Stack underflow"), std::string::npos);
    // The error names the callee, whose frame ran out, although the caller's value lies just
    // below.
    EXPECT_NE(RunError("caller").find("Stack underflow in 'callee_pops_callers'"), std::string::npos);
}

TEST_F(VMRefusalsTest, RunawayRecursionIsACatchableError)
{
    // Two limits are tested. The unit forever recurses through call.i and uses up the VM stack;
    // nests recurses through lh_vm_run_nested and reaches the limit on native levels. Its 100001
    // is script index 1, as nests is the second .script here, so a script added ahead of it would
    // change the number.
    Load(R"(
.code forever
.script forever
    call.i forever, 0
    ret.v

.code catches locals=1
    push.i.e -1
    conv.i.v
    push.i @catch
    conv.i.v
    call.i @@try_hook@@, 2
    popz.v
    call.i forever, 0
    popz.v
catch:
    pop.v.v self.caught
    call.i @@try_unhook@@, 0
    popz.v
    call.i @@finish_catch@@, 0
    popz.v
    push.i.e 1
    conv.i.v
    ret.v

.code nests
.script nests
    push.i 100001
    conv.i.v
    call.i lh_vm_run_nested, 1
    ret.v
)");
    EXPECT_NE(RunError("forever").find("Stack overflow: the script calls in 'forever' need more than"),
              std::string::npos);
    // The handler finds the error on the stack, stores it in self.caught and carries on, so the 1
    // shows that bytecode still runs after the overflow.
    EXPECT_EQ(RunReal("catches"), 1.0);
    const RValue caught = Member("caught");
    ASSERT_EQ(caught.Kind(), KIND_STRUCT);
    EXPECT_NE(TextOf(Member("message", caught.pObj)).find("Stack overflow"), std::string::npos);
    EXPECT_EQ(RunError("nests"), "Stack overflow: bytecode calls nest more than 256 native levels deep");
}

TEST_F(VMRefusalsTest, OlderBytecodeRunsLikeItsCurrentForm)
{
    // sum_to(10) adds 10 + 9 + ... + 1 and ends with 0 at the bottom of the recursion, giving 55;
    // lh_vm_sum adds 3 for 58. Each level keeps its own argument on the stack across the inner
    // call.
    const char* program = R"(
.code main
    push.d 10
    conv.d.v
    call.i sum_to, 1
    push.i 3
    conv.i.v
    call.i lh_vm_sum, 2
    ret.v

.code sum_to
.script sum_to
    push.v arg.0
    push.i 0
    set.i.v le
    bf recurse
    push.i 0
    conv.i.v
    ret.v
recurse:
    push.v arg.0
    push.v arg.0
    push.i 1
    sub.i.v
    call.i sum_to, 1
    add.v.v
    ret.v
)";
    Load(program, 17);
    const double current = RunReal("main");
    // The same unit names are loaded again, so the first program and its code table are dropped
    // before the second load.
    program_.Unload();
    Code_FreeTable();
    Load(program, 14);
    EXPECT_EQ(RunReal("main"), current);
    // The fixed value is needed too: comparing the two runs alone would pass if both were wrong in
    // the same way.
    EXPECT_EQ(current, 58.0);
}

} // namespace
