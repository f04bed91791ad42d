// Runs of instructions that the preparation fuses into one handler must give
// what the instructions give one by one: each program runs through the fast
// loop (prepared and fused handlers) and through the debugger loop (every
// instruction through its own handler), and both must leave the expected
// value or raise the same error. The programs hit the fused paths and every
// way out of them: values that are no reals, targets that hold references,
// unset variables, indices outside the array and a branch into a run.

#include "engine/Files/Debug/Debug_Link.h"
#include "tests/engine/Files/Code/VM/vm_test_support.h"

namespace {

using namespace vmtest;

// Sets locals x = 7.5, y = 2.5, z = 0, k = 2 and an array a = [10, 20, 30]; the
// case's body follows and leaves its value with ret.v.
const char* const kPrologue = R"(
    push.d 7.5
    conv.d.v
    pop.v.v local.x
    push.d 2.5
    conv.d.v
    pop.v.v local.y
    push.i.e 0
    conv.i.v
    pop.v.v local.z
    push.i.e 2
    conv.i.v
    pop.v.v local.k
    push.i.e 2
    push.i.e 30
    conv.i.v
    pop.v.v local.a[]
    push.i.e 0
    push.i.e 10
    conv.i.v
    pop.v.v local.a[]
    push.i.e 1
    push.i.e 20
    conv.i.v
    pop.v.v local.a[]
)";

struct FusedCase {
    const char* name;
    const char* body;
    const char* expected; // the value's text, or "error: " and the start of the message
};

