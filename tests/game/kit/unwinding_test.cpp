// A script error thrown in the middle of a statement of kit code unwinds
// through the units: every value they hold is released (the shared string's
// count comes back; the program's leak check sees the rest), no frame stays
// linked, no scope stays current, and the root stack is where it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Var name_{"name"};
Var items{"items"};
Var held{"held"};
Builtin unwind_fail{"kit_unwind_fail"};

// The frames linked when the built-in failed, innermost first.
std::vector<std::string> FramesWhenFailing;

void F_UnwindFail(RValue&, CInstance*, CInstance*, int, RValue*)
{
    FramesWhenFailing.clear();
    for (const StackTraceFrame* f = StackTraceHead; f != nullptr; f = f->previous) {
        FramesWhenFailing.push_back(std::string(f->name) + ":" + std::to_string(f->line));
    }
    ReportRuntimeError("failed mid-statement");
}

// The inner unit: builds values of every counted kind, then fails in the
// middle of an expression whose left operand is already computed.
FunctionRefInfo inner_ref{"qvl_Script_unwind_inner", 100001};
Value Script_unwind_inner(Args args)
{
    line(1);
    Value text = args[0] + " and more"_s;
    line(2);
    // (The array and the struct are the collector's: they hold only the
    // unit's own string, so the argument's count tells what values hold.)
    Value list = Array(text, Struct({{name_, text}}));
    line(3);
    Value sum = text + list[0] + unwind_fail();
    return sum;
}
RValue* qvl_Script_unwind_inner(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_unwind_inner", &inner_ref, self, other, result, argc, args, &Script_unwind_inner);
}
const Script unwind_inner{&qvl_Script_unwind_inner, &inner_ref};

// The outer unit holds a copy of the text and calls the inner one from
// inside a with statement.
FunctionRefInfo outer_ref{"qvl_Script_unwind_outer", 100000};
Value Script_unwind_outer(Args args)
{
    Value copy = args[0];
    with(self, [&] { held = unwind_inner(copy); });
    return copy;
}
RValue* qvl_Script_unwind_outer(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_unwind_outer", &outer_ref, self, other, result, argc, args, &Script_unwind_outer);
}
const Script unwind_outer{&qvl_Script_unwind_outer, &outer_ref};

class KitUnwindingTest : public KitWorld {
protected:
    void RegisterTestBuiltins() override { Function_Add("kit_unwind_fail", F_UnwindFail, 0, false); }
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        FinishObjects();
        player_ = Instance_AsObject(Spawn(0));
    }

    ZQObjectBase* player_ = nullptr;
};

TEST_F(KitUnwindingTest, AnErrorMidStatementReleasesEveryValueAndUnlinksEveryFrame)
{
    RValue shared;
    shared.flags = 0;
    RValue_MakeString(&shared, "lantern");
    std::string message;
    try {
        StackTraceFrameGuard frame("qvl_Object_kit_test_0", 1);
        ScopeGuard scope(Object_AsInstance(player_), Object_AsInstance(player_), &frame.frame, nullptr);
        RValue* args[1] = {&shared};
        RValue result;
        unwind_outer.native(Object_AsInstance(player_), Object_AsInstance(player_), &result, 1, args);
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "failed mid-statement");
    // While failing, the inner unit, the outer one and the test's were linked.
    EXPECT_EQ(FramesWhenFailing, (std::vector<std::string>{"qvl_Script_unwind_inner:3", "qvl_Script_unwind_outer:1",
                                                            "qvl_Object_kit_test_0:1"}));
    EXPECT_EQ(shared.pStr->refCount, 1) << "every copy of the argument was released";
    EXPECT_EQ(player_->FindSlot(held.slot()), nullptr) << "the failed statement stored nothing";
    shared.Free();
    // The fixture's tear-down checks the frame list, the scope and the root stack.
}

TEST_F(KitUnwindingTest, AStoreRefusedAfterItsHolderWasPushedLeavesTheRootStackBalanced)
{
    const std::string message = ErrorOf(player_, [&] {
        items = ConstArray(1, 2);
        Value(items).v.pArray->flags |= 1; // immutable
        items[0] = 5;
    });
    EXPECT_EQ(message, "Unable to write to immutable array");
}

} // namespace
