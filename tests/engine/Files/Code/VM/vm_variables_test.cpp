// Pushing and popping variables through every instance code, deleting,
// duplicating and reordering the stack, and comparisons.

#include "tests/engine/Files/Code/VM/vm_test_support.h"

namespace {

using namespace vmtest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class VMVariablesTest : public VMTest {};

TEST_F(VMVariablesTest, EveryInstanceCodeStoresAndReadsWhereItSays)
{
    // Each store uses its own value from 1 to 8, so a value that lands in the wrong place can be
    // recognised. For stack.g the target -2 is pushed before the value and means other; for
    // value.h the struct itself is pushed.
    Load(R"(
.code store locals=1
.script store_script
    push.i.e 1
    conv.i.v
    pop.v.v self.a
    push.i.e 2
    conv.i.v
    pop.v.v other.b
    push.i.e 3
    conv.i.v
    pop.v.v global.c
    push.i.e 4
    conv.i.v
    pop.v.v local.d
    push.i.e 5
    conv.i.v
    pop.v.v localself.e
    push.i.e 6
    conv.i.v
    pop.v.v static.f
    push.i.e -2
    push.i.e 7
    conv.i.v
    pop.v.v stack.g
    call.i @@This@@, 0
    push.i.e 8
    conv.i.v
    pop.v.v value.h
    push.v self.a
    push.v other.b
    add.v.v
    push.v global.c
    add.v.v
    push.v local.d
    add.v.v
    push.v localself.e
    add.v.v
    push.v static.f
    add.v.v
    push.i.e -2
    push.v stack.g
    add.v.v
    call.i @@This@@, 0
    push.v value.h
    add.v.v
    ret.v
)");
    ZQObjectBase* other = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // Keeps the struct rooted until the test body ends, which is before TearDown compares the root
    // depth.
    GCRootsGuard hold(other);
    RValue result = Run("store", {}, nullptr, other);
    // 1 + 2 + ... + 8 = 36. The local has no Member check below, so its 4 is confirmed by this sum
    // alone.
    EXPECT_EQ(result.val, 36.0);
    EXPECT_EQ(Member("a").val, 1.0);
    EXPECT_EQ(Member("b", other).val, 2.0);
    EXPECT_EQ(Member("c", GlobalObject).val, 3.0);
    EXPECT_EQ(Member("e").val, 5.0); // no such local: self
    EXPECT_EQ(Member("g", other).val, 7.0);
    EXPECT_EQ(Member("h").val, 8.0);
    ZQObjectBase* statics = Unit("store")->staticStruct;
    // Fatal, because Member would take a null object to mean self_ and look in the wrong struct.
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(Member("f", statics).val, 6.0);
}

TEST_F(VMVariablesTest, ArgumentsByNumberAndByName)
{
    Load(R"(
.code args args=2
    push.v arg.1
    push.v argument.argument0
    add.v.v
    push.i.e 5
    conv.i.v
    pop.v.v argument.argument1
    push.v arg.1
    add.v.v
    push.v arg.7
    pop.v.v self.beyond
    ret.v
)");
    // 20 + 10 = 30, then argument1 is set to 5 and arg.1 reads that 5, giving 35: both spellings
    // reach the same cell.
    EXPECT_EQ(RunReal("args", {Real(10), Real(20)}), 35.0);
    // Reading arg.7 with two arguments gives undefined without an error. A store that never
    // happened would show as KIND_UNSET.
    EXPECT_EQ(Member("beyond").Kind(), KIND_UNDEFINED);
}

TEST_F(VMVariablesTest, ContainersAreIndexedByTheirKey)
{
    // The store takes struct, key and value from the stack, the read takes struct and key. The
    // name in the instruction plays no part, so the member written is "name" and not "unused".
    Load(R"(
.code keys
    call.i @@This@@, 0
    push.s "name"
    conv.s.v
    push.s "held"
    conv.s.v
    pop.v.v container.unused
    call.i @@This@@, 0
    push.s "name"
    conv.s.v
    push.v container.unused
    ret.v
)");
    RValue result = Run("keys");
    EXPECT_EQ(TextOf(result), "held");
    EXPECT_EQ(TextOf(Member("name")), "held");
    result.Free();
}

TEST_F(VMVariablesTest, UnresolvableTargetsGiveClearErrors)
{
    // Each unit fails at an instruction of its own, so one loaded program serves a separate run
    // per message.
    Load(R"(
.code unset_local locals=1
    push.v local.nothing_here
    ret.v
.code all_target
    push.i.e 1
    conv.i.v
    pop.v.v all.x
.code noone_read
    push.v noone.x
    ret.v
.code object_read
    push.v 3.x
    ret.v
.code text_as_struct
    push.s "abc"
    conv.s.v
    push.v value.x
    ret.v
.code nothing_target
    push.v nothing.x
    ret.v
.code global_unset
    push.g.v global.never_set
    ret.v
.code read_only
    push.i.e 1
    conv.i.v
    pop.v.v builtin.argument_count
)");
    const std::string unsetLocal = RunError("unset_local");
    // Matched in pieces, so the test does not depend on what the message puts between them.
    EXPECT_NE(unsetLocal.find(".nothing_here("), std::string::npos) << unsetLocal;
    EXPECT_NE(unsetLocal.find("not set before reading it."), std::string::npos) << unsetLocal;
    EXPECT_EQ(RunError("all_target"), "Pop :: Execution Error - Variable references invalid object (-3).x");
    EXPECT_EQ(RunError("noone_read"), "Unable to find any instance for object index '-4' name '<undefined>'");
    EXPECT_EQ(RunError("object_read"), "Unable to find any instance for object index '3' name '<undefined>'");
    EXPECT_EQ(RunError("text_as_struct"), "Unable to use string \"abc\" as struct");
    EXPECT_NE(RunError("nothing_target").find("not set before reading it"), std::string::npos);
    const std::string globalUnset = RunError("global_unset");
    // A find result of 0 means that the message starts with this text; the index after it is left
    // open.
    EXPECT_EQ(globalUnset.find("global variable name 'never_set' index ("), 0u) << globalUnset;
    EXPECT_EQ(RunError("read_only"), "unable to set built in variable argument_count\n");
}

TEST_F(VMVariablesTest, DeletingALocalAnswersWhetherItHeldUndefined)
{
    // Each delete pushes a bool. The answer for full is on top and goes to self.full_deleted, and
    // the one for empty lies below it and is returned.
    Load(R"(
.code del locals=2
    call.i lh_vm_undefined, 0
    pop.v.v local.empty
    push.i.e 1
    conv.i.v
    pop.v.v local.full
    pop.v.~ local.empty
    pop.v.~ local.full
    conv.b.v
    pop.v.v self.full_deleted
    conv.b.v
    ret.v
)");
    RValue result = Run("del");
    EXPECT_EQ(result.Kind(), KIND_BOOL);
    EXPECT_EQ(result.val, 1.0);
    EXPECT_EQ(Member("full_deleted").val, 0.0);
}

TEST_F(VMVariablesTest, DupAndSwap)
{
    // The operand of dup is one less than the number of values copied, so dup.v 1 turns 3 4 into 3
    // 4 3 4. The adds then give 7, 11 and 14. With the swap the result is 14 - 9 = 5; without it
    // the subtraction would give 9 and the result 23.
    Load(R"(
.code dup
    push.i.e 3
    conv.i.v
    push.i.e 4
    conv.i.v
    dup.v 1
    add.v.v
    add.v.v
    add.v.v
    push.i.e 10
    push.i.e 1
    dup.i swap 1, 1
    sub.i.i
    conv.i.v
    add.v.v
    ret.v
)");
    // (3 + 4) * 2 = 14, then 1 - 10 = -9 once swapped.
    EXPECT_EQ(RunReal("dup"), 5.0);
}

TEST_F(VMVariablesTest, DuplicatedTextsAreCopiesOfTheirOwn)
{
    // The add consumes both operands, so the copy needs text of its own and must not lean on the
    // original's storage.
    Load(R"(
.code dup_text
    push.s "twin"
    dup.s 0
    add.s.s
    conv.s.v
    ret.v
)");
    RValue result = Run("dup_text");
    EXPECT_EQ(TextOf(result), "twintwin");
    result.Free();
}

TEST_F(VMVariablesTest, ComparisonsUseTheEpsilonAndTheirOwnRules)
{
    Load(R"(
.code near
    push.d 0.1
    push.d 0.2
    add.d.d
    push.d 0.3
    set.d.d eq
    conv.b.v
    ret.v
.code undefined_pair
    call.i lh_vm_undefined, 0
    call.i lh_vm_undefined, 0
    set.v.v eq
    conv.b.v
    ret.v
.code number_vs_bad_text
    push.d 1
    push.s "abc"
    set.s.d eq
    conv.b.v
    ret.v
.code number_vs_bad_text_ordered
    push.d 1
    push.s "abc"
    set.s.d lt
    conv.b.v
    ret.v
.code texts_ordered
    push.s "apple"
    push.s "banana"
    set.s.s lt
    conv.b.v
    ret.v
.code int64_exact
    push.l 9007199254740993
    push.l 9007199254740992
    set.l.l gt
    conv.b.v
    ret.v
)");
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so an exact comparison with 0.3 would answer 0.
    EXPECT_EQ(RunReal("near"), 1.0);
    EXPECT_EQ(RunReal("undefined_pair"), 1.0);
    // Text that is no number makes equality false, while the ordered comparison in the next check
    // raises an error.
    EXPECT_EQ(RunReal("number_vs_bad_text"), 0.0);
    EXPECT_EQ(RunError("number_vs_bad_text_ordered"), "unable to convert string \"abc\" to float");
    EXPECT_EQ(RunReal("texts_ordered"), 1.0);
    // The larger number is 2^53 + 1, which a double rounds to 2^53. Compared as doubles the two
    // would be equal and gt would answer 0.
    EXPECT_EQ(RunReal("int64_exact"), 1.0);
}

} // namespace