const FusedCase kCases[] = {
    // Arithmetic into a local, with each operand form and operation.
    {"sub_immediate", "push.v local.x\npush.i.e 2\nsub.i.v\npop.v.v local.z\npush.v local.z\nret.v\n", "5.5"},
    {"mul_int", "push.v local.x\npush.i 1000\nmul.i.v\npop.v.v local.z\npush.v local.z\nret.v\n", "7500"},
    {"div_variable", "push.v local.x\npush.v local.y\ndiv.v.v\npop.v.v local.z\npush.v local.z\nret.v\n", "3"},
    {"div_by_zero", "push.v local.x\npush.i.e 0\ndiv.i.v\npop.v.v local.z\npush.v local.z\nret.v\n", "inf"},
    {"add_element", "push.v local.x\npush.v local.k\nconv.v.i\npush.v local.a[]\nadd.v.v\npop.v.v local.z\n"
                    "push.v local.z\nret.v\n", "37.5"},
    {"result_left_on_stack", "push.v local.x\npush.i.e 1\nadd.i.v\nret.v\n", "8.5"},
    {"result_as_argument", "push.v local.x\npush.v local.x\nmul.v.v\ncall.i lh_vm_sum, 1\nret.v\n", "56.25"},
    {"into_self_member", "push.i.e 1\nconv.i.v\npop.v.v self.m\npush.v self.m\npush.i.e 2\nadd.i.v\n"
                         "pop.v.v self.m\npush.v self.m\nret.v\n", "3"},
    // Compare and branch, every kind, the epsilon and NaN.
    {"compare_kinds", R"(
    push.i.e 0
    conv.i.v
    pop.v.v local.z
    push.v local.x
    push.i.e 7
    set.i.v gt
    bf no1
    push.v local.z
    push.i.e 1
    add.i.v
    pop.v.v local.z
no1:
    push.v local.x
    push.v local.y
    set.v.v le
    bt no2
    push.v local.z
    push.i.e 10
    add.i.v
    pop.v.v local.z
no2:
    push.v local.y
    push.d 2.5
    conv.d.v
    set.v.v eq
    bf no3
    push.v local.z
    push.i 100
    add.i.v
    pop.v.v local.z
no3:
    push.v local.x
    push.i.e 8
    set.i.v ge
    bt no4
    push.v local.z
    push.i 1000
    add.i.v
    pop.v.v local.z
no4:
    push.v local.z
    ret.v
)", "1111"},
    {"compare_epsilon", R"(
    push.d 0.1
    conv.d.v
    pop.v.v local.p
    push.d 0.2
    conv.d.v
    push.v local.p
    add.v.v
    pop.v.v local.p
    push.d 0.3
    conv.d.v
    pop.v.v local.q
    push.v local.p
    push.v local.q
    set.v.v eq
    bf unequal
    push.i.e 1
    conv.i.v
    ret.v
unequal:
    push.i.e 0
    conv.i.v
    ret.v
)", "1"},
    {"compare_nan", R"(
    push.v local.z
    push.i.e 0
    div.i.v
    pop.v.v local.p
    push.v local.p
    push.v local.p
    set.v.v ne
    bt different
    push.i.e 0
    conv.i.v
    ret.v
different:
    push.i.e 1
    conv.i.v
    ret.v
)", "1"},
    {"loop", R"(
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i.e 3
    set.i.v lt
    bf done
    push.v local.z
    push.v local.i
    conv.v.i
    push.v local.a[]
    add.v.v
    pop.v.v local.z
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.z
    ret.v
)", "60"},
    // Loops made of runs go round inside one handler call: past the message
    // pump's count, and out of the chain where a run must go the ordinary way
    // (an int64 counter, then a string element raising its error mid-loop).
    {"long_loop", R"(
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i 10000
    set.i.v lt
    bf done
    push.v local.z
    push.v local.i
    add.v.v
    pop.v.v local.z
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.z
    ret.v
)", "49995000"},
    {"int64_in_loop", R"(
    push.l 5
    conv.l.v
    pop.v.v local.n
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i.e 3
    set.i.v lt
    bf done
    push.v local.n
    push.i.e 1
    add.i.v
    pop.v.v local.n
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.n
    ret.v
)", "int64 8"},
    {"string_element_in_loop", R"(
    push.i.e 1
    push.s "e"
    conv.s.v
    pop.v.v local.a[]
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i.e 3
    set.i.v lt
    bf done
    push.v local.z
    push.v local.i
    conv.v.i
    push.v local.a[]
    add.v.v
    pop.v.v local.z
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.z
    ret.v
)", "error: unable to convert string \"e\" to float"},
    // The caller's locals stay its own while a callee with locals of the
    // same names runs between its reads and writes.
    {"locals_across_calls", R"(
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i.e 3
    set.i.v lt
    bf done
    call.i lh_fused_callee, 0
    pop.v.v local.w
    push.v local.z
    push.v local.w
    add.v.v
    pop.v.v local.z
    push.v local.x
    push.i.e 1
    add.i.v
    pop.v.v local.x
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.z
    push.v local.x
    add.v.v
    ret.v
)", "28.5"},
    // Element stores.
    {"element_store", "push.v local.k\nconv.v.i\npush.v local.x\npop.v.v local.a[]\npush.i.e 2\npush.v local.a[]\n"
                      "ret.v\n", "7.5"},
    {"element_store_int", "push.v local.k\nconv.v.i\npush.i.e 9\npop.v.i local.a[]\npush.i.e 2\n"
                          "push.v local.a[]\nret.v\n", "9"},
    {"element_store_grows", "push.v local.x\nconv.v.i\npush.v local.y\npop.v.v local.a[]\npush.v local.x\n"
                            "conv.v.i\npush.v local.a[]\nret.v\n", "2.5"},
    // Ways out: the ordinary handlers decide.
    {"strings_concatenate", "push.s \"ab\"\nconv.s.v\npop.v.v local.s\npush.v local.s\npush.v local.s\n"
                            "add.v.v\npop.v.v local.s\npush.v local.s\nret.v\n", "abab"},
    {"target_held_a_string", "push.s \"old\"\nconv.s.v\npop.v.v local.s\npush.v local.x\npush.i.e 1\n"
                             "add.i.v\npop.v.v local.s\npush.v local.s\nret.v\n", "8.5"},
    {"int64_operand", "push.l 5\nconv.l.v\npop.v.v local.n\npush.v local.n\npush.i.e 1\nadd.i.v\n"
                      "pop.v.v local.n\npush.v local.n\nret.v\n", "int64 6"},
    {"unset_local", "push.v local.never\npush.i.e 1\nadd.i.v\nret.v\n",
     "error: Variable <unknown_object>.never("},
    {"string_against_number", "push.s \"q\"\nconv.s.v\npop.v.v local.s\npush.v local.s\npush.i.e 1\n"
                              "set.i.v lt\nbf no\npush.i.e 1\nconv.i.v\nret.v\nno:\npush.i.e 0\nconv.i.v\nret.v\n",
     "error: unable to convert string \"q\""},
    {"element_outside", "push.i.e 5\nconv.i.v\npop.v.v local.i\npush.v local.z\npush.v local.i\nconv.v.i\n"
                        "push.v local.a[]\nadd.v.v\nret.v\n",
     "error: Push :: Execution Error - Variable Index [5] out of range [3]"},
    {"element_holds_string", "push.i.e 0\npush.s \"e\"\nconv.s.v\npop.v.v local.a[]\npush.v local.x\n"
                             "push.v local.z\nconv.v.i\npush.v local.a[]\nadd.v.v\nret.v\n",
     "error: unable to convert string \"e\" to float"},
    // Script calls made from a run and returns made by one: recursion (each
    // level reading its own locals), a result passed as the second argument,
    // results summed on the stack and returned, and the calls and returns
    // that the ordinary handlers must make (padding, too few values, a
    // string, an unset local, a stack that has to grow).
    {"recursion", "push.i.e 12\nconv.i.v\ncall.i lh_fused_fib, 1\nret.v\n", "144"},
    {"result_as_second_argument", "push.v local.x\npush.v local.y\npush.i.e 1\nadd.i.v\n"
                                  "call.i lh_fused_pair, 2\nret.v\n", "4"},
    {"call_pads_arguments", "push.v local.x\npush.i.e 1\nadd.i.v\ncall.i lh_fused_pad, 1\nret.v\n",
     "undefined"},
    {"call_without_its_values", "push.v local.x\npush.i.e 1\nadd.i.v\ncall.i lh_fused_pair, 2\nret.v\n",
     "error: Stack underflow"},
    {"return_of_a_string", "push.v local.x\npush.i.e 1\nadd.i.v\ncall.i lh_fused_text, 1\nret.v\n", "t"},
    {"return_of_unset", "push.v local.x\npush.i.e 1\nadd.i.v\ncall.i lh_fused_unset, 1\nret.v\n",
     "error: "},
    {"recursion_with_locals", "push.i.e 5\nconv.i.v\ncall.i lh_fused_levels, 1\nret.v\n", "36"},
    {"sum_returned_at_entry", "push.i.e 1\nconv.i.v\npush.v local.x\nadd.v.v\nret.v\n", "8.5"},
    {"strings_summed_and_returned", "call.i lh_fused_concat, 0\nret.v\n", "ab"},
    {"sum_returned_without_its_values", "push.v local.x\ncall.i lh_fused_short, 1\nret.v\n",
     "error: Stack underflow"},
    {"deep_recursion", "push.i 3000\nconv.i.v\ncall.i lh_fused_depth, 1\nret.v\n", "3000"},
    {"branch_into_run", R"(
    push.i 100
    conv.i.v
    b middle
    push.v local.x
middle:
    push.i.e 1
    add.i.v
    pop.v.v local.z
    push.v local.z
    ret.v
)", "101"},
};

