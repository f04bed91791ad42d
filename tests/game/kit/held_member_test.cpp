// A variable of self held for a run of reads and stores: it must read, store
// and change what the Var would, in self's own cell, and leave every other
// case (a built-in, an unset or missing variable, a value the cell does not
// hold as a number) to the Var with the Var's answers and errors.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "game/kit/HeldMember.h"
#include "game/kit/Kit.h"
#include "game/kit/MemberCells.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Var pace{"pace"};
Var title{"title"};
Var missing{"missing"};
Var x{"x"};
Var never_set{"never_set"};

class KitHeldMemberTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        FinishObjects();
        player_ = Spawn(0, 16, 32);
    }

    ZQObjectBase* Player() { return Instance_AsObject(player_); }

    CInstance* player_ = nullptr;
};

TEST_F(KitHeldMemberTest, ReadsStoresAndChangesSelfsOwnCell)
{
    RunUnit(Player(), [] {
        pace = 2;
        title = "run"_s;
        const HeldMember held(pace);
        held += 1.5;
        EXPECT_EQ(held.Real(), 3.5);
        EXPECT_EQ(Value(pace).Real(), 3.5) << "the change is in the Var's cell";
        held *= 2;
        EXPECT_EQ(held.get().Real(), 7.0);
        held = "fast"_s;
        EXPECT_STREQ(Value(pace).Text(), "fast") << "a counted value is stored as the Var stores it";
        EXPECT_STREQ(held.get().Text(), "fast");
        pace = 4;
        EXPECT_EQ(held.Real(), 4.0) << "a store through the Var is seen in the same cell";

        const HeldMember text(title);
        text += "ning"_s;
        EXPECT_STREQ(Value(title).Text(), "running") << "a string is added as the Var adds it";
    });
    EXPECT_EQ(Player()->FindSlot(pace.slot())->val, 4.0);
}

TEST_F(KitHeldMemberTest, WhatSelfDoesNotHoldIsLeftToTheVar)
{
    RunUnit(Player(), [] {
        // A built-in goes through its getter and setter.
        const HeldMember position(x);
        EXPECT_EQ(position.Real(), 16.0);
        position += 4;
        EXPECT_EQ(Value(x).Real(), 20.0);
        // A variable self lacks when the handle is made is made by the store.
        const HeldMember made(missing);
        made = 9;
        EXPECT_EQ(Value(missing).Real(), 9.0);
        EXPECT_EQ(made.Real(), 9.0);
    });
    const auto expectSameError = [&](const std::function<void()>& held, const std::function<void()>& plain) {
        const std::string a = ErrorOf(Player(), held);
        EXPECT_NE(a, "<not thrown>");
        EXPECT_EQ(a, ErrorOf(Player(), plain));
    };
    expectSameError([] { (void)HeldMember(never_set).Real(); }, [] { (void)Value(never_set).Real(); });
    expectSameError([] { HeldMember{never_set} += 1; }, [] { never_set += 1; });
}

// Cells kept by a call site serve every struct it runs on: each handle reads
// and stores the cell of the struct it was made on, wherever that struct
// keeps the name; a struct without it takes the Var's store, and once its
// members change (the store made one; a table grown past the cells it had)
// its cells are found again.
TEST_F(KitHeldMemberTest, HandlesMadeFromASitesKeptCellsWorkOnEachStructsOwnCell)
{
    RunUnit(Player(), [] {
        const Value near = Struct({{pace, 1}});
        const Value far = Struct({});
        for (int i = 0; i < 20; ++i) struct_set(far, Value::String("first_" + std::to_string(i)), i);
        far[pace] = 2;
        const Value none = Struct({{title, "none"_s}});
        const Value structs = Array(near, far, none);
        const auto step = [&](int i, bool store) {
            with(structs[i].get(), [&] {
                static MemberCells<2> cells;
                const auto& own = cells.Of(SelfObject(), {&pace, &title});
                const HeldMember held(pace, own[0]);
                if (store) {
                    held = 100;
                } else {
                    held += 10;
                }
            });
        };
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 3; ++i) step(i, i == 2 && round == 0);
        }
        EXPECT_EQ(Value(near[pace]).Real(), 31.0);
        EXPECT_EQ(Value(far[pace]).Real(), 32.0);
        EXPECT_EQ(Value(none[pace]).Real(), 120.0) << "made by the first store, then changed in place";
        for (int i = 0; i < 40; ++i) struct_set(near, Value::String("later_" + std::to_string(i)), i);
        step(0, false);
        EXPECT_EQ(Value(near[pace]).Real(), 41.0) << "in the grown table";
        EXPECT_STREQ(Value(none[title]).Text(), "none");
    });
}

