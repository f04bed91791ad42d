// Guarded blocks: a script error inside try_catch's body reaches the catch
// part with its exception struct, and whatever the body's units held is
// released; try_finally runs its final part on both exits and passes the
// error on; a thrown value of any kind is what the catch receives.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "tests/support/KitWorld.h"

namespace guarded_blocks_test {

using namespace kit;
using kit_test::KitWorld;

Var steps{"steps"};
Var error_message{"message"};
Builtin real{"real"};

class KitGuardedBlocksTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        FinishObjects();
        self_ = Instance_AsObject(Spawn(0));
        other_ = Instance_AsObject(Spawn(0));
    }

    ZQObjectBase* self_ = nullptr;
    ZQObjectBase* other_ = nullptr;
};

TEST_F(KitGuardedBlocksTest, ACatchReceivesTheErrorAndTheCodeGoesOnAfterTheBlock)
{
    std::string message;
    RunUnit(self_, [&] {
        steps = 0;
        try_catch(
            [&] {
                steps = 1;
                // Self moves inside the body; the error leaves it where the block began.
                with(Value::Object(other_), [&] { real("no number"_s); });
                steps = 2;
            },
            [&](const Value& e) {
                EXPECT_EQ(SelfObject(), self_);
                const Value text = e[error_message];
                message = RValue_TextOf(&text.v);
            });
        steps += 10;
    });
    EXPECT_NE(message.find("unable to convert"), std::string::npos) << message;
    RValue held = *self_->FindSlot(steps.slot());
    EXPECT_EQ(RValue_AsReal(held), 11.0) << "the body stopped at the error, the unit went on";
}

TEST_F(KitGuardedBlocksTest, WithoutAnErrorTheCatchPartDoesNotRun)
{
    bool caught = false;
    RunUnit(self_, [&] { try_catch([&] { steps = real("12"_s); }, [&](const Value&) { caught = true; }); });
    EXPECT_FALSE(caught);
    EXPECT_EQ(RValue_AsReal(*self_->FindSlot(steps.slot())), 12.0);
}

TEST_F(KitGuardedBlocksTest, AFinallyPartRunsOnBothExitsAndPassesTheErrorOn)
{
    int finals = 0;
    RunUnit(self_, [&] { try_finally([&] { steps = 1; }, [&] { ++finals; }); });
    EXPECT_EQ(finals, 1);
    const std::string message = ErrorOf(self_, [&] {
        try_finally([&] { real("x"_s); }, [&] { ++finals; });
        steps = 99;
    });
    EXPECT_EQ(finals, 2);
    EXPECT_NE(message.find("unable to convert"), std::string::npos) << message;
    EXPECT_EQ(RValue_AsReal(*self_->FindSlot(steps.slot())), 1.0) << "nothing after the block ran";
}

TEST_F(KitGuardedBlocksTest, AThrownValueOfAnyKindReachesTheCatch)
{
    std::string text;
    RunUnit(self_, [&] {
        try_catch([] { Throw("thrown text"_s); }, [&](const Value& e) { text = e.Text(); });
    });
    EXPECT_EQ(text, "thrown text");
}

} // namespace guarded_blocks_test