std::string Describe(const RValue& v)
{
    char number[64];
    switch (v.Kind()) {
    case KIND_NUMBER:
        std::snprintf(number, sizeof number, "%.17g", v.val);
        return number;
    case KIND_INT64:
        return "int64 " + std::to_string(v.v64);
    case KIND_STRING:
        return TextOf(v);
    default:
        return RValueKind_GetName(v.kind);
    }
}

class VMFusedTest : public VMTest {
protected:
    void TearDown() override
    {
        Debug_SetConnected(false);
        VMTest::TearDown();
    }

    std::string Outcome(const std::string& unit)
    {
        std::string text;
        const std::string error = ErrorOf([&] {
            RValue result = Run(unit);
            text = Describe(result);
            result.Free();
        });
        return error == "<not thrown>" ? text : "error: " + error;
    }
};

TEST_F(VMFusedTest, FusedRunsGiveWhatTheirInstructionsGiveOneByOne)
{
    // Its own locals x and z: the callers' cells must not stand in for them.
    std::string program = R"(
.code lh_fused_callee locals=2
.script lh_fused_callee
    push.i.e 5
    conv.i.v
    pop.v.v local.x
    push.v local.x
    push.i.e 1
    add.i.v
    pop.v.v local.z
    push.v local.z
    ret.v
)";
    program += R"(
