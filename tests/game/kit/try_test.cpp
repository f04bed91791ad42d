// The try/catch statement through the kit: the handler gets the thrown
// value, whatever the body held is released, and a body that ends normally
// runs no handler.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Var tries{"tries"};
Var message{"message"};
Builtin try_fail{"kit_try_fail"};

void F_TryFail(RValue&, CInstance*, CInstance*, int, RValue*)
{
    ReportRuntimeError("failed inside try");
}

class KitTryTest : public KitWorld {
protected:
    void RegisterTestBuiltins() override { Function_Add("kit_try_fail", F_TryFail, 0, false); }
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        MakeObject(1);
        FinishObjects();
        player_ = Instance_AsObject(Spawn(0));
        other_ = Instance_AsObject(Spawn(1));
    }

    ZQObjectBase* player_ = nullptr;
    ZQObjectBase* other_ = nullptr;
};

TEST_F(KitTryTest, AnErrorInTheBodyReachesTheHandlerWithTheScopeAndRootStackRestored)
{
    std::string caught;
    const int depth = GCRoots_Depth();
    RunUnit(player_, [&] {
        tries = 0;
        try_catch(
            [&] {
                tries += 1;
                with(Value::Object(other_), [&] {
                    Value held = Array(1, 2, 3);
                    try_fail();
                });
                tries += 10; // never reached
            },
            [&](const Value& error) {
                EXPECT_EQ(SelfObject(), player_) << "the with statement was left";
                const Value text = error[message];
                caught = RValue_TextOf(&text.v);
            });
        EXPECT_EQ(tries.get().Real(), 1.0);
    });
    EXPECT_EQ(caught, "failed inside try");
    EXPECT_EQ(GCRoots_Depth(), depth);
}

TEST_F(KitTryTest, ABodyThatEndsNormallyRunsNoHandlerAndAHandlerMayRaiseItsOwnError)
{
    bool handled = false;
    RunUnit(player_, [&] { try_catch([] {}, [&](const Value&) { handled = true; }); });
    EXPECT_FALSE(handled);
    EXPECT_EQ(ErrorOf(player_, [] {
                  try_catch([] { try_fail(); }, [](const Value&) { try_fail(); });
              }),
              "failed inside try");
}

} // namespace
