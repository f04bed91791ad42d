// The try/catch statement through the kit: an error in the body, or in a
// unit it calls, ends the body there and reaches the handler as the
// exception value, with frames, scopes and the root stack as they were when
// the body began; a body that raises nothing skips the handler; what the
// handler raises goes on to the caller.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Value/RValueString.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Var steps{"steps"};
Var message{"message"};
Builtin try_fail{"kit_try_fail"};

void F_TryFail(RValue&, CInstance*, CInstance*, int, RValue*)
{
    ReportRuntimeError("the language call failed");
}

// A unit the body calls, which fails inside a with statement.
FunctionRefInfo failing_ref{"qvl_Script_try_failing", 100000};
Value Script_try_failing(Args)
{
    line(4);
    with(self, [] {
        Value held = "held while failing"_s;
        try_fail();
    });
    return 1;
}
RValue* qvl_Script_try_failing(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_try_failing", &failing_ref, self, other, result, argc, args, &Script_try_failing);
}
const Script try_failing{&qvl_Script_try_failing, &failing_ref};

class KitTryTest : public KitWorld {
protected:
    void RegisterTestBuiltins() override { Function_Add("kit_try_fail", F_TryFail, 0, false); }
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        FinishObjects();
        player_ = Instance_AsObject(Spawn(0));
    }

    ZQObjectBase* player_ = nullptr;
};

TEST_F(KitTryTest, AnErrorInTheBodyEndsItThereAndReachesTheHandler)
{
    RunUnit(player_, [&] {
        steps = 0;
        StackTraceFrame* frame = StackTraceHead;
        const int depth = GCRoots_Depth();
        try_catch(
            [&] {
                steps += 1;
                GCRootsGuard pushed(player_);
                try_failing();
                steps += 10;
            },
            [&](const Value& e) {
                EXPECT_EQ(SelfObject(), player_) << "self is back after the with statement";
                EXPECT_EQ(StackTraceHead, frame) << "the failing unit's frame is unlinked";
                EXPECT_EQ(GCRoots_Depth(), depth);
                message = e[message];
            });
        steps += 100;
    });
    EXPECT_EQ(player_->FindSlot(steps.slot())->val, 101.0);
    const RValue* text = player_->FindSlot(message.slot());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(RValueString::Text(text->pStr), "the language call failed");
}

TEST_F(KitTryTest, ABodyThatRaisesNothingSkipsTheHandlerAndAHandlersErrorGoesOn)
{
    RunUnit(player_, [] {
        steps = 0;
        try_catch([] { steps += 1; }, [](const Value&) { steps += 10; });
    });
    EXPECT_EQ(player_->FindSlot(steps.slot())->val, 1.0);
    EXPECT_EQ(ErrorOf(player_, [] { try_catch([] { try_fail(); }, [](const Value&) { try_fail(); }); }),
              "the language call failed");
}

} // namespace