.code lh_fused_fib args=1
.script lh_fused_fib
    push.v arg.0
    push.i.e 2
    set.i.v lt
    bf recurse
    push.v arg.0
    ret.v
recurse:
    push.v arg.0
    push.i.e 1
    sub.i.v
    call.i lh_fused_fib, 1
    push.v arg.0
    push.i.e 2
    sub.i.v
    call.i lh_fused_fib, 1
    add.v.v
    ret.v

.code lh_fused_pair args=2
.script lh_fused_pair
    push.v arg.1
    push.v arg.0
    sub.v.v
    ret.v

.code lh_fused_pad args=2
.script lh_fused_pad
    push.v arg.1
    ret.v

.code lh_fused_text args=1 locals=1
.script lh_fused_text
    push.s "t"
    conv.s.v
    pop.v.v local.s
    push.v local.s
    ret.v

.code lh_fused_unset args=1 locals=1
.script lh_fused_unset
    push.v local.never
    ret.v

.code lh_fused_levels args=1 locals=2
.script lh_fused_levels
    push.v arg.0
    push.i.e 2
    mul.i.v
    pop.v.v local.v
    push.v local.v
    push.i.e 1
    add.i.v
    pop.v.v local.w
    push.v arg.0
    push.i.e 1
    set.i.v lt
    bf deeper
    push.v local.w
    ret.v
deeper:
    push.v arg.0
    push.i.e 1
    sub.i.v
    call.i lh_fused_levels, 1
    push.v local.w
    add.v.v
    ret.v

.code lh_fused_concat
.script lh_fused_concat
    push.s "a"
    conv.s.v
    push.s "b"
    conv.s.v
    add.v.v
    ret.v

.code lh_fused_short args=1
.script lh_fused_short
    push.v arg.0
    push.i.e 1
    sub.i.v
    call.i lh_fused_fib, 1
    add.v.v
    ret.v

.code lh_fused_depth args=1
.script lh_fused_depth
    push.v arg.0
    push.i.e 1
    set.i.v lt
    bf deeper
    push.v arg.0
    ret.v
deeper:
    push.v arg.0
    push.i.e 1
    sub.i.v
    call.i lh_fused_depth, 1
    push.i.e 1
    conv.i.v
    add.v.v
    ret.v
)";
    for (const FusedCase& c : kCases) {
        program += std::string(".code ") + c.name + " locals=12\n" + kPrologue + c.body + "\n";
    }
    Load(program);
    g_DebugStepState = DebugStepState{};
    for (const FusedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Debug_SetConnected(false);
        const std::string fast = Outcome(c.name);
        Debug_SetConnected(true);
        const std::string stepped = Outcome(c.name);
        EXPECT_EQ(fast, stepped);
        EXPECT_EQ(fast.rfind(c.expected, 0), 0u) << fast << " does not start with " << c.expected;
    }
}

} // namespace