// A comparison of two held members and a product with one give what the
// same operators give on the Vars' reads: numbers and strings compared
// where the cells hold them, a built-in and a member self lacks read as the
// Var reads them, and the reads' and the operators' errors alike.
TEST_F(KitHeldMemberTest, ComparisonsAndProductsOfHeldMembersAreThoseOfTheReads)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        const Var* left;
        const Var* right;
    };
    const Case cases[] = {
        {"two numbers", [] { pace = 2; title = 3; }, &pace, &title},
        {"equal within the epsilon", [] { pace = 2; title = 2 + 1e-12; }, &pace, &title},
        {"reversed", [] { pace = 3; title = 2; }, &pace, &title},
        {"two strings", [] { pace = "ab"_s; title = "b"_s; }, &pace, &title},
        {"a built-in", [] { pace = 20; }, &x, &pace},
        {"a number and a string", [] { pace = 2; title = "b"_s; }, &pace, &title},
        {"unset", [] { pace = 1; }, &never_set, &pace},
    };
    for (const Case& c : cases) {
        RunUnit(Player(), c.set);
        const auto held = [&c](std::string* out) {
            const HeldMember a(*c.left), b(*c.right);
            const bool less = a < b;
            const Value product = Value(1.5) * b;
            *out = (less ? "less " : "not less ") + RValue_TextOf(&product.v);
        };
        const auto plain = [&c](std::string* out) {
            const Value a = *c.left, b = *c.right;
            const bool less = a < b;
            const Value product = Value(1.5) * b;
            *out = (less ? "less " : "not less ") + RValue_TextOf(&product.v);
        };
        std::string heldAnswer, plainAnswer;
        const std::string heldError = ErrorOf(Player(), [&] { held(&heldAnswer); });
        const std::string plainError = ErrorOf(Player(), [&] { plain(&plainAnswer); });
        EXPECT_EQ(heldError, plainError) << c.what;
        EXPECT_EQ(heldAnswer, plainAnswer) << c.what;
    }
}

// A held member tested as a condition answers as the Var's own test does:
// a number or a bool where the cell holds it, a string by its conversion,
// a built-in and an unset variable through the Var, errors alike.
TEST_F(KitHeldMemberTest, AConditionOnAHeldMemberIsTheVarsTest)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        const Var* member;
    };
    const Case cases[] = {
        {"above a half", [] { pace = 0.6; }, &pace},
        {"a half", [] { pace = 0.5; }, &pace},
        {"a bool", [] { pace = true; }, &pace},
        {"a string", [] { pace = "1"_s; }, &pace},
        {"a built-in", [] {}, &x},
        {"unset", [] {}, &never_set},
    };
    for (const Case& c : cases) {
        RunUnit(Player(), c.set);
        bool heldAnswer = false, plainAnswer = false;
        const std::string heldError =
            ErrorOf(Player(), [&] { heldAnswer = static_cast<bool>(HeldMember(*c.member)); });
        const std::string plainError = ErrorOf(Player(), [&] { plainAnswer = static_cast<bool>(*c.member); });
        EXPECT_EQ(heldError, plainError) << c.what;
        EXPECT_EQ(heldAnswer, plainAnswer) << c.what;
    }
}

} // namespace
